/*
 * Keeps one fill log per gallery painting, found by run id alone. The file name is the only link
 * between log and painting: galleryFillLogPath builds it and runIdOfLogName takes it apart again,
 * which lets the start-up sweep match files against the record's entries. Reading answers either a
 * fully parsed log or nothing.
 */
#include "app/gallery/GalleryFillLogFile.h"

#include <charconv>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "app/painting/PaintingFiles.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "fill/FillImage.h"

namespace {

// Both directions of the naming use these two; changing either makes logs already on disk
// unreachable and invisible to the sweep.
constexpr std::string_view prefix = "storage_";
constexpr std::string_view suffix = "_file.txt";

// The run id a file name "storage_<runid>_file.txt" carries, or 0 for any other name.
long long runIdOfLogName(std::string_view name) {
    // The length test comes first, so the cuts below stay in range and at least one character is
    // left for the id.
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.substr(name.size() - suffix.size()) != suffix)
        return 0;
    // For "storage_42_file.txt", 19 characters less 8 and 9 leave 2, taken from position 8: "42".
    const std::string_view digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    long long id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // The whole middle part must be a number that fits: "4x2" stops early and an overlong number
    // sets the error, and both give 0.
    return error == std::errc() && end == digits.data() + digits.size() ? id : 0;
}

}  // namespace

std::string galleryFillLogPath(long long runId) {
    return engine::FileUtils::instance().getWritablePath() + std::string(prefix) +
           std::to_string(runId) + std::string(suffix);
}

bool writeGalleryFillLog(long long runId, const std::string& picName, const FillImage& image) {
    const replay::GalleryFillLog log{picName, image.width(), image.height(), image.fillLog()};
    const std::string path = galleryFillLogPath(runId);
    if (engine::FileUtils::instance().writeFileAtomically(path, replay::formatGalleryFillLog(log)))
        return true;
    engine::log("gallery: cannot write the fill log " + path);
    return false;
}

void removeGalleryFillLog(long long runId) {
    auto& files = engine::FileUtils::instance();
    const std::string path = galleryFillLogPath(runId);
    if (files.isFileExist(path)) files.removeFile(path);
}

void removeGalleryFiles(long long runId) {
    // The image goes first: if the process ends in between, what remains is a log, which the sweep
    // can find, and not an image, which it does not look for.
    engine::FileUtils::instance().removeFile(PaintingFiles::storageImage(runId));
    removeGalleryFillLog(runId);
}

int removeUnlistedGalleryFillLogs(const engine::Value& galleryEntries) {
    // Without an array of entries the set stays empty, and every log then counts as unlisted.
    std::set<long long> listed;
    if (galleryEntries.is_array())
        for (const auto& entry : galleryEntries)
            if (entry.is_object())
                listed.insert(engine::toInteger(entry.value("runid", engine::Value())));
    // Names are collected first and deleted after the walk, since a directory changed during
    // iteration may or may not show the change.
    std::vector<long long> unlisted;
    std::error_code error;
    auto& files = engine::FileUtils::instance();
    for (const auto& file : std::filesystem::directory_iterator(files.getWritablePath(), error)) {
        const long long id = runIdOfLogName(file.path().filename().string());
        // 0 marks a file that is no gallery log. With logs 3 and 5 on disk and only 5 listed, 3 is
        // chosen.
        if (id > 0 && !listed.count(id)) unlisted.push_back(id);
    }
    for (const long long id : unlisted) {
        engine::log("removed the fill log of gallery painting " + std::to_string(id) +
                    ", which no entry holds");
        removeGalleryFillLog(id);
    }
    return static_cast<int>(unlisted.size());
}

std::optional<replay::GalleryFillLog> readGalleryFillLog(long long runId) {
    auto& files = engine::FileUtils::instance();
    const std::string path = galleryFillLogPath(runId);
    if (!files.isFileExist(path)) return std::nullopt;
    const auto text = files.getContents(path);
    // This reason stands when the file exists but yields no text; otherwise the parser is given
    // the string to fill in its own.
    std::string why = "it cannot be read";
    auto log = text ? replay::parseGalleryFillLog(*text, &why) : std::nullopt;
    if (!log)
        engine::log("gallery: the fill log of painting " + std::to_string(runId) +
                    " is refused: " + why);
    return log;
}
