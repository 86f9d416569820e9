/*
 * Turns the bytes of a picture into numbered regions and answers lookups on them. The constructor
 * gets light runs and fringe pixels into a Labelling, either by joining runs with a union-find or
 * from the labels of the gap-closing analysis. build() then paints these into a temporary label
 * map, spreads labels into the fringe and cuts each row into spans and row runs. The order
 * matters: the run labels must be final, from 1 up, before they are painted, and the spread must
 * end before rows are cut. Lookups afterwards use the row runs alone, so neither the pixels nor
 * the label map are needed again.
 */
#include "fill/RegionMap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "fill/GapClosing.h"
#include "fill/PageBuffer.h"
#include "fill/PixelClass.h"

namespace fill {

// Covers the pixels x0 up to but not including x1. From findLightRuns the label is a forest index
// counted from 0, and numberRegions replaces it with region + 1; from collectLabelledRuns it is
// final at once.
struct LightRun {
    std::int32_t y;
    std::int32_t x0;
    std::int32_t x1;
    std::uint32_t label;
};

// Everything the labelling needs between its passes; dropped once the map is built.
struct Labelling {
    // In scan order, which the overlap search in findLightRuns and the numbering in numberRegions
    // both depend on.
    std::vector<LightRun> runs;
    std::vector<std::uint32_t> fringe;  // indices of dark, non-black pixels
    std::uint32_t regionCount = 0;
    // Whether a region boundary may run through white paper (a cut across a gap).
    bool paperMaySplit = false;
};

namespace {

constexpr std::uint32_t whitePixel = 0xFFFFFFFFu;  // r = g = b = a = 255 in any byte order
// In the label map while the fringe is spread: a fringe pixel no region has reached yet.
template <class Label>
constexpr Label unreachedFringe = std::numeric_limits<Label>::max();

// Copying the bytes avoids an unaligned or aliased read and keeps their memory order, so a word
// stored in m_originals still reads r, g, b, a.
std::uint32_t wordAt(const std::uint8_t* row, int x) {
    std::uint32_t word;
    std::memcpy(&word, row + 4 * x, 4);
    return word;
}

// The first pixel from x on that is not pure white, or width. Most of a colouring page is
// white paper, so it is checked eight pixels at a time.
int skipWhite(const std::uint8_t* row, int x, int width) {
    // The bound keeps the 32-byte read inside the row. With width 20 and x = 3, white blocks at 3
    // and 11 bring x to 19, and the last pixel is checked singly below.
    for (; x + 8 <= width; x += 8) {
        std::uint64_t words[4];
        std::memcpy(words, row + 4 * x, sizeof words);
        // The AND is all ones only when each of the 32 bytes is 255; otherwise the single-pixel
        // loop finds the exact place within this block.
        if ((words[0] & words[1] & words[2] & words[3]) != ~std::uint64_t{0}) break;
    }
    while (x < width && wordAt(row, x) == whitePixel) ++x;
    return x;
}

// Union-find over the provisional labels of light runs.
class LabelForest {
public:
    std::uint32_t add() {
        m_parent.push_back(static_cast<std::uint32_t>(m_parent.size()));
        return m_parent.back();
    }
    // Halves the path while walking: each visited label is pointed at its grandparent, so later
    // searches are shorter.
    std::uint32_t find(std::uint32_t a) {
        while (m_parent[a] != a) {
            m_parent[a] = m_parent[m_parent[a]];
            a = m_parent[a];
        }
        return a;
    }
    void unite(std::uint32_t a, std::uint32_t b) {
        a = find(a);
        b = find(b);
        // The smaller root wins, so a parent never has a higher number than its child and no cycle
        // can form.
        if (a != b) m_parent[std::max(a, b)] = std::min(a, b);
    }
    std::size_t size() const { return m_parent.size(); }

private:
    std::vector<std::uint32_t> m_parent;
};

// Pass 1: the light runs of every row, joined with the runs above that they touch.
void findLightRuns(const std::uint8_t* pixels, int width, int height, LabelForest& forest,
                   Labelling& out) {
    // The index range in out.runs of the row above. It is empty for the first row, so nothing is
    // joined there.
    std::size_t prevBegin = 0;
    std::size_t prevEnd = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * width * 4;
        const std::size_t rowBegin = out.runs.size();
        // Moves only forward within a row: runs are sorted by x, so a run above that ends left of
        // this one cannot touch a later one either.
        std::size_t above = prevBegin;
        int x = 0;
        while (x < width) {
            while (x < width && !isLightPixel(row + 4 * x)) {
                if (!isBlackPixel(row + 4 * x)) {
                    out.fringe.push_back(static_cast<std::uint32_t>(y) * width + x);
                }
                ++x;
            }
            if (x == width) break;
            const int x0 = x;
            while (x < width) {
                x = skipWhite(row, x, width);
                if (x == width || !isLightPixel(row + 4 * x)) break;
                ++x;
            }
            const std::uint32_t label = forest.add();
            while (above < prevEnd && out.runs[above].x1 <= x0) ++above;
            // Runs touch when they share a column: with [4,7) above, a run [7,9) meets it only at
            // a corner and stays apart. `above` itself is not moved here, because a wide run above
            // may also touch the next run of this row.
            for (std::size_t a = above; a < prevEnd && out.runs[a].x0 < x; ++a) {
                forest.unite(label, out.runs[a].label);
            }
            out.runs.push_back({y, x0, x, label});
        }
        prevBegin = rowBegin;
        prevEnd = out.runs.size();
    }
}

// The runs of the regions of a finished labelling, and the fringe beside them.
void collectLabelledRuns(const RegionLabels& regions, const std::uint8_t* pixels, int width,
                         int height, Labelling& out) {
    for (int y = 0; y < height; ++y) {
        const std::size_t rowIndex = static_cast<std::size_t>(y) * width;
        const std::uint32_t* labels = regions.labels.data() + rowIndex;
        const std::uint8_t* row = pixels + rowIndex * 4;
        for (int x = 0; x < width;) {
            const std::uint32_t label = labels[x];
            const int x0 = x;
            if (label == 0) {
                // A pixel without a label that is not black counts as fringe even when it is
                // light, so it can still join a region in the spread.
                if (!isBlackPixel(row + 4 * x)) {
                    out.fringe.push_back(static_cast<std::uint32_t>(rowIndex + x));
                }
                ++x;
                continue;
            }
            while (x < width && labels[x] == label) ++x;
            out.runs.push_back({y, x0, x, label});
        }
    }
    out.regionCount = regions.regionCount;
    // Two labels may now meet directly in white paper, with no line between, so build() must check
    // labels within a white stretch too.
    out.paperMaySplit = true;
}

// Resolves the provisional labels of the runs to region numbers + 1, in scan order.
void numberRegions(LabelForest& forest, Labelling& out) {
    if (out.runs.empty()) return;
    std::vector<std::uint32_t> regionOfRoot(forest.size(), 0);
    for (LightRun& run : out.runs) {
        const std::uint32_t root = forest.find(run.label);
        // 0 means not numbered yet, which is why numbers start at 1. If the roots turn up in the
        // order 0, 3, 0, the runs get 1, 2, 1.
        if (regionOfRoot[root] == 0) regionOfRoot[root] = ++out.regionCount;
        run.label = regionOfRoot[root];
    }
}

// The label map: region + 1 per light pixel, fringe pixels marked unreached, 0 elsewhere.
// `Label` is the narrowest type that holds every label, to keep the map small.
template <class Label>
PageBuffer<Label> paintLabels(int width, int height, const Labelling& work) {
    // The buffer starts zero-filled, so black pixels need no write.
    PageBuffer<Label> labels(static_cast<std::size_t>(width) * height);
    for (const LightRun& run : work.runs) {
        Label* row = labels.data() + static_cast<std::size_t>(run.y) * width;
        std::fill(row + run.x0, row + run.x1, static_cast<Label>(run.label));
    }
    for (const std::uint32_t i : work.fringe) labels[i] = unreachedFringe<Label>;
    return labels;
}

// Each fringe pixel joins the region nearest to it through the fringe.
// Fringe pixels no region reaches belong to none.
template <class Label>
void spreadIntoFringe(int width, int height, const std::vector<std::uint32_t>& fringe,
                      PageBuffer<Label>& labels) {
    const auto isRegion = [&](std::uint32_t i) {
        return labels[i] != 0 && labels[i] != unreachedFringe<Label>;
    };
    // Looks above, left, right, then below, and the first region found wins a tie. 0 means that no
    // neighbour belongs to a region.
    const auto neighbourLabel = [&](std::uint32_t i) -> Label {
        const int x = static_cast<int>(i % width);
        if (i >= static_cast<std::uint32_t>(width) && isRegion(i - width)) return labels[i - width];
        if (x > 0 && isRegion(i - 1)) return labels[i - 1];
        if (x + 1 < width && isRegion(i + 1)) return labels[i + 1];
        if (i / width + 1 < static_cast<std::uint32_t>(height) && isRegion(i + width)) {
            return labels[i + width];
        }
        return 0;
    };
    // The first wave sees only light neighbours, so it is gathered before it is applied.
    std::vector<std::pair<std::uint32_t, Label>> firstWave;
    // Applied at once, a label would run along the fringe in scan order. For a row A f f f B,
    // gathering gives the outer two A and B, and the middle one then gets A from the queue;
    // otherwise A would take all three.
    for (std::uint32_t i : fringe) {
        if (const Label label = neighbourLabel(i)) firstWave.emplace_back(i, label);
    }
    std::vector<std::uint32_t> queue;
    queue.reserve(firstWave.size());
    for (const auto& [i, label] : firstWave) {
        labels[i] = label;
        queue.push_back(i);
    }
    // The label is set on entry, so a pixel is queued at most once. Black pixels hold 0, not the
    // marker, and so stop the spread.
    const auto visit = [&](std::uint32_t from, std::uint32_t to) {
        if (labels[to] == unreachedFringe<Label>) {
            labels[to] = labels[from];
            queue.push_back(to);
        }
    };
    // Goes by index because visit() appends to the queue, which may move its storage.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::uint32_t i = queue[head];
        const int x = static_cast<int>(i % width);
        if (i >= static_cast<std::uint32_t>(width)) visit(i, i - width);
        if (x > 0) visit(i, i - 1);
        if (x + 1 < width) visit(i, i + 1);
        if (i / width + 1 < static_cast<std::uint32_t>(height)) visit(i, i + width);
    }
    // A marker left behind would be taken for a region number in build().
    for (const std::uint32_t i : fringe) {
        if (labels[i] == unreachedFringe<Label>) labels[i] = 0;
    }
}

}  // namespace

