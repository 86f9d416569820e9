// Opening a picture to draw, headless at 720 × 1280: every picture of the content table in
// turn, each with a fill log of 500 lines beside it, started as the picture chooser starts it.
// The open frame is the longest frame from the start until the canvas stands; reported are
// its median and its longest over all pictures. Frames start 1/60 s apart, as a display
// paces them: the picture is made on a worker behind the loading mask meanwhile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "app/GameSession.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/GameData.h"
#include "app/scenes/UserData.h"
#include "app/scenes/WindowManager.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto frameTime = std::chrono::microseconds(16667);

// 500 fills at random places in random colours, as a long painting session leaves them.
void writeFillLog(const std::string& pic, std::mt19937& random) {
    std::ofstream out(engine::FileUtils::instance().getWritablePath() + pic + "_file.txt");
    std::uniform_int_distribution<int> place(0, 2047), channel(0, 255);
    for (int i = 0; i < 500; ++i)
        out << place(random) << "," << place(random) << "," << channel(random) << ","
            << channel(random) << "," << channel(random) << "\n";
}

void BM_OpenPicture(benchmark::State& state) {
    for (auto _ : state) {
        GameSession::Setup setup;
        setup.audio = std::make_unique<engine::RecordingAudioEngine>();
        auto session = std::make_unique<GameSession>(std::move(setup));
        session->start();
        auto& director = session->getDirector();
        while (!check_win(WIN_LOGO)) director.runFrame();
        USER_DATA.setGuideValue(true);
        std::mt19937 random(11);
        std::vector<double> openFrames;
        for (const auto& [bookId, book] : GameData::getBooks())
            for (const auto& [id, row] : GameData::getPicsByBookId(bookId)) {
                writeFillLog(row["pic"].get<std::string>(), random);
                dispatcherEvent(Event::DRAW_START, {{"pic", id}});
                double longest = 0;
                for (int frame = 0; frame < 30; ++frame) {
                    const auto start = Clock::now();
                    director.runFrame();
                    longest = std::max(
                        longest,
                        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                    std::this_thread::sleep_until(start + frameTime);
                }
                openFrames.push_back(longest);
            }
        if (openFrames.empty()) return state.SkipWithError("no pictures");
        std::sort(openFrames.begin(), openFrames.end());
        state.counters["pictures"] = double(openFrames.size());
        state.counters["median_open_frame_ms"] = openFrames[openFrames.size() / 2];
        state.counters["longest_open_frame_ms"] = openFrames.back();
    }
}
BENCHMARK(BM_OpenPicture)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
