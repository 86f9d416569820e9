/*
 * Locates a bright page in a photo and returns its corners in photo pixels. The work runs on a
 * small grey copy: a threshold splits bright from dark, the largest bright patch becomes a mask,
 * its holes are filled, and its outline yields four rough corners. Three rounds then fit a line to
 * each side and intersect neighbouring lines, each round starting from the corners of the last. A
 * final comparison of areas rejects shapes that are not a page, and only then are the corners
 * scaled back up.
 */
#include "import/PageCorners.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace importing {
namespace {

constexpr int workSide = 512;

struct Small {
    int width = 0;
    int height = 0;
    double scale = 1;  // photo pixels per small pixel
    std::vector<std::uint8_t> v;
};

// The photo's darkest channel, averaged over blocks down to about workSide on the long side.
Small reduce(const Photo& photo) {
    Small s;
    // Rounds up so the long side never exceeds workSide: 4032 gives a block of 8 and a side of
    // 504. Pixels left over at the right and bottom are ignored.
    const int block = std::max(1, (std::max(photo.width, photo.height) + workSide - 1) / workSide);
    s.width = photo.width / block;
    s.height = photo.height / block;
    s.scale = block;
    s.v.resize(std::size_t(s.width) * s.height);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            unsigned sum = 0;
            for (int dy = 0; dy < block; ++dy) {
                const std::uint8_t* p = photo.pixel(x * block, y * block + dy);
                for (int dx = 0; dx < block; ++dx, p += 3) sum += std::min({p[0], p[1], p[2]});
            }
            s.v[std::size_t(y) * s.width + x] = std::uint8_t(sum / unsigned(block * block));
        }
    return s;
}

// Picks the level that best separates the values into two groups, by the largest between-group
// variance. Values up to and including the result belong to the dark group, which is why
// largestBrightPatch tests with a strict comparison. When all values are equal no split exists and
// 128 is returned.
int otsu(const std::vector<std::uint8_t>& v) {
    double histogram[256] = {};
    for (auto p : v) histogram[p] += 1;
    double total = double(v.size()), sumAll = 0;
    for (int i = 0; i < 256; ++i) sumAll += i * histogram[i];
    double below = 0, sumBelow = 0, best = -1;
    int threshold = 128;
    for (int t = 0; t < 256; ++t) {
        below += histogram[t];
        sumBelow += t * histogram[t];
        const double above = total - below;
        if (below == 0 || above == 0) continue;
        const double m0 = sumBelow / below, m1 = (sumAll - sumBelow) / above;
        const double between = below * above * (m0 - m1) * (m0 - m1);
        if (between > best) best = between, threshold = t;
    }
    return threshold;
}

// The largest 4-connected patch above `threshold`, as a mask; its size in `area`.
std::vector<std::uint8_t> largestBrightPatch(const Small& s, int threshold, long& area) {
    const int n = s.width * s.height;
    std::vector<int> label(std::size_t(n), -1);
    std::vector<int> stack;
    int bestLabel = -1, next = 0;
    area = 0;
    for (int start = 0; start < n; ++start) {
        if (label[start] >= 0 || s.v[start] <= threshold) continue;
        long count = 0;
        stack.assign(1, start);
        // A pixel is labelled when it is pushed, not when popped, so it enters the stack once and
        // is counted once.
        label[start] = next;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            ++count;
            const int x = i % s.width, y = i / s.width;
            const int around[4] = {x > 0 ? i - 1 : -1, x + 1 < s.width ? i + 1 : -1,
                                   y > 0 ? i - s.width : -1, y + 1 < s.height ? i + s.width : -1};
            for (int j : around)
                if (j >= 0 && label[j] < 0 && s.v[j] > threshold)
                    label[j] = next, stack.push_back(j);
        }
        if (count > area) area = count, bestLabel = next;
        ++next;
    }
    std::vector<std::uint8_t> mask(std::size_t(n), 0);
    for (int i = 0; i < n; ++i) mask[i] = label[i] == bestLabel;
    return mask;
}

