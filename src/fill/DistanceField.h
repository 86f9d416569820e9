#pragma once
// Distance from the ink, as a 3-4 chamfer distance: a step along a row or column counts 3, a
// diagonal step 4, so a value is about three times the Euclidean distance in pixels (within
// 6 %). Integer only, so every build gives the same field.
#include <cstdint>

#include "fill/PageBuffer.h"

namespace fill {

constexpr int chamferUnit = 3;

// For every pixel, the chamfer distance to the nearest source pixel (0 on one), a pixel
// being a source when bit kinds[i] of `sourceKinds` is set; 65000 when there is none.
// Outside the page counts as no source.
PageBuffer<std::uint16_t> chamferDistance(const std::uint8_t* kinds, int width, int height,
                                          unsigned sourceKinds);

}  // namespace fill
