#pragma once
// Line ends drawn on in invisible ink: where a line ends and carrying it straight on meets
// other ink within reach, the stretch between is marked as ink for the analysis (the pixels
// stay paper in the picture). This closes a gap that is wider than the region behind it,
// where no narrow place shows in the distance field: the corner of a wedge, a narrow
// corridor. A broken line may be bridged across the largest gap; a line that stops short of
// another line across half of it, as hatching that ends near a line is often meant to.
#include <cstdint>

namespace fill {

// Marks the extensions in `kinds` (fill/InkMask.h) as bridgePixel. With `endsMeetEnds`,
// two line ends whose ways on meet nothing are carried on until they meet each other when
// that is within reach of both (a corner cut off: the tip of a star or a triangle), and a
// way on stops at a thin line it would cross diagonally between two of its pixels.
// Answers whether it marked any.
bool bridgeLineEnds(std::uint8_t* kinds, int width, int height, int largestGap,
                    bool endsMeetEnds);

}  // namespace fill
