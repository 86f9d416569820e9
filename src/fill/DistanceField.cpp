#include "fill/DistanceField.h"

#include <algorithm>

namespace fill {

PageBuffer<std::uint16_t> chamferDistance(const std::uint8_t* kinds, int width, int height,
                                          std::uint8_t inkKind) {
    constexpr std::uint32_t far = 65535;
    constexpr std::uint32_t straight = 3, diagonal = 4;
    PageBuffer<std::uint16_t> dist(static_cast<std::size_t>(width) * height);
    // Forward pass: from the left and the row above.
    for (int y = 0; y < height; ++y) {
        const std::size_t rowIndex = static_cast<std::size_t>(y) * width;
        const std::uint8_t* k = kinds + rowIndex;
        std::uint16_t* d = dist.data() + rowIndex;
        const std::uint16_t* up = y > 0 ? d - width : nullptr;
        for (int x = 0; x < width; ++x) {
            if (k[x] == inkKind) {
                d[x] = 0;
                continue;
            }
            std::uint32_t best = far;
            if (x > 0) best = std::min<std::uint32_t>(best, d[x - 1] + straight);
            if (up) {
                best = std::min<std::uint32_t>(best, up[x] + straight);
                if (x > 0) best = std::min<std::uint32_t>(best, up[x - 1] + diagonal);
                if (x + 1 < width) best = std::min<std::uint32_t>(best, up[x + 1] + diagonal);
            }
            d[x] = static_cast<std::uint16_t>(std::min(best, far));
        }
    }
    // Backward pass: from the right and the row below.
    for (int y = height - 1; y >= 0; --y) {
        std::uint16_t* d = dist.data() + static_cast<std::size_t>(y) * width;
        const std::uint16_t* down = y + 1 < height ? d + width : nullptr;
        for (int x = width - 1; x >= 0; --x) {
            std::uint32_t best = d[x];
            if (best == 0) continue;
            if (x + 1 < width) best = std::min<std::uint32_t>(best, d[x + 1] + straight);
            if (down) {
                best = std::min<std::uint32_t>(best, down[x] + straight);
                if (x > 0) best = std::min<std::uint32_t>(best, down[x - 1] + diagonal);
                if (x + 1 < width) best = std::min<std::uint32_t>(best, down[x + 1] + diagonal);
            }
            d[x] = static_cast<std::uint16_t>(std::min(best, far));
        }
    }
    return dist;
}

}  // namespace fill
