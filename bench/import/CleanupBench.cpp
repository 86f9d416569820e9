// The clean-up of a 12-megapixel phone photo of a printed page into the game's 2048² line
// art: the paper light and the corners (once a photo), the straightened and thresholded page
// (again on every change of the line strength or the corners), and the two together.
#include <benchmark/benchmark.h>

#include "PagePhotos.h"
#include "import/Cleanup.h"

namespace {

const import::Photo& twelveMegapixelPhoto() {
    static const import::Photo photo = [] {
        import_test::PhotoSpec spec;
        spec.width = 4000;
        spec.height = 3000;
        spec.pageWidth = 2100;
        spec.pageHeight = 2970;
        spec.strokeWidth = 14;
        spec.corners = {import::Point{900, 180}, import::Point{3050, 260},
                        import::Point{3200, 2850}, import::Point{760, 2780}};
        spec.shadow = true;
        return import_test::photograph(spec);
    }();
    return photo;
}

void BM_AnalysePhoto(benchmark::State& state) {
    const auto& photo = twelveMegapixelPhoto();
    for (auto _ : state) {
        import::ImportPhoto analysed(photo);
        benchmark::DoNotOptimize(analysed.foundCorners);
    }
}
BENCHMARK(BM_AnalysePhoto)->Unit(benchmark::kMillisecond);

void BM_CleanPage(benchmark::State& state) {
    const import::ImportPhoto analysed(twelveMegapixelPhoto());
    for (auto _ : state) {
        auto page = import::cleanUp(analysed, {analysed.foundCorners, 0.5, import::pageSide});
        benchmark::DoNotOptimize(page.lineArt.grey.data());
    }
}
BENCHMARK(BM_CleanPage)->Unit(benchmark::kMillisecond);

void BM_WholeCleanup(benchmark::State& state) {
    const auto& photo = twelveMegapixelPhoto();
    for (auto _ : state) {
        import::ImportPhoto analysed(photo);
        auto page = import::cleanUp(analysed, {analysed.foundCorners, 0.5, import::pageSide});
        benchmark::DoNotOptimize(page.lineArt.grey.data());
    }
}
BENCHMARK(BM_WholeCleanup)->Unit(benchmark::kMillisecond);

void BM_PreviewPage(benchmark::State& state) {
    const import::ImportPhoto analysed(twelveMegapixelPhoto());
    for (auto _ : state) {
        auto page = import::cleanUp(analysed, {analysed.foundCorners, 0.5, 512});
        benchmark::DoNotOptimize(page.lineArt.grey.data());
    }
}
BENCHMARK(BM_PreviewPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
