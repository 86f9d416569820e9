#pragma once
// Area-averaging downscale: every pixel of the smaller image is the average of the source
// area it covers (partly covered source pixels count by their share, colours weighted by
// alpha), so thin lines thin out evenly instead of breaking up as a point sample's would.
#include "engine/base/Vec2.h"
#include "engine/render/Image.h"

namespace engine {

// `source` reduced to width × height pixels; a size larger than the source on an axis keeps
// the source's size there (it never enlarges).
Image downscaleByArea(const Image& source, int width, int height);

// The largest size at most `side` × `side` pixels with the aspect of width × height, and
// never larger than it (at least 1 × 1).
Size fitWithin(int width, int height, int side);

}  // namespace engine
