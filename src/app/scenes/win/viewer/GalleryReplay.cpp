/*
 * Builds a replay from a painting's fill log in two steps, split by thread. make() does the heavy
 * part on a worker: it reads the log, finds and loads the picture, turns it into line art and
 * checks the log against it. Where the line art cannot be made in place, it hands back picture and
 * log, and finish() draws the art and runs the same check.
 */
#include "app/scenes/win/viewer/GalleryReplay.h"

#include "app/gallery/GalleryFillLogFile.h"
#include "app/painting/LineArt.h"
#include "app/scenes/GameData.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace GalleryReplay {

namespace {

// The replay of `log` on `lineArt`, or null when the log does not belong to the picture.
std::unique_ptr<replay::Replay> replayOn(const engine::Image& lineArt, replay::GalleryFillLog log) {
    FillImage picture(lineArt.data(), lineArt.getWidth(), lineArt.getHeight(),
                      std::size_t(lineArt.getPitch()));
    std::string why;
    if (!replay::belongsTo(log, picture, &why)) {
        engine::log("gallery: the fill log of " + log.picture + " is refused: " + why);
        return nullptr;
    }
    return std::make_unique<replay::Replay>(std::move(picture), std::move(log.fills));
}

}  // namespace

// Walks every book and takes the first row whose "pic" matches: "cat" with the path "pics/" is
// looked up as "pics/cat.png".
std::string pictureFile(const std::string& picName) {
    for (const auto& [bookId, book] : GameData::getBooks()) {
        for (const auto& [picId, row] : GameData::getPicsByBookId(bookId)) {
            if (engine::toText(row.value("pic", engine::Value())) != picName) continue;
            const std::string file =
                engine::toText(row.value("path", engine::Value())) + picName + ".png";
            return engine::FileUtils::instance().fullPathForFilename(file);
        }
    }
    return "";
}

Made make(long long runId) {
    Made made;
    auto log = readGalleryFillLog(runId);
    if (!log) return made;
    const std::string file = pictureFile(log->picture);
    std::string error;
    auto picture = file.empty() ? std::nullopt : engine::Image::load(file, &error);
    if (!picture) {
        engine::log("gallery: no replay of painting " + std::to_string(runId) + ", its picture " +
                    log->picture + " cannot be read " + error);
        return made;
    }
    // The log travels with the picture, since finish() needs both to build the replay.
    if (!makeLineArtInPlace(*picture)) {
        made.toDraw = std::move(picture);
        made.log = std::move(log);
        return made;
    }
    made.replay = replayOn(*picture, std::move(*log));
    return made;
}

std::future<Made> start(engine::WorkerPool& workers, long long runId) {
    return workers.submit([runId] { return make(runId); });
}

// A ready replay passes straight through, and so does an empty Made, as null. `made` is consumed
// either way.
std::unique_ptr<replay::Replay> finish(Made made) {
    if (made.replay || !made.toDraw || !made.log) return std::move(made.replay);
    const auto lineArt = renderLineArt(*made.toDraw);
    return lineArt ? replayOn(*lineArt, std::move(*made.log)) : nullptr;
}

}  // namespace GalleryReplay
