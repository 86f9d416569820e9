#include "fill/LineExtension.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fill/DistanceField.h"
#include "fill/InkMask.h"
#include "fill/PageBuffer.h"

namespace fill {

namespace {

struct Offset {
    int dx;
    int dy;
};

// The pixels about `radius` from a centre, counter-clockwise, in integers only.
std::vector<Offset> ringOf(int radius) {
    std::vector<Offset> ring;
    const int outer = radius * radius + radius, inner = radius * radius - radius;
    for (int dy = -radius - 1; dy <= radius + 1; ++dy) {
        for (int dx = -radius - 1; dx <= radius + 1; ++dx) {
            const int d2 = dx * dx + dy * dy;
            if (d2 <= outer && d2 > inner) ring.push_back({dx, dy});
        }
    }
    const auto half = [](const Offset& o) { return o.dy < 0 || (o.dy == 0 && o.dx < 0); };
    std::sort(ring.begin(), ring.end(), [&](const Offset& a, const Offset& b) {
        if (half(a) != half(b)) return !half(a);
        return a.dx * b.dy - a.dy * b.dx > 0;
    });
    return ring;
}

struct LineEnd {
    int x, y;
    int dirX, dirY;  // the way the line goes on, not normalised
    int halfWidth;   // pixels
};

class Bridges {
public:
    Bridges(std::uint8_t* kinds, int width, int height, int largestGap, bool endsMeetEnds)
        : m_kinds(kinds),
          m_width(width),
          m_height(height),
          m_largestGap(largestGap),
          m_endsMeetEnds(endsMeetEnds),
          m_cellColumns((width + cellSide - 1) / cellSide),
          m_cellRows((height + cellSide - 1) / cellSide),
          m_cells(static_cast<std::size_t>(m_cellColumns) * m_cellRows) {}

    bool run() {
        findEnds();
        bool any = false;
        std::vector<std::uint32_t> unmet;
        for (std::uint32_t e = 0; e < m_ends.size(); ++e) {
            if (bridge(m_ends[e]))
                any = true;
            else
                unmet.push_back(e);
        }
        if (m_endsMeetEnds) any |= joinUnmetEnds(unmet);
        return any;
    }

private:
    bool isInk(int x, int y) const {
        return x >= 0 && y >= 0 && x < m_width && y < m_height &&
               isBounding(m_kinds[static_cast<std::size_t>(y) * m_width + x]);
    }

    // Ink pixels on the middle line of a stroke around which a ring a little wider than the
    // stroke meets the ink once: the stroke comes in there and ends inside.
    void findEnds() {
        // Distance of each ink pixel from the nearest pixel that is not ink.
        const PageBuffer<std::uint16_t> depth =
            chamferDistance(m_kinds, m_width, m_height, kindBit(paperPixel) | kindBit(speckPixel));
        std::vector<std::vector<Offset>> rings;
        for (int y = 1; y + 1 < m_height; ++y) {
            for (int x = 1; x + 1 < m_width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * m_width + x;
                const std::uint16_t d = depth[i];
                if (d == 0 || d > 30 * chamferUnit) continue;
                // A ridge pixel: no neighbour deeper.
                if (depth[i - 1] > d || depth[i + 1] > d || depth[i - m_width] > d ||
                    depth[i + m_width] > d) {
                    continue;
                }
                const int halfWidth = (d + chamferUnit - 1) / chamferUnit;
                const int radius = halfWidth + 3;
                if (passesThrough(x, y, radius)) continue;
                while (static_cast<int>(rings.size()) <= radius) {
                    rings.push_back(ringOf(static_cast<int>(rings.size())));
                }
                considerEnd(x, y, halfWidth, rings[static_cast<std::size_t>(radius)]);
            }
        }
    }

    // Whether there is ink on both sides of (x, y), `radius` away, in one of four directions:
    // a line going on both ways, most of the middle line of every stroke. A quick test before
    // the ring's.
    bool passesThrough(int x, int y, int radius) const {
        const int r = radius, q = radius * 7 / 10;
        return (isInk(x + r, y) && isInk(x - r, y)) || (isInk(x, y + r) && isInk(x, y - r)) ||
               (isInk(x + q, y + q) && isInk(x - q, y - q)) ||
               (isInk(x + q, y - q) && isInk(x - q, y + q));
    }

