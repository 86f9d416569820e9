#pragma once
// A small hand-drawn line art with known regions, for the fill tests:
//   48 × 24 white paper; a vertical line whose black core is x = 23..24, with a dark fringe
//   (100) at x = 22 and light fringes at x = 21 (230) and x = 25 (180); a 1-px black square
//   from (32, 6) to (41, 15) on the right. Regions: left x 0..22 (552 px), right x 25..47
//   outside the square (452 px), inside the square x 33..40, y 7..14 (64 px).
#include <cstdint>
#include <vector>

#include "fill/FillImage.h"

namespace fill_test {

struct TwoRegionArt {
    static constexpr int width = 48;
    static constexpr int height = 24;
    static constexpr int leftPixels = 552;
    static constexpr int rightPixels = 452;
    static constexpr int boxPixels = 64;
    std::vector<std::uint8_t> pixels;

    TwoRegionArt() : pixels(width * height * 4, 255) {
        for (int y = 0; y < height; ++y) {
            grey(21, y, 230);
            grey(22, y, 100);
            grey(23, y, 0);
            grey(24, y, 0);
            grey(25, y, 180);
        }
        for (int i = 32; i <= 41; ++i) {
            grey(i, 6, 0), grey(i, 15, 0);
            grey(32, i - 26, 0), grey(41, i - 26, 0);
        }
    }

    FillImage open() const { return FillImage(pixels.data(), width, height); }

    void grey(int x, int y, std::uint8_t v) {
        std::uint8_t* p = pixels.data() + (y * width + x) * 4;
        p[0] = p[1] = p[2] = v;
    }
};

}  // namespace fill_test
