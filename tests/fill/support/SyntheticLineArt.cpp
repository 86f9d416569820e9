/*
 * Makes and lists the pictures that fills are tested on. Colouring pages are collected as line
 * darkness in an InkCanvas and turned into grey pixels at the end, while blob pictures are
 * blackened directly in the RGBA bytes. Both draw their shapes from one seeded generator, so the
 * order of the draws is part of the result: adding or moving one changes the picture a seed gives.
 * Any picture can then be reduced to pure black and white.
 */
#include "SyntheticLineArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

namespace fill_test {
namespace {

// Line darkness per pixel (0 paper, 1 ink), drawn with a one-pixel anti-aliased edge.
class InkCanvas {
public:
    InkCanvas(int width, int height)
        : m_width(width), m_height(height), m_ink(static_cast<std::size_t>(width) * height) {}

    // Strokes every pixel whose centre lies `distance(px, py)` from a curve, within a box.
    void stroke(double halfWidth, double x0, double y0, double x1, double y1,
                const std::function<double(double, double)>& distance) {
        // The box is widened by the half width plus one so that the soft edge is not cut off, and
        // clamped to the canvas so that the index below stays in range.
        const int left = std::max(0, static_cast<int>(std::floor(x0 - halfWidth - 1)));
        const int top = std::max(0, static_cast<int>(std::floor(y0 - halfWidth - 1)));
        const int right = std::min(m_width - 1, static_cast<int>(std::ceil(x1 + halfWidth + 1)));
        const int bottom = std::min(m_height - 1, static_cast<int>(std::ceil(y1 + halfWidth + 1)));
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                const double d = distance(x + 0.5, y + 0.5);
                // Ink fades over one pixel around the edge. With a half width of 4, a distance of
                // 3.5 gives 1, 4 gives 0.5 and 4.5 gives 0.
                const double ink = std::clamp(halfWidth + 0.5 - d, 0.0, 1.0);
                float& cell = m_ink[static_cast<std::size_t>(y) * m_width + x];
                // Taking the maximum keeps crossings at full ink at most, and keeps the faint edge
                // of one line from lightening another.
                cell = std::max(cell, static_cast<float>(ink));
            }
        }
    }

    void segment(double width, double ax, double ay, double bx, double by) {
        stroke(width / 2, std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by),
               [=](double px, double py) {
                   const double vx = bx - ax, vy = by - ay;
                   // t is where the nearest point lies along the segment, clamped to its ends,
                   // which rounds the caps. From (0, 0) to (10, 0), the point (13, 4) gives t =
                   // 1.3, clamped to 1, and distance 5. The two ends must differ, as the squared
                   // length is the divisor.
                   const double t = std::clamp(
                       ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
                   return std::hypot(px - ax - t * vx, py - ay - t * vy);
               });
    }

    // The distance is to the ring, not the disc, so the inside stays white and forms a region to
    // fill.
    void circle(double width, double cx, double cy, double radius) {
        stroke(
            width / 2, cx - radius, cy - radius, cx + radius, cy + radius,
            [=](double px, double py) { return std::abs(std::hypot(px - cx, py - cy) - radius); });
    }

    RgbaPicture toPicture() const {
        RgbaPicture out{m_width, m_height, std::vector<std::uint8_t>(m_ink.size() * 4, 255)};
        for (std::size_t i = 0; i < m_ink.size(); ++i) {
            // Ink 0 gives 255, ink 1 gives 0 and ink 0.5 rounds to 128.
            const auto v = static_cast<std::uint8_t>(std::lround(255.0 * (1.0 - m_ink[i])));
            out.pixels[i * 4] = out.pixels[i * 4 + 1] = out.pixels[i * 4 + 2] = v;
        }
        return out;
    }

private:
    int m_width;
    int m_height;
    std::vector<float> m_ink;
};

}  // namespace

