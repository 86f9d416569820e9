/*
 * Drags, flings and scrolls a tall ScrollView and follows its inner container's y, which is -1400
 * with the content's top shown and 0 with its bottom shown. Movement after the finger lifts
 * happens in director ticks, so the tests let time pass and then read `y()` again.
 */
#include "UiTestScene.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A 400 × 600 view at (100, 300) over 2000 points of content.
struct ScrollViewTest : uitest::UiTestScene {
    std::shared_ptr<ScrollView> view = ScrollView::create();
    static constexpr float top = 600 - 2000;  // container y with the content's top shown

    void SetUp() override {
        UiTestScene::SetUp();
        view->setContentSize({400, 600});
        view->setPosition(100, 300);
        view->setInnerContainerSize({400, 2000});
        scene->addChild(view);
    }
    float y() const { return view->getInnerContainerPosition().y; }
};

}  // namespace

TEST_F(ScrollViewTest, StartsWithTheTopShownAndInnerAtLeastTheView) {
    EXPECT_FLOAT_EQ(y(), top);
    // Smaller than the view both ways, so it is raised to 400 × 600. The top and bottom positions
    // then coincide at 600 - 600 = 0.
    view->setInnerContainerSize({100, 100});
    EXPECT_EQ(view->getInnerContainerSize(), Size(400, 600));
    EXPECT_FLOAT_EQ(y(), 0);
}

TEST_F(ScrollViewTest, WithoutBounceADragStopsAtTheEnds) {
    view->setBounceEnabled(false);
    drag({300, 500}, {0, -200});  // pulls the content down past its top
    EXPECT_FLOAT_EQ(y(), top);
    seconds(1);
    EXPECT_FLOAT_EQ(y(), top);
}

TEST_F(ScrollViewTest, WithBounceADragPastTheEndSpringsBack) {
    drag({300, 500}, {0, -200}, 8);
    // The finger pulls 200 points past the end; the check asks for more than 50 of overshoot, not
    // for an exact distance.
    EXPECT_LT(y(), top - 50);
    seconds(1);
    EXPECT_FLOAT_EQ(y(), top);
}

TEST_F(ScrollViewTest, AFlingGlidesOnAndComesToRestInsideTheEnds) {
    for (bool bounce : {true, false}) {
        view->setBounceEnabled(bounce);
        // The first pass leaves the view at the bottom, so the second needs this to have room to
        // glide.
        view->jumpToTop();
        // Three moves of 50 points a frame, so the finger is still fast when it lifts.
        drag({300, 400}, {0, 150}, 3);
        float atRelease = y();
        frames(5);
        EXPECT_GT(y(), atRelease) << "inertia, bounce " << bounce;
        seconds(4);
        EXPECT_FALSE(view->isAutoScrolling());
        EXPECT_GE(y(), top);
        EXPECT_LE(y(), 0);

        // A fling hard towards the bottom end ends exactly there.
        for (int i = 0; i < 3; ++i) drag({300, 320}, {0, 560}, 2);
        // The three drags alone add up to 1680 points, more than the 1400 there are to scroll.
        seconds(4);
        EXPECT_FLOAT_EQ(y(), 0) << "bounce " << bounce;
    }
}

TEST_F(ScrollViewTest, ScrollToTopTakesItsTimeEasingOut) {
    view->jumpToBottom();
    view->scrollToTop(0.5f, true);
    seconds(0.25f);
    // Easing out covers more than half the way in half the time.
    EXPECT_LT(y(), top / 2);
    EXPECT_GT(y(), top);
    seconds(0.25f);
    EXPECT_FLOAT_EQ(y(), top);
}

TEST_F(ScrollViewTest, ATouchStopsAScrollInItsTracks) {
    view->jumpToBottom();
    // Without easing and over a full second, so the touch after half of it catches the view on its
    // way.
    view->scrollToTop(1, false);
    seconds(0.5f);
    press({300, 500});
    float held = y();
    seconds(0.5f);
    EXPECT_FLOAT_EQ(y(), held);
    release({300, 500});
}
