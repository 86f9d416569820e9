// Start-up cost: from nothing to the first drawn frame of the splash, and on to the title's
// first drawn frame. The headless clock does not wait, so the splash's own 1 s fade-in costs
// only its frames' work; that work is measured apart and subtracted, leaving what the title
// adds. The peak resident memory is reported once the title stands.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "app/GameSession.h"
#include "app/scenes/WindowManager.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::unique_ptr<GameSession> newSession() {
    GameSession::Setup setup;
    setup.audio = std::make_unique<engine::RecordingAudioEngine>();
    return std::make_unique<GameSession>(std::move(setup));
}

void BM_StartToFirstSplashFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = Clock::now();
        auto session = newSession();
        session->start();
        session->getDirector().runFrame();
        state.SetIterationTime(secondsSince(start));
        session.reset();
    }
}
BENCHMARK(BM_StartToFirstSplashFrame)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The same until the GPU has drawn that frame (read back): the first frame's drawing includes
// the GL driver making its shaders.
void BM_StartToFirstSplashFrameDrawn(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = Clock::now();
        auto session = newSession();
        session->start();
        session->getDirector().runFrame();
        session->getDirector().getRenderer()->readPixels();
        state.SetIterationTime(secondsSince(start));
        session.reset();
    }
}
BENCHMARK(BM_StartToFirstSplashFrameDrawn)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// From the first splash frame to the first frame that draws the title, minus the same frames
// run with the title switched off (the splash's time).
void BM_TitleFirstFrameMinusSplash(benchmark::State& state) {
    for (auto _ : state) {
        auto session = newSession();
        session->start();
        auto& director = session->getDirector();
        auto start = Clock::now();
        int frames = 0;
        while (!check_win(WIN_LOGO)) {
            director.runFrame();
            ++frames;
        }
        director.runFrame();  // the title's first drawn frame
        const double withTitle = secondsSince(start);
        session.reset();

        // The same frames again with the title switched off: the splash's own time.
        session = newSession();
        session->start();
        registerWindow(WIN_LOGO, {}, "");
        start = Clock::now();
        for (int i = 0; i <= frames; ++i) session->getDirector().runFrame();
        const double splashOnly = secondsSince(start);
        state.SetIterationTime(std::max(0.0, withTitle - splashOnly));
        state.counters["splash_frames"] = frames;
        session.reset();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_TitleFirstFrameMinusSplash)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
