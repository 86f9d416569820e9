// A 200-fill painting on a shipped 2048 × 2048 picture: making its film (the GIF, 720 × 720,
// with a corner mark), the film's size, and the replay's longest frame as the viewer plays it
// (the model's step plus the upload of the changed pixels to the picture's texture).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "FilmPainting.h"
#include "SyntheticLineArt.h"
#include "app/TintmoorApp.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "film/GifFilm.h"
#include "replay/Replay.h"

namespace {

struct Painting {
    fill_test::RgbaPicture lineArt;
    std::vector<fill::FillRecord> fills;
};

// 200 fills (FilmPainting.h) on the first picture of res/picture/ (a generated page when
// there is none).
const Painting& painting(bool byRegion) {
    static std::map<bool, Painting> cache;
    if (auto found = cache.find(byRegion); found != cache.end()) return found->second;
    Painting p;
    const auto pictures = fill_test::resPictures();
    auto picture = pictures.empty() ? std::nullopt : fill_test::loadPicture(pictures.front());
    p.lineArt = picture ? *picture : fill_test::makeColouringPage(2048, 3).picture;
    p.fills = film_bench::paint200(p.lineArt, byRegion);
    return cache[byRegion] = std::move(p);
}

replay::Replay makeReplay(bool byRegion) {
    const Painting& p = painting(byRegion);
    return replay::Replay(FillImage(p.lineArt.pixels.data(), p.lineArt.width, p.lineArt.height),
                          p.fills);
}

film::Mark benchMark() {
    film::Mark mark{std::vector<std::uint8_t>(130 * 48 * 4, 200), 130, 48};
    return mark;
}

// Making a replay, and the memory it holds made and at its largest while it plays.
void BM_ReplayMake(benchmark::State& state) {
    painting(true);
    for (auto _ : state) benchmark::DoNotOptimize(makeReplay(true).frameCount());
    replay::Replay replay = makeReplay(true);
    state.counters["made_MB"] = double(replay.memoryBytes()) / 1e6;
    std::size_t most = 0;
    for (int frame = 0; frame < replay.frameCount(); ++frame) {
        replay.seek(frame);
        most = std::max(most, replay.memoryBytes());
    }
    state.counters["playing_MB"] = double(most) / 1e6;
    replay.release();  // as the viewer holds it between plays
    state.counters["at_rest_MB"] = double(replay.memoryBytes()) / 1e6;
    state.counters["picture_MB"] = double(replay.stride() * std::size_t(replay.height())) / 1e6;
}

void BM_Film200Fills(benchmark::State& state, bool byRegion) {
    replay::Replay replay = makeReplay(byRegion);
    film::FilmOptions options;
    options.mark = benchMark();
    options.threads = int(state.range(0));
    std::size_t bytes = 0;
    int frames = 0, centiseconds = 0;
    for (auto _ : state) {
        const auto made = film::makeGifFilm(replay, options);
        if (!made) return state.SkipWithError("no film");
        bytes = made->bytes.size();
        frames = made->frames;
        centiseconds = made->centiseconds;
    }
    state.counters["film_KB"] = double(bytes) / 1024;
    state.counters["frames"] = frames;
    state.counters["seconds"] = centiseconds / 100.0;
    state.counters["KB_per_8s"] = double(bytes) / 1024 * 800 / std::max(centiseconds, 1);
}

void BM_ReplayLongestFrame(benchmark::State& state, bool byRegion) {
    engine::HeadlessPlatform platform(tintmoorApp(), 720, 1280);
    replay::Replay replay = makeReplay(byRegion);
    replay.seek(0);
    auto texture =
        engine::Texture::createFromPixels(platform.getRenderer().getSdlRenderer(), replay.data(),
                                          replay.width(), replay.height(), int(replay.stride()));
    double longest = 0, total = 0;
    int frames = 0;
    for (auto _ : state) {
        longest = 0;
        replay.seek(0);
        for (int frame = 1; frame < replay.frameCount(); ++frame) {
            const auto start = std::chrono::steady_clock::now();
            replay.seek(frame);
            for (const auto& changed : replay.changedRects())
                texture->updateRegion(replay.data(), int(replay.stride()), changed.x, changed.y,
                                      changed.width, changed.height);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            longest = std::max(longest, ms);
            total += ms;
            ++frames;
        }
    }
    state.counters["longest_ms"] = longest;
    state.counters["mean_ms"] = total / std::max(frames, 1);
}

}  // namespace

BENCHMARK(BM_ReplayMake)->Unit(benchmark::kMillisecond)->Iterations(3);
// The argument: the threads that compose the frames (giflib writes on one more).
BENCHMARK_CAPTURE(BM_Film200Fills, by_region, true)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Film200Fills, random_taps, false)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ReplayLongestFrame, by_region, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_ReplayLongestFrame, random_taps, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_MAIN();