// Empty rectangles are passed over, or a default one would drag the result to the origin.
// {2,3,4,5} with {5,1,3,3} gives {2,1,6,7}.
PixelRect PixelRect::united(const PixelRect& other) const {
    if (isEmpty()) return other;
    if (other.isEmpty()) return *this;
    const int left = std::min(x, other.x);
    const int top = std::min(y, other.y);
    const int right = std::max(x + width, other.x + other.width);
    const int bottom = std::max(y + height, other.y + other.height);
    return {left, top, right - left, bottom - top};
}

RegionMap::RegionMap(const std::uint8_t* pixels, int width, int height)
    : RegionMap(pixels, width, height, AnalysisOptions{}) {}

RegionMap::RegionMap(const std::uint8_t* pixels, int width, int height,
                     const AnalysisOptions& analysis)
    : m_width(width), m_height(height) {
    // One entry more than there are rows, so rowRuns can read the end of the last row. Set before
    // the early return, so a map without pixels still has valid, empty rows.
    m_rowStart.assign(static_cast<std::size_t>(std::max(height, 0)) + 1, 0);
    if (width <= 0 || height <= 0 || pixels == nullptr) return;

    Labelling work;
    if (analysis.closesGaps()) {
        collectLabelledRuns(labelClosingGaps(pixels, width, height, analysis), pixels,
                            width, height, work);
    } else {
        LabelForest forest;
        findLightRuns(pixels, width, height, forest, work);
        numberRegions(forest, work);
    }
    // Labels run up to regionCount, and one more value marks the unreached fringe.
    if (work.regionCount < std::numeric_limits<std::uint16_t>::max()) {
        // 65534 regions still fit in 16 bits beside the marker 65535; with one more, the last
        // label would equal the marker.
        build<std::uint16_t>(pixels, std::move(work));
    } else {
        build<std::uint32_t>(pixels, std::move(work));
    }
}

