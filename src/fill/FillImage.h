#pragma once
// FillImage: the RGBA picture the canvas paints on, with its fill operations and fill log.
//
// How the fill works. When the picture is taken, RegionMap labels it once: light pixels
// (at least half bright) that touch along an edge form one enclosed region, pure black
// pixels are line, and the dark anti-aliased fringe between them joins the region nearest
// to it. Every region is stored as horizontal spans: plain spans of white paper and shaded
// spans that keep their original pixels. A fill looks up the region under the point in a
// row index and writes the colour into its spans: plain spans are a straight 32-bit store
// of the colour (memset speed), shaded pixels take the colour multiplied by their original
// pixel, channel by channel, so the edge darkens into the line with no white halo, and
// filling white gives the line art back exactly. Regions come only from the line art as
// loaded, so a refill replaces a whole region and equal-coloured neighbours stay apart.
// Each region's current colour is kept, so the white share is a sum over regions, and a
// replayed log paints each region once, with the last colour the log gives it.
//
// The fill log is also the history. Beside each logged fill the image keeps the region it
// painted and the colour that region had before (paper white for its first fill; for a
// replayed log, the colour of the region's previous line). Undo gives that colour back and
// moves the fill from the log onto a redo list; redo applies it again; a new fill, a replay
// or a reset empties the redo list. Repainting a region from its kept original pixels gives
// exactly the pixels a fresh fill of that colour gives, edge shading included.
//
// Positions are pixels, x to the right and y downward from the top row. The far edge
// (x = width or y = height) names the last column or row; anything further out names no
// pixel. Every operation that changes pixels answers the rectangle it changed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "fill/FillLog.h"
#include "fill/PageBuffer.h"
#include "fill/RegionMap.h"
#include "fill/RegionSettings.h"

class FillImage {
public:
    using Rect = fill::PixelRect;
    using Pos = fill::PixelPos;

    // Copies the line art: `rgba` holds `height` rows of `width` RGBA8 pixels, `stride`
    // bytes apart (0 means packed rows), and labels its regions under `regions`. A size that
    // is not positive, or above 2^30 pixels, gives an empty 0 × 0 image.
    FillImage(const std::uint8_t* rgba, int width, int height, std::size_t stride = 0,
              const fill::RegionSettings& regions = {});

    int width() const { return m_width; }
    int height() const { return m_height; }
    // The pixels as a texture source: rows of RGBA8 (r, g, b, a bytes), stride() bytes apart.
    const std::uint8_t* data() const;
    std::size_t stride() const { return static_cast<std::size_t>(m_width) * 4; }

    // The colour at (x, y); (0, 0, 0, 0) outside the image.
    engine::Color4B getPixel(int x, int y) const;
    // The nearest pixel within `radius` that a fill can colour (the point itself when it
    // can), always inside the image; x is -1 when there is none.
    Pos getClosePos(int x, int y, int radius) const;
    // Whether the region that holds (x, y) has `color` now (its alpha is ignored); false on
    // no region. Its shaded edge pixels never show that colour exactly.
    bool regionHasColor(int x, int y, engine::Color4B color) const;
    // Colours the region that holds (x, y) with `color` (its alpha is ignored) and adds the
    // fill to the log. A point on no region changes nothing and is not logged. Answers the
    // changed rectangle: empty when the region had that colour already.
    Rect fillColor(int x, int y, engine::Color4B color);

    // 0–100: the share of the colourable pixels whose region is white (100 when the picture
    // has none). A region filled white counts as white.
    double getWhitePercent() const;

    // Returns to the line art and applies the fills of the log's text (fill::parseFillLog).
    // Lines that cannot be applied are skipped; the others make up the fill log. Answers the
    // changed rectangle.
    Rect resetFromLog(std::string_view text);
    // Returns to the line art and empties the fill log and the redo list. Answers the
    // changed rectangle.
    Rect reset();

    // Whether there is a logged fill to take back, or an undone one to apply again.
    bool canUndo() const { return !m_log.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    // Gives the region of the newest logged fill the colour it had before that fill, and
    // moves the fill from the log to the redo list. Answers the changed rectangle (empty
    // when there is nothing to undo, or the fill had changed nothing).
    Rect undo();
    // Applies the most recently undone fill again and logs it. Answers the changed rectangle.
    Rect redo();

    const std::vector<fill::FillRecord>& fillLog() const { return m_log; }
    // The fill log without the lines a later line of the same region overrides: replayed, it
    // gives exactly the pixels of the whole log, in at most one line per region.
    std::vector<fill::FillRecord> compactedLog() const;
    // Bytes held beside the RGBA pixels: the region map, region colours and the fill log.
    std::size_t extraMemoryBytes() const;
    // The regions of the line art: a fill of the region that holds a pixel writes exactly
    // that region's spans.
    const fill::RegionMap& regionMap() const { return m_regions; }

private:
    static constexpr engine::Color4B white{255, 255, 255};

    // The pixel a position names, or {-1, -1} when it names none.
    Pos pixelAt(int x, int y) const;
    // Paints `region` in `color` (opaque).
    Rect paintRegion(int region, engine::Color4B color);
    // Logs a fill of `region` and paints it; the redo list is left to the caller.
    Rect applyFill(const fill::FillRecord& fill, int region);

    int m_width = 0;
    int m_height = 0;
    fill::PageBuffer<std::uint32_t> m_pixels;  // RGBA8 bytes, one word per pixel
    fill::RegionMap m_regions;
    std::vector<engine::Color4B> m_regionColor;  // opaque, one per region
    std::uint64_t m_whitePixels = 0;
    std::vector<fill::FillRecord> m_log;
    // One step per line of m_log: the region the fill painted and its colour before.
    struct Step {
        int region;
        engine::Color4B previous;
    };
    std::vector<Step> m_steps;
    std::vector<fill::FillRecord> m_redo;  // undone fills, the most recent last
};
