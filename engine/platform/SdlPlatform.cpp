/*
 * Runs the game in an SDL window and turns mouse, wheel and key events into the engine's input
 * events. Construction sizes the window and measures the scale from window units to pixels, which
 * translate then applies to mouse positions. Polling drains SDL's queue through translate, where
 * the mouse flags keep a one-finger touch and a pinch from overlapping. The frame clock is shared:
 * nextFrameDelta stamps the frame's start and present measures from that stamp, so it has to come
 * first in each frame.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

// Finger ids: the mouse is finger 0; a pinch uses fingers 1 and 2.
constexpr int mouseFinger = 0;
constexpr int pinchA = 1, pinchB = 2;
constexpr float wheelRadius = 100;  // pixels from the centre where a wheel pinch starts
constexpr float wheelStep = 20;     // pixels the fingers spread per wheel notch

SdlSession openWindow(const std::string& title) {
    // The window's size comes from the display, which needs SDL's video up first.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    // These values stand when the display's bounds cannot be read, and give a 648 by 1152 window.
    SDL_Rect usable{0, 0, 720, 1280};
    SDL_GetDisplayUsableBounds(0, &usable);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    int w = 0, h = 0;
    SdlPlatform::fitPortrait(usable.w, usable.h, w, h);
    return SdlSession(title, w, h, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
}

KeyCode mapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_F1:
        case SDLK_MENU:
            return KeyCode::Menu;
        case SDLK_HOME:
        case SDLK_AC_HOME:
            return KeyCode::Home;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        default:
            break;
    }
    // The offset arithmetic needs Digit0 to Digit9, and likewise A to Z, to stay consecutive and
    // in order in KeyCode.
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Digit0) + (k - SDLK_0));
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    return KeyCode::None;
}

}  // namespace

SdlPlatform::SdlPlatform(const std::string& title) : m_session(openWindow(title)) {
    measureScale();
}

SdlPlatform::SdlPlatform(const std::string& title, int width, int height)
    : m_session(title, width, height, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI) {
    measureScale();
}

// Mouse events come in window units while touches are in pixels. On a high-density display a
// 720-wide window with 1440 pixels gives a scale of 2.
void SdlPlatform::measureScale() {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(m_session.getWindow(), &ww, &wh);
    m_scaleX = float(m_session.getPixelWidth()) / float(std::max(1, ww));
    m_scaleY = float(m_session.getPixelHeight()) / float(std::max(1, wh));
    SDL_SetRenderDrawColor(m_session.getSdlRenderer(), 0, 0, 0, 255);
}

void SdlPlatform::fitPortrait(int displayW, int displayH, int& w, int& h) {
    // Takes nine tenths of the display's height at 9:16, and starts from the width instead when
    // that is too wide. A 1920 by 1080 display gives 546 by 972; a 600 by 1280 one first gives 648
    // by 1152, over the 540 allowed, and ends at 540 by 960.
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
    // A negative stamp means no frame has run yet, so the first one gets a nominal step.
    double dt = m_lastFrame < 0 ? 1.0 / 60 : now - m_lastFrame;
    m_lastFrame = now;
    return std::clamp(dt, 0.0, 0.1);  // a stall (a drag of the window) is not a leap in time
}

void SdlPlatform::present() {
    SDL_RenderPresent(m_session.getSdlRenderer());
    // No vsync under a virtual display: hold the frame rate near 60 by hand.
    double spent = getTime() - m_lastFrame;
    // The cast drops the fraction: with 10 ms spent, 6.67 ms remain and the delay is 6 ms.
    if (m_frameCap && spent < 1.0 / 60) SDL_Delay(Uint32((1.0 / 60 - spent) * 1000));
}

bool SdlPlatform::pollInput(std::vector<InputEvent>& events) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            // A quit is reported both as an event and by the result. The loop still drains the
            // queue, so input behind the quit is delivered too.
            events.push_back(InputEvent::quit());
            open = false;
        } else {
            translate(e, events);
        }
    }
    return open;
}

void SdlPlatform::pinchTo(float x, float y, TouchPhase phase, std::vector<InputEvent>& out) {
    // Two fingers mirrored about the window centre: the mouse holds one, the other opposite.
    float cx = m_session.getPixelWidth() / 2.0f, cy = m_session.getPixelHeight() / 2.0f;
    out.push_back(InputEvent::touch(pinchA, phase, x, y));
    // With the centre at (360, 640) and the mouse at (500, 640), the second finger lands at (220,
    // 640).
    out.push_back(InputEvent::touch(pinchB, phase, 2 * cx - x, 2 * cy - y));
}

void SdlPlatform::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            float x = e.button.x * m_scaleX, y = e.button.y * m_scaleY;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Comparing with the flag drops a repeated press, and also the release of a press that
            // was ignored during a pinch, so each Began gets one Ended.
            if (e.button.button == SDL_BUTTON_LEFT && down != m_mouseDown && !m_pinching) {
                m_mouseDown = down;
                out.push_back(InputEvent::touch(
                    mouseFinger, down ? TouchPhase::Began : TouchPhase::Ended, x, y));
            } else if (e.button.button == SDL_BUTTON_RIGHT && down != m_pinching && !m_mouseDown) {
                m_pinching = down;
                pinchTo(x, y, down ? TouchPhase::Began : TouchPhase::Ended, out);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            float x = e.motion.x * m_scaleX, y = e.motion.y * m_scaleY;
            if (m_mouseDown) out.push_back(InputEvent::touch(mouseFinger, TouchPhase::Moved, x, y));
            if (m_pinching) pinchTo(x, y, TouchPhase::Moved, out);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (m_mouseDown || m_pinching || e.wheel.y == 0) break;
            // One short pinch: down, a measuring move, a spreading (or closing) move, up.
            float cx = m_session.getPixelWidth() / 2.0f, cy = m_session.getPixelHeight() / 2.0f;
            // One notch up moves each finger from 100 to 120 pixels off the centre, a spread of
            // 1.2 times. The floor of 10 keeps a fast scroll down, five notches or more, from
            // bringing the fingers together or past each other.
            float r2 = std::max(10.0f, wheelRadius + wheelStep * float(e.wheel.y));
            pinchTo(cx + wheelRadius, cy, TouchPhase::Began, out);
            pinchTo(cx + wheelRadius, cy, TouchPhase::Moved, out);
            pinchTo(cx + r2, cy, TouchPhase::Moved, out);
            pinchTo(cx + r2, cy, TouchPhase::Ended, out);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key yields one keyDown; the system's repeats are dropped.
            if (e.key.repeat) break;
            KeyCode k = mapKey(e.key.keysym.sym);
            if (k != KeyCode::None)
                out.push_back(e.type == SDL_KEYDOWN ? InputEvent::keyDown(k)
                                                    : InputEvent::keyUp(k));
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
