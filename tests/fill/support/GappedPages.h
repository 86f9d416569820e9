#pragma once
// A test set with truth for the gap-closing region analysis: colouring pages drawn twice
// from one seed, once sealed (every line whole: its regions are the true regions) and once
// with gaps of 2–48 px cut into the lines — plain cuts, dashed stretches and lines that stop
// short of the line they should meet — with anti-aliased strokes. Shapes: circles, ellipses,
// rectangles, stars and triangles (sharp corners), hourglasses (real narrow waists), narrow
// corridors, chords, and short open hatching strokes that must not split their region.
// Variants: clean, noisy (grey noise and specks, as a thresholded JPEG leaves them), low
// resolution (thin lines on a 700 × 990 page) and pencil (ink of uneven strength).
#include <cstdint>
#include <string>
#include <vector>

#include "SyntheticLineArt.h"

namespace fill_test {

enum class PageVariant { clean, noisy, lowResolution, pencil };
const char* variantName(PageVariant variant);

// A gap cut into a line: its middle, the line's normal there and its width in pixels.
struct LineGap {
    double x = 0, y = 0;
    double normalX = 0, normalY = 0;
    double width = 0;
};

// A sharp corner of a shape: its tip, and a point just inside it.
struct SharpCorner {
    double x = 0, y = 0;
    double insideX = 0, insideY = 0;
};

struct GappedPage {
    RgbaPicture sealed;
    RgbaPicture gapped;
    double lineWidth = 0;
    std::vector<LineGap> gaps;
    std::vector<SharpCorner> corners;
};

// The page of `seed` in `variant`; `size` is the longer side (the low-resolution variant
// is 700 × 990 whatever the size). Same seed, same pages, on every machine.
GappedPage makeGappedPage(unsigned seed, PageVariant variant, int size = 2048);

}  // namespace fill_test
