#include "app/scenes/Thumbnail.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>

#include "app/painting/ArtworkSaves.h"
#include "app/scenes/PaintingFiles.h"
#include "engine/platform/FileUtils.h"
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

std::string readStamp(const std::string& path) {
    std::ifstream in(path);
    std::string stamp;
    std::getline(in, stamp);
    return stamp;
}

// The stamp is written after the thumbnail, through a file renamed over the old: a stamp that
// matches always describes a whole thumbnail.
void writeStamp(const std::string& path, const std::string& stamp) {
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << stamp << "\n";
        if (!out) return;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) std::filesystem::remove(temporary, error);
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
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    static constexpr unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(signature), std::end(signature), header) ||
        std::string(reinterpret_cast<char*>(header) + 12, 4) != "IHDR")
        return std::nullopt;
    const auto word = [&](int at) {
        return (uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) |
               (uint32_t(header[at + 2]) << 8) | uint32_t(header[at + 3]);
    };
    const uint32_t width = word(16), height = word(20);
    if (width == 0 || height == 0 || width > 1u << 16 || height > 1u << 16) return std::nullopt;
    return engine::Size(float(width), float(height));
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
    std::string error;  // a kept thumbnail that cannot be read is simply made again
    if (!stamp.empty() && readStamp(stampPath) == stamp)
        if (auto kept = engine::Image::load(path, &error)) return kept;

    auto source = engine::Image::load(sourcePath, &error);
    if (!source) return std::nullopt;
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
        if (owner.expired()) return std::nullopt;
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
