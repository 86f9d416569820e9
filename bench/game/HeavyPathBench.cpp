// The heaviest path a player takes, headless at 720 × 1280: the title, every book's picture
// list, a drawing with fills, back, a gallery of 54 paintings paged through, and the menu.
// Every frame is timed and booked to the screen standing once it is drawn; a window's first
// frame (the one that opens it) is booked apart as its "open" frame. Reported: the resident
// memory at the title, its peak, and back on the menu; the longest frame of every screen, in
// wall time and in the main thread's CPU time (which a loaded machine inflates far less).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/scenes/UserData.h"
#include "app/scenes/WindowManager.h"
#include "app/scenes/win/storage/StorageSlot.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/driver/HeadlessDriver.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

using Clock = std::chrono::steady_clock;

double residentMiB() {
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double peakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The screen a frame belongs to: the foremost window standing after it.
struct ScreenName {
    int window;
    const char* name;
};
constexpr ScreenName screens[] = {
    {WIN_PICVIEW, "viewer"}, {WIN_STORAGE, "gallery"}, {WIN_DRAW, "drawing"}, {WIN_PIC, "pictures"},
    {WIN_BOOK, "books"},     {WIN_MENU, "menu"},       {WIN_LOGO, "title"},
};

const char* standingScreen() {
    for (const auto& screen : screens)
        if (check_win(screen.window)) return screen.name;
    return "none";
}

class HeavyPath {
public:
    HeavyPath() {
        GameSession::Setup setup;
        setup.audio = std::make_unique<engine::RecordingAudioEngine>();
        m_session = std::make_unique<GameSession>(std::move(setup));
        m_session->start();
        m_driver = std::make_unique<engine::HeadlessDriver>(m_session->getDirector(),
                                                            *m_session->getHeadless());
    }

    // One frame, timed and booked; `phase`, when set, books it there instead.
    void frame() {
        const std::string before = standingScreen();
        const auto start = Clock::now();
        const double cpuStart = threadCpuMs();
        m_session->getDirector().runFrame();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const double cpuMs = threadCpuMs() - cpuStart;
        std::string screen = m_phase.empty() ? standingScreen() : m_phase;
        if (m_phase.empty() && screen != before) screen += "_open";
        auto& longest = m_longest["max_" + screen + "_ms"];
        longest = std::max(longest, ms);
        auto& longestCpu = m_longest["max_" + screen + "_cpu_ms"];
        longestCpu = std::max(longestCpu, cpuMs);
    }
    void wait(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) frame();
    }
    void touch(engine::TouchPhase phase, float x, float y) {
        m_session->getHeadless()->pushInput(engine::InputEvent::touch(0, phase, x, y));
        frame();
    }
    void tap(float x, float y) {
        touch(engine::TouchPhase::Began, x, y);
        touch(engine::TouchPhase::Ended, x, y);
    }
    bool tapNode(const std::string& path) {
        auto node = m_driver->findNode(path);
        if (!node) return false;
        const engine::Rect box = node->getWorldBoundingBox();
        const engine::Vec2 p =
            m_session->getDirector().convertPointToPixel({box.getMidX(), box.getMidY()});
        tap(p.x, p.y);
        return true;
    }
    void key(engine::KeyCode code) {
        m_session->getHeadless()->pushInput(engine::InputEvent::keyDown(code));
        frame();
        m_session->getHeadless()->pushInput(engine::InputEvent::keyUp(code));
        frame();
    }
    // A finger drag from right to left across the middle of the screen at height y.
    void swipeLeft(float y) {
        touch(engine::TouchPhase::Began, 600, y);
        for (float x : {560.f, 400.f, 250.f}) touch(engine::TouchPhase::Moved, x, y);
        touch(engine::TouchPhase::Ended, 250, y);
    }
    void setPhase(std::string phase) { m_phase = std::move(phase); }
    const std::map<std::string, double>& longest() const { return m_longest; }

private:
    std::unique_ptr<GameSession> m_session;
    std::unique_ptr<engine::HeadlessDriver> m_driver;
    std::map<std::string, double> m_longest;
    std::string m_phase;
};

// 54 sold paintings, the gallery's capacity, each a full-size picture as the sale leaves it.
bool fillGallery() {
    std::vector<std::filesystem::path> pictures;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::string(TINTMOOR_SOURCE_DIR) + "res/picture"))
        if (entry.path().extension() == ".png") pictures.push_back(entry.path());
    std::sort(pictures.begin(), pictures.end());
    if (pictures.empty()) return false;
    for (int i = 0; i < 54; ++i) {
        const long long runId =
            USER_DATA.storage({{"score", 80}, {"price", 100}, {"storageWorth", 100}});
        std::error_code error;
        std::filesystem::copy_file(pictures[size_t(i) % pictures.size()], storageImagePath(runId),
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error) return false;
    }
    return true;
}

void BM_HeavyPath(benchmark::State& state) {
    for (auto _ : state) {
        HeavyPath play;
        play.wait(2.5);
        if (!fillGallery()) return state.SkipWithError("cannot fill the gallery");
        play.wait(0.5);
        const double titleMiB = residentMiB();
        bool found = play.tapNode("button_enter/Button_1");
        play.wait(1);
        found = found && play.tapNode("button_creat/Button_1");
        play.wait(2);
        // Every book's picture list: open it, let it fill, and return to the next book.
        for (int book = 1; book <= 9 && found; ++book) {
            if (book > 1) {
                play.swipeLeft(560);
                play.wait(1);
            }
            found = play.tapNode("button_ok/Button_1");
            play.wait(3);
            if (book < 9) {
                found = found && play.tapNode("button_return/Button_1");
                play.wait(2);
            }
        }
        // The last book's first picture: selected, drawn, four fills, and back.
        play.tap(130, 317);
        play.wait(0.1);
        play.tap(130, 317);
        play.wait(1.5);
        play.tap(360, 640);  // closes the first-time guide
        play.wait(0.3);
        for (auto [x, y] : {std::pair{264, 445}, {527, 906}, {300, 700}, {100, 300}}) {
            play.key(engine::KeyCode::W);
            play.tap(float(x), float(y));
        }
        play.wait(0.5);
        play.setPhase("leave_drawing");
        play.key(engine::KeyCode::Back);
        while (!check_win(WIN_PIC)) play.frame();
        play.wait(0.5);
        play.setPhase("");
        play.wait(2.5);
        found = found && play.tapNode("button_return/Button_1");
        play.wait(2);
        found = found && play.tapNode("button_return/Button_1");
        play.wait(1);
        // The gallery, all six pages.
        found = found && play.tapNode("button_museum/Button_1");
        play.wait(1);
        for (int page = 2; page <= 6; ++page) {
            play.swipeLeft(700);
            play.wait(0.7);
        }
        play.key(engine::KeyCode::Back);
        play.wait(2);
        if (!found || !check_win(WIN_MENU)) return state.SkipWithError("the path went astray");
        state.counters["title_rss_MiB"] = titleMiB;
        state.counters["peak_rss_MiB"] = peakResidentMiB();
        state.counters["menu_rss_MiB"] = residentMiB();
        for (const auto& [name, ms] : play.longest()) state.counters[name] = ms;
    }
}
BENCHMARK(BM_HeavyPath)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
