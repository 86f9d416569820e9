#pragma once
// How the region analyses read a pixel of line art (RGBA8 bytes, r first).
#include <cstdint>

namespace fill {

// Pure black: line, never part of a region.
inline bool isBlackPixel(const std::uint8_t* p) {
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
}

// Brightness of at least one half, in integer weights close to Rec. 601 luma: paper.
inline bool isLightPixel(const std::uint8_t* p) {
    return 77 * p[0] + 150 * p[1] + 29 * p[2] >= 128 * 256;
}

}  // namespace fill
