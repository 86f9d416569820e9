/*
 * Writes a key with its modifiers as text joined by "+", and parses such text back.
 */
#include "engine/input/KeyEvent.h"

#include <cctype>

namespace engine {

std::string keyEventName(const KeyEvent& event) {
    std::string name;
    if (event.modifiers.ctrl) name += "ctrl+";
    if (event.modifiers.shift) name += "shift+";
    if (event.modifiers.alt) name += "alt+";
    return name + keyName(event.key);
}

std::optional<KeyEvent> keyEventFromName(const std::string& name) {
    KeyModifiers modifiers;
    std::string rest = name;
    // Each pass takes the part before the first "+": "Ctrl+Shift+z" yields ctrl, then shift, and
    // leaves "z" for keyFromName. An empty part, as in "+z", is an unknown modifier, and "ctrl+"
    // fails because no key remains.
    for (std::size_t plus; (plus = rest.find('+')) != std::string::npos;) {
        std::string modifier;
        for (char c : rest.substr(0, plus))
            modifier += char(std::tolower(static_cast<unsigned char>(c)));
        if (modifier == "ctrl")
            modifiers.ctrl = true;
        else if (modifier == "shift")
            modifiers.shift = true;
        else if (modifier == "alt")
            modifiers.alt = true;
        else
            return std::nullopt;
        rest.erase(0, plus + 1);
    }
    const auto key = keyFromName(rest);
    if (!key) return std::nullopt;
    return KeyEvent{*key, modifiers};
}

}  // namespace engine