ColouringPage makeColouringPage(int size, unsigned seed) {
    std::mt19937 random(seed);
    const auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    const auto lineWidth = [&] { return uniform(6.0, 10.0); };
    InkCanvas ink(size, size);
    const double s = size;
    const double margin = 0.01 * s;
    // Consecutive sides share their corner points, so the frame has no gap for a fill to leak
    // through.
    ink.segment(8, margin, margin, s - margin, margin);
    ink.segment(8, s - margin, margin, s - margin, s - margin);
    ink.segment(8, s - margin, s - margin, margin, s - margin);
    ink.segment(8, margin, s - margin, margin, margin);

    const double bigX = 0.34 * s, bigY = 0.34 * s, bigRadius = 0.277 * s;
    ink.circle(8, bigX, bigY, bigRadius);
    for (double x : {0.66, 0.8, 0.9}) ink.segment(lineWidth(), x * s, margin, x * s, s - margin);
    for (double y : {0.66, 0.8}) ink.segment(lineWidth(), margin, y * s, s - margin, y * s);
    // The counter moves only when a circle is placed. A rejected one is drawn anew, so the size
    // must leave room beside the large circle or the loop would not end.
    for (int placed = 0; placed < 40;) {
        const double r = uniform(0.02, 0.07) * s;
        const double cx = uniform(margin + r, s - margin - r),
                     cy = uniform(margin + r, s - margin - r);
        // The 12 pixels cover both half widths, 4 and at most 5, plus the soft edges, so no small
        // circle cuts into the large region.
        if (std::hypot(cx - bigX, cy - bigY) < bigRadius + r + 12) continue;
        ink.circle(lineWidth(), cx, cy, r);
        ++placed;
    }
    return {ink.toPicture(), static_cast<int>(bigX), static_cast<int>(bigY)};
}

RgbaPicture makeBlobs(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    const auto pick = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    RgbaPicture out{width, height,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 255)};
    const auto ink = [&](int x, int y) {
        // Shapes may reach past the border; their outside pixels are dropped here, so the loops
        // below need no bounds checks.
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        std::uint8_t* p = out.pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
        p[0] = p[1] = p[2] = 0;
    };
    const int area = width * height;
    // Counts scale with the area. A 301 × 203 picture has 61103 pixels and gets 30 discs, 20 lines
    // and 305 single dots.
    for (int i = 0; i < area / 2000; ++i) {
        const int cx = pick(0, width - 1), cy = pick(0, height - 1), r = pick(1, 12);
        for (int y = -r; y <= r; ++y) {
            for (int x = -r; x <= r; ++x) {
                if (x * x + y * y <= r * r) ink(cx + x, cy + y);
            }
        }
    }
    for (int i = 0; i < area / 3000; ++i) {
        // A straight 1-px line, stepped along its longer axis: diagonals touch only at corners.
        const int x0 = pick(0, width - 1), y0 = pick(0, height - 1);
        const int x1 = x0 + pick(-60, 60), y1 = y0 + pick(-60, 60);
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int t = 0; t <= steps; ++t) {
            // From (0, 0) to (4, 2) there are 4 steps and y runs 0, 0, 1, 1, 2. When both ends
            // coincide steps is 0, and the test avoids the division and inks one pixel.
            ink(x0 + (steps ? (x1 - x0) * t / steps : 0), y0 + (steps ? (y1 - y0) * t / steps : 0));
        }
    }
    for (int i = 0; i < area / 200; ++i) ink(pick(0, width - 1), pick(0, height - 1));
    return out;
}

RgbaPicture toBlackAndWhite(const RgbaPicture& picture) {
    RgbaPicture out = picture;
    for (std::size_t i = 0; i < out.pixels.size(); i += 4) {
        const std::uint8_t* p = picture.pixels.data() + i;
        // The weights add up to 256, so comparing with 128 × 256 needs no division: grey 128
        // becomes white and 127 black. Alpha plays no part in the choice.
        const bool light = 77 * p[0] + 150 * p[1] + 29 * p[2] >= 128 * 256;
        const std::uint8_t v = light ? 255 : 0;
        out.pixels[i] = out.pixels[i + 1] = out.pixels[i + 2] = v;
        out.pixels[i + 3] = 255;
    }
    return out;
}

std::vector<std::filesystem::path> resPictures() {
    std::vector<std::filesystem::path> found;
    const std::filesystem::path root =
        std::filesystem::path(TINTMOOR_SOURCE_DIR) / "res" / "picture";
    std::error_code error;
    // The error code overload turns a missing folder into an empty list instead of an exception.
    if (!std::filesystem::is_directory(root, error)) return found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png")
            found.push_back(entry.path());
    }
    // Directory order is unspecified. Sorting keeps the indices steady that end up in the test
    // case names.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace fill_test
