#pragma once
// Page: turns a drawing into a finished colouring page. The drawing is rasterised twice, with
// anti-aliasing for the picture and without it as the exact outline of the vector shapes;
// slivers too small for a finger become ink; the line core is forced to pure black; and the
// regions the shapes enclose are checked to survive in the finished picture, one seed each.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Sketch.h"

namespace picturegen {

constexpr int kPageSize = 2048;       // pixels per side of every picture
constexpr double kDesignSize = 1000;  // design units per side
constexpr int kMinRegion = 400;       // pixels: smaller regions no finger can hit
constexpr int kLineThreshold = 128;   // luminance below this counts as line

using DrawFn = std::function<void(Sketch&, Random&)>;

struct Seed {
    int x = 0;
    int y = 0;
};

// The finished page: 8-bit luminance, one seed per region, and what went wrong, if anything.
struct Page {
    std::vector<std::uint8_t> grey;
    std::vector<Seed> seeds;
    int inkedSlivers = 0;
    int smallestRegion = 0;
    std::string error;
};

Page renderPage(const DrawFn& draw, std::uint64_t seed);

// Connected regions (4-connectivity) of the non-line pixels; label -1 marks line.
struct Regions {
    std::vector<int> label;
    std::vector<int> size;
};
Regions findRegions(const std::vector<std::uint8_t>& isLine, int width, int height);

// Writes luminance as a greyscale PNG of 4 bits per pixel (16 levels).
bool writeGreyPng(const std::string& path, const std::vector<std::uint8_t>& grey, int width,
                  int height);

}  // namespace picturegen
