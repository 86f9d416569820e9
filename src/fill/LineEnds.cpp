#include "fill/LineEnds.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "fill/DistanceField.h"
#include "fill/InkMask.h"

namespace fill {

namespace {

struct Offset {
    int dx;
    int dy;
};

// Counter-clockwise order of offsets about the centre, in integers only.
bool angleBefore(const Offset& a, const Offset& b) {
    const auto half = [](const Offset& o) { return o.dy < 0 || (o.dy == 0 && o.dx < 0); };
    if (half(a) != half(b)) return !half(a);
    return std::int64_t{a.dx} * b.dy - std::int64_t{a.dy} * b.dx > 0;
}

struct Piece {
    int arcs = 0;
    Offset arc{};  // where its first arc crosses the disk's edge
    Offset tip{};  // its pixel nearest to the centre
    std::int64_t tipDist2 = -1;
};

}  // namespace

int lineEndsAt(const std::uint8_t* kinds, int width, int height, int cx, int cy, int halfWidth) {
    // Radius in pixels: one and a half times the half-width, and a few pixels more.
    const int radius = halfWidth / 2 + 4;
    const int side = 2 * radius + 1;
    const std::int64_t r2 = std::int64_t{radius} * radius;
    const auto isInk = [&](int dx, int dy) {
        const int x = cx + dx, y = cy + dy;
        return x >= 0 && y >= 0 && x < width && y < height &&
               std::int64_t{dx} * dx + std::int64_t{dy} * dy <= r2 &&
               isBounding(kinds[static_cast<std::size_t>(y) * width + x]);
    };
    // The pieces of ink inside the disk, 8-connected.
    std::vector<int> piece(static_cast<std::size_t>(side) * side, -1);
    const auto at = [&](int dx, int dy) -> int& {
        return piece[static_cast<std::size_t>(dy + radius) * side + (dx + radius)];
    };
    std::vector<Piece> pieces;
    std::vector<Offset> stack;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (at(dx, dy) >= 0 || !isInk(dx, dy)) continue;
            const int id = static_cast<int>(pieces.size());
            pieces.emplace_back();
            at(dx, dy) = id;
            stack.push_back({dx, dy});
            while (!stack.empty()) {
                const Offset o = stack.back();
                stack.pop_back();
                Piece& p = pieces[static_cast<std::size_t>(id)];
                const std::int64_t d2 = std::int64_t{o.dx} * o.dx + std::int64_t{o.dy} * o.dy;
                if (p.tipDist2 < 0 || d2 < p.tipDist2) {
                    p.tipDist2 = d2;
                    p.tip = o;
                }
                for (int ny = o.dy - 1; ny <= o.dy + 1; ++ny) {
                    for (int nx = o.dx - 1; nx <= o.dx + 1; ++nx) {
                        if (nx < -radius || ny < -radius || nx > radius || ny > radius) continue;
                        if (at(nx, ny) >= 0 || !isInk(nx, ny)) continue;
                        at(nx, ny) = id;
                        stack.push_back({nx, ny});
                    }
                }
            }
        }
    }
    if (pieces.empty()) return 0;

    // The disk's edge, a ring a pixel and a half thick, walked around once.
    std::vector<Offset> ring;
    const std::int64_t inner2 = std::int64_t{radius - 1} * (radius - 1) - radius;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const std::int64_t d2 = std::int64_t{dx} * dx + std::int64_t{dy} * dy;
            if (d2 <= r2 && d2 > inner2) ring.push_back({dx, dy});
        }
    }
    std::sort(ring.begin(), ring.end(), angleBefore);
    const auto pieceOn = [&](const Offset& o) { return isInk(o.dx, o.dy) ? at(o.dx, o.dy) : -1; };
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const int id = pieceOn(ring[i]);
        const int before = pieceOn(ring[(i + ring.size() - 1) % ring.size()]);
        if (id < 0 || id == before) continue;
        Piece& p = pieces[static_cast<std::size_t>(id)];
        if (p.arcs++ == 0) p.arc = ring[i];
    }

    // Ends near the centre: within the half-width and two pixels more.
    const std::int64_t nearUnits = halfWidth + 2 * chamferUnit;
    int ends = 0;
    for (const Piece& p : pieces) {
        if (p.tipDist2 * chamferUnit * chamferUnit > nearUnits * nearUnits) continue;
        if (p.arcs == 0) {
            ++ends;
            continue;
        }
        if (p.arcs != 1) continue;
        // The line runs from where it enters the disk to its tip; it points across the
        // narrow place when going on from the tip leads towards the centre.
        const std::int64_t ax = p.tip.dx - p.arc.dx, ay = p.tip.dy - p.arc.dy;
        const std::int64_t bx = -p.tip.dx, by = -p.tip.dy;
        const std::int64_t dot = ax * bx + ay * by;
        const std::int64_t a2 = ax * ax + ay * ay, b2 = bx * bx + by * by;
        // Within about 66 degrees, or the tip is the centre's own neighbour.
        if (b2 <= 2 || (dot > 0 && dot * dot * 25 > a2 * b2 * 4)) ++ends;
    }
    return ends;
}

}  // namespace fill
