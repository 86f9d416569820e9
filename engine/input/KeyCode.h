#pragma once
// The keys the game reacts to: the phone's back, menu and home keys, and on desktop
// systems arrows, digits and letters.
#include <optional>
#include <string>

namespace engine {

enum class KeyCode {
    None,
    Back,
    Menu,
    Home,
    Up,
    Down,
    Left,
    Right,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
};

// "back", "menu", "home", "up", "down", "left", "right", "0"–"9", "a"–"z".
std::string keyName(KeyCode key);
// The reverse of keyName (case-insensitive); nothing for an unknown name.
std::optional<KeyCode> keyFromName(const std::string& name);

}  // namespace engine