// Fills the holes of `mask` (the lines drawn on the page): whatever is outside it but not
// reachable from the frame's border. Answers the filled mask's size.
long fillHoles(std::vector<std::uint8_t>& mask, int width, int height) {
    std::vector<std::uint8_t> reached(mask.size(), 0);
    std::vector<int> stack;
    auto push = [&](int x, int y) {
        const int i = y * width + x;
        // Mask pixels are refused, so the flood from the border cannot cross the page's outline
        // into the drawn lines it encloses.
        if (!mask[i] && !reached[i]) reached[i] = 1, stack.push_back(i);
    };
    for (int x = 0; x < width; ++x) push(x, 0), push(x, height - 1);
    for (int y = 0; y < height; ++y) push(0, y), push(width - 1, y);
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const int x = i % width, y = i / width;
        if (x > 0) push(x - 1, y);
        if (x + 1 < width) push(x + 1, y);
        if (y > 0) push(x, y - 1);
        if (y + 1 < height) push(x, y + 1);
    }
    long area = 0;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        // Page pixels were never reached, so this one test keeps them and adds the enclosed holes.
        mask[i] = !reached[i];
        area += mask[i];
    }
    return area;
}

struct Line {  // a·x + b·y = c with a² + b² = 1
    double a = 0, b = 0, c = 0;
    double distance(Point p) const { return std::fabs(a * p.x + b * p.y - c); }
};

// The points must differ, since a zero length would divide by zero; findPageCorners gives up on
// sides shorter than 4 before calling this.
Line through(Point p, Point q) {
    const double dx = q.x - p.x, dy = q.y - p.y, len = std::hypot(dx, dy);
    Line l{-dy / len, dx / len, 0};
    l.c = l.a * p.x + l.b * p.y;
    return l;
}

// The total-least-squares line through `points`.
Line fit(const std::vector<Point>& points) {
    double mx = 0, my = 0;
    for (auto p : points) mx += p.x, my += p.y;
    mx /= double(points.size()), my /= double(points.size());
    double sxx = 0, sxy = 0, syy = 0;
    for (auto p : points)
        sxx += (p.x - mx) * (p.x - mx), sxy += (p.x - mx) * (p.y - my),
            syy += (p.y - my) * (p.y - my);
    // Measuring distance across the line, not along y, lets upright sides fit too: with sxx = sxy
    // = 0 the angle is π/2, giving a = -1, b = 0 and the line x = mx.
    const double angle = 0.5 * std::atan2(2 * sxy, sxx - syy);  // the direction of the spread
    Line l{-std::sin(angle), std::cos(angle), 0};
    l.c = l.a * mx + l.b * my;
    return l;
}

std::optional<Point> meet(const Line& p, const Line& q) {
    // Both normals have length 1, so this is the sine of the angle between the lines, and near
    // zero means they are parallel.
    const double det = p.a * q.b - p.b * q.a;
    if (std::fabs(det) < 1e-9) return std::nullopt;
    return Point{(p.c * q.b - p.b * q.c) / det, (p.a * q.c - p.c * q.a) / det};
}

// The shoelace formula; the absolute value makes the result independent of the corners' direction
// of turn.
double quadArea(const Quad& q) {
    double twice = 0;
    for (int i = 0; i < 4; ++i) twice += q[i].x * q[(i + 1) % 4].y - q[(i + 1) % 4].x * q[i].y;
    return std::fabs(twice) / 2;
}

}  // namespace

