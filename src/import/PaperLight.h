#pragma once
// The light that falls on the paper, estimated across a photo so that shading, shadows and
// uneven paper divide out: the brightest value of each channel over blocks (the paper
// between the lines), spread over a few blocks so that ink areas wider than a block still
// see paper, then blurred. Kept as a coarse grid (about 160 blocks on the long side) and
// read back with bilinear weights.
#include <vector>

#include "import/Raster.h"

namespace importing {

class PaperLight {
public:
    explicit PaperLight(const Photo& photo);

    // The paper's colour (0–255 a channel, never below 1) at photo point (x, y).
    void at(double x, double y, float out[3]) const;

private:
    int m_block = 1;
    int m_width = 0;
    int m_height = 0;
    std::vector<float> m_grid;  // m_width × m_height × 3
};

}  // namespace importing
