#pragma once
// Reading a picture the player brings: a PNG or JPEG file of at most 50 megapixels, its size
// checked from the header before anything is decoded, decoded to RGB and turned upright by
// its EXIF orientation. Anything else is refused with a sentence the player can read.
#include <string>
#include <variant>

#include "import/Raster.h"

namespace importing {

inline constexpr long long maxImportPixels = 50'000'000;
// A 50-megapixel PNG of 16-bit RGBA with no compression, and room for its chunks.
inline constexpr std::size_t maxImportFileBytes = std::size_t(maxImportPixels) * 8 + (1 << 20);

// The photo, or why it was refused.
std::variant<Photo, std::string> readPhoto(const std::string& path);
// The same from the file's bytes.
std::variant<Photo, std::string> decodePhoto(const std::string& bytes);

}  // namespace importing