    void considerEnd(int x, int y, int halfWidth, const std::vector<Offset>& ring) {
        int arcs = 0, sumX = 0, sumY = 0, count = 0;
        const std::size_t n = ring.size();
        for (std::size_t k = 0; k < n; ++k) {
            const bool ink = isInk(x + ring[k].dx, y + ring[k].dy);
            const bool before = isInk(x + ring[(k + n - 1) % n].dx, y + ring[(k + n - 1) % n].dy);
            if (ink && !before) ++arcs;
            if (ink) {
                sumX += ring[k].dx;
                sumY += ring[k].dy;
                ++count;
            }
        }
        // One arc, no wider than the stroke and a little.
        if (arcs != 1 || count > 2 * halfWidth + 4 || (sumX == 0 && sumY == 0)) return;
        const int r = 2 * halfWidth + 4;
        if (anyEndNear(x, y, [&](const LineEnd&) { return r; })) return;  // seen already
        m_cells[cellOf(x, y)].push_back(static_cast<std::uint32_t>(m_ends.size()));
        m_ends.push_back({x, y, -sumX, -sumY, halfWidth});
    }

    // Ends are looked up by cells of the page no smaller than any distance asked about.
    static constexpr int cellSide = 64;
    std::size_t cellOf(int x, int y) const {
        return static_cast<std::size_t>(y / cellSide) * m_cellColumns + x / cellSide;
    }
    // Whether an end lies within radius(end) of (x, y); radius is at most cellSide.
    template <class Radius>
    bool anyEndNear(int x, int y, Radius radius) const {
        const int cx = x / cellSide, cy = y / cellSide;
        for (int gy = std::max(0, cy - 1); gy <= std::min(m_cellRows - 1, cy + 1); ++gy) {
            for (int gx = std::max(0, cx - 1); gx <= std::min(m_cellColumns - 1, cx + 1); ++gx) {
                for (const std::uint32_t e :
                     m_cells[static_cast<std::size_t>(gy) * m_cellColumns + gx]) {
                    const LineEnd& other = m_ends[e];
                    const int dx = other.x - x, dy = other.y - y, r = radius(other);
                    if (dx * dx + dy * dy <= r * r) return true;
                }
            }
        }
        return false;
    }

