#include "import/InkThreshold.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace importing {
namespace {

// Sums over a window, answered from two integral images (of the values and of their
// squares). The integrals are unsigned 32-bit and wrap: a window's sum, the difference of
// four entries, is exact modulo 2^32, and the largest window sum (65² × 255²) is far below
// 2^32, so it comes out right while the whole-page totals overflow harmlessly. Half the
// memory of 64-bit integrals, which the browser's budget feels at 2048².
class WindowSums {
public:
    explicit WindowSums(const GreyImage& g)
        : m_w(g.width + 1), m_sum(std::size_t(m_w) * (g.height + 1), 0), m_sq(m_sum.size(), 0) {
        for (int y = 0; y < g.height; ++y) {
            std::uint32_t rowSum = 0, rowSq = 0;
            const std::uint8_t* p = g.grey.data() + std::size_t(y) * g.width;
            for (int x = 0; x < g.width; ++x) {
                rowSum += p[x];
                rowSq += std::uint32_t(p[x]) * p[x];
                const std::size_t i = std::size_t(y + 1) * m_w + x + 1;
                m_sum[i] = m_sum[i - m_w] + rowSum;
                m_sq[i] = m_sq[i - m_w] + rowSq;
            }
        }
    }
    // Sum and sum of squares over [x0, x1) × [y0, y1).
    void over(int x0, int y0, int x1, int y1, std::uint32_t& sum, std::uint32_t& sq) const {
        const std::size_t a = std::size_t(y0) * m_w + x0, b = std::size_t(y0) * m_w + x1,
                          c = std::size_t(y1) * m_w + x0, d = std::size_t(y1) * m_w + x1;
        sum = m_sum[d] - m_sum[b] - m_sum[c] + m_sum[a];
        sq = m_sq[d] - m_sq[b] - m_sq[c] + m_sq[a];
    }

private:
    int m_w;
    std::vector<std::uint32_t> m_sum;
    std::vector<std::uint32_t> m_sq;
};

constexpr double dynamicRange = 128;  // Sauvola's R for 8-bit values
// The black-to-white ramp around the threshold, as a share of it: wide enough that the
// blurred edge of a photographed stroke keeps a pixel or two of grey.
constexpr double edgeShare = 0.5;

}  // namespace

GreyImage thresholdInk(const GreyImage& lightness, double lineStrength) {
    const double strength = std::clamp(lineStrength, 0.0, 1.0);
    const double k = 0.45 - 0.3 * strength;
    // Nothing lighter than this share of the paper is ink, however flat its surroundings.
    const double floor = 255 * (1 - (0.24 - 0.18 * strength));
    const int w = lightness.width, h = lightness.height;
    GreyImage art(w, h, 255);
    if (w == 0 || h == 0) return art;
    const int radius = std::max(7, std::max(w, h) / 64);
    const WindowSums sums(lightness);
    for (int y = 0; y < h; ++y) {
        const int y0 = std::max(0, y - radius), y1 = std::min(h, y + radius + 1);
        const std::uint8_t* in = lightness.grey.data() + std::size_t(y) * w;
        std::uint8_t* out = art.grey.data() + std::size_t(y) * w;
        for (int x = 0; x < w; ++x) {
            const double value = in[x];
            if (value >= floor) continue;
            const int x0 = std::max(0, x - radius), x1 = std::min(w, x + radius + 1);
            std::uint32_t sum, sq;
            sums.over(x0, y0, x1, y1, sum, sq);
            const double n = double(x1 - x0) * double(y1 - y0);
            const double mean = sum / n;
            const double spread = std::sqrt(std::max(0.0, sq / n - mean * mean));
            const double threshold = std::min(floor, mean * (1 + k * (spread / dynamicRange - 1)));
            const double ink =
                std::clamp((threshold - value) / (edgeShare * threshold) + 0.5, 0.0, 1.0);
            out[x] = std::uint8_t(std::lround(255 * (1 - ink)));
        }
    }
    removeSpecks(art, int(std::lround(48.0 * w * h / (2048.0 * 2048.0))));
    return art;
}

void removeSpecks(GreyImage& art, int minPixels) {
    if (minPixels <= 1) return;
    const int w = art.width, h = art.height;
    std::vector<std::uint8_t> seen(art.grey.size(), 0);
    std::vector<int> patch, stack;
    for (int start = 0; start < w * h; ++start) {
        if (seen[start] || art.grey[start] == 255) continue;
        patch.clear();
        stack.assign(1, start);
        seen[start] = 1;
        int core = 0;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            patch.push_back(i);
            core += art.grey[i] < 128;
            const int x = i % w, y = i / w;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const int j = ny * w + nx;
                    if (!seen[j] && art.grey[j] != 255) seen[j] = 1, stack.push_back(j);
                }
        }
        if (core < minPixels)
            for (int i : patch) art.grey[i] = 255;
    }
}

}  // namespace importing
