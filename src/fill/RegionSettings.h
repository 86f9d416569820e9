#pragma once
// How a picture's regions are found, kept with every imported picture so that its saved
// fill log always replays onto the same regions: the analysis version that labelled it and
// the largest line gap that analysis closes (fill/AnalysisOptions.h). The shipped pictures
// always use version 0, the sealed labelling.
#include <cstdint>

#include "fill/AnalysisOptions.h"
#include "fill/RegionMap.h"

namespace fill {

using RegionSettings = AnalysisOptions;

// What a picture imported now is labelled with: the gap-closing analysis.
inline constexpr RegionSettings importedPictureRegions{AnalysisOptions::latestVersion,
                                                       AnalysisOptions::defaultLargestGap};

// The regions of the RGBA8 picture `pixels` (width × height, rows packed) under `settings`:
// the one place that picks the analysis for a version.
RegionMap analyseRegions(const std::uint8_t* pixels, int width, int height,
                         const RegionSettings& settings);

}  // namespace fill
