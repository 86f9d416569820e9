#include "fill/DistanceField.h"

#include <algorithm>

namespace fill {

namespace {

// No ink at all: a step added to it still fits in 16 bits, and values only ever go down.
constexpr std::uint16_t far = 65000;
constexpr std::uint16_t straight = 3, diagonal = 4;

// From the row before (above in the forward pass, below in the backward one): each pixel
// takes the nearer of its own value and the three pixels next to it in that row. The row
// before is not changed, so this part vectorises.
void fromRow(std::uint16_t* d, const std::uint16_t* before, int width) {
    if (width == 1) {
        d[0] = std::min<std::uint16_t>(d[0], before[0] + straight);
        return;
    }
    d[0] = std::min<std::uint16_t>(
        d[0], std::min<std::uint16_t>(before[0] + straight, before[1] + diagonal));
    for (int x = 1; x + 1 < width; ++x) {
        const std::uint16_t v = std::min<std::uint16_t>(
            before[x] + straight,
            std::min<std::uint16_t>(before[x - 1] + diagonal, before[x + 1] + diagonal));
        d[x] = std::min(d[x], v);
    }
    d[width - 1] = std::min<std::uint16_t>(
        d[width - 1],
        std::min<std::uint16_t>(before[width - 1] + straight, before[width - 2] + diagonal));
}

}  // namespace

PageBuffer<std::uint16_t> chamferDistance(const std::uint8_t* kinds, int width, int height,
                                          unsigned sourceKinds) {
    PageBuffer<std::uint16_t> dist(static_cast<std::size_t>(width) * height);
    // Forward pass: from the row above, then from the left.
    for (int y = 0; y < height; ++y) {
        const std::size_t rowIndex = static_cast<std::size_t>(y) * width;
        const std::uint8_t* k = kinds + rowIndex;
        std::uint16_t* d = dist.data() + rowIndex;
        for (int x = 0; x < width; ++x) d[x] = (sourceKinds >> k[x]) & 1u ? 0 : far;
        if (y > 0) fromRow(d, d - width, width);
        for (int x = 1; x < width; ++x) {
            d[x] = std::min<std::uint16_t>(d[x], d[x - 1] + straight);
        }
    }
    // Backward pass: from the row below, then from the right.
    for (int y = height - 1; y >= 0; --y) {
        std::uint16_t* d = dist.data() + static_cast<std::size_t>(y) * width;
        if (y + 1 < height) fromRow(d, d + width, width);
        for (int x = width - 2; x >= 0; --x) {
            d[x] = std::min<std::uint16_t>(d[x], d[x + 1] + straight);
        }
    }
    return dist;
}

}  // namespace fill
