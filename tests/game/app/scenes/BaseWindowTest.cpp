/*
 * Checks what the base window does for the windows built on it: placing a layout on screens of
 * different shapes, telling an opener that its window closed, stopping everything on exit, and
 * wiring buttons with their click sound. Most tests write a small layout or derive a tiny window
 * class that counts calls, then drive it through frames, events and taps. A window must be added
 * to the window root before its updates or buttons are tried.
 */
#include <gtest/gtest.h>

#include "app/scenes/WindowFixture.h"
#include "app/scenes/win/ButtonHelpers.h"
#include "engine/schedule/Action.h"

namespace {

// Two top-level elements, one of them with a nested child, and a button holder.
const char* const placementLayout = R"({"type": "Node", "name": "Scene", "size": [720, 1280],
  "children": [
    {"type": "Node", "name": "top", "pos": [360, 1200],
     "children": [{"type": "Node", "name": "inner", "pos": [10, 20]}]},
    {"type": "Node", "name": "bottom", "pos": [100, 80], "scale": 2},
    {"type": "Button", "name": "Button_7", "pos": [360, 640], "normal": "ok_on.png"},
    {"type": "Node", "name": "holder", "pos": [360, 300],
     "children": [{"type": "Button", "name": "Button_1", "normal": "ok_on.png"}]}
  ]})";

// A screen size in pixels with the positions expected for the two plain elements, given in the
// layout's own units.
struct PlacementCase {
    int pixelWidth, pixelHeight;
    engine::Vec2 top, bottom;
};

class PlacementTest : public WindowTest, public ::testing::WithParamInterface<PlacementCase> {
protected:
    // The screen size has to reach the base fixture's constructor; the test parameter is already
    // set by then.
    PlacementTest() : WindowTest(GetParam().pixelWidth, GetParam().pixelHeight) {}
};

// Elements directly under the root are moved, but not resized: the scale of 2 stays. A nested
// child keeps its place relative to its parent; moving it as well would shift it twice.
TEST_P(PlacementTest, TopLevelElementsKeepTheirPlaceBetweenTheEdgesAndTheirSize) {
    writeLayout("placement.csb", placementLayout);
    auto window = BaseWindow::create(1, "placement.csb");
    const auto& root = window->getRoot();
    EXPECT_EQ(root->getPosition(), engine::Vec2(float(MY_OFF_SET_X), float(MY_OFF_SET_Y)));
    EXPECT_EQ(root->getChildByName("top")->getPosition(), GetParam().top);
    EXPECT_EQ(root->getChildByName("bottom")->getPosition(), GetParam().bottom);
    EXPECT_FLOAT_EQ(root->getChildByName("bottom")->getScale(), 2);
    EXPECT_EQ(root->getChildByName("top")->getChildByName("inner")->getPosition(),
              engine::Vec2(10, 20));
}

// The layout is 720 × 1280. On 720 × 960 heights shrink by 960 / 1280 = 0.75, so 1200 becomes 900
// and 80 becomes 60, while x stays. 540 × 960 has the layout's own proportions, so nothing moves.
INSTANTIATE_TEST_SUITE_P(Screens, PlacementTest,
                         ::testing::Values(PlacementCase{720, 960, {360, 900}, {100, 60}},
                                           PlacementCase{720, 1280, {360, 1200}, {100, 80}},
                                           PlacementCase{540, 960, {360, 1200}, {100, 80}}));

using BaseWindowTest = WindowTest;

TEST_F(BaseWindowTest, ALayoutThatCannotBeLoadedGivesAnEmptyWindow) {
    for (const char* file : {"", "ccs/no_such_layout.csb"}) {
        auto window = BaseWindow::create(5, file);
        // The root exists even without a layout, so code that looks up children through it finds
        // none instead of meeting a null root.
        ASSERT_TRUE(window->getRoot());
        EXPECT_EQ(window->getRoot()->getChildrenCount(), 0u);
        EXPECT_EQ(window->getRoot()->getParent(), window.get());
    }
}

TEST_F(BaseWindowTest, TheListenerOfARecordParameterIsCalledOnceOnCloseWithCallBackData) {
    struct Reporting : BaseWindow {
        void init(const engine::Value& p) override {
            BaseWindow::init(p);
            // Set after the base class's init; whatever stands here at closing is what the
            // listener receives.
            callBackData["picked"] = 7;
        }
    };
    registerWindow(WIN_BOOK, windowClassOf<Reporting>(), "");
    std::vector<engine::Value> calls;
    open_win(WIN_BOOK, {{"bookId", 3}}, [&](const engine::Value& data) { calls.push_back(data); });
    EXPECT_TRUE(calls.empty());
    close_win(WIN_BOOK);
    // The second close meets a window that is already closed and must not call the listener again.
    close_win(WIN_BOOK);
    ASSERT_EQ(calls.size(), 1u);
    // Compares the whole record: the opening parameter bookId is not handed back.
    EXPECT_EQ(calls[0], engine::Value({{"picked", 7}}));

    open_win(WIN_BOOK, 3, [&](const engine::Value& data) { calls.push_back(data); });
    close_win(WIN_BOOK);
    EXPECT_EQ(calls.size(), 1u) << "a parameter that is not a record carries no listener";
}

