/*
 * Finds the dark patches of the picture by runs rather than by pixels. One scan gathers each row's
 * dark runs and joins those touching the row above in a union-find forest; a second pass sums size
 * and extent at each patch's root, and a third writes the kind. Light pixels are not written, so
 * they keep the value the buffer starts with.
 */
#include "fill/InkMask.h"

#include <algorithm>
#include <vector>

#include "fill/PixelClass.h"

namespace fill {

namespace {

struct DarkRun {
    std::int32_t y;
    std::int32_t x0;
    std::int32_t x1;  // one past the last pixel
    std::uint32_t patch;
};

// Points entries at their grandparent while climbing, which shortens later lookups. Parents never
// have a larger index than their children, so the climb ends.
std::uint32_t findRoot(std::vector<std::uint32_t>& parent, std::uint32_t a) {
    while (parent[a] != a) {
        parent[a] = parent[parent[a]];
        a = parent[a];
    }
    return a;
}

}  // namespace

PageBuffer<std::uint8_t> classifyPixels(const std::uint8_t* rgba, int width, int height) {
    PageBuffer<std::uint8_t> kinds(static_cast<std::size_t>(width) * height);
    std::vector<DarkRun> runs;
    std::vector<std::uint32_t> parent;
    std::size_t prevBegin = 0, prevEnd = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * width * 4;
        const std::size_t rowBegin = runs.size();
        std::size_t above = prevBegin;
        for (int x = 0; x < width;) {
            while (x < width && isLightPixel(row + 4 * x)) ++x;
            if (x == width) break;
            const int x0 = x;
            while (x < width && !isLightPixel(row + 4 * x)) ++x;
            const auto patch = static_cast<std::uint32_t>(parent.size());
            parent.push_back(patch);
            // Runs of the row above that touch this one, corners included.
            while (above < prevEnd && runs[above].x1 < x0) ++above;
            // `x` is one past this run, so `<=` admits a diagonal touch: a run over 3..5 has x = 6
            // and joins one starting at 6. `above` stays put, since a wide run there may also
            // touch the next run.
            for (std::size_t a = above; a < prevEnd && runs[a].x0 <= x; ++a) {
                const std::uint32_t ra = findRoot(parent, runs[a].patch);
                const std::uint32_t rb = findRoot(parent, patch);
                if (ra != rb) parent[std::max(ra, rb)] = std::min(ra, rb);
            }
            runs.push_back({y, x0, x, patch});
        }
        prevBegin = rowBegin;
        prevEnd = runs.size();
    }
    // Each patch's size and extent; only small patches need their extent.
    struct Patch {
        std::uint32_t size = 0;
        std::int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    };
    std::vector<Patch> patches(parent.size());
    for (const DarkRun& run : runs) {
        Patch& p = patches[findRoot(parent, run.patch)];
        // Runs come in row order, so the first one fixes y0 for good.
        if (p.size == 0) p = {0, run.x0, run.x1, run.y, run.y};
        p.size += static_cast<std::uint32_t>(run.x1 - run.x0);
        p.x0 = std::min(p.x0, run.x0);
        p.x1 = std::max(p.x1, run.x1);
        p.y1 = std::max(p.y1, run.y);
    }
    const auto isSpeck = [](const Patch& p) {
        // x1 is exclusive but y1 inclusive, hence `<=` and `<`: both allow 8 pixels, as rows 3..10
        // differ by 7.
        return p.size < speckPixels && p.x1 - p.x0 <= speckSide && p.y1 - p.y0 < speckSide;
    };
    for (const DarkRun& run : runs) {
        const std::uint8_t kind =
            isSpeck(patches[findRoot(parent, run.patch)]) ? speckPixel : inkPixel;
        std::fill_n(kinds.data() + static_cast<std::size_t>(run.y) * width + run.x0,
                    run.x1 - run.x0, kind);
    }
    return kinds;
}

}  // namespace fill
