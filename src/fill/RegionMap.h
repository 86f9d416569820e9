#pragma once
// The enclosed regions of a line-art picture, found once when the picture is opened.
//
// A pixel is line when it is pure black; it is light when its brightness is at least half;
// everything between is the dark, anti-aliased fringe of a line. Light pixels that touch
// along an edge (4-connectivity) form one region: only light pixels connect, so the line
// and its dark fringe bound every region. Each fringe pixel then joins the region it is
// nearest to through the fringe (a breadth-first spread from the light pixels), so that a
// fill also shades the anti-aliased edge. Pure black pixels belong to no region.
//
// That is the sealed analysis, for line art drawn closed. An imported page may have gaps in
// its lines: the gap-closing analysis (fill/GapClosing.h) then finds the regions of the
// light pixels instead, and the fringe and spans follow from its labels the same way.
//
// A region is kept as a list of horizontal spans: "plain" spans of pure white paper, and
// "shaded" spans whose original pixels are kept beside them. A row index of runs answers
// which region holds a pixel. The map is immutable once built; FillImage owns one.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "fill/AnalysisOptions.h"

namespace fill {

// A rectangle of pixels, x to the right and y downward; empty when width or height is 0.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    // The smallest rectangle that holds both.
    PixelRect united(const PixelRect& other) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct PixelPos {
    int x = 0;
    int y = 0;
};

struct Labelling;  // the working state while a picture is labelled

class RegionMap {
public:
    static constexpr std::uint32_t plainSpan = 0xFFFFFFFFu;
    static constexpr int noRegion = -1;

    // A horizontal run of one region's pixels, `start` being the pixel index (y × width + x).
    // `shade` is plainSpan for white paper, else the index of the run's first original pixel
    // in originals().
    struct Span {
        std::uint32_t start;
        std::uint32_t length;
        std::uint32_t shade;
    };

    struct Region {
        std::uint32_t firstSpan = 0;
        std::uint32_t spanCount = 0;
        std::uint32_t pixelCount = 0;
        PixelRect bounds;
    };

    // Labels the RGBA8 picture `pixels` (width × height, rows packed, r,g,b,a byte order)
    // with the sealed analysis.
    RegionMap(const std::uint8_t* pixels, int width, int height);
    // The same with the analysis `analysis` names; any version but a gap-closing one is
    // the sealed analysis.
    RegionMap(const std::uint8_t* pixels, int width, int height, const AnalysisOptions& analysis);

    int regionCount() const { return static_cast<int>(m_regions.size()); }
    const Region& region(int id) const { return m_regions[static_cast<std::size_t>(id)]; }
    std::span<const Span> spansOf(int id) const;
    // The original RGBA pixels of the shaded spans, one 32-bit word each in memory order.
    const std::vector<std::uint32_t>& originals() const { return m_originals; }
    std::uint64_t colourablePixels() const { return m_colourablePixels; }

    // The region that holds pixel (x, y), or noRegion; (x, y) must lie inside the picture.
    int regionAt(int x, int y) const;
    // The region pixel nearest to (x, y) within `radius` (Euclidean), which may lie outside
    // the picture; nothing when there is none.
    std::optional<PixelPos> closestRegionPixel(int x, int y, int radius) const;

    // One label per pixel, rows packed: region + 1, or 0 for a pixel of no region.
    std::vector<std::uint32_t> labelImage() const;

    // Bytes held by the map.
    std::size_t memoryBytes() const;

private:
    struct RowRun {
        std::int32_t x0;
        std::int32_t x1;  // one past the last pixel
        std::int32_t region;
    };

    std::span<const RowRun> rowRuns(int y) const;
    // The labelling after the light runs are found: the fringe spread through a per-pixel
    // map of `Label`, then the rows cut into spans.
    template <class Label>
    void build(const std::uint8_t* pixels, Labelling&& work);

    int m_width = 0;
    int m_height = 0;
    std::vector<Region> m_regions;
    std::vector<Span> m_spans;  // grouped by region
    std::vector<std::uint32_t> m_originals;
    std::vector<RowRun> m_rowRuns;  // grouped by row, sorted by x
    std::vector<std::uint32_t> m_rowStart;
    std::uint64_t m_colourablePixels = 0;
};

}  // namespace fill
