#pragma once
// Replay: a painting played again from white paper, frame by frame, exactly. It is made from
// the picture's bare line art and the fills of its log (checked to belong, GalleryFillLog.h)
// and follows a ReplaySchedule. On its start frame a fill is applied to a FillImage that runs
// ahead of the screen (a fill writes exactly its region's spans, so those spans are the pixels
// it changed); over the next frames a circle grows from the fill's tap point and the shown
// pixels of the region inside it take the values the fill gave them, read from the ahead
// image, which keeps them until the region is painted again. So every shown pixel is always that
// pixel as the painting really had it after some number of fills (between the fills fully shown and
// the fills started), a frame with no reveal under way is the painting after that many fills, and
// the last frame is the painting itself. The replay owns its pixels; nothing of the saved painting
// is touched.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "fill/FillImage.h"
#include "fill/FillLog.h"
#include "replay/ReplaySchedule.h"

namespace replay {

class Replay {
public:
    using Rect = fill::PixelRect;

    // `picture`: the picture's line art (its fills, if any, are dropped); `fills`: in the
    // order they were made, every one on a region of this picture (belongsTo).
    Replay(FillImage picture, std::vector<fill::FillRecord> fills);
    ~Replay();

    const ReplaySchedule& schedule() const { return m_schedule; }
    int frameCount() const { return m_schedule.frameCount(); }
    int width() const { return m_ahead.width(); }
    int height() const { return m_ahead.height(); }
    const std::vector<fill::FillRecord>& fills() const { return m_fills; }

    // The frame the pixels show now (0, white paper, when made).
    int frame() const { return m_frame; }
    // Moves the shown pixels to frame `frame` (clamped to the film; back to paper and forward
    // again when it lies behind) and answers the rectangle that changed since the last frame
    // shown.
    Rect seek(int frame);
    // Lets the shown pixels go (as much memory as the picture) until the next seek, which
    // starts again from paper and answers the whole picture as changed. A replay at rest (made,
    // or played to its end) holds only the ahead image.
    void release();
    bool isReleased() const { return m_shown.empty(); }
    // The same change as a few rectangles (each reveal's ring in bands of rows): far less area
    // than their union when fills grow in several places at once.
    const std::vector<Rect>& changedRects() const { return m_changed; }

    // The shown pixels: rows of RGBA8, stride() bytes apart (none while released).
    const std::uint8_t* data() const {
        return reinterpret_cast<const std::uint8_t*>(m_shown.data());
    }
    std::size_t stride() const { return static_cast<std::size_t>(width()) * 4; }
    // Bytes the replay holds: the ahead image with its regions, the shown pixels, the
    // reveals under way.
    std::size_t memoryBytes() const;

    struct Reveal;

private:
    void restart();
    // Applies fill `index` ahead and notes the region it changed.
    void startFill(int index);
    // Shows the pixels of `reveal` inside its circle at `progress` not shown yet, and notes
    // where in m_changed.
    void grow(Reveal& reveal, double progress);

    std::vector<fill::FillRecord> m_fills;
    ReplaySchedule m_schedule;
    FillImage m_ahead;
    std::vector<std::uint32_t> m_shown;
    std::vector<std::unique_ptr<Reveal>> m_reveals;  // under way, oldest fill first
    std::vector<Rect> m_changed;
    int m_frame = 0;
    int m_started = 0;
};

}  // namespace replay
