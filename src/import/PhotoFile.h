#pragma once
// Reading a picture the player brings: a PNG or JPEG file of at most 50 megapixels, its size
// checked from the header before anything is decoded, decoded to RGB and turned upright by
// its EXIF orientation. Anything else is refused with a sentence the player can read.
// A photo is kept at about twice the game's 2048 page at most: one whose long side reaches
// twice keptSide is averaged over whole blocks as the decoder's pixels are read, so no
// full-size copy of a 50-megapixel photo is ever made beside the decoder's own, and the
// file's bytes are let go before the pixels are copied.
#include <string>
#include <variant>

#include "import/Raster.h"

namespace importing {

inline constexpr long long maxImportPixels = 50'000'000;
// A 50-megapixel PNG of 16-bit RGBA with no compression, and room for its chunks.
inline constexpr std::size_t maxImportFileBytes = std::size_t(maxImportPixels) * 8 + (1 << 20);

inline constexpr int keptSide = 4096;
// The block side a photo of `width` × `height` is averaged over when kept (1: as it is).
int keptReduction(int width, int height);

// The photo, or why it was refused.
std::variant<Photo, std::string> readPhoto(const std::string& path);
// The same from the file's bytes.
std::variant<Photo, std::string> decodePhoto(std::string bytes);

}  // namespace importing
