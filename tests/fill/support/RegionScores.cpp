/*
 * Scores a region analysis of a page by tapping it at pixels chosen from the true regions. The
 * sealed page supplies the truth labels and line distances, which are crossed with the labels
 * under test into pixel counts for each pair. Every scored true region is then checked for splits
 * and tapped, with leaks, empty taps, core recall, corners and halos counted under the gap class
 * of a region. The counts from a run before and a run after a change are printed side by side.
 * Label 0 means no region throughout, and label n is region n - 1 of its map.
 */
#include "RegionScores.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <unordered_map>

#include "fill/DistanceField.h"
#include "fill/InkMask.h"

namespace fill_test {

namespace {

// Smaller true regions are not tapped or checked for splits, but they still count as outside
// pixels in a leak and can be the narrowest region beside a gap.
constexpr std::uint32_t smallestScoredRegion = 150;
constexpr int coreUnits = 3 * fill::chamferUnit;  // the inner part: 3 px from the line
constexpr int rimUnits = 2 * fill::chamferUnit;   // along the line: within 2 px of it

// Pixels shared by one analysed label and one true label. Leaks use all of them; recall and splits
// use only the core, so slight shifts along a line do not count.
struct Overlap {
    std::uint32_t all = 0;
    std::uint32_t core = 0;
};

struct TrueRegion {
    std::uint32_t area = 0;
    std::uint32_t core = 0;
    // Largest line distance in the region, in chamfer units; half the region's width once
    // converted to pixels.
    std::uint16_t depth = 0;
    // Index of the first pixel in scan order that has this depth, and the region's first tap.
    std::uint32_t deepest = 0;
    int gapClass = noGap;
    std::vector<std::size_t> corners;
    std::vector<std::uint32_t> rim;  // its pixels along the lines
};

// The constructor gathers all tables and score() only reads them, apart from the random generator,
// which moves on: a second score() call would tap other pixels.
class PageScorer {
public:
    PageScorer(const GappedPage& page, const fill::RegionMap& analysed, unsigned seed)
        : m_page(page),
          m_analysed(analysed),
          m_width(page.sealed.width),
          m_height(page.sealed.height),
          m_random(seed),
          m_truthMap(page.sealed.pixels.data(), m_width, m_height),
          m_truth(m_truthMap.labelImage()),
          m_after(analysed.labelImage()) {
        const auto kinds = fill::classifyPixels(page.sealed.pixels.data(), m_width, m_height);
        m_depth =
            fill::chamferDistance(kinds.data(), m_width, m_height, fill::kindBit(fill::inkPixel));
        // Slot 0 collects the pixels of no region, so a truth label can be used as an index
        // without a shift.
        m_regions.resize(static_cast<std::size_t>(m_truthMap.regionCount()) + 1);
        for (std::size_t i = 0; i < m_truth.size(); ++i) {
            TrueRegion& r = m_regions[m_truth[i]];
            const bool core = m_depth[i] >= coreUnits;
            ++r.area;
            r.core += core;
            if (m_depth[i] <= rimUnits && m_truth[i] != 0) r.rim.push_back(std::uint32_t(i));
            if (m_depth[i] > r.depth) {
                r.depth = m_depth[i];
                r.deepest = static_cast<std::uint32_t>(i);
            }
            // Relies on the analysed map having the page's dimensions, as one index serves both
            // label images.
            Overlap& o = m_overlap[key(m_after[i], m_truth[i])];
            ++o.all;
            o.core += core;
        }
        // Has to follow the pixel loop, because the class depends on the final depth of each
        // region.
        classifyGaps();
        for (std::size_t c = 0; c < page.corners.size(); ++c) {
            const std::uint32_t t = truthAt(page.corners[c].insideX, page.corners[c].insideY);
            if (t != 0) m_regions[t].corners.push_back(c);
        }
    }

    PageScores score() {
        PageScores scores;
        for (std::uint32_t t = 1; t < m_regions.size(); ++t) {
            const TrueRegion& r = m_regions[t];
            // A region without core pixels is thinner than the core distance on both sides, so
            // recall and splits would have nothing to measure.
            if (r.area < smallestScoredRegion || r.core == 0) continue;
            ScoreCell& cell = scores[static_cast<std::size_t>(r.gapClass)];
            ++cell.regions;
            cell.splits += isSplit(t);
            // Up to four taps per region: the deepest pixel, then one of each wanted kind. A kind
            // that pick() cannot find is skipped and adds no tap.
            tap(scores, t, r.deepest);
            for (const auto want : {Want::anywhere, Want::nearLine, Want::onLine}) {
                if (const auto p = pick(t, want)) tap(scores, t, *p);
            }
        }
        return scores;
    }

private:
    enum class Want { anywhere, nearLine, onLine };

