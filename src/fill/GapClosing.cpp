#include "fill/GapClosing.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "fill/AnalysisOptions.h"
#include "fill/DistanceField.h"
#include "fill/InkMask.h"
#include "fill/LineEnds.h"
#include "fill/LineExtension.h"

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

// Paper and bridges, the pixels that get a region: bridges are at distance 0, so they are
// flooded last, after every gap they close has been decided.
bool isFlooded(std::uint8_t kind) {
    return kind == paperPixel || kind == bridgePixel;
}

// The light pixels nearer to the ink than `below`, furthest first, pixels at one distance in
// scan order; as indices into the page with a one-pixel border all round (row length width + 2).
struct FloodOrder {
    PageBuffer<std::uint32_t> pixels;
    // Pixels at distance 65535 - k are pixels[levelStart[k]] to pixels[levelStart[k + 1] - 1].
    std::vector<std::uint32_t> levelStart;
};

FloodOrder floodOrder(const std::uint8_t* kinds, const std::uint16_t* dist, int width, int height,
                      std::uint16_t below) {
    FloodOrder out;
    out.levelStart.assign(65537, 0);
    const std::size_t count = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 0; i < count; ++i) {
        if (isFlooded(kinds[i]) && dist[i] < below) ++out.levelStart[65535 - dist[i] + 1];
    }
    for (std::size_t k = 1; k < out.levelStart.size(); ++k) {
        out.levelStart[k] += out.levelStart[k - 1];
    }
    std::vector<std::uint32_t> next(out.levelStart.begin(), out.levelStart.end() - 1);
    out.pixels = PageBuffer<std::uint32_t>(out.levelStart.back());
    for (int y = 0; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width;
        const auto bordered = static_cast<std::uint32_t>((y + 1) * (width + 2) + 1);
        for (int x = 0; x < width; ++x) {
            if (!isFlooded(kinds[row + x]) || dist[row + x] >= below) continue;
            out.pixels[next[65535 - dist[row + x]]++] = bordered + static_cast<std::uint32_t>(x);
        }
    }
    return out;
}

// How many pixels of the flood order ahead their neighbourhood is fetched: the pixels of
// one level lie all over the page, so nearly each one's neighbours are a cache miss.
constexpr std::uint32_t prefetchAhead = 16;

class Flood {
public:
    Flood(const std::uint8_t* kinds, const std::uint16_t* dist, int width, int height,
          int largestGap)
        : m_kinds(kinds),
          m_dist(dist),
          m_width(width),
          m_height(height),
          // A gap of g pixels has its middle about (g + 1) / 2 pixels from the ink.
          m_widestNeck((largestGap + 1) * chamferUnit / 2 + chamferUnit / 2),
          // Basins at least this deep are clearly wider than any neck that can be a gap.
          m_deep(static_cast<std::uint16_t>((5 * m_widestNeck + 4 * chamferUnit + 3) / 4)) {}

    // basin + 1 for every light pixel, into `basinOf` (packed rows), 0 for the others.
    void run(std::uint32_t* basinOf) {
        // The flood works on the page with a border of unflooded pixels, so that no step
        // needs a bounds check.
        const std::uint32_t stride = static_cast<std::uint32_t>(m_width) + 2;
        PageBuffer<std::uint32_t> basin(static_cast<std::size_t>(stride) * (m_height + 2));
        // Deep pixels need no order among themselves: where they touch, their basins are one
        // (joined above any gap), and each patch of them is as wide as a basin needs to be.
        for (int y = 0; y < m_height; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * m_width;
            std::uint32_t p = (y + 1) * stride + 1;
            for (int x = 0; x < m_width; ++x, ++p) {
                if (m_kinds[row + x] != paperPixel || m_dist[row + x] < m_deep) continue;
                const std::uint32_t up = basin[p - stride], left = basin[p - 1];
                if (up != 0 && left != 0 && up != left) {
                    const std::uint32_t a = m_basins.find(up - 1), b = m_basins.find(left - 1);
                    basin[p] = (a == b ? a : join(a, b)) + 1;
                } else if (up != 0 || left != 0) {
                    basin[p] = up != 0 ? up : left;
                } else {
                    basin[p] = m_basins.add(m_deep) + 1;
                }
            }
        }
        const FloodOrder order = floodOrder(m_kinds, m_dist, m_width, m_height, m_deep);
        for (std::size_t k = 0; k + 1 < order.levelStart.size(); ++k) {
            const auto level = static_cast<std::uint16_t>(65535 - k);
            for (std::uint32_t n = order.levelStart[k]; n < order.levelStart[k + 1]; ++n) {
                const std::uint32_t p = order.pixels[n];
                if (n + prefetchAhead < order.pixels.size()) {
                    const std::uint32_t ahead = order.pixels[n + prefetchAhead];
                    __builtin_prefetch(&basin[ahead - stride]);
                    __builtin_prefetch(&basin[ahead]);
                    __builtin_prefetch(&basin[ahead + stride]);
                }
                // A bridge takes a side and joins nothing.
                const bool bridge =
                    level == 0 && m_kinds[p - stride - 1 - 2 * (p / stride - 1)] == bridgePixel;
                std::uint32_t mine = 0;  // root + 1
                const auto meet = [&](std::uint32_t neighbour) {
                    if (basin[neighbour] == 0) return;
                    const std::uint32_t other = m_basins.find(basin[neighbour] - 1);
                    if (mine == 0) {
                        mine = other + 1;
                    } else if (other != mine - 1 && !bridge &&
                               !staysApart(mine - 1, other, p, level)) {
                        mine = join(mine - 1, other) + 1;
                    }
                };
                meet(p - stride);
                meet(p - 1);
                meet(p + 1);
                meet(p + stride);
                basin[p] = mine != 0 ? mine : m_basins.add(level) + 1;
            }
        }
        std::uint32_t last = 0, lastRoot = 0;  // neighbours mostly share a basin
        for (int y = 0; y < m_height; ++y) {
            const std::uint32_t* in = basin.data() + (y + 1) * stride + 1;
            std::uint32_t* out = basinOf + static_cast<std::size_t>(y) * m_width;
            for (int x = 0; x < m_width; ++x) {
                if (in[x] != last && in[x] != 0) {
                    last = in[x];
                    lastRoot = m_basins.find(in[x] - 1) + 1;
                }
                out[x] = in[x] != 0 ? lastRoot : 0;
            }
        }
    }

