/*
 * Exercises the drawing screen's pencils, tool buttons, keys, pencil box and guide by driving
 * input and comparing the posted events and node state with expected values. Cases usually start
 * with openScreen, which marks the guide as seen and discards the posts of entry; those about
 * entry or the guide open the window directly. Timed behaviour is checked by waiting just short of
 * a limit and then just past it. Expectations for the recent row start from {5, 4, 3, 2, 1}, the
 * order that entry leaves.
 */
#include <gtest/gtest.h>

#include "DrawScreenFixture.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

namespace {

using Ids = std::vector<long long>;
using Names = std::vector<std::string>;

// Opens the window directly because openScreen would clear the very posts being checked. Colours 1
// to 5 are posted in that order, and as the latest choice goes to the front, slot 1 ends with 5
// and slot 5 with 1.
TEST_F(DrawScreenTest, EnteringPostsFiveColoursEndingWithColourFiveAndFillsTheRecentRow) {
    open_win(WIN_DRAW);
    ASSERT_EQ(events.posts.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(events.posts[i].first, "change_color");
        EXPECT_EQ(events.posts[i].second, colorOf(long(i) + 1));
    }
    EXPECT_EQ(recentIds(), (Ids{5, 4, 3, 2, 1}));
    const auto& recent = screen().getRecentPencils();
    EXPECT_EQ(recent.highlightId(), 5);
    EXPECT_EQ(recent.highlightNode()->getPosition(), recent.dot(1)->getPosition());
    EXPECT_EQ(recent.dot(1)->getColor(), engine::Color3B(141, 199, 63)) << "colour 5";
    EXPECT_EQ(recent.dot(5)->getColor(), engine::Color3B(255, 255, 255)) << "colour 1";
    auto body = rootChild("ProjectNode_pencel")->getChildByName("pencil3");
    EXPECT_EQ(body->getColor(), DEFAULT_COLOR);
    const auto& list = screen().getPencilList();
    // getPencils counts from 0, so colour 5 is at index 4.
    EXPECT_EQ(list.getSelectionFrame()->getPosition(), list.getPencils()[4]->getPosition());
    EXPECT_EQ(engine::toInteger(USER_DATA.record().at("first_draw")), 1);
}

TEST_F(DrawScreenTest, ChoosingAPencilReordersTheRecentRowMostRecentFirst) {
    // Rows give the ids from slot 1 to slot 5 after one choice made on {5, 4, 3, 2, 1}. Choosing
    // 6, for example, pushes 5, 4, 3 and 2 one slot to the right and drops 1.
    const struct {
        const char* what;
        long long chosen;
        Ids row;
    } table[] = {
        {"held by slot 3: to the front, slots 1 and 2 move right", 3, {3, 5, 4, 2, 1}},
        {"held by no slot: slot 5's colour leaves", 6, {6, 5, 4, 3, 2}},
        {"held by slot 1: no slot changes", 5, {5, 4, 3, 2, 1}},
        {"held by slot 5", 1, {1, 5, 4, 3, 2}},
        {"not in the colour table: nothing at all", 31, {5, 4, 3, 2, 1}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        // A fresh window per row restores the starting order; otherwise one row's choice would
        // carry over into the next.
        close_win_all();
        openScreen();
        screen().onTouchItem(row.chosen);
        EXPECT_EQ(recentIds(), row.row);
        if (row.chosen > 30) {
            EXPECT_TRUE(events.posts.empty());
            continue;
        }
        ASSERT_EQ(events.names(), Names{"change_color"}) << "posted even when nothing moves";
        EXPECT_EQ(events.posts[0].second, colorOf(row.chosen));
        EXPECT_EQ(screen().getRecentPencils().highlightId(), row.chosen);
        for (int slot = 1; slot <= RecentPencils::SLOTS; ++slot) {
            const auto& dot = screen().getRecentPencils().dot(slot);
            // Tag and tint are checked separately, so a reorder that moved one without the other
            // would fail here.
            EXPECT_EQ(dot->getTag(), row.row[size_t(slot - 1)]);
            const engine::Value shown{{"r", dot->getColor().r},
                                      {"g", dot->getColor().g},
                                      {"b", dot->getColor().b},
                                      {"a", 255}};
            EXPECT_EQ(shown, colorOf(row.row[size_t(slot - 1)])) << "slot " << slot;
        }
    }
}

TEST_F(DrawScreenTest, TappingARecentDotMakesItCurrentWithoutReordering) {
    openScreen();
    const auto& recent = screen().getRecentPencils();
    // Unlike a choice from the list, a tap on slot 3 leaves the order alone: the highlight moves
    // to the dot instead of the colour moving to slot 1. The list's frame follows too, with colour
    // 3 at index 2.
    tap(*recent.dot(3));
    EXPECT_EQ(recentIds(), (Ids{5, 4, 3, 2, 1}));
    ASSERT_EQ(events.names(), Names{"change_color"});
    EXPECT_EQ(events.posts[0].second, colorOf(3));
    EXPECT_EQ(recent.highlightId(), 3);
    EXPECT_EQ(recent.highlightNode()->getPosition(), recent.dot(3)->getPosition());
    const auto& list = screen().getPencilList();
    EXPECT_EQ(list.getSelectionFrame()->getPosition(), list.getPencils()[2]->getPosition());
    EXPECT_EQ(countAudio(effectBtn), 1);
}

TEST_F(DrawScreenTest, ChoosingFromTheOpenBoxPostsTheColourAndClosesTheBox) {
    openScreen();
    // openBox waits for the slide and the scroll to finish, so that the tap lands on the pencil's
    // resting position.
    openBox();
    ASSERT_TRUE(screen().isShowList());
    tap(*screen().getPencilList().getPencils()[8]);  // colour 9, group 2
    EXPECT_EQ(events.names(), Names{"change_color"});
    EXPECT_EQ(events.posts[0].second, colorOf(9));
    EXPECT_EQ(recentIds(), (Ids{9, 5, 4, 3, 2}));
    EXPECT_FALSE(screen().isShowList());
    EXPECT_EQ(countAudio(effectBtn), 1);
}

TEST_F(DrawScreenTest,
       HoldingCancelForOneSecondOpensTheResetConfirmationAndItsReleasePostsNothing) {
    openScreen();
    auto cancel = toolButton("button_canel");
    const std::string at = pixelsOf(*cancel);
    run("press " + at);
    wait(0.95);
    EXPECT_EQ(shownDialog(), "");
    // 0.95 s plus 0.1 s is 1.05 s, so the two checks sit on either side of the one-second limit.
    wait(0.1);
    EXPECT_EQ(shownDialog(), "确定要重置图片吗？");
    run("release " + at);
    // The hold has already been spent on the dialog, so letting go must not also count as a short
    // press and post scroll_back.
    EXPECT_TRUE(events.posts.empty());
    answer("Button_1");
    EXPECT_EQ(events.names(), Names{"pic_reset"});

    events.clear();  // the confirmation is over: a short press cancels again
    tap(*cancel);
    EXPECT_EQ(events.names(), Names{"scroll_back"});
}

TEST_F(DrawScreenTest, ReleasingCancelAfterPointNineSecondsPostsOnlyScrollBack) {
    openScreen();
    auto cancel = toolButton("button_canel");
    const std::string at = pixelsOf(*cancel);
    run("press " + at);
    wait(0.9);
    run("release " + at);
    // This wait reaches 2.4 s after the press, well past one second, to show that the release
    // called off the pending confirmation.
    wait(1.5);
    EXPECT_EQ(events.names(), Names{"scroll_back"});
    EXPECT_EQ(shownDialog(), "");
    EXPECT_EQ(countAudio(effectBtn), 1);
}

TEST_F(DrawScreenTest, APressSlidingOffCancelStillOpensTheConfirmationOneSecondAfterItBegan) {
    openScreen();
    run("press " + pixelsOf(*toolButton("button_canel")));
    wait(0.3);
    // The point is the middle of the 720 by 1280 screen, away from the button. Leaving the button
    // and letting go there, at 0.8 s, does not stop the hold: the confirmation is up by 1.05 s.
    run("move 360 640");
    wait(0.5);
    run("release 360 640");
    EXPECT_EQ(shownDialog(), "");
    wait(0.25);
    EXPECT_EQ(shownDialog(), "确定要重置图片吗？");
    EXPECT_TRUE(events.posts.empty());
    answer("Button_2");
    EXPECT_TRUE(events.posts.empty()) << "Cancel resets nothing";
    EXPECT_EQ(shownDialog(), "");
}

TEST_F(DrawScreenTest, ASecondShareWithinTwoSecondsOfAnAcceptedOneDoesNothing) {
    openScreen();
    auto share = toolButton("button_share");
    tap(*share);
    EXPECT_EQ(events.names(), Names{"share_pic"}) << "the first share is accepted at once";
    wait(1.9);
    tap(*share);
    EXPECT_EQ(events.names(), Names{"share_pic"});
    // The next tap comes about 2.05 s after the accepted share but 0.15 s after the refused one,
    // so it passes only if a refused tap does not restart the two seconds.
    wait(0.15);
    tap(*share);
    EXPECT_EQ(events.names(), (Names{"share_pic", "share_pic"}));
}

TEST_F(DrawScreenTest, TheKeysSaveAndTheBackKeyLeaves) {
    // The back key has to save before it quits, and comparing the lists of names checks that order
    // as well.
    const struct {
        const char* key;
        Names posted;
    } table[] = {
        {"back", {"pic_save", "draw_quit"}},
        {"menu", {"pic_save"}},
        {"home", {"pic_save"}},
        {"a", {}},
    };
    openScreen();
    for (const auto& row : table) {
        SCOPED_TRACE(row.key);
        events.clear();
        run(std::string("key press ") + row.key);
        EXPECT_EQ(events.names(), row.posted);
    }
    close_win(WIN_DRAW);
    events.clear();
    run("key press back");
    EXPECT_TRUE(events.posts.empty()) << "keys are off once the screen has left";
}

TEST_F(DrawScreenTest, TheReturnButtonQuits) {
    openScreen();
    tap(*toolButton("button_return"));
    EXPECT_EQ(events.names(), Names{"draw_quit"});
    EXPECT_EQ(countAudio(effectBtn), 1);
}

TEST_F(DrawScreenTest, TheBoxButtonAndTheMaskOpenAndCloseTheBox) {
    openScreen();
    auto box = rootChild("ProjectNode_pencilbox");
    EXPECT_EQ(box->getLocalZOrder(), 1000);
    auto list = box->getChildByName("ProjectNode_pbox");
    auto button = std::dynamic_pointer_cast<engine::ui::Button>(box->getChildByName("button"));
    auto mask = std::dynamic_pointer_cast<engine::ui::Widget>(rootChild("box_mask"));
    ASSERT_TRUE(list && button && mask);
    const engine::Vec2 listClosed = list->getPosition();
    const engine::Vec2 buttonClosed = button->getPosition();
    EXPECT_EQ(listClosed, engine::Vec2(LOCK_WIDTH, -185));
    EXPECT_EQ(buttonClosed, engine::Vec2(-165 + LOCK_WIDTH / 2, -92.5f));
    EXPECT_EQ(button->getTouchAreaSize(), engine::Size(520, 185));
    EXPECT_FALSE(mask->isVisible());
    EXPECT_FALSE(mask->isTouchEnabled());
    const float pencilX = box->getChildByName("pencil1")->getPositionX();

    run("tap 370 90");  // inside the touch area, left of the image
    wait(0.15);
    EXPECT_TRUE(screen().isShowList());
    // List and button travel left by the same 348 + LOCK_WIDTH, so they keep their distance from
    // each other.
    EXPECT_EQ(list->getPosition(), listClosed - engine::Vec2(348 + LOCK_WIDTH, 0));
    EXPECT_EQ(button->getPosition(), buttonClosed - engine::Vec2(348 + LOCK_WIDTH, 0));
    EXPECT_EQ(box->getChildByName("pencil1")->getPositionX(), 0);
    EXPECT_TRUE(mask->isVisible() && mask->isTouchEnabled());
    EXPECT_EQ(mask->getLocalZOrder(), 200);
    EXPECT_EQ(countAudio(effectBtn), 1);

    events.clear();
    run("tap 100 640");  // on the mask, beside the list
    wait(0.15);
    EXPECT_FALSE(screen().isShowList());
    EXPECT_EQ(list->getPosition(), listClosed);
    EXPECT_EQ(button->getPosition(), buttonClosed);
    EXPECT_EQ(box->getChildByName("pencil1")->getPositionX(), pencilX);
    EXPECT_FALSE(mask->isVisible() || mask->isTouchEnabled());
    EXPECT_TRUE(events.posts.empty()) << "the mask's tap does not reach the canvas as a cancel";
}

TEST_F(DrawScreenTest, OnlyTouchesBetweenTheBarsReachTheCanvasBeneath) {
    int canvasTouches = 0;
    auto canvas = engine::Layer::create();
    auto listener = engine::TouchListener::create();
    // The count is at least 1 after the increment, so the listener returns true and claims the
    // touch.
    listener->onTouchBegan = [&](const engine::Touch&) { return ++canvasTouches > 0; };
    canvas->addTouchListener(listener);
    scene->addChild(canvas, 1);
    openScreen();
    run("tap 360 640");  // the picture
    EXPECT_EQ(canvasTouches, 1);
    run("tap 330 30");    // the top bar, between the recent row and the box
    run("tap 590 1200");  // the bottom bar, between buttons
    EXPECT_EQ(canvasTouches, 1) << "the bars keep their touches";
    tap(*toolButton("button_sell"));
    EXPECT_EQ(canvasTouches, 1);
}

TEST_F(DrawScreenTest, TheGuideShowsOnTheFirstDrawingScreenEverAndNeverAgain) {
    // openScreen would mark the guide as seen, so the window is opened directly with the value
    // still unset.
    open_win(WIN_DRAW);
    auto guide = std::dynamic_pointer_cast<engine::ui::Widget>(rootChild("guide"));
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->getImageName(), "yindao.png");
    EXPECT_EQ(guide->getLocalZOrder(), 2000);
    EXPECT_EQ(guide->getContentSize(), engine::Size(720, 1280));
    // The value is set when the guide appears, not when it is dismissed, which is why the reopened
    // screen below has no guide.
    EXPECT_TRUE(USER_DATA.getGuideValue()) << "stored at once";

    close_win(WIN_DRAW);  // left before dismissing it
    open_win(WIN_DRAW);
    EXPECT_FALSE(rootChild("guide"));

    USER_DATA.setGuideValue(false);
    open_win(WIN_DRAW);
    events.clear();
    // The pointer from the first window still refers to the old node, so the guide has to be
    // looked up again.
    guide = std::dynamic_pointer_cast<engine::ui::Widget>(rootChild("guide"));
    ASSERT_TRUE(guide);
    tap(*toolButton("button_return"));
    EXPECT_TRUE(events.posts.empty()) << "the guide lies over every control";
    tap(*guide);
    EXPECT_FALSE(rootChild("guide"));
}

// Runs the same fixture on a 720 by 1560 screen, where lengths derived from the height differ from
// the 1280 default.
class TallDrawScreenTest : public DrawScreenTest {
protected:
    TallDrawScreenTest() : DrawScreenTest(720, 1560) {}
};

TEST_F(TallDrawScreenTest, TheListFrameReachesFromUnderTheTopBarToTheBottom) {
    open_win(WIN_DRAW);  // the first drawing screen: with the guide
    auto list = rootChild("ProjectNode_pencilbox")->getChildByName("ProjectNode_pbox");
    const engine::Size expected{348, 1560 - 185};
    EXPECT_EQ(list->getChildByName("frame")->getContentSize(), expected);
    EXPECT_EQ(list->getChildByName("bg")->getContentSize(), expected);
    EXPECT_LT(list->getChildByName("bg")->getLocalZOrder(),
              list->getChildByName("frame")->getLocalZOrder());
    const auto& scroll = screen().getPencilList().getScrollView();
    // The scroll area is 110 shorter than the frame, 1375 - 110 = 1265, and its y is -1375 + 10 =
    // -1365.
    EXPECT_EQ(scroll->getContentSize(), engine::Size(448, 1560 - 185 - 110));
    EXPECT_EQ(scroll->getPosition(), engine::Vec2(-LOCK_WIDTH, -(1560 - 185) + 10));
    EXPECT_EQ(scroll->getLocalZOrder(), 100);
    EXPECT_EQ(rootChild("guide")->getContentSize(), engine::Size(720, 1560));
}

}  // namespace
