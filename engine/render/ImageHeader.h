#pragma once
// The size an image file declares, read from its header before anything is decoded, and the
// largest size the game decodes: a small file may declare a picture that needs gigabytes, and
// such a file is refused rather than decoded.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct ImageSize {
    long long width = 0;
    long long height = 0;
};

// The game's largest images (atlas sheets, pictures) are far inside these.
inline constexpr long long maxImageSide = 8192;
inline constexpr long long maxImagePixels = 4096LL * 4096;
// The largest image file read at all: a decodable size with 16-bit channels and no
// compression, and room for the chunks around it.
inline constexpr size_t maxImageFileBytes = size_t(maxImagePixels) * 8 + 1024 * 1024;
// How many leading bytes of a file readImageSize needs at most.
inline constexpr size_t imageHeaderBytes = 64 * 1024;

// The width and height that the leading bytes of a PNG or JPEG file declare; nothing, with
// the reason in `why`, when they are neither or the size cannot be found.
std::optional<ImageSize> readImageSize(std::string_view head, std::string* why);

// The size the image file at `path` declares (its first imageHeaderBytes read through
// FileUtils, so a player's file is refused as FileUtils::readFile refuses it); nothing, with
// the reason in `why`, when it cannot be read or has no size.
std::optional<ImageSize> readImageFileSize(const std::string& path, std::string* why);

// Whether `size` is one the game decodes; else the reason in `why`.
bool isDecodableSize(const ImageSize& size, std::string* why);

}  // namespace engine
