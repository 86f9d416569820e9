#include "app/RegionLabelTool.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <tuple>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "fill/RegionSettings.h"

namespace {

constexpr int pageSide = 2048;

// Input pixels to page pixels: page = scale × input + offset, on both axes.
struct PagePlacement {
    double scale = 1;
    double offsetX = 0;
    double offsetY = 0;
};

PagePlacement placeOnPage(int width, int height) {
    PagePlacement p;
    p.scale = std::min(double(pageSide) / width, double(pageSide) / height);
    p.offsetX = (pageSide - width * p.scale) / 2;
    p.offsetY = (pageSide - height * p.scale) / 2;
    return p;
}

// The input's colour at (u, v), input pixel centres at whole numbers plus one half, drawn
// over white paper (transparent parts are paper); white outside the picture.
void sample(const engine::Image& image, double u, double v, std::uint8_t* out) {
    const int w = image.getWidth(), h = image.getHeight();
    if (u < 0 || v < 0 || u > w || v > h) {
        out[0] = out[1] = out[2] = out[3] = 255;
        return;
    }
    const double fx = std::clamp(u - 0.5, 0.0, w - 1.0), fy = std::clamp(v - 0.5, 0.0, h - 1.0);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    const double tx = fx - x0, ty = fy - y0;
    double colour[3] = {0, 0, 0};
    for (const auto& [x, y, weight] :
         {std::tuple{x0, y0, (1 - tx) * (1 - ty)}, std::tuple{x1, y0, tx * (1 - ty)},
          std::tuple{x0, y1, (1 - tx) * ty}, std::tuple{x1, y1, tx * ty}}) {
        const engine::Color4B c = image.getPixel(x, y);
        const double alpha = c.a / 255.0;
        colour[0] += weight * (c.r * alpha + 255 * (1 - alpha));
        colour[1] += weight * (c.g * alpha + 255 * (1 - alpha));
        colour[2] += weight * (c.b * alpha + 255 * (1 - alpha));
    }
    for (int k = 0; k < 3; ++k) out[k] = static_cast<std::uint8_t>(std::lround(colour[k]));
    out[3] = 255;
}

std::vector<std::uint8_t> pageOf(const engine::Image& image, const PagePlacement& placement) {
    std::vector<std::uint8_t> page(std::size_t(pageSide) * pageSide * 4);
    for (int y = 0; y < pageSide; ++y) {
        const double v = (y + 0.5 - placement.offsetY) / placement.scale;
        for (int x = 0; x < pageSide; ++x) {
            const double u = (x + 0.5 - placement.offsetX) / placement.scale;
            sample(image, u, v, page.data() + (std::size_t(y) * pageSide + x) * 4);
        }
    }
    return page;
}

}  // namespace

int runRegionLabelTool(const std::string& input, const std::string& output) {
    std::string error;
    const auto image = engine::Image::load(input, &error);
    if (!image || image->isEmpty()) {
        std::fprintf(stderr, "tintmoor: cannot read %s: %s\n", input.c_str(),
                     error.empty() ? "no picture" : error.c_str());
        return 1;
    }
    const PagePlacement placement = placeOnPage(image->getWidth(), image->getHeight());
    const std::vector<std::uint8_t> page = pageOf(*image, placement);

    const auto start = std::chrono::steady_clock::now();
    const fill::RegionMap regions =
        fill::analyseRegions(page.data(), pageSide, pageSide, fill::importedPictureRegions);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    if (regions.regionCount() > 0xFFFF) {
        std::fprintf(stderr, "tintmoor: %s has %d regions, more than a 16-bit map holds\n",
                     input.c_str(), regions.regionCount());
        return 1;
    }
    const std::vector<std::uint32_t> labels = regions.labelImage();
    const std::vector<std::uint16_t> map(labels.begin(), labels.end());
    std::string png;
    if (!engine::encodeGrey16Png(map.data(), pageSide, pageSide, png, error)) {
        std::fprintf(stderr, "tintmoor: cannot encode %s: %s\n", output.c_str(), error.c_str());
        return 1;
    }
    if (!engine::FileUtils::instance().writeFileAtomically(output, png)) {
        std::fprintf(stderr, "tintmoor: cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("{\"matrix\": [%.9g, 0, %.9g, 0, %.9g, %.9g, 0, 0, 1], \"ms\": %.2f}\n",
                placement.scale, placement.offsetX, placement.scale, placement.offsetY, ms);
    return 0;
}
