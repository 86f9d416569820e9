#pragma once
// PngWriter: RGBA8 pixels to a standard 8-bit RGBA PNG file through libpng. The defaults
// suit colouring pages (large flat regions and line art): a fast zlib level with no row
// filter writes a 2048 × 2048 page several times faster than libpng's own defaults, at a
// somewhat larger file. The file is encoded in memory and written in one call.
// Image::savePng writes the file through the one atomic writer.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// The row filter every row of the file uses (PNG filter types 0 to 4, or libpng's choice
// per row among all of them).
enum class PngFilter { None, Sub, Up, Average, Paeth, Adaptive };

struct PngOptions {
    int zlibLevel = 3;  // 0 (stored) to 9 (smallest)
    PngFilter filter = PngFilter::None;
};

// The PNG file of `height` rows of `width` RGBA8 pixels, `pitch` bytes apart, top row
// first, in `png`; false with the reason in `error` when there are no pixels or no memory.
bool encodePng(const std::uint8_t* rgba, int width, int height, std::size_t pitch, std::string& png,
               std::string& error, const PngOptions& options = {});

}  // namespace engine
