/*
 * Turns a drawing function into a checked greyscale page and writes such pages as PNG. The
 * function runs twice from the same seed: the smooth pass supplies the greys, the hard-edged pass
 * decides which pixels are line. Small regions are inked, the greys are forced to agree with the
 * hard outline, and the regions found in the result are matched against those of the outline
 * before each gets a seed point. Failed checks are reported in Page::error, while the page itself
 * is still returned.
 */
#include "Page.h"

#include <png.h>

#include <algorithm>
#include <cstdio>

namespace picturegen {

namespace {

constexpr int kN = kPageSize;
constexpr int kSliverLimit = kMinRegion + 200;  // margin for the anti-aliased edge
constexpr std::uint8_t kEdgeCap = 100;          // lightest allowed luminance on the line
// After quantise, kEdgeCap becomes 102 and kPaperFloor stays 136, so the two remain on opposite
// sides of kLineThreshold. Keep that true when changing any of them.
constexpr std::uint8_t kPaperFloor = 136;       // darkest allowed luminance off the line

// Ink coverage (0 = paper, 255 = ink) of the drawing plus the page frame.
std::vector<std::uint8_t> rasterise(const DrawFn& draw, std::uint64_t seed, bool antialias) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kN, kN);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_scale(cr, kN / kDesignSize, kN / kDesignSize);
    {
        Sketch sketch(cr);
        // A fresh generator for each pass makes both draw the same picture, provided the drawing
        // function keeps no changing state of its own.
        Random random(seed);
        draw(sketch, random);
        sketch.pen(8);
        // The frame comes last so that no shape can erase it. It closes regions that would
        // otherwise run open to the page edge.
        sketch.outline(rectShape(0, 0, kDesignSize, kDesignSize));
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<std::uint8_t> coverage(size_t(kN) * kN);
    // Copied row by row because Cairo may pad its rows, so the stride can exceed the width.
    for (int y = 0; y < kN; ++y)
        std::copy_n(data + size_t(y) * stride, kN, &coverage[size_t(y) * kN]);
    cairo_surface_destroy(surface);
    return coverage;
}

std::uint8_t quantise(std::uint8_t v) {
    // Rounds to the nearest multiple of 17, the 16 levels that fit 4 bits: 100 becomes 108 / 17 =
    // 6, so 102, and 255 stays 255.
    return std::uint8_t((v + 8) / 17 * 17);
}

// Chamfer (3-4) distance of every pixel to the nearest line pixel.
std::vector<int> distanceToLine(const std::vector<std::uint8_t>& isLine) {
    // Large enough to lose against any real distance, yet far enough below the int limit that
    // adding 3 or 4 cannot overflow.
    const int big = 1 << 29;
    std::vector<int> d(isLine.size());
    for (size_t i = 0; i < d.size(); ++i) d[i] = isLine[i] ? 0 : big;
    auto at = [&](int x, int y) -> int& { return d[size_t(y) * kN + x]; };
    // The first pass carries distances from the left and from above, the second from the right and
    // from below; both are needed. A straight step costs 3 and a diagonal one 4, so a pixel two
    // across and one down from a line gets 7, close to three times its true distance of 2.24.
    for (int y = 0; y < kN; ++y)
        for (int x = 0; x < kN; ++x) {
            int& v = at(x, y);
            if (x > 0) v = std::min(v, at(x - 1, y) + 3);
            if (y > 0) {
                v = std::min(v, at(x, y - 1) + 3);
                if (x > 0) v = std::min(v, at(x - 1, y - 1) + 4);
                if (x + 1 < kN) v = std::min(v, at(x + 1, y - 1) + 4);
            }
        }
    for (int y = kN - 1; y >= 0; --y)
        for (int x = kN - 1; x >= 0; --x) {
            int& v = at(x, y);
            if (x + 1 < kN) v = std::min(v, at(x + 1, y) + 3);
            if (y + 1 < kN) {
                v = std::min(v, at(x, y + 1) + 3);
                if (x + 1 < kN) v = std::min(v, at(x + 1, y + 1) + 4);
                if (x > 0) v = std::min(v, at(x - 1, y + 1) + 4);
            }
        }
    return d;
}

}  // namespace

// Flood fill with its own stack, since recursion could go millions of calls deep on a large
// region. Ids follow the scan order of each region's first pixel, so equal input gives equal
// numbering.
Regions findRegions(const std::vector<std::uint8_t>& isLine, int width, int height) {
    Regions r;
    r.label.assign(isLine.size(), -1);
    std::vector<int> stack;
    for (int start = 0; start < width * height; ++start) {
        if (isLine[start] || r.label[start] >= 0) continue;
        const int id = int(r.size.size());
        int count = 0;
        r.label[start] = id;
        stack.push_back(start);
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            ++count;
            const int x = p % width, y = p / width;
            // A neighbour outside the picture becomes -1; without the x tests the fill would wrap
            // to the adjacent row.
            const int next[4] = {x > 0 ? p - 1 : -1, x + 1 < width ? p + 1 : -1,
                                 y > 0 ? p - width : -1, y + 1 < height ? p + width : -1};
            for (int q : next)
                if (q >= 0 && !isLine[q] && r.label[q] < 0) {
                    // Labelled when pushed, not when popped, so a pixel enters the stack and the
                    // count only once.
                    r.label[q] = id;
                    stack.push_back(q);
                }
        }
        r.size.push_back(count);
    }
    return r;
}

