// Saving the working artwork: a 2048 × 2048 colouring page (basis_1 with a few regions
// filled) as a PNG, SDL_image's IMG_SavePNG (libpng at its default settings) beside
// Image::savePng, and the writer's zlib level and row filter choices. Each case reports
// the size of the file it wrote.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/WholeFile.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "fill/FillImage.h"

using namespace engine;

namespace {

// The page is loaded and filled once, on the first call, and then shared. The cases call this
// before their timed loops, so that work stays out of the results. If the picture can't be loaded,
// the page is an empty Image.
const Image& paintedPage() {
    static const Image page = [] {
        auto art = Image::load(std::string(TINTMOOR_SOURCE_DIR) + "res/picture/basis/basis_1.png");
        if (!art) return Image();
        FillImage fill(art->data(), art->getWidth(), art->getHeight());
        // The sky, the house wall, a window pane, the ground and the roof.
        fill.fillColor(750, 469, {0, 186, 242});
        fill.fillColor(788, 1313, {242, 135, 183});
        fill.fillColor(740, 1115, {255, 222, 0});
        fill.fillColor(1500, 1781, {65, 183, 88});
        fill.fillColor(1000, 800, {200, 60, 40});
        Image page(fill.width(), fill.height());
        // A single copy of the whole block relies on the fill's rows being laid out with the same
        // pitch as the page's. The size is widened to size_t before the multiplication.
        std::memcpy(page.data(), fill.data(), size_t(page.getPitch()) * page.getHeight());
        return page;
    }();
    return page;
}

// The process id keeps runs going on at the same time from writing to one file. Cases within a run
// share the path, which works because each removes its file when it reports.
std::string scratchFile() {
    return (std::filesystem::temp_directory_path() /
            ("tintmoor-pngbench-" + std::to_string(::getpid()) + ".png"))
        .string();
}

// Call this after the timed loop: it reads the size first, then deletes the file. The error-code
// overloads keep a missing file from throwing.
void reportFileSize(benchmark::State& state, const std::string& file) {
    std::error_code ec;
    state.counters["bytes"] = double(std::filesystem::file_size(file, ec));
    std::filesystem::remove(file, ec);
}

void BM_ImgSavePng(benchmark::State& state) {
    const Image& page = paintedPage();
    // The surface borrows the page's pixels instead of copying them, so the page must outlive it,
    // and freeing the surface leaves them alone. The const_cast is there because SDL takes a
    // non-const pointer; saving only reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(page.data()), page.getWidth(), page.getHeight(), 32, page.getPitch(),
        SDL_PIXELFORMAT_RGBA32);
    const std::string file = scratchFile();
    for (auto _ : state)
        if (!surface || IMG_SavePNG(surface, file.c_str()) != 0) state.SkipWithError("no save");
    SDL_FreeSurface(surface);
    reportFileSize(state, file);
}
BENCHMARK(BM_ImgSavePng)->Unit(benchmark::kMillisecond);

void BM_ImageSavePng(benchmark::State& state) {
    const Image& page = paintedPage();
    const std::string file = scratchFile();
    for (auto _ : state)
        if (!page.savePng(file)) state.SkipWithError("no save");
    reportFileSize(state, file);
}
BENCHMARK(BM_ImageSavePng)->Unit(benchmark::kMillisecond);

// Args: zlib level, PngFilter.
void BM_WritePngFile(benchmark::State& state) {
    const Image& page = paintedPage();
    // Benchmark arguments are plain integers, so the filter is cast back to its enum here. The
    // order, level then filter, must match ArgNames and ArgsProduct below.
    const PngOptions options{int(state.range(0)), PngFilter(state.range(1))};
    const std::string file = scratchFile();
    std::string png, error;
    // Encoding and writing are timed together. A failed encode short-circuits the write, and error
    // then holds the message of the step that failed.
    for (auto _ : state)
        if (!encodePng(page.data(), page.getWidth(), page.getHeight(), size_t(page.getPitch()), png,
                       error, options) ||
            !writeWholeFile(file, png, &error))
            state.SkipWithError(error.c_str());
    reportFileSize(state, file);
}
// Three levels by five filters give 15 cases.
BENCHMARK(BM_WritePngFile)
    ->ArgNames({"level", "filter"})
    ->ArgsProduct({{1, 3, 6},
                   {int(PngFilter::None), int(PngFilter::Sub), int(PngFilter::Up),
                    int(PngFilter::Paeth), int(PngFilter::Adaptive)}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
