#pragma once
// Paper lightness into clean line art. A Sauvola threshold over integral images decides
// ink against the local mean and spread (so a faint pencil line next to paper counts, and
// paper noise does not), with an absolute floor below which nothing is ink; around the
// threshold the result ramps from black to white over a few levels, keeping the soft,
// anti-aliased edge the fill shades. Specks — ink patches smaller than a few dozen pixels
// at the page's scale — are removed whole.
#include "import/Raster.h"

namespace importing {

// 0 drops faint lines, 1 keeps the faintest; 0.5 suits most pages.
inline constexpr double defaultLineStrength = 0.5;

// The line art of `lightness` (0 = ink, 255 = paper, the same size).
GreyImage thresholdInk(const GreyImage& lightness, double lineStrength);

// Removes, in place, every 8-connected patch of non-white pixels whose core (pixels darker
// than half) has fewer than `minPixels` pixels.
void removeSpecks(GreyImage& art, int minPixels);

}  // namespace importing