Page renderPage(const DrawFn& draw, std::uint64_t seed) {
    Page page;
    const std::vector<std::uint8_t> soft = rasterise(draw, seed, true);
    std::vector<std::uint8_t> exact = rasterise(draw, seed, false);
    for (auto& v : exact) v = v >= 128;

    // Slivers of the exact outline become ink in both renderings.
    page.grey.resize(soft.size());
    for (size_t i = 0; i < soft.size(); ++i) page.grey[i] = std::uint8_t(255 - soft[i]);
    {
        const Regions shapes = findRegions(exact, kN, kN);
        for (size_t i = 0; i < exact.size(); ++i) {
            const int l = shapes.label[i];
            // Labels and sizes were taken before inking started, so changing exact here does not
            // disturb the loop. A region of 599 pixels is inked and one of 600 stays.
            if (l >= 0 && shapes.size[l] < kSliverLimit) {
                exact[i] = 1;
                page.grey[i] = 0;
            }
        }
        for (int s : shapes.size) page.inkedSlivers += s < kSliverLimit;
    }
    // The line is exactly the outline of the shapes: dark on it, light off it, and its core
    // pure black, so the anti-aliased edge never moves a region's border.
    for (int y = 0; y < kN; ++y)
        for (int x = 0; x < kN; ++x) {
            const size_t i = size_t(y) * kN + x;
            if (!exact[i]) {
                page.grey[i] = std::max(page.grey[i], kPaperFloor);
                continue;
            }
            // A core pixel has line on all four sides, and the page border counts as line. The
            // other line pixels keep their soft grey, capped to stay dark.
            const bool core = (x == 0 || exact[i - 1]) && (x + 1 == kN || exact[i + 1]) &&
                              (y == 0 || exact[i - kN]) && (y + 1 == kN || exact[i + kN]);
            page.grey[i] = core ? 0 : std::min(page.grey[i], kEdgeCap);
        }
    for (auto& v : page.grey) v = quantise(v);

    // Every region the shapes enclose must survive as exactly one region of the picture.
    const Regions shapes = findRegions(exact, kN, kN);
    std::vector<std::uint8_t> isLine(page.grey.size());
    for (size_t i = 0; i < isLine.size(); ++i) isLine[i] = page.grey[i] < kLineThreshold;
    const Regions finished = findRegions(isLine, kN, kN);
    std::vector<int> shapeOf(finished.size.size(), -1);
    std::vector<int> hits(shapes.size.size(), 0);
    for (size_t i = 0; i < isLine.size(); ++i) {
        const int l = finished.label[i];
        if (l < 0 || shapeOf[l] >= 0) continue;
        // Only the first pixel of each finished region is looked up. The caps above ensure that it
        // is not line in the outline either, so the label is a valid index and not -1.
        shapeOf[l] = shapes.label[i];
        ++hits[shapes.label[i]];
    }
    // A page with no region at all yields 0, which fails the minimum test and is reported as an
    // error.
    page.smallestRegion =
        finished.size.empty() ? 0 : *std::min_element(finished.size.begin(), finished.size.end());
    const auto lost = std::count(hits.begin(), hits.end(), 0);
    const auto split = std::count_if(hits.begin(), hits.end(), [](int h) { return h > 1; });
    if (lost || split || page.smallestRegion < kMinRegion) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "%ld regions lost, %ld split, smallest %d px", long(lost),
                      long(split), page.smallestRegion);
        page.error = buf;
    }

    // One seed per region: its pixel farthest from any line.
    const std::vector<int> dist = distanceToLine(isLine);
    std::vector<int> best(finished.size.size(), -1);
    for (size_t i = 0; i < isLine.size(); ++i) {
        const int l = finished.label[i];
        // The strict comparison keeps the first pixel in scan order on a tie, which makes seeds
        // repeatable. Seed number k belongs to region k.
        if (l >= 0 && (best[l] < 0 || dist[i] > dist[best[l]])) best[l] = int(i);
    }
    for (int b : best) page.seeds.push_back({b % kN, b / kN});
    return page;
}

bool writeGreyPng(const std::string& path, const std::vector<std::uint8_t>& grey, int width,
                  int height) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so a failure during the writing below
    // also ends in this cleanup. The file may then be left incomplete.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, width, height, 4, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(size_t(width + 1) / 2);
    for (int y = 0; y < height; ++y) {
        std::fill(row.begin(), row.end(), 0);
        for (int x = 0; x < width; ++x) {
            const int level = grey[size_t(y) * width + x] / 17;
            // Two pixels share a byte, the left one in the high half, as PNG requires. Luminance
            // 136 is stored as level 8.
            row[x / 2] |= png_byte(x % 2 ? level : level << 4);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data may reach the disk only on closing, so a full disk can show up here.
    return std::fclose(file) == 0;
}

}  // namespace picturegen
