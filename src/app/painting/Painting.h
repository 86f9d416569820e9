#pragma once
// Painting: one picture being painted, apart from any screen. It owns the fill image and
// applies the rules of a tap (a tap on line art takes the nearest fillable pixel; a region
// that has the pencil's colour already is left as it is, logging nothing), undo, redo and
// reset; it keeps the fill log on disk and the working artwork up with the standing fills,
// scores them, takes a sale's file steps and draws the share image. Every operation answers
// what changed (a rectangle of image pixels, or a result) and touches no renderer: the
// canvas (DrawLayer) shows the answer. Made by the canvas from the opened picture; used on
// the main thread, the artwork written on the painting workers.
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/painting/FillLogFile.h"
#include "app/painting/PaintingScore.h"
#include "engine/base/Value.h"
#include "fill/FillImage.h"

class Painting {
public:
    // How far from a tap on line art a fillable pixel is looked for, in pixels.
    static constexpr int CLOSE_RADIUS = 10;

    // The picture's work files (full paths).
    struct Files {
        std::string fillLog;
        std::string artwork;
    };

    // Takes the opened picture, its fill log replayed. `image` is never null.
    Painting(std::unique_ptr<FillImage> image, Files files);

    const FillImage& image() const { return *m_image; }
    const Files& files() const { return m_files; }

    // --- painting: each answers the rectangle it repainted (empty: nothing changed) ---------
    // Fills the region at image pixel (x, y) with `color` under the rules of a tap. A tap
    // that changes nothing is not logged and keeps what there is to redo.
    FillImage::Rect tap(int x, int y, FillImage::Color color);
    FillImage::Rect undo();
    FillImage::Rect redo();
    FillImage::Rect reset();
    bool canUndo() const { return m_image->canUndo(); }
    bool canRedo() const { return m_image->canRedo(); }

    // --- the disk ----------------------------------------------------------------------------
    // Brings the fill log on disk to the standing fills; false when the disk refused.
    bool flushFillLog();
    bool isFillLogCurrent() const { return m_log.isCurrent(*m_image); }
    enum class Save { Saved, LogFailed };
    // Brings the fill log on disk to the standing fills, then, unless the artwork on disk (or
    // on its way) already shows them, starts writing it on a worker: the artwork is never
    // ahead of its log. LogFailed (and no artwork write) when the log could not be written.
    Save save();
    // Whether the last artwork write is still under way.
    bool isArtworkWriting() const;
    // Waits for the last artwork write; true when it reached the disk (or none was made).
    bool waitForArtwork() const;

    // --- the sale and sharing ------------------------------------------------------------------
    // The score of the standing fills, with the picture's table row.
    ScoreRecord score(const engine::Value& picRow) const;
    // The painting as a gallery image at `path`, written from the pixels in memory; false
    // when it could not be written.
    bool writeGalleryImage(const std::string& path) const;
    // The share image from the pixels in memory; false when it could not be written.
    bool writeShareImage() const;

private:
    std::unique_ptr<FillImage> m_image;
    Files m_files;
    FillLogFile m_log;
    // The fills the artwork last written (or on its way) shows, and that write.
    std::optional<std::vector<fill::FillRecord>> m_artworkFills;
    std::shared_future<bool> m_artworkWrite;
};
