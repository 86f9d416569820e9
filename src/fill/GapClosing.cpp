#include "fill/GapClosing.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "fill/AnalysisOptions.h"
#include "fill/DistanceField.h"
#include "fill/InkMask.h"
#include "fill/LineEnds.h"

namespace fill {

namespace {

// Pieces cut off at a gap with fewer pixels than this go back to their neighbour.
constexpr std::uint32_t tinyPiecePixels = 64;

// The basins of the flood: a union-find whose root keeps the highest summit of its basins.
class Basins {
public:
    std::uint32_t add(std::uint16_t summit) {
        m_parent.push_back(static_cast<std::uint32_t>(m_parent.size()));
        m_summit.push_back(summit);
        return m_parent.back();
    }
    std::uint32_t find(std::uint32_t a) {
        while (m_parent[a] != a) {
            m_parent[a] = m_parent[m_parent[a]];
            a = m_parent[a];
        }
        return a;
    }
    // Joins two roots; answers the new root.
    std::uint32_t unite(std::uint32_t a, std::uint32_t b) {
        if (m_summit[b] > m_summit[a] || (m_summit[b] == m_summit[a] && b < a)) std::swap(a, b);
        m_parent[b] = a;
        return a;
    }
    std::uint16_t summit(std::uint32_t root) const { return m_summit[root]; }
    std::size_t size() const { return m_parent.size(); }

private:
    std::vector<std::uint32_t> m_parent;
    std::vector<std::uint16_t> m_summit;
};

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    return (std::uint64_t{std::min(a, b)} << 32) | std::max(a, b);
}

// The light pixels, furthest from the ink first; pixels at one distance in scan order.
std::vector<std::uint32_t> floodOrder(const std::uint8_t* kinds, const std::uint16_t* dist,
                                      std::size_t count) {
    std::vector<std::uint32_t> start(65537, 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (kinds[i] == paperPixel) ++start[65535 - dist[i] + 1];
    }
    for (std::size_t level = 1; level < start.size(); ++level) start[level] += start[level - 1];
    std::vector<std::uint32_t> order(start.back());
    for (std::size_t i = 0; i < count; ++i) {
        if (kinds[i] == paperPixel) order[start[65535 - dist[i]]++] = static_cast<std::uint32_t>(i);
    }
    return order;
}

class Flood {
public:
    Flood(const std::uint8_t* kinds, const std::uint16_t* dist, int width, int height,
          int largestGap)
        : m_kinds(kinds),
          m_dist(dist),
          m_width(width),
          m_height(height),
          // A gap of g pixels has its middle about (g + 1) / 2 pixels from the ink.
          m_widestNeck((largestGap + 1) * chamferUnit) {}

    // basin + 1 for every light pixel, into `basinOf`.
    void run(std::uint32_t* basinOf) {
        const std::size_t count = static_cast<std::size_t>(m_width) * m_height;
        for (const std::uint32_t i : floodOrder(m_kinds, m_dist, count)) {
            const int y = static_cast<int>(i / static_cast<std::uint32_t>(m_width));
            const int x = static_cast<int>(i - static_cast<std::uint32_t>(y) * m_width);
            std::uint32_t mine = 0;  // root + 1
            const auto meet = [&](std::uint32_t neighbour) {
                if (basinOf[neighbour] == 0) return;
                const std::uint32_t other = m_basins.find(basinOf[neighbour] - 1);
                if (mine == 0) {
                    mine = other + 1;
                } else if (other != mine - 1 && !staysApart(mine - 1, other, x, y, m_dist[i])) {
                    mine = m_basins.unite(mine - 1, other) + 1;
                }
            };
            if (y > 0) meet(i - m_width);
            if (x > 0) meet(i - 1);
            if (x + 1 < m_width) meet(i + 1);
            if (y + 1 < m_height) meet(i + m_width);
            basinOf[i] = mine != 0 ? mine : m_basins.add(m_dist[i]) + 1;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (basinOf[i] != 0) basinOf[i] = m_basins.find(basinOf[i] - 1) + 1;
        }
    }

