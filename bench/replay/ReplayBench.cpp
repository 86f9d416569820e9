// A 200-fill painting on a shipped 2048 × 2048 picture: making its film (the GIF, 720 × 720,
// with a corner mark), the film's size, and the replay's longest frame as the viewer plays it
// (the model's step plus the upload of the changed pixels to the picture's texture).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>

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

// 200 fills on the first picture of res/picture/ (a generated page when there is none). As a
// player paints (`byRegion`): every region once in a random order, then again in another
// order (a picture with fewer than 200 regions gets some recoloured). The stress case taps
// random pixels instead, so the large regions (the sky, the ground) are painted over and
// over, each a few million pixels to reveal.
const Painting& painting(bool byRegion) {
    static std::map<bool, Painting> cache;
    if (auto found = cache.find(byRegion); found != cache.end()) return found->second;
    return cache[byRegion] = [byRegion] {
        Painting p;
        const auto pictures = fill_test::resPictures();
        auto picture = pictures.empty() ? std::nullopt : fill_test::loadPicture(pictures.front());
        p.lineArt = picture ? *picture : fill_test::makeColouringPage(2048, 3).picture;
        FillImage used(p.lineArt.pixels.data(), p.lineArt.width, p.lineArt.height);
        std::mt19937 random(9);
        std::uniform_int_distribution<int> x(0, p.lineArt.width - 1), y(0, p.lineArt.height - 1),
            c(0, 255);
        int misses = 0;
        while (p.fills.size() < 200) {
            const auto at = used.getClosePos(x(random), y(random), 0);
            if (at.x < 0) continue;
            if (byRegion && used.getPixel(at.x, at.y) != FillImage::Color{255, 255, 255, 255}) {
                if (++misses > 20000) used.reset(), misses = 0;  // every region had its turn
                continue;
            }
            used.fillColor(at.x, at.y, {1, 1, 1});
            p.fills.push_back({at.x, at.y, std::uint8_t(c(random)), std::uint8_t(c(random)),
                               std::uint8_t(c(random))});
        }
        return p;
    }();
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

void BM_ReplayMake(benchmark::State& state) {
    painting(true);
    for (auto _ : state) benchmark::DoNotOptimize(makeReplay(true).frameCount());
}

void BM_Film200Fills(benchmark::State& state, bool byRegion) {
    replay::Replay replay = makeReplay(byRegion);
    film::FilmOptions options;
    options.mark = benchMark();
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
BENCHMARK_CAPTURE(BM_Film200Fills, by_region, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Film200Fills, random_taps, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ReplayLongestFrame, by_region, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_ReplayLongestFrame, random_taps, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_MAIN();