    // Walks on from the end; marks the way as a bridge when it meets ink within reach, and
    // answers whether it did.
    bool bridge(const LineEnd& end) {
        const double length = std::sqrt(double(end.dirX) * end.dirX + double(end.dirY) * end.dirY);
        const int reach = m_largestGap + end.halfWidth + 2;
        // The far point, rounded once; the way there in integer steps (Bresenham).
        const int farX = end.x + static_cast<int>(std::lround(end.dirX * reach / length));
        const int farY = end.y + static_cast<int>(std::lround(end.dirY * reach / length));
        std::vector<Offset> way;
        int x = end.x, y = end.y;
        const int dx = std::abs(farX - x), dy = -std::abs(farY - y);
        const int sx = x < farX ? 1 : -1, sy = y < farY ? 1 : -1;
        int err = dx + dy;
        bool leftOwnLine = false;
        for (int step = 0; step <= reach * 2; ++step) {
            if (x < 0 || y < 0 || x >= m_width || y >= m_height) return false;
            const bool ink = isInk(x, y);
            if (!leftOwnLine) {
                leftOwnLine = !ink;
                if (leftOwnLine) way.push_back({x, y});
            } else if (ink) {
                // Met: a line end there allows the whole largest gap, a line half of it.
                const int gap2 = (x - end.x) * (x - end.x) + (y - end.y) * (y - end.y);
                const int allowed =
                    (metAnEnd(x, y) ? m_largestGap : m_largestGap / 2) + end.halfWidth;
                if (gap2 > allowed * allowed) return false;
                for (const Offset& o : way) {
                    m_kinds[static_cast<std::size_t>(o.dy) * m_width + o.dx] = bridgePixel;
                }
                return !way.empty();
            } else {
                way.push_back({x, y});
            }
            if (x == farX && y == farY) return false;
            const int e2 = 2 * err;
            // A diagonal step between two pixels of ink crosses a thin line there.
            if (m_endsMeetEnds && leftOwnLine && e2 >= dy && e2 <= dx && isInk(x + sx, y) &&
                isInk(x, y + sy)) {
                x += sx;
                continue;
            }
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
        return false;
    }

    // Pairs of ends, each the first of the other's unmet neighbours (in the order found)
    // whose ways on cross within reach of both: the two ways are marked up to the crossing.
    bool joinUnmetEnds(const std::vector<std::uint32_t>& unmet) {
        std::vector<char> isUnmet(m_ends.size(), 0);
        for (const std::uint32_t e : unmet) isUnmet[e] = 1;
        bool any = false;
        for (const std::uint32_t a : unmet) {
            if (!isUnmet[a]) continue;
            const LineEnd& ea = m_ends[a];
            const int cx = ea.x / cellSide, cy = ea.y / cellSide;
            double bestReach = 0;
            std::uint32_t best = 0;
            Offset bestAt{};
            for (int gy = std::max(0, cy - 1); gy <= std::min(m_cellRows - 1, cy + 1); ++gy) {
                for (int gx = std::max(0, cx - 1); gx <= std::min(m_cellColumns - 1, cx + 1);
                     ++gx) {
                    for (const std::uint32_t b :
                         m_cells[static_cast<std::size_t>(gy) * m_cellColumns + gx]) {
                        if (b == a || !isUnmet[b]) continue;
                        Offset at{};
                        const double reach = crossing(ea, m_ends[b], at);
                        if (reach > 0 && (best == 0 || reach < bestReach)) {
                            bestReach = reach;
                            best = b + 1;
                            bestAt = at;
                        }
                    }
                }
            }
            if (best == 0) continue;
            isUnmet[a] = isUnmet[best - 1] = 0;
            markWay(ea, bestAt);
            markWay(m_ends[best - 1], bestAt);
            any = true;
        }
        return any;
    }

    // Where the ways on from ends a and b cross, into `at`; answers the longer of the two
    // ways there, or 0 when they do not cross within reach of both, or cross at a slant
    // of less than 15 degrees (nearly parallel, or pointing at each other).
    double crossing(const LineEnd& a, const LineEnd& b, Offset& at) const {
        const double ux = a.dirX, uy = a.dirY, vx = b.dirX, vy = b.dirY;
        const double lu = std::sqrt(ux * ux + uy * uy), lv = std::sqrt(vx * vx + vy * vy);
        const double cross = ux * vy - uy * vx;
        if (std::abs(cross) < 0.26 * lu * lv) return 0;
        const double wx = b.x - a.x, wy = b.y - a.y;
        const double t = (wx * vy - wy * vx) / cross, s = (wx * uy - wy * ux) / cross;
        if (t <= 0 || s <= 0) return 0;
        const double ta = t * lu, sb = s * lv;  // pixels
        if (ta > m_largestGap + a.halfWidth + 2 || sb > m_largestGap + b.halfWidth + 2) return 0;
        at = {a.x + static_cast<int>(std::lround(t * ux)),
              a.y + static_cast<int>(std::lround(t * uy))};
        if (at.dx < 0 || at.dy < 0 || at.dx >= m_width || at.dy >= m_height) return 0;
        return std::max(ta, sb);
    }

    // Marks the straight way from the end to `to` as a bridge, up to any ink it meets.
    void markWay(const LineEnd& end, const Offset& to) {
        int x = end.x, y = end.y;
        const int dx = std::abs(to.dx - x), dy = -std::abs(to.dy - y);
        const int sx = x < to.dx ? 1 : -1, sy = y < to.dy ? 1 : -1;
        int err = dx + dy;
        bool leftOwnLine = false;
        while (true) {
            std::uint8_t& kind = m_kinds[static_cast<std::size_t>(y) * m_width + x];
            if (!isBounding(kind)) {
                leftOwnLine = true;
                kind = bridgePixel;
            } else if (leftOwnLine && kind == inkPixel) {
                return;
            }
            if (x == to.dx && y == to.dy) return;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
    }

    bool metAnEnd(int x, int y) const {
        return anyEndNear(x, y, [](const LineEnd& other) { return other.halfWidth + 4; });
    }

    std::uint8_t* m_kinds;
    int m_width;
    int m_height;
    int m_largestGap;
    bool m_endsMeetEnds;
    std::vector<LineEnd> m_ends;
    int m_cellColumns;
    int m_cellRows;
    std::vector<std::vector<std::uint32_t>> m_cells;  // indices into m_ends
};

}  // namespace

bool bridgeLineEnds(std::uint8_t* kinds, int width, int height, int largestGap, bool endsMeetEnds) {
    if (width < 3 || height < 3) return false;
    return Bridges(kinds, width, height, largestGap, endsMeetEnds).run();
}

}  // namespace fill
