#pragma once
// A running 720 × 1280 scene without a window (one pixel is one point) and fingers
// given in scene points, for the widget suites.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine::ui::uitest {

struct UiTestScene : ::testing::Test {
    Director director{720, 1280, 720};
    std::shared_ptr<Scene> scene = Scene::create();

    void SetUp() override { director.runWithScene(scene); }

    void touch(TouchPhase phase, Vec2 point, int id = 0) {
        director.handleInput(InputEvent::touch(id, phase, point.x, 1280 - point.y));
    }
    void press(Vec2 p) { touch(TouchPhase::Began, p); }
    void move(Vec2 p) { touch(TouchPhase::Moved, p); }
    void release(Vec2 p) { touch(TouchPhase::Ended, p); }
    void tap(Vec2 p) {
        press(p);
        release(p);
    }
    // A drag from `from` by `by`, in `steps` moves one frame apart, then the lift.
    void drag(Vec2 from, Vec2 by, int steps = 4) {
        press(from);
        for (int i = 1; i <= steps; ++i) {
            frames(1);
            move(from + by * (float(i) / float(steps)));
        }
        release(from + by);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director.tick(1.0f / 60);
    }
    void seconds(float s) { frames(int(s * 60 + 0.5f)); }
};

}  // namespace engine::ui::uitest
