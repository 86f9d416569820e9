// The region analysis of a 2048 × 2048 page: the sealed labelling of the shipped pictures
// against the gap-closing analysis of imported pages at a largest gap of 8 and 48 px, in one
// run. Two pages: the fill benchmark's colouring page, and a page of the gap test set.
#include <benchmark/benchmark.h>

#include "GappedPages.h"
#include "SyntheticLineArt.h"
#include "fill/RegionMap.h"

namespace {

constexpr int pageSize = 2048;

const fill_test::RgbaPicture& colouringPage() {
    static const auto page = fill_test::makeColouringPage(pageSize, 7).picture;
    return page;
}

const fill_test::RgbaPicture& gappedPage() {
    static const auto page =
        fill_test::makeGappedPage(1, fill_test::PageVariant::clean, pageSize).gapped;
    return page;
}

void analyse(benchmark::State& state, const fill_test::RgbaPicture& page,
             const fill::AnalysisOptions& analysis) {
    for (auto _ : state) {
        const fill::RegionMap map(page.pixels.data(), page.width, page.height, analysis);
        benchmark::DoNotOptimize(map.regionCount());
    }
    state.counters["Mpixel/s"] = benchmark::Counter(
        double(page.width) * page.height * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}

void sealedColouringPage(benchmark::State& state) {
    analyse(state, colouringPage(), {});
}
void gapClosingColouringPage(benchmark::State& state) {
    analyse(state, colouringPage(), fill::AnalysisOptions::gapClosing(int(state.range(0))));
}
void sealedGappedPage(benchmark::State& state) {
    analyse(state, gappedPage(), {});
}
void gapClosingGappedPage(benchmark::State& state) {
    analyse(state, gappedPage(), fill::AnalysisOptions::gapClosing(int(state.range(0))));
}

BENCHMARK(sealedColouringPage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(gapClosingColouringPage)->Arg(8)->Arg(48)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(sealedGappedPage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(gapClosingGappedPage)->Arg(8)->Arg(48)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
