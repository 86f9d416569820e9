// The clean-up of a 12-megapixel phone photo of a printed page into the game's 2048² line
// art: the paper light and the corners (once a photo), the straightened and thresholded page
// (again on every change of the line strength or the corners), and the two together.
#include <benchmark/benchmark.h>

#include "PagePhotos.h"
#include "import/Cleanup.h"

namespace {

const importing::Photo& twelveMegapixelPhoto() {
    static const importing::Photo photo =
        import_test::photograph(import_test::twelveMegapixelPage());
    return photo;
}

void BM_AnalysePhoto(benchmark::State& state) {
    const auto& photo = twelveMegapixelPhoto();
    for (auto _ : state) {
        importing::ImportPhoto analysed(photo);
        benchmark::DoNotOptimize(analysed.foundCorners);
    }
}
BENCHMARK(BM_AnalysePhoto)->Unit(benchmark::kMillisecond);

void BM_CleanPage(benchmark::State& state) {
    const importing::ImportPhoto analysed(twelveMegapixelPhoto());
    for (auto _ : state) {
        auto page = importing::cleanUp(analysed, {analysed.foundCorners, 0.5, importing::pageSide});
        benchmark::DoNotOptimize(page.lineArt.grey.data());
    }
}
BENCHMARK(BM_CleanPage)->Unit(benchmark::kMillisecond);

void BM_WholeCleanup(benchmark::State& state) {
    const auto& photo = twelveMegapixelPhoto();
    for (auto _ : state) {
        importing::ImportPhoto analysed(photo);
        auto page = importing::cleanUp(analysed, {analysed.foundCorners, 0.5, importing::pageSide});
        benchmark::DoNotOptimize(page.lineArt.grey.data());
    }
}
BENCHMARK(BM_WholeCleanup)->Unit(benchmark::kMillisecond);

void BM_PreviewPage(benchmark::State& state) {
    const importing::ImportPhoto analysed(twelveMegapixelPhoto());
    for (auto _ : state) {
        auto page = importing::cleanUp(analysed, {analysed.foundCorners, 0.5, 512});
        benchmark::DoNotOptimize(page.lineArt.grey.data());
    }
}
BENCHMARK(BM_PreviewPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