std::optional<Quad> findPageCorners(const Photo& photo) {
    if (photo.width < 16 || photo.height < 16) return std::nullopt;
    const Small s = reduce(photo);
    long area = 0;
    auto mask = largestBrightPatch(s, otsu(s.v), area);
    // The area from here on includes the filled lines, so a heavily drawn page is not judged too
    // small.
    area = fillHoles(mask, s.width, s.height);
    const double frame = double(s.width) * s.height;
    if (area < 0.15 * frame) return std::nullopt;

    // The patch's edge, leaving out the photo's own border (there the page is cut off).
    std::vector<Point> edge;
    auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < s.width && y < s.height &&
               mask[std::size_t(y) * s.width + x];
    };
    for (int y = 1; y + 1 < s.height; ++y)
        for (int x = 1; x + 1 < s.width; ++x)
            if (inside(x, y) &&
                (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1)))
                edge.push_back({double(x), double(y)});
    if (edge.size() < 20) return std::nullopt;

    // Rough corners: the edge points furthest along the four diagonals.
    Quad q = {edge[0], edge[0], edge[0], edge[0]};
    for (auto p : edge) {
        if (p.x + p.y < q[0].x + q[0].y) q[0] = p;
        if (p.x - p.y > q[1].x - q[1].y) q[1] = p;
        if (p.x + p.y > q[2].x + q[2].y) q[2] = p;
        if (p.x - p.y < q[3].x - q[3].y) q[3] = p;
    }
    // The frame's sides, for a page side the photo cuts off.
    const double r = s.width - 1, b = s.height - 1;
    const Line frameSides[4] = {through({0, 0}, {r, 0}), through({r, 0}, {r, b}),
                                through({r, b}, {0, b}), through({0, b}, {0, 0})};
    for (int round = 0; round < 3; ++round) {
        Line sides[4];
        for (int i = 0; i < 4; ++i) {
            const Point p = q[i], e = q[(i + 1) % 4];
            const double length = std::hypot(e.x - p.x, e.y - p.y);
            if (length < 4) return std::nullopt;
            const Line rough = through(p, e);
            // A side of 300 accepts points within 9 pixels of the rough line; short sides still
            // allow 2, because outline points sit on whole pixels.
            const double near = std::max(2.0, 0.03 * length);
            std::vector<Point> onSide;
            for (auto pt : edge) {
                const double along =
                    ((pt.x - p.x) * (e.x - p.x) + (pt.y - p.y) * (e.y - p.y)) / length;
                // The outer 8% at each end is left out, where points may belong to the
                // neighbouring side or a rounded corner and would tilt the fit.
                if (along > 0.08 * length && along < 0.92 * length && rough.distance(pt) <= near)
                    onSide.push_back(pt);
            }
            // A side of 300 needs 75 points. A side cut off by the photo has few, because the
            // outline skips the photo's border pixels.
            if (onSide.size() >= std::max<std::size_t>(8, std::size_t(0.25 * length))) {
                sides[i] = fit(onSide);
                continue;
            }
            // Not enough edge: the side lies along the frame nearest to it.
            int nearest = 0;
            double best = 1e30;
            for (int f = 0; f < 4; ++f) {
                const double d = frameSides[f].distance({(p.x + e.x) / 2, (p.y + e.y) / 2});
                if (d < best) best = d, nearest = f;
            }
            sides[i] = frameSides[nearest];
        }
        for (int i = 0; i < 4; ++i) {
            // Side i runs from corner i to corner i + 1, so corner i is where side i - 1 meets
            // side i; adding 3 modulo 4 steps back without going negative.
            const auto corner = meet(sides[(i + 3) % 4], sides[i]);
            if (!corner) return std::nullopt;
            q[i] = *corner;
        }
    }
    // The patch must look like the quad it gave, and not be the whole frame.
    const double quad = quadArea(q);
    // The quad may differ from the filled patch by at most 12% of its own area: a quad of 100000
    // needs a patch between 88000 and 112000. A round or ragged patch fails this.
    if (quad > 0.97 * frame || std::fabs(quad - double(area)) > 0.12 * quad) return std::nullopt;
    Quad out;
    for (int i = 0; i < 4; ++i)
        out[i] = {(q[i].x + 0.5) * s.scale - 0.5, (q[i].y + 0.5) * s.scale - 0.5};
    return out;
}

}  // namespace importing
