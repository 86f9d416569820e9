#pragma once
// Points, small vector maths and the deterministic random source of the picture generator.
#include <cmath>
#include <cstdint>
#include <vector>

namespace picturegen {

constexpr double kPi = 3.14159265358979323846;

// A point in design units: every picture is drawn on a 1000 x 1000 page.
struct Pt {
    double x = 0;
    double y = 0;
};
using Pts = std::vector<Pt>;

inline Pt operator+(Pt a, Pt b) {
    return {a.x + b.x, a.y + b.y};
}
inline Pt operator-(Pt a, Pt b) {
    return {a.x - b.x, a.y - b.y};
}
inline Pt operator*(Pt a, double k) {
    return {a.x * k, a.y * k};
}
inline double length(Pt a) {
    return std::hypot(a.x, a.y);
}
inline Pt lerp(Pt a, Pt b, double t) {
    return a + (b - a) * t;
}
// The point at distance r from c in direction a (radians, 0 = right, clockwise on screen).
inline Pt polar(Pt c, double r, double a) {
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}
inline Pt rotate(Pt p, Pt c, double a) {
    const double s = std::sin(a), k = std::cos(a);
    const Pt d = p - c;
    return {c.x + d.x * k - d.y * s, c.y + d.x * s + d.y * k};
}
inline Pt mirrorX(Pt p, double axis) {
    return {2 * axis - p.x, p.y};
}

// Points on a regular n-gon of radius r around c, starting at angle a0.
inline Pts regular(Pt c, double r, int n, double a0 = -kPi / 2) {
    Pts p;
    for (int i = 0; i < n; ++i) p.push_back(polar(c, r, a0 + 2 * kPi * i / n));
    return p;
}

// SplitMix64: the same seed gives the same numbers on every machine and library.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t m_state;
};

}  // namespace picturegen
