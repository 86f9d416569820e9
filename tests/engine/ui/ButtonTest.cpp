/*
 * Sends presses, moves and releases at chosen points to one button and checks when it fires and
 * which state it shows. The points are picked around its box, which spans 260 to 460 across and
 * 590 to 690 up.
 */
#include "UiTestScene.h"
#include "engine/ui/Button.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A 200 × 100 button centred at (360, 640), counting its releases.
struct ButtonTest : uitest::UiTestScene {
    std::shared_ptr<Button> button = Button::create();
    int released = 0;

    void SetUp() override {
        UiTestScene::SetUp();
        button->setContentSize({200, 100});
        button->setPosition(360, 640);
        // Only Ended counts as a release; other touch events leave the counter alone.
        button->addTouchEventListener([this](Widget*, TouchEventType t) {
            if (t == TouchEventType::Ended) ++released;
        });
        scene->addChild(button);
    }
};

}  // namespace

TEST_F(ButtonTest, FiresOnReleaseInsideOnly) {
    struct Case {
        const char* what;
        Vec2 down, up;
        int fires;
    };
    // The edge belongs to the button, so its corner (260, 590) fires, while y = 700 is 10 points
    // above the top.
    const Case cases[] = {
        {"tap inside", {360, 640}, {360, 640}, 1},
        {"tap on the edge", {260, 590}, {260, 590}, 1},
        {"lift outside", {360, 640}, {360, 700}, 0},
        {"down outside, up inside", {360, 700}, {360, 640}, 0},
    };
    for (const Case& c : cases) {
        // The cases share one button and counter, so each starts from zero.
        released = 0;
        press(c.down);
        move(c.up);
        release(c.up);
        EXPECT_EQ(released, c.fires) << c.what;
    }
}

TEST_F(ButtonTest, DisabledButtonNeitherFiresNorLooksPressed) {
    button->setEnabled(false);
    EXPECT_EQ(button->getState(), Button::State::Disabled);
    press({360, 640});
    EXPECT_EQ(button->getState(), Button::State::Disabled);
    release({360, 640});
    EXPECT_EQ(released, 0);
    // Disabled while held: the lift does not fire.
    button->setEnabled(true);
    press({360, 640});
    // Disabling drops the press already under way.
    button->setEnabled(false);
    release({360, 640});
    EXPECT_EQ(released, 0);
}

TEST_F(ButtonTest, PressedLookFollowsTheFingerAndBrightnessDims) {
    EXPECT_EQ(button->getState(), Button::State::Normal);
    press({360, 640});
    EXPECT_EQ(button->getState(), Button::State::Pressed);
    // The finger is still down, so the press is only suspended and coming back restores the
    // pressed look.
    move({360, 800});
    EXPECT_EQ(button->getState(), Button::State::Normal);
    move({360, 650});
    EXPECT_EQ(button->getState(), Button::State::Pressed);
    release({360, 650});
    EXPECT_EQ(button->getState(), Button::State::Normal);
    button->setBright(false);
    EXPECT_EQ(button->getState(), Button::State::Disabled);
    tap({360, 640});
    // The two are the release at (360, 650) and this tap.
    EXPECT_EQ(released, 2) << "a dimmed button still takes touches";
}

TEST_F(ButtonTest, LargerTouchAreaOnRequest) {
    // The area is centred on the button and reaches 260 to each side and 92.5 up and down, so x
    // ends at 620 and y at 732.5.
    button->setTouchAreaSize({520, 185});
    tap({610, 720});  // 150 right and 80 up of the centre: outside the image, inside the area
    EXPECT_EQ(released, 1);
    // 10 points beyond the right end of the area, so the count stays at 1.
    tap({630, 640});
    EXPECT_EQ(released, 1);
}