    Basins& basins() { return m_basins; }

private:
    // Whether basins `a` and `b` (roots), meeting at (x, y) at distance `neck`, are kept
    // apart there. Once kept apart, a pair stays apart wherever else it meets.
    bool staysApart(std::uint32_t a, std::uint32_t b, int x, int y, std::uint16_t neck) {
        if (m_apart.count(pairKey(a, b)) != 0) return true;
        if (neck > m_widestNeck / 2 + chamferUnit / 2) return false;
        // Both sides at least a quarter wider than the narrow place, and a pixel more.
        const int narrower = std::min(m_basins.summit(a), m_basins.summit(b));
        if (4 * narrower < 5 * neck + 4 * chamferUnit) return false;
        if (!isGapInLine(m_kinds, m_width, m_height, x, y, neck)) return false;
        m_apart.insert(pairKey(a, b));
        return true;
    }

    const std::uint8_t* m_kinds;
    const std::uint16_t* m_dist;
    int m_width;
    int m_height;
    int m_widestNeck;
    Basins m_basins;
    std::unordered_set<std::uint64_t> m_apart;
};

// Pieces smaller than tinyPiecePixels that touch another basin join the one they share
// the longest edge with. `basinOf` holds root + 1 per light pixel.
void mergeTinyPieces(std::uint32_t* basinOf, int width, int height, Basins& basins) {
    const std::size_t count = static_cast<std::size_t>(width) * height;
    std::vector<std::uint32_t> area(basins.size(), 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (basinOf[i] != 0) ++area[basinOf[i] - 1];
    }
    std::unordered_map<std::uint64_t, std::uint32_t> edge;  // (tiny << 32 | other) -> length
    const auto note = [&](std::uint32_t a, std::uint32_t b) {
        if (a == 0 || b == 0 || a == b) return;
        if (area[a - 1] < tinyPiecePixels) ++edge[(std::uint64_t{a - 1} << 32) | (b - 1)];
        if (area[b - 1] < tinyPiecePixels) ++edge[(std::uint64_t{b - 1} << 32) | (a - 1)];
    };
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = basinOf + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            if (x + 1 < width) note(row[x], row[x + 1]);
            if (y + 1 < height) note(row[x], row[x + width]);
        }
    }
    if (edge.empty()) return;
    // The longest edge of each tiny piece, ties to the lower neighbour, in a fixed order.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> edges(edge.begin(), edge.end());
    std::sort(edges.begin(), edges.end());
    std::vector<std::pair<std::uint32_t, std::uint32_t>> into;  // tiny, neighbour
    std::uint32_t bestLength = 0;
    for (const auto& [key, length] : edges) {
        const auto tiny = static_cast<std::uint32_t>(key >> 32);
        const auto other = static_cast<std::uint32_t>(key);
        if (into.empty() || into.back().first != tiny) {
            into.emplace_back(tiny, other);
            bestLength = length;
        } else if (length > bestLength) {
            into.back().second = other;
            bestLength = length;
        }
    }
    for (const auto& [tiny, other] : into) {
        const std::uint32_t a = basins.find(tiny), b = basins.find(other);
        if (a != b) basins.unite(a, b);
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (basinOf[i] != 0) basinOf[i] = basins.find(basinOf[i] - 1) + 1;
    }
}

}  // namespace

RegionLabels labelClosingGaps(const std::uint8_t* rgba, int width, int height, int largestGap) {
    RegionLabels out;
    if (rgba == nullptr || width <= 0 || height <= 0) return out;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    largestGap = std::clamp(largestGap, 1, AnalysisOptions::maxLargestGap);
    const PageBuffer<std::uint8_t> kinds = classifyPixels(rgba, width, height);
    out.labels = PageBuffer<std::uint32_t>(count);
    std::uint32_t* basinOf = out.labels.data();
    {
        const PageBuffer<std::uint16_t> dist =
            chamferDistance(kinds.data(), width, height, inkPixel);
        Flood flood(kinds.data(), dist.data(), width, height, largestGap);
        flood.run(basinOf);
        mergeTinyPieces(basinOf, width, height, flood.basins());
        // Regions numbered from 1 in scan order of their first pixel.
        std::vector<std::uint32_t> number(flood.basins().size(), 0);
        for (std::size_t i = 0; i < count; ++i) {
            if (basinOf[i] == 0) continue;
            std::uint32_t& n = number[basinOf[i] - 1];
            if (n == 0) n = ++out.regionCount;
            basinOf[i] = n;
        }
    }
    return out;
}

}  // namespace fill
