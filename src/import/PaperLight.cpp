/*
 * Builds a coarse grid of paper brightness from a photo, then answers lookups from it. The
 * constructor keeps each block's channel maxima, widens them with a max filter and smooths them
 * with two box blurs, all through the same separable filter, which takes the folding rule as a
 * parameter. After that the grid is only read, and at() blends the four cells nearest a photo
 * point.
 */
#include "import/PaperLight.h"

#include <algorithm>
#include <cmath>

namespace importing {
namespace {

constexpr int gridSide = 160;
constexpr int spreadBlocks = 3;  // max filter radius: ink areas up to ~7 blocks wide
constexpr int blurBlocks = 2;    // box blur radius, applied twice

// A separable filter over a 3-channel grid: `combine` folds the values within `radius`.
template <class Combine>
void filter(std::vector<float>& g, int w, int h, int radius, Combine combine) {
    std::vector<float> tmp(g.size());
    for (int pass = 0; pass < 2; ++pass) {
        const bool across = pass == 0;
        const int len = across ? w : h, lines = across ? h : w;
        for (int line = 0; line < lines; ++line)
            for (int i = 0; i < len; ++i)
                for (int c = 0; c < 3; ++c) {
                    auto index = [&](int j) {
                        const int x = across ? j : line, y = across ? line : j;
                        return (std::size_t(y) * w + x) * 3 + c;
                    };
                    // The window is cut off at the grid's edges, so finish gets the real cell
                    // count: at i = 0 with radius 2 the mean divides by 3, not 5, and borders
                    // don't darken.
                    const int a = std::max(0, i - radius), b = std::min(len - 1, i + radius);
                    float acc = g[index(a)];
                    for (int j = a + 1; j <= b; ++j) acc = combine(acc, g[index(j)]);
                    // Results go to tmp because neighbours still need the unfiltered values; the
                    // swap then feeds the across pass to the down pass.
                    tmp[index(i)] = combine.finish(acc, b - a + 1);
                }
        g.swap(tmp);
    }
}

struct Max {
    float operator()(float a, float b) const { return std::max(a, b); }
    float finish(float v, int) const { return v; }
};
struct Mean {
    float operator()(float a, float b) const { return a + b; }
    float finish(float v, int n) const { return v / float(n); }
};

}  // namespace

PaperLight::PaperLight(const Photo& photo) {
    // Rounded up so the long side never exceeds gridSide cells: 4000 × 3000 gives blocks of 25 and
    // a 160 × 120 grid, while 161 pixels gives blocks of 2 and 81 cells.
    m_block = std::max(1, (std::max(photo.width, photo.height) + gridSide - 1) / gridSide);
    m_width = (photo.width + m_block - 1) / m_block;
    m_height = (photo.height + m_block - 1) / m_block;
    // Starting at 1 rather than 0 keeps black areas from yielding a zero divisor; neither filter
    // can go below it.
    m_grid.assign(std::size_t(m_width) * m_height * 3, 1.0f);
    for (int y = 0; y < photo.height; ++y) {
        float* row = m_grid.data() + std::size_t(y / m_block) * m_width * 3;
        const std::uint8_t* p = photo.pixel(0, y);
        for (int x = 0; x < photo.width; ++x, p += 3) {
            float* cell = row + std::size_t(x / m_block) * 3;
            for (int c = 0; c < 3; ++c) cell[c] = std::max(cell[c], float(p[c]));
        }
    }
    // Spreading must come before blurring, or the means would mix ink-dark blocks into the paper's
    // level.
    filter(m_grid, m_width, m_height, spreadBlocks, Max{});
    filter(m_grid, m_width, m_height, blurBlocks, Mean{});
    filter(m_grid, m_width, m_height, blurBlocks, Mean{});
}

void PaperLight::at(double x, double y, float out[3]) const {
    // Converts to cell units with whole numbers at block centres: with blocks of 25, x = 12 gives
    // 0 and x = 37 gives 1. Clamping holds the edge cells' value beyond the outermost centres.
    const double gx = std::clamp((x + 0.5) / m_block - 0.5, 0.0, double(m_width - 1));
    const double gy = std::clamp((y + 0.5) / m_block - 0.5, 0.0, double(m_height - 1));
    const int x0 = int(gx), y0 = int(gy);
    const int x1 = std::min(x0 + 1, m_width - 1), y1 = std::min(y0 + 1, m_height - 1);
    const float fx = float(gx - x0), fy = float(gy - y0);
    auto cell = [&](int cx, int cy) {
        return m_grid.data() + (std::size_t(cy) * m_width + cx) * 3;
    };
    const float *a = cell(x0, y0), *b = cell(x1, y0), *c = cell(x0, y1), *d = cell(x1, y1);
    for (int i = 0; i < 3; ++i) {
        const float top = a[i] + (b[i] - a[i]) * fx, bottom = c[i] + (d[i] - c[i]) * fx;
        out[i] = std::max(1.0f, top + (bottom - top) * fy);
    }
}

}  // namespace importing
