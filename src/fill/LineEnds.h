#pragma once
// Whether the ink around a narrow place between two regions is a gap in a line: lines that
// end there, pointing across it, or the dots and dashes of a broken outline. Two lines that
// merely pass close to each other (the waist of an hourglass, the tip of a star) are no gap.
#include <cstdint>

namespace fill {

// `kinds` holds a PixelKind per pixel (fill/InkMask.h). The narrow place is centred on pixel
// (cx, cy), `halfWidth` chamfer units (fill/DistanceField.h) from the nearest ink. Looks at
// the ink within a disk a little wider than the narrow place: a piece of ink that crosses
// the disk's edge once and ends near the centre, pointing at it, is a line end; a piece
// wholly inside the disk near the centre is a dot or a dash. Answers how many of those there
// are: two for a line broken there, one for a line that stops short of another, none for
// no gap.
int lineEndsAt(const std::uint8_t* kinds, int width, int height, int cx, int cy, int halfWidth);

}  // namespace fill