    // The analysed label fills the high 32 bits and the true label the low 32: labels 2 and 3 give
    // 0x200000003. isSplit() takes the key apart again in this layout.
    static std::uint64_t key(std::uint32_t after, std::uint32_t truth) {
        return (std::uint64_t{after} << 32) | truth;
    }
    std::uint32_t truthAt(double x, double y) const {
        const int ix = static_cast<int>(x), iy = static_cast<int>(y);
        // Off the page counts as no region, so callers may scan past the edges.
        if (ix < 0 || iy < 0 || ix >= m_width || iy >= m_height) return 0;
        return m_truth[static_cast<std::size_t>(iy) * m_width + ix];
    }
    double widthOf(std::uint32_t t) const { return 2.0 * m_regions[t].depth / fill::chamferUnit; }

    // Every true region within reach of a gap (both sides, and all four where it cuts a
    // crossing) takes the gap's class, against the narrowest of them.
    void classifyGaps() {
        for (const LineGap& g : m_page.gaps) {
            // Half the gap plus the line and a margin, to get past the stroke into the regions
            // beside it: a 20 px gap in a 6 px line gives 10 + 6 + 3 = 19.
            const int reach = static_cast<int>(g.width / 2 + m_page.lineWidth + 3);
            std::vector<std::uint32_t> near;
            for (int y = static_cast<int>(g.y) - reach; y <= g.y + reach; ++y) {
                for (int x = static_cast<int>(g.x) - reach; x <= g.x + reach; ++x) {
                    const std::uint32_t t = truthAt(x, y);
                    if (t != 0 && std::find(near.begin(), near.end(), t) == near.end()) {
                        near.push_back(t);
                    }
                }
            }
            double narrowest = 1e9;
            for (const std::uint32_t t : near) narrowest = std::min(narrowest, widthOf(t));
            // With a narrowest region 20 px wide, a gap of 10 is upToHalfWidth, 11 to 20 is
            // upToWidth, and 21 is widerThanRegion.
            const int gapClass = g.width <= narrowest / 2 ? upToHalfWidth
                                 : g.width <= narrowest   ? upToWidth
                                                          : widerThanRegion;
            for (const std::uint32_t t : near) {
                // A region beside several gaps keeps the highest class, whatever the order of the
                // gaps.
                m_regions[t].gapClass = std::max(m_regions[t].gapClass, gapClass);
            }
        }
    }

    // Split means that no single analysed region holds 99 % of the core pixels that got a label.
    // Parts of 985 and 15 are a split, 995 and 5 are not. Core pixels left without a label are
    // passed over here and lower the recall instead.
    bool isSplit(std::uint32_t t) const {
        std::uint32_t best = 0, total = 0;
        for (const auto& [k, o] : m_overlap) {
            if (static_cast<std::uint32_t>(k) != t || (k >> 32) == 0) continue;
            best = std::max(best, o.core);
            total += o.core;
        }
        return best < 0.99 * total;
    }

    // A pixel of region t of the kind wanted, found by trying points of its bounds.
    std::optional<std::uint32_t> pick(std::uint32_t t, Want want) {
        // The choice depends on the truth and the generator, not on the analysed map, so two
        // analyses scored with one seed get the same taps. Plain remainders of mt19937 keep the
        // sequence equal across standard libraries, which the standard distributions do not
        // promise.
        const fill::PixelRect b = m_truthMap.region(static_cast<int>(t) - 1).bounds;
        for (int attempt = 0; attempt < 20000; ++attempt) {
            const int x = b.x + static_cast<int>(m_random() % static_cast<unsigned>(b.width));
            const int y = b.y + static_cast<int>(m_random() % static_cast<unsigned>(b.height));
            const std::size_t i = static_cast<std::size_t>(y) * m_width + x;
            if (want == Want::anywhere && m_truth[i] == t) return static_cast<std::uint32_t>(i);
            if (want == Want::nearLine && m_truth[i] == t && m_depth[i] >= 2 * fill::chamferUnit &&
                m_depth[i] <= 4 * fill::chamferUnit) {
                return static_cast<std::uint32_t>(i);
            }
            // The margin of two pixels keeps all the neighbours read below on the page and in
            // their row.
            if (want == Want::onLine && m_truth[i] == 0 && x > 1 && y > 1 && x + 2 < m_width &&
                y + 2 < m_height) {
                for (int d = 1; d <= 2; ++d) {
                    for (const std::size_t n : {i - d, i + d, i - d * m_width, i + d * m_width}) {
                        if (m_truth[n] == t) return static_cast<std::uint32_t>(i);
                    }
                }
            }
        }
        return std::nullopt;
    }

