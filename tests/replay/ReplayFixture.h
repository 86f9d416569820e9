#pragma once
// A painting to replay: a synthetic colouring page and fills on it, some regions painted
// twice and one fill that changes nothing, with the painting after every number of fills.
#include <cstdint>
#include <random>
#include <vector>

#include "SyntheticLineArt.h"
#include "fill/FillImage.h"
#include "fill/FillLog.h"

namespace replay_test {

struct Painting {
    fill_test::RgbaPicture lineArt;
    std::vector<fill::FillRecord> fills;
    // states[k]: the pixels after the first k fills, as FillImage paints them.
    std::vector<std::vector<std::uint8_t>> states;
};

inline Painting makePainting(int size, int fillCount, unsigned seed) {
    Painting p;
    p.lineArt = fill_test::makeColouringPage(size, seed).picture;
    FillImage image(p.lineArt.pixels.data(), size, size);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> coordinate(0, size - 1), channel(0, 255);
    const auto snapshot = [&] {
        p.states.emplace_back(image.data(), image.data() + image.stride() * size);
    };
    snapshot();
    while (static_cast<int>(p.fills.size()) < fillCount) {
        fill::FillRecord f;
        if (p.fills.size() % 7 == 6) {
            f = p.fills[p.fills.size() / 2];  // a region painted again
            f.color.r = static_cast<std::uint8_t>(channel(random));
        } else if (p.fills.size() == 4) {
            f = p.fills.back();  // the same colour again: nothing changes
        } else {
            const auto at = image.getClosePos(coordinate(random), coordinate(random), 0);
            if (at.x < 0) continue;
            f = {at.x,
                 at.y,
                 {static_cast<std::uint8_t>(channel(random)),
                  static_cast<std::uint8_t>(channel(random)),
                  static_cast<std::uint8_t>(channel(random))}};
        }
        image.fillColor(f.x, f.y, f.color);
        p.fills.push_back(f);
        snapshot();
    }
    return p;
}

}  // namespace replay_test