// Collects spans in scan order, each tagged with its region, then sorts them by region with a
// counting sort. m_regions gets its counts and bounds on the way.
template <class Label>
void RegionMap::build(const std::uint8_t* pixels, Labelling&& work) {
    const int width = m_width;
    const int height = m_height;
    PageBuffer<Label> labelMap = paintLabels<Label>(width, height, work);
    spreadIntoFringe(width, height, work.fringe, labelMap);
    work.runs = {};
    work.fringe = {};

    // Pass 2: cut every row into runs of one region, and those into plain and shaded spans.
    struct TaggedSpan {
        Span span;
        std::uint32_t region;
    };
    std::vector<TaggedSpan> tagged;
    std::vector<std::uint32_t> spanCounts(work.regionCount, 0);
    m_regions.assign(work.regionCount, Region{});
    std::vector<int> right(work.regionCount, -1), bottom(work.regionCount, -1);
    for (auto& r : m_regions)
        r.bounds = {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 0, 0};
    for (int y = 0; y < height; ++y) {
        const std::size_t rowIndex = static_cast<std::size_t>(y) * width;
        const Label* labels = labelMap.data() + rowIndex;
        const std::uint8_t* row = pixels + rowIndex * 4;
        int x = 0;
        while (x < width) {
            while (x < width && labels[x] == 0) ++x;
            if (x == width) break;
            const Label label = labels[x];
            const std::uint32_t region = label - 1u;
            const int x0 = x;
            // One stretch of a label splits into plain and shaded spans. Two white, two grey and
            // two white pixels give three spans but a single row run.
            while (x < width && labels[x] == label) {
                const int s0 = x;
                const bool plain = wordAt(row, x) == whitePixel;
                if (plain) {
                    // White pixels are light, so a row of them lies in one light run, unless
                    // a cut across a gap divides it.
                    x = skipWhite(row, x, width);
                    // skipWhite knows nothing of labels and may run on into the next region; the
                    // span is cut back to where the label changes.
                    if (work.paperMaySplit) {
                        int end = s0;
                        while (end < x && labels[end] == label) ++end;
                        x = end;
                    }
                } else {
                    for (; x < width && labels[x] == label; ++x) {
                        const std::uint32_t word = wordAt(row, x);
                        if (word == whitePixel) break;
                        m_originals.push_back(word);
                    }
                }
                // The words are already appended, so the span's first one lies its length before
                // the end: 10 words held before and 3 added give 13 - 3 = 10.
                const std::uint32_t shade =
                    plain ? plainSpan : static_cast<std::uint32_t>(m_originals.size() - (x - s0));
                tagged.push_back({{static_cast<std::uint32_t>(rowIndex + s0),
                                   static_cast<std::uint32_t>(x - s0), shade},
                                  region});
                ++spanCounts[region];
            }
            m_rowRuns.push_back({x0, x, static_cast<std::int32_t>(region)});
            Region& r = m_regions[region];
            r.pixelCount += static_cast<std::uint32_t>(x - x0);
            r.bounds.x = std::min(r.bounds.x, x0);
            r.bounds.y = std::min(r.bounds.y, y);
            right[region] = std::max(right[region], x);
            // Rows come in ascending order, so the last write is the lowest row; like `right`, it
            // is one past the end.
            bottom[region] = y + 1;
        }
        m_rowStart[static_cast<std::size_t>(y) + 1] = static_cast<std::uint32_t>(m_rowRuns.size());
    }
    // The empty buffer is swapped with the map, whose memory is released here, before the spans
    // are copied into their final order.
    labelMap = {};

    // A running sum gives each region its slice of m_spans: counts 2, 1, 3 start at 0, 2, 3.
    std::uint32_t next = 0;
    for (std::uint32_t id = 0; id < work.regionCount; ++id) {
        Region& r = m_regions[id];
        r.firstSpan = next;
        r.spanCount = spanCounts[id];
        r.bounds.width = right[id] - r.bounds.x;
        r.bounds.height = bottom[id] - r.bounds.y;
        next += spanCounts[id];
        m_colourablePixels += r.pixelCount;
    }
    m_spans.resize(tagged.size());
    std::vector<std::uint32_t> fillAt(work.regionCount);
    for (std::uint32_t id = 0; id < work.regionCount; ++id) fillAt[id] = m_regions[id].firstSpan;
    // fillAt is the next free slot of each region. Going through the spans in order keeps them in
    // scan order within a region.
    for (const TaggedSpan& t : tagged) m_spans[fillAt[t.region]++] = t.span;
    m_rowRuns.shrink_to_fit();
    m_originals.shrink_to_fit();
}

