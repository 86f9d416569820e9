#include "engine/platform/HeadlessPlatform.h"

#include <SDL.h>

#include <cstdlib>
#include <regex>

#include "engine/base/Log.h"

namespace engine {
namespace {

// The drivers are chosen before SDL starts, so they go first in the member order.
int prepareDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return 0;
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(int pixelWidth, int pixelHeight)
    : m_session((prepareDrivers(), "Tintmoor"), pixelWidth, pixelHeight, SDL_WINDOW_HIDDEN) {
    if (m_session.getRendererName() == "software")
        log("HeadlessPlatform: warning: SDL's software renderer in use; expect slow and wrong "
            "drawing");
}

std::optional<std::pair<int, int>> HeadlessPlatform::parseScreenSize(const std::string& text) {
    static const std::regex pattern(R"(\s*([0-9]{1,5})\s*[xX]\s*([0-9]{1,5})\s*)");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) return std::nullopt;
    int w = std::stoi(m[1]), h = std::stoi(m[2]);
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return std::nullopt;
    return std::pair{w, h};
}

double HeadlessPlatform::nextFrameDelta() {
    ++m_frames;
    return frameTime;
}

bool HeadlessPlatform::pollInput(std::vector<InputEvent>& events) {
    // Keep SDL's own queue drained; the offscreen driver sends nothing we use.
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    events.insert(events.end(), m_queue.begin(), m_queue.end());
    m_queue.clear();
    return true;
}

}  // namespace engine
