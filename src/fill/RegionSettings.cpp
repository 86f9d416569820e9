/*
 * Builds a RegionMap from a picture, passing the size and settings through unchanged.
 */
#include "fill/RegionSettings.h"

namespace fill {

RegionMap analyseRegions(const std::uint8_t* pixels, int width, int height,
                         const RegionSettings& settings) {
    return RegionMap(pixels, width, height, settings);
}

}  // namespace fill
