#pragma once
// The gap-closing region analysis: the regions of line art whose lines may have gaps.
//
// The light pixels are flooded from the points furthest from the ink downwards (a watershed
// of the distance from the ink, fill/DistanceField.h). Each local summit starts a basin;
// where two basins first meet, the distance there is half the width of the narrow place
// between them. They stay apart when that place is a gap in a line — no wider than the
// largest gap, with both basins clearly wider than it, and the ink there a line end or a
// broken line (fill/LineEnds.h) — and become one region otherwise. Specks of ink close no
// gaps (fill/InkMask.h), and tiny pieces cut off at a gap are merged back into the
// neighbour they share most of their edge with. Patches of light pixels that do not touch
// stay apart as in the plain labelling, so this only ever splits its regions.
//
// Integer arithmetic throughout, so every build of the game labels a page alike.
#include <cstdint>

#include "fill/AnalysisOptions.h"
#include "fill/PageBuffer.h"

namespace fill {

struct RegionLabels {
    // One label per pixel: 1..regionCount for light pixels, numbered in scan order of their
    // first pixel; 0 for the other pixels.
    PageBuffer<std::uint32_t> labels;
    std::uint32_t regionCount = 0;
};

// The regions of the RGBA8 picture (packed rows) under the gap-closing analysis `analysis`
// names (version 1 or 2), its largest gap in pixels clamped to 1..64.
RegionLabels labelClosingGaps(const std::uint8_t* rgba, int width, int height,
                              const AnalysisOptions& analysis);

}  // namespace fill
