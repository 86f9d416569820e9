#pragma once
// KeyEvent: a key as key listeners receive it, with the modifier keys held when it went down
// or up (Ctrl+Z on a desktop keyboard). It converts to its KeyCode, so a handler that needs
// only the key takes a KeyCode; the phone's keys come without modifiers.
#include <optional>
#include <string>

#include "engine/input/KeyCode.h"

namespace engine {

struct KeyModifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;

    bool any() const { return ctrl || shift || alt; }
    friend bool operator==(const KeyModifiers&, const KeyModifiers&) = default;
};

struct KeyEvent {
    KeyEvent(KeyCode k = KeyCode::None, KeyModifiers m = {}) : key(k), modifiers(m) {}
    operator KeyCode() const { return key; }

    KeyCode key;
    KeyModifiers modifiers;
};

// "z", "ctrl+z", "ctrl+shift+z": the held modifiers in the order ctrl, shift, alt, then the
// key's name.
std::string keyEventName(const KeyEvent& event);
// The reverse of keyEventName, case-insensitive, modifiers in any order; nothing for an
// unknown key or modifier.
std::optional<KeyEvent> keyEventFromName(const std::string& name);

}  // namespace engine
