// The gap test set's score table: the sealed analysis ("before", the plain labelling of the
// light pixels) against the gap-closing analysis ("after") on generated pages with truth,
// row by gap class, for each variant and for all of them.
//
//   region_quality [--pages N] [--size PX] [--gap PX] [--seed S] [--version V] [--dump DIR]
//
// --version picks the gap-closing analysis (the latest unless given).
// --dump writes each page, its truth and both analyses' regions as PNG files for looking at.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "GappedPages.h"
#include "RegionScores.h"
#include "fill/RegionMap.h"

using namespace fill_test;

namespace {

// Regions in colours from their number, lines black.
void dumpRegions(const std::filesystem::path& file, const fill::RegionMap& map, int width,
                 int height) {
    // Holds one region number per pixel in row order, so pixel (x, y) is at y * width + x; number
    // 0 is drawn black below.
    const auto labels = map.labelImage();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    auto* out = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t l = labels[static_cast<std::size_t>(y) * width + x];
            // The multiplication wraps at 32 bits and scatters neighbouring numbers, so regions
            // numbered one after the other get clearly different colours. Number 1 gives
            // 0x9E3779B1, whose top three bytes 158, 55 and 121 become the colour (238, 135, 201);
            // number 2 gives 0x3C6EF362 and (140, 190, 147).
            const std::uint32_t h = l * 2654435761u;
            // Rows are stepped by the surface's pitch, in bytes, because SDL may pad a row beyond
            // width * 4.
            std::uint8_t* p = out + y * s->pitch + x * 4;
            // Each channel of a region lies between 80 and 255, so no region can be mistaken for
            // the black of number 0.
            p[0] = l ? 80 + (h >> 24) % 176 : 0;
            p[1] = l ? 80 + (h >> 16) % 176 : 0;
            p[2] = l ? 80 + (h >> 8) % 176 : 0;
            p[3] = 255;
        }
    }
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

void dumpPicture(const std::filesystem::path& file, const RgbaPicture& picture) {
    // The surface borrows the picture's pixels instead of copying them: the picture must outlive
    // it, and freeing the surface leaves them alone. The const_cast is there because SDL takes a
    // non-const pointer; saving only reads.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(picture.pixels.data()), picture.width, picture.height, 32,
        picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

}  // namespace

int main(int argc, char** argv) {
    int pages = 8, size = 2048, gap = fill::AnalysisOptions::defaultLargestGap;
    unsigned seed = 1;
    int version = fill::AnalysisOptions::latestVersion;
    std::filesystem::path dump;
    // Options come as name and value pairs, hence the step of two.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--pages")
            pages = std::atoi(argv[i + 1]);
        else if (arg == "--size")
            size = std::atoi(argv[i + 1]);
        else if (arg == "--gap")
            gap = std::atoi(argv[i + 1]);
        else if (arg == "--seed")
            seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
        else if (arg == "--version")
            version = std::atoi(argv[i + 1]);
        else if (arg == "--dump")
            dump = argv[i + 1];
        else {
            std::fprintf(stderr, "unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    if (!dump.empty()) std::filesystem::create_directories(dump);
    PageScores totalBefore, totalAfter;
    // Sums the time of the gap-closing analysis only, over the pages of all variants.
    double analysisMs = 0;
    int analysed = 0;
    for (const PageVariant variant : {PageVariant::clean, PageVariant::noisy,
                                      PageVariant::lowResolution, PageVariant::pencil}) {
        PageScores before, after;
        for (int p = 0; p < pages; ++p) {
            // Every variant runs through the same seeds: with --seed 5 --pages 3 each one uses 5,
            // 6 and 7.
            const unsigned pageSeed = seed + static_cast<unsigned>(p);
            const GappedPage page = makeGappedPage(pageSeed, variant, size);
            const int w = page.gapped.width, h = page.gapped.height;
            const fill::RegionMap plain(page.gapped.pixels.data(), w, h);
            const auto start = std::chrono::steady_clock::now();
            const fill::RegionMap closing(page.gapped.pixels.data(), w, h,
                                          fill::AnalysisOptions{version, gap});
            // The clock is read before scoring and dumping, so neither counts towards the analysis
            // time.
            analysisMs +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            ++analysed;
            // Both analyses are scored on the same page with the same seed, which keeps the two
            // columns comparable.
            const PageScores b = scorePage(page, plain, pageSeed);
            const PageScores a = scorePage(page, closing, pageSeed);
            for (int c = 0; c < gapClassCount; ++c) {
                before[c].add(b[c]);
                after[c].add(a[c]);
            }
            if (!dump.empty()) {
                const std::string stem =
                    std::string(variantName(variant)) + "-" + std::to_string(pageSeed);
                dumpPicture(dump / (stem + "-page.png"), page.gapped);
                // The truth picture is the plain labelling of the sealed page. Colours follow each
                // map's own numbering, so a region may change colour between the truth, before and
                // after files; compare shapes, not colours.
                dumpRegions(dump / (stem + "-truth.png"),
                            fill::RegionMap(page.sealed.pixels.data(), w, h), w, h);
                dumpRegions(dump / (stem + "-before.png"), plain, w, h);
                dumpRegions(dump / (stem + "-after.png"), closing, w, h);
            }
        }
        std::printf("%s\n", formatScores(std::string(variantName(variant)) + ", " +
                                             std::to_string(pages) + " pages",
                                         before, after)
                                .c_str());
        // The totals are built from the variant's sums, once its pages are all added.
        for (int c = 0; c < gapClassCount; ++c) {
            totalBefore[c].add(before[c]);
            totalAfter[c].add(after[c]);
        }
    }
    std::printf("%s\n", formatScores("all variants", totalBefore, totalAfter).c_str());
    // The average is over pages times variants, 32 analyses by default; the max keeps the divisor
    // at 1 when --pages 0 analyses nothing.
    std::printf("largest gap %d px, gap-closing analysis version %d, %.1f ms a page on average\n",
                gap, version, analysisMs / std::max(1, analysed));
    return 0;
}
