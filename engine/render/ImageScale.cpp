/*
 * Shrinks an image in two passes, first across the rows and then down the columns, with weights
 * that spansFor works out once per axis. The first pass leaves float sums in `across`, with
 * colours multiplied by alpha; the second combines those rows and divides the alpha out again, so
 * rounding to bytes happens once, at the end. fitWithin is independent of this and just computes a
 * size that a caller can pass on.
 */
#include "engine/render/ImageScale.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The source pixels one target pixel covers along an axis, and the share of each.
struct Span {
    int first = 0;
    std::vector<float> weights;
};

// Needs `to` of at least 1. The weights of a span add up to about 1: from 5 to 2 the step is 2.5,
// so the first span starts at 0 with 0.4, 0.4, 0.2 and the second starts at 2 with 0.2, 0.4, 0.4.
std::vector<Span> spansFor(int from, int to) {
    std::vector<Span> spans(static_cast<size_t>(to));
    const double step = double(from) / double(to);
    for (int o = 0; o < to; ++o) {
        const double x0 = o * step, x1 = (o + 1) * step;
        Span& span = spans[size_t(o)];
        span.first = int(std::floor(x0));
        // Rounding can put x1 just above `from`; the cap keeps the span from reaching past the
        // last source pixel.
        const int last = std::min(from, int(std::ceil(x1)));
        for (int s = span.first; s < last; ++s)
            span.weights.push_back(float((std::min(x1, s + 1.0) - std::max(x0, double(s))) / step));
    }
    return spans;
}

}  // namespace

Size fitWithin(int width, int height, int side) {
    if (width <= 0 || height <= 0) return Size(1, 1);
    // The 1.0 prevents enlarging. For 300 x 100 and side 64 the scale is 64 / 300, which gives 64
    // x 21.
    const double scale = std::min({double(side) / width, double(side) / height, 1.0});
    // A very thin image could round to 0 on its short side, so at least 1 is kept.
    return Size(float(std::max(1L, std::lround(width * scale))),
                float(std::max(1L, std::lround(height * scale))));
}

Image downscaleByArea(const Image& source, int width, int height) {
    const int sw = source.getWidth(), sh = source.getHeight();
    // The inner max keeps the upper bound from falling below 1 for an empty source, as std::clamp
    // requires.
    width = std::clamp(width, 1, std::max(1, sw));
    height = std::clamp(height, 1, std::max(1, sh));
    if (source.isEmpty()) return Image(width, height);
    const auto columns = spansFor(sw, width);
    const auto rows = spansFor(sh, height);

    // Across each source row: alpha-weighted colour sums and alpha sums per target column.
    std::vector<float> across(size_t(sh) * size_t(width) * 4);
    for (int y = 0; y < sh; ++y) {
        const uint8_t* row = source.data() + size_t(y) * size_t(source.getPitch());
        float* out = across.data() + size_t(y) * size_t(width) * 4;
        for (const Span& span : columns) {
            float r = 0, g = 0, b = 0, a = 0;
            const uint8_t* p = row + size_t(span.first) * 4;
            for (float w : span.weights) {
                // Weighting colour by alpha keeps the hidden colour of transparent pixels from
                // bleeding into the edges.
                const float alpha = float(p[3]) * w;
                r += float(p[0]) * alpha;
                g += float(p[1]) * alpha;
                b += float(p[2]) * alpha;
                a += alpha;
                p += 4;
            }
            *out++ = r;
            *out++ = g;
            *out++ = b;
            *out++ = a;
        }
    }

    // Down each target column.
    Image target(width, height);
    std::vector<float> sum(size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
        // The buffer is shared by the target rows, so it must be cleared before each one.
        std::fill(sum.begin(), sum.end(), 0.0f);
        const Span& span = rows[size_t(y)];
        for (size_t k = 0; k < span.weights.size(); ++k) {
            const float w = span.weights[k];
            const float* in = across.data() + size_t(span.first + int(k)) * size_t(width) * 4;
            for (size_t i = 0; i < sum.size(); ++i) sum[i] += in[i] * w;
        }
        uint8_t* out = target.data() + size_t(y) * size_t(target.getPitch());
        for (size_t i = 0; i < sum.size(); i += 4) {
            const float a = sum[i + 3];
            const auto channel = [&](float v) {
                // Dividing by the alpha sum restores straight colour. Opaque red and transparent
                // black in equal shares give 32512.5 / 127.5 = 255, so red stays full while alpha
                // becomes 128. A fully transparent area has a sum of 0 and is written as black.
                return uint8_t(std::clamp(std::lround(a > 0 ? v / a : 0.0f), 0L, 255L));
            };
            out[i] = channel(sum[i]);
            out[i + 1] = channel(sum[i + 1]);
            out[i + 2] = channel(sum[i + 2]);
            out[i + 3] = uint8_t(std::clamp(std::lround(a), 0L, 255L));
        }
    }
    return target;
}

}  // namespace engine
