/*
 * Converts keys to lower-case names and back, with enum arithmetic for digits and letters and
 * explicit lists for the rest.
 */
#include "engine/input/KeyCode.h"

#include <cctype>

namespace engine {

std::string keyName(KeyCode key) {
    switch (key) {
        case KeyCode::None:
            return "none";
        case KeyCode::Back:
            return "back";
        case KeyCode::Menu:
            return "menu";
        case KeyCode::Home:
            return "home";
        case KeyCode::Up:
            return "up";
        case KeyCode::Down:
            return "down";
        case KeyCode::Left:
            return "left";
        case KeyCode::Right:
            return "right";
        default:
            break;
    }
    int k = int(key);
    // Relies on the digits being consecutive in the enum: Digit7 lies 7 after Digit0 and gives
    // "7".
    if (k >= int(KeyCode::Digit0) && k <= int(KeyCode::Digit9))
        return std::string(1, char('0' + k - int(KeyCode::Digit0)));
    // Whatever is left is taken for a letter, so a new named key needs a case in the switch above
    // and an entry in keyFromName's list.
    return std::string(1, char('a' + k - int(KeyCode::A)));
}

std::optional<KeyCode> keyFromName(const std::string& name) {
    std::string n;
    for (char c : name) n += char(std::tolower(static_cast<unsigned char>(c)));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return KeyCode(int(KeyCode::Digit0) + n[0] - '0');
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return KeyCode(int(KeyCode::A) + n[0] - 'a');
    // None is not listed, so "none" gives nothing.
    for (KeyCode k : {KeyCode::Back, KeyCode::Menu, KeyCode::Home, KeyCode::Up, KeyCode::Down,
                      KeyCode::Left, KeyCode::Right})
        if (keyName(k) == n) return k;
    return std::nullopt;
}

}  // namespace engine
