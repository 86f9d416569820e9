#include "app/painting/Painting.h"

#include <chrono>

#include "app/painting/ArtworkSaves.h"
#include "app/painting/PaintingFiles.h"
#include "app/painting/PaintingImages.h"
#include "engine/platform/FileUtils.h"

namespace {

bool isBlack(const FillImage::Color& c) {
    return c.r == 0 && c.g == 0 && c.b == 0;
}

bool isDone(const std::shared_future<bool>& write) {
    return write.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

Painting::Painting(std::unique_ptr<FillImage> image, Files files)
    : m_image(std::move(image)), m_files(std::move(files)), m_log(m_files.fillLog) {}

FillImage::Rect Painting::tap(int x, int y, FillImage::Color color) {
    if (x < 0 || x > m_image->width() || y < 0 || y > m_image->height()) return {};
    if (isBlack(m_image->getPixel(x, y))) {
        // On line art: the nearest pixel a fill can colour, if one is close.
        const FillImage::Pos close = m_image->getClosePos(x, y, CLOSE_RADIUS);
        if (close.x < 0) return {};
        x = close.x;
        y = close.y;
    }
    // The region's colour decides, not the tapped pixel's: an edge pixel is shaded. A region
    // of the pencil's colour already is no fill, no undo step, and keeps what can be redone.
    color.a = 255;
    if (m_image->regionHasColor(x, y, color)) return {};
    return m_image->fillColor(x, y, color);
}

FillImage::Rect Painting::undo() {
    const FillImage::Rect changed = m_image->undo();
    m_log.noteShortened(m_image->fillLog().size());
    return changed;
}

FillImage::Rect Painting::redo() {
    return m_image->redo();
}

FillImage::Rect Painting::reset() {
    const FillImage::Rect changed = m_image->reset();
    m_log.noteShortened(0);
    return changed;
}

bool Painting::flushFillLog() {
    return m_log.bringTo(*m_image);
}

Painting::Save Painting::save() {
    if (!flushFillLog()) return Save::LogFailed;
    // A write still under way holds these very pixels; a failed one is made again.
    const bool artworkCurrent = m_artworkFills && *m_artworkFills == m_image->fillLog() &&
                                m_artworkWrite.valid() &&
                                (!isDone(m_artworkWrite) || m_artworkWrite.get());
    if (!artworkCurrent) {
        m_artworkWrite = ArtworkSaves::start(m_files.artwork, *m_image);
        m_artworkFills = m_image->fillLog();
    }
    return Save::Saved;
}

bool Painting::isArtworkWriting() const {
    return m_artworkWrite.valid() && !isDone(m_artworkWrite);
}

bool Painting::waitForArtwork() const {
    return !m_artworkWrite.valid() || m_artworkWrite.get();
}

ScoreRecord Painting::score(const engine::Value& picRow) const {
    return calcScore(m_image->getWhitePercent(), m_image->fillLog(), picRow);
}

bool Painting::writeGalleryImage(const std::string& path) const {
    engine::Image pixels = PaintingImages::copyOf(*m_image);
    PaintingImages::layOverBlack(pixels);
    return PaintingImages::writePng(path, pixels);
}

bool Painting::writeShareImage() const {
    return PaintingImages::writeShareImage(PaintingImages::copyOf(*m_image));
}
