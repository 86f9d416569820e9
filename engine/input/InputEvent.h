#pragma once
// Raw input from a platform: fingers in screen pixels (origin top-left), keys, and the
// request to quit (the window closed), and a file dropped onto the window.
#include <string>

#include "engine/input/KeyEvent.h"
#include "engine/input/Touch.h"

namespace engine {

struct InputEvent {
    enum class Type { Touch, KeyDown, KeyUp, Quit, FileDrop };
    Type type = Type::Touch;
    int touchId = 0;
    TouchPhase phase = TouchPhase::Began;
    float x = 0, y = 0;  // pixels, origin top-left
    KeyCode key = KeyCode::None;
    KeyModifiers modifiers;  // held with the key
    std::string file;        // FileDrop: its path

    static InputEvent touch(int id, TouchPhase phase, float x, float y) {
        InputEvent e;
        e.touchId = id;
        e.phase = phase;
        e.x = x;
        e.y = y;
        return e;
    }
    static InputEvent keyDown(KeyCode k, KeyModifiers m = {}) {
        InputEvent e;
        e.type = Type::KeyDown;
        e.key = k;
        e.modifiers = m;
        return e;
    }
    static InputEvent keyUp(KeyCode k, KeyModifiers m = {}) {
        InputEvent e;
        e.type = Type::KeyUp;
        e.key = k;
        e.modifiers = m;
        return e;
    }
    static InputEvent fileDrop(std::string path) {
        InputEvent e;
        e.type = Type::FileDrop;
        e.file = std::move(path);
        return e;
    }
    static InputEvent quit() {
        InputEvent e;
        e.type = Type::Quit;
        return e;
    }
};

}  // namespace engine