    // A tap at `pixel`, meant for region `intended`, scored in the class of the true region
    // it lands on.
    void tap(PageScores& scores, std::uint32_t intended, std::uint32_t pixel) {
        int x = static_cast<int>(pixel % m_width), y = static_cast<int>(pixel / m_width);
        if (m_analysed.regionAt(x, y) == fill::RegionMap::noRegion) {
            // A tap on ink moves to a region pixel close by; only when none is found does it count
            // as empty, with a recall of 0, in the class of the intended region.
            const auto near = m_analysed.closestRegionPixel(x, y, 10);
            if (!near) {
                ScoreCell& cell = scores[static_cast<std::size_t>(m_regions[intended].gapClass)];
                ++cell.taps;
                ++cell.empty;
                cell.coreRecall.push_back(0);
                return;
            }
            x = near->x;
            y = near->y;
        }
        const std::size_t at = static_cast<std::size_t>(y) * m_width + x;
        const std::uint32_t a = m_after[at];
        // The moved tap may land in another true region, which is then the one judged. Where the
        // truth has ink, the intended region stands in.
        const std::uint32_t t = m_truth[at] != 0 ? m_truth[at] : intended;
        ScoreCell& cell = scores[static_cast<std::size_t>(m_regions[t].gapClass)];
        ++cell.taps;
        const std::uint32_t taken = m_analysed.region(static_cast<int>(a) - 1).pixelCount;
        std::uint32_t outside = 0;
        // Stops as soon as the leak is certain. For a fill of 5000 pixels, 50 outside are
        // tolerated and 51 are a leak.
        for (std::uint32_t other = 1; other < m_regions.size() && outside * 100 <= taken; ++other) {
            if (other == t) continue;
            const auto it = m_overlap.find(key(a, other));
            if (it != m_overlap.end()) outside += it->second.all;
        }
        cell.leaks += outside * 100 > taken;
        const auto it = m_overlap.find(key(a, t));
        const std::uint32_t core = it != m_overlap.end() ? it->second.core : 0;
        cell.coreRecall.push_back(m_regions[t].core ? double(core) / m_regions[t].core : 1.0);
        if (!m_regions[t].corners.empty()) {
            ++cell.cornerTaps;
            cell.cornersFilled += cornersFilled(t, a);
        }
        cell.halos += showsHalo(t, a);
    }

    // Whether fill `a` leaves more than 1 % of region t's pixels along the lines to another
    // region within 2 px of what it fills (pixels of no region are ink the picture shows).
    bool showsHalo(std::uint32_t t, std::uint32_t a) const {
        const std::vector<std::uint32_t>& rim = m_regions[t].rim;
        std::size_t left = 0;
        for (const std::uint32_t i : rim) {
            // Pixels the fill took, or that belong to no analysed region, are no halo.
            if (m_after[i] == a || m_after[i] == 0) continue;
            const int x = static_cast<int>(i % m_width), y = static_cast<int>(i / m_width);
            bool besideFill = false;
            for (int dy = -2; dy <= 2 && !besideFill; ++dy) {
                for (int dx = -2; dx <= 2 && !besideFill; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    besideFill = nx >= 0 && ny >= 0 && nx < m_width && ny < m_height &&
                                 m_after[static_cast<std::size_t>(ny) * m_width + nx] == a;
                }
            }
            left += besideFill;
        }
        // Of 300 rim pixels, 3 may be left and 4 are a halo; an empty rim gives false.
        return left * 100 > rim.size();
    }

