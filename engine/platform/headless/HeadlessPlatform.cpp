/*
 * Runs the engine without a visible window: SDL draws off-screen, time advances by a fixed step,
 * and input comes from a queue handed over at each poll. Presenting swaps nothing and only marks
 * the frame's end for the fence.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

#include <SDL.h>

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/QuitSignal.h"

namespace engine {
namespace {

// The drivers are chosen before SDL starts, so they go first in the member order.
int prepareDrivers() {
    // The final 1 overrides a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return 0;
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(const AppDescription& app)
    : HeadlessPlatform(app, app.designWidth, app.designHeight) {}

// The comma expression runs prepareDrivers while the session's arguments are evaluated, hence
// before its constructor.
HeadlessPlatform::HeadlessPlatform(const AppDescription& app, int pixelWidth, int pixelHeight)
    : m_session((prepareDrivers(), app), pixelWidth, pixelHeight, SDL_WINDOW_HIDDEN) {
    if (m_session.getRendererName() == "software")
        log("HeadlessPlatform: warning: SDL's software renderer in use; expect slow and wrong "
            "drawing");
}

std::optional<std::pair<int, int>> HeadlessPlatform::parseScreenSize(const std::string& text) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    auto side = [](std::string_view digits) -> std::optional<int> {
        int v = 0;
        // from_chars skips no spaces and stops at the first non-digit, so "720x1280" passes while
        // "720 x1280" and "720x12x8" fail. An empty or overflowing side sets ec.
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        if (ec != std::errc() || end != digits.data() + digits.size() || v <= 0 || v > 8192)
            return std::nullopt;
        return v;
    };
    auto w = side(std::string_view(text).substr(0, x)),
         h = side(std::string_view(text).substr(x + 1));
    if (!w || !h) return std::nullopt;
    return std::pair{*w, *h};
}

void HeadlessPlatform::present() {
    m_fence.endFrame();
}

double HeadlessPlatform::nextFrameDelta() {
    ++m_frames;
    return frameTime;
}

bool HeadlessPlatform::pollInput(std::vector<InputEvent>& events) {
    // Keep SDL's own queue drained; of what the offscreen driver sends only a quit matters.
    bool open = receivedQuitSignal() == 0;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) open = false;
    // Queued input is delivered even when quitting, and clearing keeps it from arriving twice.
    events.insert(events.end(), m_queue.begin(), m_queue.end());
    m_queue.clear();
    return open;
}

}  // namespace engine
