/*
 * Turns a picture file and its fill log into a paintable image. make() decodes the file and either
 * leaves it in toDraw for the caller to draw, or goes straight on to finishDrawn(), which builds
 * the image, replays the log and, where needed, queues a new artwork.
 */
#include "app/painting/CanvasPicture.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "app/painting/ArtworkSaves.h"
#include "app/painting/LineArt.h"
#include "app/painting/PaintingFiles.h"
#include "app/painting/PaintingWorkers.h"

namespace {

// A game killed between its fills and its leaving leaves an artwork older than its log.
bool isArtworkBehindLog(const CanvasPicture::Files& files) {
    namespace fs = std::filesystem;
    std::error_code logError, artError;
    const auto logTime = fs::last_write_time(files.fillLog, logError);
    // Without a log there is nothing to lag behind, while a missing artwork counts as behind.
    // Equal times count as up to date: a log of 12:05 with an artwork of 12:03 gives true, 12:05
    // for both gives false.
    if (logError) return false;
    const auto artTime = fs::last_write_time(files.artwork, artError);
    return artError || artTime < logTime;
}

}  // namespace

CanvasPicture CanvasPicture::make(const Files& files) {
    CanvasPicture made;
    auto picture = engine::Image::load(files.picture, &made.error);
    if (!picture) return made;
    if (!makeLineArtInPlace(*picture)) {
        made.toDraw = std::move(picture);
        return made;
    }
    made.finishDrawn(*picture, files);
    return made;
}

std::future<CanvasPicture> CanvasPicture::start(Files files) {
    return openingWorker().submit([files = std::move(files)] { return make(files); });
}

void CanvasPicture::finishDrawn(const engine::Image& lineArt, const Files& files) {
    // Releases the decoded picture, so lineArt must not refer to the one held in toDraw.
    toDraw.reset();
    image = std::make_unique<FillImage>(lineArt.data(), lineArt.getWidth(), lineArt.getHeight(),
                                        std::size_t(lineArt.getPitch()), files.regions);
    if (image->width() != lineArt.getWidth() || image->height() != lineArt.getHeight()) {
        image.reset();
        error = "its size cannot be painted";
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    image->resetFromLog(PaintingFiles::readFillLog(files.fillLog));
    replayMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    remadeArtwork =
        PaintingFiles::setAsideUnusableArtwork(files.artwork) || isArtworkBehindLog(files);
    if (!remadeArtwork) return;
    // Comes after the replay, as start() copies the pixels as they are now; the image is free to
    // change afterwards.
    ArtworkSaves::start(files.artwork, *image);
}
