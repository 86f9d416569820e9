#pragma once
// Raw input from a platform: fingers in screen pixels (origin top-left), keys, and the
// request to quit (the window closed).
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

struct InputEvent {
    enum class Type { Touch, KeyDown, KeyUp, Quit };
    Type type = Type::Touch;
    int touchId = 0;
    TouchPhase phase = TouchPhase::Began;
    float x = 0, y = 0;  // pixels, origin top-left
    KeyCode key = KeyCode::None;

    static InputEvent touch(int id, TouchPhase phase, float x, float y) {
        InputEvent e;
        e.touchId = id;
        e.phase = phase;
        e.x = x;
        e.y = y;
        return e;
    }
    static InputEvent keyDown(KeyCode k) {
        InputEvent e;
        e.type = Type::KeyDown;
        e.key = k;
        return e;
    }
    static InputEvent keyUp(KeyCode k) {
        InputEvent e;
        e.type = Type::KeyUp;
        e.key = k;
        return e;
    }
    static InputEvent quit() {
        InputEvent e;
        e.type = Type::Quit;
        return e;
    }
};

}  // namespace engine
