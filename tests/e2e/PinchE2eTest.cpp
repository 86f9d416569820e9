// Two fingers on the picture through the headless driver: the pinch follows the pair of
// fingers it began with, a finger added later neither zooms nor moves the picture, and the
// fingers of a two-finger gesture never fill, not even when both only went down and up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/scenes/DrawLayer.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/SessionFixture.h"
#include "app/scenes/UserData.h"
#include "engine/scene/Sprite.h"

namespace {

class PinchE2eTest : public SessionTest {
protected:
    void startDrawing() {
        launch();
        wait(2.5);
        USER_DATA.setGuideValue(true);
        dispatcherEvent(Event::DRAW_START, engine::Value{{"pic", 1}});
        wait(0.5);
        ASSERT_TRUE(canvas());
    }
    DrawLayer* canvas() { return dynamic_cast<DrawLayer*>(scene().getCanvas().get()); }
    size_t fills() { return canvas()->getImage()->fillLog().size(); }
    // The picture's width on the screen and its left edge, in pixels.
    float width() { return canvas()->getPicture()->getWorldBoundingBox().size.width; }
    float left() { return canvas()->getPicture()->getWorldBoundingBox().getMinX(); }
    void finger(int id, const char* phase, int x, int y) {
        run("touch " + std::to_string(id) + " " + phase + " " + std::to_string(x) + " " +
            std::to_string(y));
    }
};

TEST_F(PinchE2eTest, APinchKeepsItsPairAndALaterFingerNeitherZoomsNorMoves) {
    startDrawing();
    // Fingers 1 and 2 pinch from 120 to 150 points apart: a quarter larger.
    finger(1, "down", 300, 640);
    finger(2, "down", 420, 640);
    finger(2, "move", 421, 640);  // the first move only measures
    const float before = width();
    finger(2, "move", 451, 640);
    const float pinched = width();
    EXPECT_NEAR(pinched / before, 150.f / 121.f, 0.01f);

    // Finger 0, whose id sorts first, goes down far from them and moves.
    finger(0, "down", 100, 1000);
    const float at = left();
    finger(0, "move", 105, 1000);
    finger(0, "move", 110, 1004);
    EXPECT_FLOAT_EQ(width(), pinched) << "the later finger does not zoom";
    EXPECT_FLOAT_EQ(left(), at) << "nor move the picture";
    // The pair goes on pinching by its own distance: 150 to 180 points.
    finger(2, "move", 481, 640);
    EXPECT_NEAR(width() / pinched, 180.f / 150.f, 0.01f);

    // Finger 1 lifts: fingers 0 and 2 start a pinch of their own from their own distance.
    finger(1, "up", 300, 640);
    wait(0.3);  // the picture settles inside its edges
    const float settled = width();
    finger(2, "move", 482, 640);  // measures 0–2
    EXPECT_FLOAT_EQ(width(), settled) << "the new pair's first move only measures";
    const float apart = std::hypot(482.f - 110, 640.f - 1004);
    finger(0, "move", 110, 1004 + 60);
    const float farther = std::hypot(482.f - 110, 640.f - 1064);
    EXPECT_NEAR(width() / settled, farther / apart, 0.01f);
    finger(0, "up", 110, 1064);
    finger(2, "up", 482, 640);
    EXPECT_EQ(fills(), 0u);
}

TEST_F(PinchE2eTest, TheFingersOfATwoFingerTapNeverFill) {
    startDrawing();
    const struct {
        const char* what;
        int firstUp;
        const char* pencil;  // another each time, so that each could fill
    } orders[] = {{"the first down lifts first", 1, "w"}, {"the second down lifts first", 2, "j"}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order.what);
        run(std::string("key press ") + order.pencil);
        finger(1, "down", 277, 742);  // the wall
        finger(2, "down", 264, 445);  // the sky
        const int secondUp = order.firstUp == 1 ? 2 : 1;
        finger(order.firstUp, "up", order.firstUp == 1 ? 277 : 264, order.firstUp == 1 ? 742 : 445);
        finger(secondUp, "up", secondUp == 1 ? 277 : 264, secondUp == 1 ? 742 : 445);
        wait(0.3);
        EXPECT_EQ(fills(), 0u);
    }
    // A finger that taps while another rests is part of a two-finger gesture too.
    run("key press s");
    finger(1, "down", 277, 742);
    run("tap 264 445");
    finger(1, "up", 277, 742);
    EXPECT_EQ(fills(), 0u);
    run("tap 277 742");
    EXPECT_EQ(fills(), 1u) << "one finger alone fills again";
}

}  // namespace
