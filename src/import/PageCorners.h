#pragma once
// Finding a photographed page's four corners where its edge shows: the paper is the largest
// bright patch of a reduced copy of the photo (its darkest channel against an Otsu threshold,
// so a coloured or dark table falls away), each of its four sides is a straight line fitted
// to the patch's edge between the rough corners, and the corners are where the lines meet.
// A side the photo cuts off is taken from the frame. A photo that is all page (a scan, a
// drawing saved as a file) or shows no page-like patch has nothing to find.
#include <optional>

#include "import/Raster.h"

namespace importing {

// The corners in photo pixels, or nothing when no page edge shows.
std::optional<Quad> findPageCorners(const Photo& photo);

}  // namespace importing