TEST_F(BaseWindowTest, ExitStopsActionsUpdatesAndEventsAndRemovesTheContent) {
    struct Counting : BaseWindow {
        void update(float) override { ++updates; }
        int updates = 0;
    };
    auto window = BaseWindow::create<Counting>(2, "ccs/Scene_set.csb");
    int heard = 0;
    addEvent(window.get(), Event::RESUME, [&](const engine::Value&) { ++heard; });
    win_root()->addChild(window);
    // Far longer than the frames run here, so the action can only have ended because of the exit.
    window->runAction(engine::delay(10));
    frames(2);
    EXPECT_EQ(window->updates, 2);
    // The shared pointer keeps the window alive after its removal, which is what allows it to be
    // inspected below.
    window->removeFromParent(true);
    EXPECT_EQ(window->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(window->getChildrenCount(), 0u);
    EXPECT_FALSE(hasEvent(window.get(), Event::RESUME));
    // Sent after the removal on purpose: a listener still registered would count it.
    dispatcherEvent(Event::RESUME);
    frames(2);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(window->updates, 2);
}

TEST_F(BaseWindowTest, ButtonsPlayTheEffectBeforeTheirActionUnlessSoundIsZeroOrLess) {
    writeLayout("buttons.csb", placementLayout);
    auto window = BaseWindow::create(1, "buttons.csb");
    win_root()->addChild(window);
    std::vector<std::string> order;
    auto note = [&](const char* what) {
        // The text is captured by value, because the parameter it comes from is gone when the
        // button is pressed. The click count is read inside the action and so shows that the sound
        // came first.
        return [&, what](engine::ui::Button*, engine::ui::TouchEventType phase) {
            EXPECT_EQ(phase, engine::ui::TouchEventType::Ended);
            order.push_back(std::string(what) + " after " + std::to_string(countAudio(effectBtn)) +
                            " clicks");
        };
    };
    const struct {
        engine::Value sound;
        // No value means the default of one click, while text instead of a number gives silence.
        int clicks;
    } table[] = {{engine::Value(), 1}, {1, 1}, {0, 0}, {-1, 0}, {"x", 0}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.sound.dump());
        audio.clearLog();
        order.clear();
        // All rows register the same button. The single entry expected below shows that a new
        // registration replaces the earlier action and does not add to it.
        auto button =
            registerButton(window->getRoot(), "Button_7", note("action"), row.sound, "12");
        ASSERT_TRUE(button);
        EXPECT_EQ(button->getTag(), 12);
        tap(*button);
        EXPECT_EQ(order, std::vector<std::string>{"action after " + std::to_string(row.clicks) +
                                                  " clicks"});
    }

    audio.clearLog();
    // Here the name is that of the holder, and the button is found inside it.
    auto inner = registerNodeButton(window->getRoot(), "holder", note("inner"));
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->getParent()->getName(), "holder");
    order.clear();
    tap(*inner);
    EXPECT_EQ(order, std::vector<std::string>{"inner after 1 clicks"});

    // Each of these gives null: a name that is not there, a node without a button inside, and no
    // root at all.
    EXPECT_FALSE(registerButton(window->getRoot(), "missing", note("x")));
    EXPECT_FALSE(registerNodeButton(window->getRoot(), "top", note("x")));
    EXPECT_FALSE(registerButton(nullptr, "Button_7", note("x")));
}

TEST_F(BaseWindowTest, AButtonWhosePressBeganElsewhereDoesNothing) {
    writeLayout("buttons.csb", placementLayout);
    auto window = BaseWindow::create(1, "buttons.csb");
    win_root()->addChild(window);
    int presses = 0;
    auto button = registerButton(window->getRoot(), "Button_7", [&](auto*, auto) { ++presses; });
    ASSERT_TRUE(button);
    const engine::Rect box = button->getWorldBoundingBox();
    // The box is in world units, while the press takes screen pixels.
    const engine::Vec2 on = director.convertPointToPixel({box.getMidX(), box.getMidY()});
    run("press " + std::to_string(on.x) + " " + std::to_string(on.y));
    // The finger goes down on the button's centre but is lifted far away, in the corner, so
    // neither the action nor the click sound may follow.
    run("move 5 5");
    run("release 5 5");
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(countAudio(effectBtn), 0);
}

}  // namespace
