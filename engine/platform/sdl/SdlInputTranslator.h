#pragma once
// SdlInputTranslator: turns SDL's desktop events into the engine's input events, as a
// phone would produce them. The left mouse button is finger 0; a right-button drag is a
// pinch of fingers 1 and 2 mirrored about the window centre; a wheel notch is one short
// pinch there; Escape and Backspace are the back key, F1 the menu key, Home the home key;
// arrows, digits and letters pass through with the Ctrl, Shift and Alt keys held, and other
// keys are dropped. Losing the window's focus cancels the fingers down, whose release would
// otherwise never arrive. Positions go out in drawable pixels; the Director turns them into
// scene points. Holds only the state of the fingers, so it needs no window and no running
// SDL.
#include <vector>

#include "engine/input/InputEvent.h"

union SDL_Event;

namespace engine {

class SdlInputTranslator {
public:
    // A drawable of pixelWidth × pixelHeight shown in a window whose coordinates are
    // scaled by scaleX, scaleY to reach pixels (above 1 on a high-density display).
    SdlInputTranslator(int pixelWidth, int pixelHeight, float scaleX = 1, float scaleY = 1);

    // Appends what `e` means to the game (often nothing). Quitting is the caller's business.
    void translate(const SDL_Event& e, std::vector<InputEvent>& out);

private:
    void button(const SDL_Event& e, std::vector<InputEvent>& out);
    void wheel(int notches, std::vector<InputEvent>& out);
    void cancelFingers(std::vector<InputEvent>& out);
    void pinchTo(float x, float y, TouchPhase phase, std::vector<InputEvent>& out);

    float m_centreX, m_centreY;  // pixels
    float m_scaleX, m_scaleY;    // window coordinates → pixels
    bool m_mouseDown = false;
    bool m_pinching = false;
    float m_lastX = 0, m_lastY = 0;  // pixels, where the held finger (or pinch) last was
};

// The engine key for an SDL key; KeyCode::None for a key the game does not use.
KeyCode keyFromSdl(int sdlKey);
// The Ctrl, Shift and Alt keys (either side) held in SDL's modifier state.
KeyModifiers modifiersFromSdl(int sdlModifiers);

}  // namespace engine
