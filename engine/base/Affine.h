#pragma once
// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty. Nodes compose their
// local transforms into the world transform with which they are drawn and hit-tested.
#include "engine/base/Vec2.h"

namespace engine {

struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine identity() { return {}; }
    static Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Clockwise by `degrees` in a y-up space (the scene's rotation convention).
    static Affine rotationClockwise(float degrees);

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ other: first `other`, then this.
    Affine operator*(const Affine& o) const;
    Affine inverse() const;
    // The axis-aligned bounds of a rectangle after this transform.
    Rect applyToRect(const Rect& r) const;
};

}  // namespace engine