    Basins& basins() { return m_basins; }
    bool keptAnyApart() const { return !m_apart.empty(); }

private:
    // Whether basins `a` and `b` (roots), meeting at bordered pixel `p` at distance `neck`,
    // are kept apart there. Once kept apart, a pair stays apart wherever else it meets.
    bool staysApart(std::uint32_t a, std::uint32_t b, std::uint32_t p, std::uint16_t neck) {
        if (keptApart(a, b)) return true;
        if (neck > m_widestNeck) return false;
        // Both sides at least a quarter wider than the narrow place, and a pixel more.
        const int narrower = std::min(m_basins.summit(a), m_basins.summit(b));
        if (4 * narrower < 5 * neck + 4 * chamferUnit) return false;
        const std::uint32_t stride = static_cast<std::uint32_t>(m_width) + 2;
        const int x = static_cast<int>(p % stride) - 1, y = static_cast<int>(p / stride) - 1;
        // A line broken there may leave the widest gap; a line that stops short of another
        // closes half of it, as hatching that ends near a line is often meant to stay open.
        const int ends = lineEndsAt(m_kinds, m_width, m_height, x, y, neck);
        if (ends == 0 || (ends == 1 && 2 * neck > m_widestNeck)) return false;
        m_apart[a].push_back(b);
        m_apart[b].push_back(a);
        return true;
    }

    bool keptApart(std::uint32_t a, std::uint32_t b) {
        const auto it = m_apart.find(a);
        if (it == m_apart.end()) return false;
        for (const std::uint32_t other : it->second) {
            if (m_basins.find(other) == b) return true;
        }
        return false;
    }

    // Joins two roots; the basins either was kept apart from stay apart from the whole.
    std::uint32_t join(std::uint32_t a, std::uint32_t b) {
        const std::uint32_t root = m_basins.unite(a, b);
        const std::uint32_t absorbed = root == a ? b : a;
        const auto it = m_apart.find(absorbed);
        if (it != m_apart.end()) {
            std::vector<std::uint32_t> moved = std::move(it->second);
            m_apart.erase(it);
            auto& list = m_apart[root];
            list.insert(list.end(), moved.begin(), moved.end());
        }
        return root;
    }

    const std::uint8_t* m_kinds;
    const std::uint16_t* m_dist;
    int m_width;
    int m_height;
    int m_widestNeck;  // the distance from the ink in the middle of the widest gap
    std::uint16_t m_deep;
    Basins m_basins;
    // For a root, the basins it is kept apart from (any of their ids, found to roots).
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> m_apart;
};

