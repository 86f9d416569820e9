/*
 * Turns one SDL event at a time into touch, key and file events appended to the caller's vector.
 * The left-button and right-button flags exclude each other, so a touch runs from Began to Ended
 * or Cancelled without a pinch mixing in. Mouse positions are scaled to drawable pixels before
 * use, and the last one is stored because a focus loss brings no position of its own.
 */
#include "engine/platform/sdl/SdlInputTranslator.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

// Finger ids: the mouse is finger 0; a pinch uses fingers 1 and 2.
constexpr int mouseFinger = 0;
constexpr int pinchA = 1, pinchB = 2;
constexpr float wheelRadius = 100;  // pixels from the centre where a wheel pinch starts
constexpr float wheelStep = 20;     // pixels the fingers spread per wheel notch

}  // namespace

KeyCode keyFromSdl(int sdlKey) {
    switch (sdlKey) {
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
    // Works by offset, so KeyCode must list its digits and its letters in unbroken order: SDLK_3
    // becomes Digit0 + 3, SDLK_c becomes A + 2.
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)
        return KeyCode(int(KeyCode::Digit0) + (sdlKey - SDLK_0));
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return KeyCode(int(KeyCode::A) + (sdlKey - SDLK_a));
    return KeyCode::None;
}

KeyModifiers modifiersFromSdl(int sdlModifiers) {
    return {(sdlModifiers & KMOD_CTRL) != 0, (sdlModifiers & KMOD_SHIFT) != 0,
            (sdlModifiers & KMOD_ALT) != 0};
}

SdlInputTranslator::SdlInputTranslator(int pixelWidth, int pixelHeight, float scaleX, float scaleY)
    : m_centreX(float(pixelWidth) / 2),
      m_centreY(float(pixelHeight) / 2),
      m_scaleX(scaleX),
      m_scaleY(scaleY) {}

void SdlInputTranslator::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            button(e, out);
            break;
        case SDL_MOUSEMOTION: {
            float x = float(e.motion.x) * m_scaleX, y = float(e.motion.y) * m_scaleY;
            // With no button held, a motion produces nothing; at most one of the two flags is set,
            // so it never feeds both gestures.
            if (m_mouseDown) {
                m_lastX = x;
                m_lastY = y;
                out.push_back(InputEvent::touch(mouseFinger, TouchPhase::Moved, x, y));
            }
            if (m_pinching) pinchTo(x, y, TouchPhase::Moved, out);
            break;
        }
        case SDL_MOUSEWHEEL:
            wheel(e.wheel.y, out);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // SDL repeats the key-down while a key is held; the game gets only the first.
            if (e.key.repeat) break;
            KeyCode k = keyFromSdl(e.key.keysym.sym);
            const KeyModifiers m = modifiersFromSdl(e.key.keysym.mod);
            if (k != KeyCode::None)
                out.push_back(e.type == SDL_KEYDOWN ? InputEvent::keyDown(k, m)
                                                    : InputEvent::keyUp(k, m));
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelFingers(out);
            break;
        case SDL_DROPFILE:
            if (e.drop.file) {
                out.push_back(InputEvent::fileDrop(e.drop.file));
                // SDL allocates the dropped path and leaves the receiver to free it, so this comes
                // after the event has been built from it.
                SDL_free(e.drop.file);
            }
            break;
        default:
            break;
    }
}

void SdlInputTranslator::button(const SDL_Event& e, std::vector<InputEvent>& out) {
    // One gesture at a time: the other button is ignored while one is held.
    float x = float(e.button.x) * m_scaleX, y = float(e.button.y) * m_scaleY;
    bool down = e.type == SDL_MOUSEBUTTONDOWN;
    // Comparing with the flag drops a repeated press and a release with no press behind it. After
    // a focus loss has cancelled the finger, a late button-up finds the flag already false, so no
    // Ended follows the Cancelled.
    if (e.button.button == SDL_BUTTON_LEFT && down != m_mouseDown && !m_pinching) {
        m_mouseDown = down;
        m_lastX = x;
        m_lastY = y;
        out.push_back(
            InputEvent::touch(mouseFinger, down ? TouchPhase::Began : TouchPhase::Ended, x, y));
    } else if (e.button.button == SDL_BUTTON_RIGHT && down != m_pinching && !m_mouseDown) {
        m_pinching = down;
        pinchTo(x, y, down ? TouchPhase::Began : TouchPhase::Ended, out);
    }
}

void SdlInputTranslator::wheel(int notches, std::vector<InputEvent>& out) {
    if (m_mouseDown || m_pinching || notches == 0) return;
    // One short pinch: down, a measuring move, a spreading (or closing) move, up.
    float r2 = std::max(10.0f, wheelRadius + wheelStep * float(notches));
    pinchTo(m_centreX + wheelRadius, m_centreY, TouchPhase::Began, out);
    pinchTo(m_centreX + wheelRadius, m_centreY, TouchPhase::Moved, out);
    pinchTo(m_centreX + r2, m_centreY, TouchPhase::Moved, out);
    pinchTo(m_centreX + r2, m_centreY, TouchPhase::Ended, out);
}

void SdlInputTranslator::cancelFingers(std::vector<InputEvent>& out) {
    if (m_mouseDown)
        out.push_back(InputEvent::touch(mouseFinger, TouchPhase::Cancelled, m_lastX, m_lastY));
    if (m_pinching) pinchTo(m_lastX, m_lastY, TouchPhase::Cancelled, out);
    // Cleared only after both checks have read them; from here motion is silent until a new press.
    m_mouseDown = m_pinching = false;
}

void SdlInputTranslator::pinchTo(float x, float y, TouchPhase phase, std::vector<InputEvent>& out) {
    // Two fingers mirrored about the window centre: the mouse holds one, the other opposite.
    m_lastX = x;
    m_lastY = y;
    out.push_back(InputEvent::touch(pinchA, phase, x, y));
    // Mirroring keeps the midpoint on the centre: with the centre at x = 270, a mouse at 370 puts
    // the other finger at 170.
    out.push_back(InputEvent::touch(pinchB, phase, 2 * m_centreX - x, 2 * m_centreY - y));
}

}  // namespace engine
