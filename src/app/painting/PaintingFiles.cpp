/*
 * Builds the path of each painting file from the writable directory, and finds, reads or clears
 * away such files by the same naming patterns. Thumbnails carry a hash of the full source path, so
 * all sizes made from one source share an ending that the removal can search for. A change to a
 * name pattern must therefore be made in the matching search too. Logs and artworks that cannot be
 * used are set aside with a reason instead of being handed to the caller.
 */
#include "app/painting/PaintingFiles.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/render/ImageHeader.h"
#include "fill/FillLog.h"

namespace {

std::string writable() {
    return engine::FileUtils::instance().getWritablePath();
}

// FNV-1a: a short name that tells apart sources of the same file name in other folders.
std::string hashOf(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    // The unsigned char keeps bytes above 127 from being sign-extended into the hash, and the
    // unsigned product wraps at 64 bits as FNV-1a expects. The result names files on disk, so a
    // change here would orphan the thumbnails already made.
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    // Sixteen hex digits, zero-padded, and the terminator.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", (unsigned long long)hash);
    return out;
}

// "_<source name>_<hash>.png": what every thumbnail of the source ends with.
std::string thumbnailTail(const std::string& sourcePath) {
    std::string tail = "_";
    tail += std::filesystem::path(sourcePath).stem().string();
    tail += '_';
    tail += hashOf(sourcePath);
    tail += ".png";
    return tail;
}

}  // namespace

namespace PaintingFiles {

std::string fillLog(const std::string& pic) {
    return writable() + pic + "_file.txt";
}

std::string artwork(const std::string& pic) {
    return writable() + pic + "_new.png";
}

std::string storageImage(long long runId) {
    return writable() + "storage_" + std::to_string(runId) + ".png";
}

std::string soldMarker(const std::string& pic) {
    return writable() + pic + "_sold.txt";
}

long long highestStorageRunId(long long limit) {
    constexpr std::string_view prefix = "storage_", suffix = ".png";
    long long highest = 0;
    std::error_code error;
    // With the error code passed, a directory that cannot be opened gives no entries, and the
    // answer is 0.
    for (const auto& entry : std::filesystem::directory_iterator(writable(), error)) {
        const std::string name = entry.path().filename().string();
        // The name must be longer than prefix and suffix together: "storage_.png" has exactly
        // their 12 characters and is skipped, so at least one character is left between them.
        if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string digits =
            name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        // Eighteen digits always fit a long long, so std::stoll below cannot throw on what passes
        // this test.
        if (digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const long long runId = std::stoll(digits);
        // An id above the limit is passed over, not lowered to it: with ids 5 and 900 and a limit
        // of 100 the answer is 5.
        if (runId <= limit && runId > highest) highest = runId;
    }
    return highest;
}

std::string shareImage() {
    return writable() + SHARE_FILE_NAME;
}

std::string thumbnail(const std::string& sourcePath, int side) {
    return writable() + "thumb_" + std::to_string(side) + thumbnailTail(sourcePath);
}

std::string thumbnailStamp(const std::string& thumbnailPath) {
    return thumbnailPath + ".stamp";
}

void removeThumbnailsOf(const std::string& sourcePath) {
    const std::string tail = thumbnailTail(sourcePath);
    std::error_code error;
    // Paths are gathered first and deleted afterwards, so the directory does not change while it
    // is being walked.
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(writable(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("thumb_", 0) == 0 && name.size() > tail.size() &&
            name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
            found.push_back(entry.path());
    }
    for (const auto& path : found) {
        std::filesystem::remove(path, error);
        // Stamps end in ".stamp" and never match the tail, so each goes with its thumbnail. An
        // error from one removal does not stop the others.
        std::filesystem::remove(thumbnailStamp(path.string()), error);
    }
}

std::string readFillLog(const std::string& path) {
    auto& files = engine::FileUtils::instance();
    std::string why;
    if (auto text = files.readFile(path, fill::maxFillLogBytes, &why)) return std::move(*text);
    files.setAside(path, why + ", a damaged painting");
    return {};
}

bool setAsideUnusableArtwork(const std::string& path) {
    std::string why;
    const auto size = engine::readImageFileSize(path, &why);
    // Two checks share one reason text: the size must be readable from the file, and that size
    // must be one the game decodes. Whichever fails fills in the reason used below.
    if (size && engine::isDecodableSize(*size, &why)) return false;
    // An empty result counts as not set aside, so false means either a usable artwork or one that
    // stayed where it was.
    return !engine::FileUtils::instance().setAside(path, why + ", an artwork made again").empty();
}

}  // namespace PaintingFiles
