// The canvas on the first picture (2048 × 2048) in a headless game: from a fill to the frame
// that shows it (the fill, the upload of the changed rectangle, one whole frame), beside a
// frame with no fill, and a fill followed by a whole-texture upload as the cost it avoids;
// and the save of the fill log and the working artwork. Taps come 1/60 s apart, as a display
// paces frames, with the GPU done with the set-up's frames first: the upload then waits only
// for what a real frame leaves. The drawn variant also waits until the GPU has drawn the
// frame (read back), so it holds the whole frame's drawing as well.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "app/GameSession.h"
#include "app/scenes/DrawLayer.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/MainScene.h"
#include "app/scenes/WindowManager.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A session drawing picture 1 with the loading mask gone.
struct DrawingSession {
    DrawingSession() {
        GameSession::Setup setup;
        setup.audio = std::make_unique<engine::RecordingAudioEngine>();
        session = std::make_unique<GameSession>(std::move(setup));
        session->start();
        auto& director = session->getDirector();
        while (!check_win(WIN_LOGO)) director.runFrame();
        dispatcherEvent(Event::DRAW_START, {{"pic", 1}});
        for (int i = 0; i < 60; ++i) director.runFrame();
        auto& scene = static_cast<MainScene&>(*director.getRunningScene());
        canvas = std::dynamic_pointer_cast<DrawLayer>(scene.getCanvas());
        director.getRenderer()->readPixels();  // the set-up's frames drawn
    }
    // Outside the timing: the rest of the 1/60 s since `start`.
    static void awaitNextFrame(benchmark::State& state, Clock::time_point start) {
        state.PauseTiming();
        std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
        state.ResumeTiming();
    }
    std::unique_ptr<GameSession> session;
    std::shared_ptr<DrawLayer> canvas;
};

// Image pixels of regions of basis_1: the sky (the largest), the house wall, a window pane.
constexpr FillImage::Pos regions[] = {{750, 469}, {788, 1313}, {740, 1115}};
constexpr engine::Color4B pencils[] = {{242, 135, 183}, {0, 186, 242}};

void fillToFrame(benchmark::State& state, bool drawn) {
    DrawingSession drawing;
    const FillImage::Pos at = regions[state.range(0)];
    auto& director = drawing.session->getDirector();
    int turn = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        drawing.canvas->drawPixel(at.x, at.y, pencils[turn++ % 2]);
        director.runFrame();
        if (drawn) director.getRenderer()->readPixels();
        state.SetIterationTime(secondsSince(start));
        DrawingSession::awaitNextFrame(state, start);
    }
}

void BM_FillToShownFrame(benchmark::State& state) {
    fillToFrame(state, false);
}
BENCHMARK(BM_FillToShownFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_FillToDrawnFrame(benchmark::State& state) {
    fillToFrame(state, true);
}
BENCHMARK(BM_FillToDrawnFrame)->Arg(0)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// What the read-back adds to the drawn variant: a frame without a fill, drawn and read back.
void BM_DrawnFrameWithoutFill(benchmark::State& state) {
    DrawingSession drawing;
    auto& director = drawing.session->getDirector();
    for (auto _ : state) {
        const auto start = Clock::now();
        director.runFrame();
        director.getRenderer()->readPixels();
        state.SetIterationTime(secondsSince(start));
        DrawingSession::awaitNextFrame(state, start);
    }
}
BENCHMARK(BM_DrawnFrameWithoutFill)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FrameWithoutFill(benchmark::State& state) {
    DrawingSession drawing;
    auto& director = drawing.session->getDirector();
    for (auto _ : state) director.runFrame();
}
BENCHMARK(BM_FrameWithoutFill)->Unit(benchmark::kMillisecond);

// The same fill with the whole texture uploaded (the reload the canvas does on resume).
void BM_FillWithWholeUploadToShownFrame(benchmark::State& state) {
    DrawingSession drawing;
    const FillImage::Pos at = regions[state.range(0)];
    auto& director = drawing.session->getDirector();
    int turn = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        drawing.canvas->drawPixel(at.x, at.y, pencils[turn++ % 2]);
        dispatcherEvent(Event::RESUME);
        director.tick(0.1f);  // the resume's delayed reload
        director.runFrame();
        state.SetIterationTime(secondsSince(start));
    }
}
BENCHMARK(BM_FillWithWholeUploadToShownFrame)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
    DrawingSession drawing;
    drawing.canvas->drawPixel(750, 469, pencils[0]);
    for (auto _ : state) drawing.canvas->save();
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
