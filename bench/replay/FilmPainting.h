#pragma once
// 200 fills on a line-art picture, as the film's benchmarks paint it. As a player paints
// (`byRegion`): every region once in a random order, then again in another order (a picture
// with fewer than 200 regions gets some recoloured). The stress case taps random pixels
// instead, so the large regions (the sky, the ground) are painted over and over, each a few
// million pixels to reveal.
#include <random>
#include <vector>

#include "SyntheticLineArt.h"
#include "fill/FillImage.h"

namespace film_bench {

inline std::vector<fill::FillRecord> paint200(const fill_test::RgbaPicture& lineArt,
                                              bool byRegion) {
    std::vector<fill::FillRecord> fills;
    FillImage used(lineArt.pixels.data(), lineArt.width, lineArt.height);
    std::mt19937 random(9);
    std::uniform_int_distribution<int> x(0, lineArt.width - 1), y(0, lineArt.height - 1), c(0, 255);
    int misses = 0;
    while (fills.size() < 200) {
        const auto at = used.getClosePos(x(random), y(random), 0);
        if (at.x < 0) continue;
        if (byRegion && used.getPixel(at.x, at.y) != engine::Color4B{255, 255, 255, 255}) {
            if (++misses > 20000) used.reset(), misses = 0;  // every region had its turn
            continue;
        }
        used.fillColor(at.x, at.y, {1, 1, 1});
        fills.push_back(
            {at.x,
             at.y,
             {std::uint8_t(c(random)), std::uint8_t(c(random)), std::uint8_t(c(random))}});
    }
    return fills;
}

}  // namespace film_bench
