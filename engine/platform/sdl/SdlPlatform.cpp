#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/QuitSignal.h"

namespace engine {
namespace {

SdlSession openWindow(const AppDescription& app) {
    // The window's size comes from the display, which needs SDL's video up first; without
    // one, the design size stands for it.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Rect usable{0, 0, app.designWidth, app.designHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    int w = 0, h = 0;
    SdlPlatform::fitPortrait(usable.w, usable.h, w, h);
    return SdlSession(app, w, h, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
}

}  // namespace

SdlPlatform::SdlPlatform(const AppDescription& app)
    : m_session(openWindow(app)), m_input(makeTranslator()) {}

SdlPlatform::SdlPlatform(const AppDescription& app, int width, int height)
    : m_session(app, width, height, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI),
      m_input(makeTranslator()) {}

SdlInputTranslator SdlPlatform::makeTranslator() {
    // Mouse positions come in window coordinates; the engine's input is in drawable pixels.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(m_session.getWindow(), &ww, &wh);
    int pw = m_session.getPixelWidth(), ph = m_session.getPixelHeight();
    return SdlInputTranslator(pw, ph, float(pw) / float(std::max(1, ww)),
                              float(ph) / float(std::max(1, wh)));
}

void SdlPlatform::fitPortrait(int displayW, int displayH, int& w, int& h) {
    h = std::max(160, displayH * 9 / 10);
    w = h * 9 / 16;
    int maxW = std::max(90, displayW * 9 / 10);
    if (w > maxW) {
        w = maxW;
        h = w * 16 / 9;
    }
}

double SdlPlatform::getTime() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

double SdlPlatform::nextFrameDelta() {
    double now = getTime();
    double dt = m_lastFrame < 0 ? 1.0 / 60 : now - m_lastFrame;
    m_lastFrame = now;
    return std::clamp(dt, 0.0, 0.1);  // a stall (a drag of the window) is not a leap in time
}

void SdlPlatform::present() {
    SDL_RenderPresent(m_session.getSdlRenderer());
    // No vsync under a virtual display: hold the frame rate near 60 by hand.
    double spent = getTime() - m_lastFrame;
    if (m_frameCap && spent < 1.0 / 60) SDL_Delay(Uint32((1.0 / 60 - spent) * 1000));
}

bool SdlPlatform::pollInput(std::vector<InputEvent>& events) {
    bool open = receivedQuitSignal() == 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            events.push_back(InputEvent::quit());
            open = false;
        } else {
            m_input.translate(e, events);
        }
    }
    return open;
}

}  // namespace engine