// A view into the map's own storage, valid only as long as the map; `id` is not checked.
std::span<const RegionMap::Span> RegionMap::spansOf(int id) const {
    const Region& r = region(id);
    return {m_spans.data() + r.firstSpan, r.spanCount};
}

std::span<const RegionMap::RowRun> RegionMap::rowRuns(int y) const {
    const auto begin = m_rowStart[static_cast<std::size_t>(y)];
    const auto end = m_rowStart[static_cast<std::size_t>(y) + 1];
    return {m_rowRuns.data() + begin, end - begin};
}

// Finds the first run that ends right of x, then checks that it has begun. With runs [2,5) and
// [8,10), x = 4 finds the first, while x = 5 reaches the second, which starts too late, so the
// answer is noRegion.
int RegionMap::regionAt(int x, int y) const {
    const auto runs = rowRuns(y);
    const auto it = std::upper_bound(runs.begin(), runs.end(), x,
                                     [](int value, const RowRun& run) { return value < run.x1; });
    return (it != runs.end() && it->x0 <= x) ? it->region : noRegion;
}

std::optional<PixelPos> RegionMap::closestRegionPixel(int x, int y, int radius) const {
    if (radius < 0 || m_width <= 0 || m_height <= 0) return std::nullopt;
    // No pixel lies further than the picture's diagonal from a point near it.
    radius = std::min(radius, 2 * (m_width + m_height));
    const std::int64_t r2 = std::int64_t{radius} * radius;
    std::optional<PixelPos> best;
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    // Worked out in 64 bits, since y plus or minus the radius may overflow an int. A y too far
    // outside the picture gives top > bottom and no rows.
    const int top = std::max<std::int64_t>(0, std::int64_t{y} - radius);
    const int bottom = std::min<std::int64_t>(m_height - 1, std::int64_t{y} + radius);
    for (int yy = top; yy <= bottom; ++yy) {
        const std::int64_t dy = std::int64_t{yy} - y;
        // Skips the row rather than ending the loop, as rows above y still get nearer with each
        // step.
        if (dy * dy > bestDistance) continue;
        const auto runs = rowRuns(yy);
        // The first run that ends right of x, and the one before it, hold the nearest pixels.
        const auto it =
            std::upper_bound(runs.begin(), runs.end(), x,
                             [](int value, const RowRun& run) { return value < run.x1; });
        const auto consider = [&](std::int64_t px) {
            const std::int64_t dx = px - x;
            const std::int64_t d = dx * dx + dy * dy;
            // The radius itself is included, and the strict comparison with the best keeps the
            // first of equally near pixels.
            if (d <= r2 && d < bestDistance) {
                bestDistance = d;
                best = PixelPos{static_cast<int>(px), yy};
            }
        };
        // Inside a run the nearest pixel is x itself, otherwise the start of the run. With runs
        // [2,5) and [8,10) and x = 6, the candidates are 8 and then 4, both two away, and 8 is
        // kept.
        if (it != runs.end()) consider(std::max<std::int64_t>(it->x0, x));
        if (it != runs.begin()) consider(std::prev(it)->x1 - 1);
    }
    return best;
}

// Rebuilt from the row runs, since build() drops its label map; pixels outside the runs keep 0.
std::vector<std::uint32_t> RegionMap::labelImage() const {
    std::vector<std::uint32_t> labels(static_cast<std::size_t>(m_width) * m_height, 0);
    for (int y = 0; y < m_height; ++y) {
        std::uint32_t* row = labels.data() + static_cast<std::size_t>(y) * m_width;
        for (const RowRun& run : rowRuns(y)) {
            std::fill(row + run.x0, row + run.x1, static_cast<std::uint32_t>(run.region) + 1);
        }
    }
    return labels;
}

// Counts capacity, the memory really reserved, but not the RegionMap object itself.
std::size_t RegionMap::memoryBytes() const {
    return m_regions.capacity() * sizeof(Region) + m_spans.capacity() * sizeof(Span) +
           m_originals.capacity() * sizeof(std::uint32_t) + m_rowRuns.capacity() * sizeof(RowRun) +
           m_rowStart.capacity() * sizeof(std::uint32_t);
}

}  // namespace fill