    // Whether fill `a` takes 95 % of region t's pixels near each of its sharp corners.
    bool cornersFilled(std::uint32_t t, std::uint32_t a) const {
        // At least 12 px, growing with the line: a 5 px line gives 20.
        const int radius = static_cast<int>(std::max(12.0, 4 * m_page.lineWidth));
        for (const std::size_t c : m_regions[t].corners) {
            const SharpCorner& corner = m_page.corners[c];
            std::uint32_t inside = 0, filled = 0;
            for (int y = static_cast<int>(corner.y) - radius; y <= corner.y + radius; ++y) {
                for (int x = static_cast<int>(corner.x) - radius; x <= corner.x + radius; ++x) {
                    if (x < 0 || y < 0 || x >= m_width || y >= m_height) continue;
                    if (std::hypot(x + 0.5 - corner.x, y + 0.5 - corner.y) > radius) continue;
                    const std::size_t i = static_cast<std::size_t>(y) * m_width + x;
                    if (m_truth[i] != t) continue;
                    ++inside;
                    filled += m_after[i] == a;
                }
            }
            // One poor corner fails the whole tap. A corner with no pixels of the region in reach
            // passes, as 0 < 0 is false.
            if (filled < 0.95 * inside) return false;
        }
        return true;
    }

    const GappedPage& m_page;
    const fill::RegionMap& m_analysed;
    // Members are initialised in this order: the truth map needs the size, and its label image
    // needs the map.
    int m_width, m_height;
    std::mt19937 m_random;
    fill::RegionMap m_truthMap;
    std::vector<std::uint32_t> m_truth;
    std::vector<std::uint32_t> m_after;
    fill::PageBuffer<std::uint16_t> m_depth;
    std::vector<TrueRegion> m_regions;
    std::unordered_map<std::uint64_t, Overlap> m_overlap;
};

}  // namespace

const char* gapClassName(int gapClass) {
    static const char* const names[] = {"no gap", "gap <= w/2", "gap <= w", "gap > w"};
    // Any index outside the classes reads "all", which formatScores() uses for its last row.
    return gapClass >= 0 && gapClass < gapClassCount ? names[gapClass] : "all";
}

void ScoreCell::add(const ScoreCell& other) {
    taps += other.taps;
    leaks += other.leaks;
    empty += other.empty;
    // The samples are joined, not averaged, so the percentile of the sum is taken over all taps.
    coreRecall.insert(coreRecall.end(), other.coreRecall.begin(), other.coreRecall.end());
    cornerTaps += other.cornerTaps;
    cornersFilled += other.cornersFilled;
    regions += other.regions;
    splits += other.splits;
    halos += other.halos;
}

double ScoreCell::coreRecallP5() const {
    if (coreRecall.empty()) return 100;
    std::vector<double> sorted = coreRecall;
    std::sort(sorted.begin(), sorted.end());
    // The fifth percentile by rank: 40 samples give index 2, the third lowest; fewer than 20 give
    // the minimum.
    return 100.0 * sorted[sorted.size() / 20];
}

PageScores scorePage(const GappedPage& page, const fill::RegionMap& analysed, unsigned seed) {
    return PageScorer(page, analysed, seed).score();
}

std::string formatScores(const std::string& heading, const PageScores& before,
                         const PageScores& after) {
    std::string out = heading + "\n";
    char line[256];
    std::snprintf(line, sizeof line, "  %-11s %6s %15s %13s %13s %13s %13s %13s\n", "class", "taps",
                  "leak %", "empty %", "core p5 %", "corners %", "splits %", "halo %");
    out += line;
    out += "  (each score: before -> after)\n";
    ScoreCell allBefore, allAfter;
    // One round more than there are classes: the last prints the totals gathered in the rounds
    // before it. The clamped index only keeps the lookup in range until the pointers are replaced.
    for (int c = 0; c <= gapClassCount; ++c) {
        const ScoreCell* b = &before[std::min(c, gapClassCount - 1)];
        const ScoreCell* a = &after[std::min(c, gapClassCount - 1)];
        if (c == gapClassCount) {
            b = &allBefore;
            a = &allAfter;
        } else {
            allBefore.add(*b);
            allAfter.add(*a);
        }
        // The taps column shows the later run only; per class the earlier run may differ, since a
        // tap is filed where it lands.
        std::snprintf(line, sizeof line,
                      "  %-11s %6d %6.1f -> %5.1f %5.1f -> %4.1f %5.1f -> %4.1f %5.1f -> %4.1f "
                      "%5.1f -> %4.1f %5.1f -> %4.1f\n",
                      gapClassName(c), a->taps, b->leakPercent(), a->leakPercent(),
                      b->emptyPercent(), a->emptyPercent(), b->coreRecallP5(), a->coreRecallP5(),
                      b->cornerPercent(), a->cornerPercent(), b->splitPercent(), a->splitPercent(),
                      b->haloPercent(), a->haloPercent());
        out += line;
    }
    return out;
}

}  // namespace fill_test
