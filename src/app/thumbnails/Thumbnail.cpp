#include "app/thumbnails/Thumbnail.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>

#include "app/painting/ArtworkSaves.h"
#include "app/painting/PaintingFiles.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/ImageScale.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace {

// One maker at a time for each thumbnail file: two screens asking for the same one must not
// write it at once.
std::mutex& makingLockFor(const std::string& thumbnailPath) {
    static std::mutex guard;
    static std::map<std::string, std::unique_ptr<std::mutex>> locks;
    std::lock_guard lock(guard);
    auto& entry = locks[thumbnailPath];
    if (!entry) entry = std::make_unique<std::mutex>();
    return *entry;
}

// The kept thumbnail at `path` when it is one of at most side × side pixels; one that is
// not (larger, or not an image the game decodes) is set aside and made again.
std::optional<engine::Image> keptThumbnail(const std::string& path, int side) {
    std::string why;
    const auto size = engine::readImageFileSize(path, &why);
    if (size && size->width <= side && size->height <= side) {
        if (auto kept = engine::Image::load(path, &why)) return kept;
    } else if (size) {
        why = "is " + std::to_string(size->width) + " x " + std::to_string(size->height) +
              ", larger than the " + std::to_string(side) + " drawn";
    }
    engine::FileUtils::instance().setAside(path, why + ", a thumbnail made again");
    return std::nullopt;
}

// The stamp is written after the thumbnail, through the atomic writer: a stamp that matches
// always describes a whole thumbnail.
void writeStamp(const std::string& path, const std::string& stamp) {
    engine::FileUtils::instance().writeFileAtomically(path, stamp + "\n");
}

std::string cacheKey(const std::string& thumbnailPath, const std::string& stamp) {
    return thumbnailPath + "#" + stamp;
}

}  // namespace

int thumbnailSide(float points) {
    auto* director = engine::Director::getInstance();
    const float pixelsPerPoint = director ? 1 / director->getPointsPerPixel() : 1;
    return std::max(1, int(std::ceil(points * pixelsPerPoint - 1e-3f)));
}

std::optional<engine::Size> pngFileSize(const std::string& path) {
    std::string why;
    const auto size = engine::readImageFileSize(path, &why);
    if (!size || !engine::isDecodableSize(*size, &why)) return std::nullopt;
    return engine::Size(float(size->width), float(size->height));
}

std::string readThumbnailStamp(const std::string& path) {
    auto& files = engine::FileUtils::instance();
    std::string why;
    const auto text = files.readFile(path, maxThumbnailStampBytes, &why);
    if (!text) {
        files.setAside(path, why + ", a thumbnail stamp made again");
        return {};
    }
    return text->substr(0, text->find('\n'));
}

std::string thumbnailStampOf(const std::string& sourcePath) {
    std::error_code error;
    const auto size = std::filesystem::file_size(sourcePath, error);
    if (error) return "";
    const auto time = std::filesystem::last_write_time(sourcePath, error);
    if (error) return "";
    std::ostringstream out;
    // The browser build's clock counts in a 128-bit integer, which streams do not print.
    out << size << ":" << static_cast<long long>(time.time_since_epoch().count());
    return out.str();
}

std::optional<engine::Image> thumbnailPixels(const std::string& sourcePath,
                                             const std::string& stamp, int side) {
    const std::string path = PaintingFiles::thumbnail(sourcePath, side);
    const std::string stampPath = PaintingFiles::thumbnailStamp(path);
    std::lock_guard lock(makingLockFor(path));
    if (!stamp.empty() && readThumbnailStamp(stampPath) == stamp)
        if (auto kept = keptThumbnail(path, side)) return kept;

    std::string error;
    auto source = engine::Image::load(sourcePath, &error);
    if (!source) {
        engine::log(error);  // the reason, which the texture cache's own line does not give
        return std::nullopt;
    }
    const engine::Size size = engine::fitWithin(source->getWidth(), source->getHeight(), side);
    engine::Image small = engine::downscaleByArea(*source, int(size.width), int(size.height));
    source.reset();
    // Unkept (an unwritable directory) the thumbnail still shows; it is made again next time.
    if (!stamp.empty() && small.savePng(path)) writeStamp(stampPath, stamp);
    return small;
}

std::shared_ptr<engine::Texture> loadThumbnail(const std::string& file, int side) {
    auto* director = engine::Director::getInstance();
    const std::string source = engine::FileUtils::instance().fullPathForFilename(file);
    if (!director || source.empty()) return nullptr;
    const std::string stamp = thumbnailStampOf(source);
    auto& cache = director->getTextureCache();
    const std::string key = cacheKey(PaintingFiles::thumbnail(source, side), stamp);
    if (auto cached = cache.getTextureForKey(key)) return cached;
    auto pixels = thumbnailPixels(source, stamp, side);
    return pixels ? cache.addImage(*pixels, key) : nullptr;
}

void loadThumbnailAsync(const std::string& file, int side, std::weak_ptr<const void> owner,
                        std::function<void(std::shared_ptr<engine::Texture>)> done) {
    auto* director = engine::Director::getInstance();
    if (!director) return;
    auto& files = engine::FileUtils::instance();
    // An artwork still being written is not found yet, or found as it was: its thumbnail is
    // made once the write is done, under a key of its own.
    const bool writing = ArtworkSaves::isPending(file);
    const std::string source = writing ? file : files.fullPathForFilename(file);
    std::string key;
    if (writing) {
        static unsigned long long written = 0;
        key = PaintingFiles::thumbnail(source, side) + "#written" + std::to_string(++written);
    } else if (!source.empty()) {
        key = cacheKey(PaintingFiles::thumbnail(source, side), thumbnailStampOf(source));
    }
    std::function<std::optional<engine::Image>()> load = [source, side,
                                                          owner]() -> std::optional<engine::Image> {
        if (owner.expired()) throw engine::TextureCache::LoadCancelled{};
        try {
            return thumbnailPixels(source, thumbnailStampOf(source), side);
        } catch (const std::exception&) {
            return std::nullopt;  // no memory for the source: shown as missing
        }
    };
    auto& cache = director->getTextureCache();
    // Made after the write, in its file's queue: no worker waits for another's job.
    if (writing)
        cache.addImageAsync(key, ArtworkSaves::readAfterWrites(source, std::move(load)),
                            std::move(done));
    else
        cache.addImageAsync(key, std::move(load), std::move(done));
}
