// The drawing session as the root scene, the canvas and the drawing screen run it together.
#include <gtest/gtest.h>

#include "app/scenes/EventManager.h"
#include "app/scenes/SessionFixture.h"

namespace {

class DrawSessionE2eTest : public SessionTest {
protected:
    // The title passed, a drawing of basis_1 opened as the picture chooser opens it.
    void startDrawing() {
        launch();
        wait(2.5);
        dispatcherEvent(Event::DRAW_START, engine::Value{{"pic", 1}});
        wait(1.5);
        ASSERT_TRUE(check_win(WIN_DRAW));
    }
    void TearDown() override {
        removeEventByTarget(this);
        SessionTest::TearDown();
    }
    static bool holdsAlert(const engine::Node& node) {
        for (const auto& child : node.getChildren())
            if (child->getName() == "alert") return true;
        return false;
    }
};

TEST_F(DrawSessionE2eTest, ASaleRefusalIsModalOverTheDrawingScreen) {
    startDrawing();
    int shares = 0;
    addEvent(this, Event::SHARE_PIC, [&shares](const engine::Value&) { ++shares; });
    playScript("sale_refused.txt", dir.path());
    ASSERT_FALSE(HasFailure());
    // The dialog stands over the screen's controls, so they take no touch while it is up.
    auto screen = get_win(WIN_DRAW);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(holdsAlert(*screen)) << "the refusal is shown over the drawing screen";
    EXPECT_EQ(shares, 0) << "the share button beneath the refusal took the press";
}

}  // namespace
