#pragma once
// Colours with 8-bit channels. Color4B is the one colour of the engine and the game: pixels,
// pencils, fills, the score's colours, event payloads. It becomes {"r", "g", "b", "a"} only at
// the JSON edge and "x,y,r,g,b" only in the fill log. Color3B is a node's tint (a node has an
// opacity of its own). This header includes nothing but the standard library: the fill image
// (src/fill/), which depends on nothing else, uses it too.
#include <cstdint>

namespace engine {

struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
    constexpr bool operator==(const Color3B&) const = default;

    static const Color3B WHITE;
    static const Color3B BLACK;
};

struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa)
        : r(pr), g(pg), b(pb), a(pa) {}
    // Opaque.
    constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb), a(255) {}
    constexpr Color4B(Color3B c, uint8_t pa) : r(c.r), g(c.g), b(c.b), a(pa) {}
    constexpr bool operator==(const Color4B&) const = default;

    // The colour as a tint (its alpha left out).
    constexpr Color3B rgb() const { return {r, g, b}; }
    // Whether r, g and b are those of `other`, whatever the alphas.
    constexpr bool hasRgbOf(Color4B other) const {
        return r == other.r && g == other.g && b == other.b;
    }
};

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};

// Channel-wise product of two colours, each 0..255 standing for 0..1 (a tint of a tint).
constexpr uint8_t multiplyChannel(uint8_t a, uint8_t b) {
    return uint8_t((a * b + 127) / 255);
}
constexpr Color3B multiply(Color3B a, Color3B b) {
    return {multiplyChannel(a.r, b.r), multiplyChannel(a.g, b.g), multiplyChannel(a.b, b.b)};
}

}  // namespace engine