// Pieces smaller than tinyPiecePixels that touch another basin join the one they share
// the longest edge with. `basinOf` holds root + 1 per light pixel.
void mergeTinyPieces(std::uint32_t* basinOf, int width, int height, Basins& basins) {
    const std::size_t count = static_cast<std::size_t>(width) * height;
    // Each basin's area and bounds, a run of one basin at a time.
    struct Piece {
        std::uint32_t area = 0;
        int x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // inclusive
    };
    std::vector<Piece> pieces(basins.size());
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = basinOf + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width;) {
            const std::uint32_t label = row[x];
            const int start = x;
            while (x < width && row[x] == label) ++x;
            if (label == 0) continue;
            Piece& p = pieces[label - 1];
            if (p.area == 0) p = {0, start, x - 1, y, y};
            p.area += static_cast<std::uint32_t>(x - start);
            p.x0 = std::min(p.x0, start);
            p.x1 = std::max(p.x1, x - 1);
            p.y1 = y;
        }
    }
    // How long an edge each tiny piece shares with each neighbour, from its own pixels.
    std::unordered_map<std::uint64_t, std::uint32_t> edge;  // (tiny << 32 | other) -> length
    for (std::uint32_t t = 0; t < pieces.size(); ++t) {
        const Piece& p = pieces[t];
        if (p.area == 0 || p.area >= tinyPiecePixels) continue;
        for (int y = p.y0; y <= p.y1; ++y) {
            const std::uint32_t* row = basinOf + static_cast<std::size_t>(y) * width;
            for (int x = p.x0; x <= p.x1; ++x) {
                if (row[x] != t + 1) continue;
                const auto note = [&](std::uint32_t other) {
                    if (other != 0 && other != t + 1)
                        ++edge[(std::uint64_t{t} << 32) | (other - 1)];
                };
                if (y > 0) note(row[x - width]);
                if (x > 0) note(row[x - 1]);
                if (x + 1 < width) note(row[x + 1]);
                if (y + 1 < height) note(row[x + width]);
            }
        }
    }
    if (edge.empty()) return;
    // The longest edge of each tiny piece, ties to the lower neighbour, in a fixed order.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> edges(edge.begin(), edge.end());
    std::sort(edges.begin(), edges.end());
    std::vector<std::pair<std::uint32_t, std::uint32_t>> into;  // tiny, neighbour
    std::uint32_t bestLength = 0;
    for (const auto& [key, length] : edges) {
        const auto piece = static_cast<std::uint32_t>(key >> 32);
        const auto other = static_cast<std::uint32_t>(key);
        if (into.empty() || into.back().first != piece) {
            into.emplace_back(piece, other);
            bestLength = length;
        } else if (length > bestLength) {
            into.back().second = other;
            bestLength = length;
        }
    }
    for (const auto& [piece, other] : into) {
        const std::uint32_t a = basins.find(piece), b = basins.find(other);
        if (a != b) basins.unite(a, b);
    }
    std::uint32_t last = 0, lastRoot = 0;  // neighbours mostly share a basin
    for (std::size_t i = 0; i < count; ++i) {
        if (basinOf[i] == 0) continue;
        if (basinOf[i] != last) {
            last = basinOf[i];
            lastRoot = basins.find(last - 1) + 1;
        }
        basinOf[i] = lastRoot;
    }
}

}  // namespace

RegionLabels labelClosingGaps(const std::uint8_t* rgba, int width, int height,
                              const AnalysisOptions& analysis) {
    RegionLabels out;
    if (rgba == nullptr || width <= 0 || height <= 0) return out;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    const int largestGap = std::clamp(analysis.largestGap, 1, AnalysisOptions::maxLargestGap);
    PageBuffer<std::uint8_t> kinds = classifyPixels(rgba, width, height);
    // Version 2 carries line ends on until they meet each other, too.
    const bool bridged =
        bridgeLineEnds(kinds.data(), width, height, largestGap,
                       analysis.version >= AnalysisOptions::endsMeetGapClosingVersion);
    out.labels = PageBuffer<std::uint32_t>(count);
    std::uint32_t* basinOf = out.labels.data();
    {
        const PageBuffer<std::uint16_t> dist =
            chamferDistance(kinds.data(), width, height, boundingKinds);
        Flood flood(kinds.data(), dist.data(), width, height, largestGap);
        flood.run(basinOf);
        if (flood.keptAnyApart() || bridged)
            mergeTinyPieces(basinOf, width, height, flood.basins());
        // Regions numbered from 1 in scan order of their first pixel.
        std::vector<std::uint32_t> number(flood.basins().size(), 0);
        std::uint32_t last = 0, lastNumber = 0;  // neighbours mostly share a basin
        for (std::size_t i = 0; i < count; ++i) {
            if (basinOf[i] == 0) continue;
            if (basinOf[i] != last) {
                last = basinOf[i];
                std::uint32_t& n = number[last - 1];
                if (n == 0) n = ++out.regionCount;
                lastNumber = n;
            }
            basinOf[i] = lastNumber;
        }
    }
    return out;
}

}  // namespace fill
