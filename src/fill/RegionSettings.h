#pragma once
// How a picture's regions are found, kept with every imported picture so that its saved
// fill log always replays onto the same regions: the analysis version that labelled it and
// the largest line gap that analysis closes. Version 0 is the shipped pictures' labelling
// (RegionMap as it is), which ignores the gap; the shipped pictures always use it.
#include <cstdint>

#include "fill/RegionMap.h"

namespace fill {

struct RegionSettings {
    int analysisVersion = 0;
    int largestGap = 0;  // page pixels

    friend bool operator==(const RegionSettings&, const RegionSettings&) = default;
};

// What a picture imported now is labelled with.
inline constexpr RegionSettings importedPictureRegions{0, 24};

// The regions of the RGBA8 picture `pixels` (width × height, rows packed) under `settings`:
// the one place that picks the analysis for a version.
RegionMap analyseRegions(const std::uint8_t* pixels, int width, int height,
                         const RegionSettings& settings);

}  // namespace fill
