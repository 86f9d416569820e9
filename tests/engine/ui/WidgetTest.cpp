/*
 * Sends touches to widgets in a running scene and compares the events their listeners receive, in
 * order. The fixture's `widget()` makes a touchable square that records each event as "id event"
 * in `events`. Later tests put such a widget on a page of a PageView, where item and view compete
 * for the same finger.
 */
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Widget.h"

using namespace engine;
using namespace engine::ui;

namespace {

const char* name(TouchEventType t) {
    switch (t) {
        case TouchEventType::Began:
            return "began";
        case TouchEventType::Moved:
            return "moved";
        case TouchEventType::Ended:
            return "ended";
        case TouchEventType::Cancelled:
            return "cancelled";
    }
    // Reached only by a value outside the four enumerators; the function still has to return a
    // string.
    return "";
}

struct WidgetTest : uitest::UiTestScene {
    std::vector<std::string> events;

    // A touch-enabled 100 × 100 widget with its lower-left corner at (x, y).
    std::shared_ptr<Widget> widget(const std::string& id, float x, float y, Node* parent = nullptr,
                                   int z = 0) {
        auto w = Widget::create();
        w->setName(id);
        w->setContentSize({100, 100});
        w->setPosition(x, y);
        w->setTouchEnabled(true);
        w->addTouchEventListener([this, id](Widget*, TouchEventType t) {
            // Moved is left out, because its count depends on how many steps a drag takes and
            // would clutter the expected lists.
            if (t != TouchEventType::Moved) events.push_back(id + " " + name(t));
        });
        (parent ? parent : scene.get())->addChild(w, z);
        return w;
    }
};

}  // namespace

TEST_F(WidgetTest, EndedOnlyWhenTheFingerLiftsOnTheWidget) {
    widget("w", 100, 100);
    tap({150, 150});
    press({150, 150});
    // The widget covers 100 to 200 both ways, so a lift at 300 is off it and gives "cancelled" in
    // place of "ended".
    move({300, 300});
    release({300, 300});
    // Sliding off and back on before lifting still counts as a release on it.
    press({150, 150});
    move({300, 300});
    move({160, 160});
    release({160, 160});
    EXPECT_EQ(events, (std::vector<std::string>{"w began", "w ended", "w began", "w cancelled",
                                                "w began", "w ended"}));
}

// Each of the three switches is tried alone: the one before it is turned back on first, so it
// cannot hide a failure of the next.
TEST_F(WidgetTest, DisabledHiddenOrTouchOffWidgetsTakeNoTouch) {
    auto w = widget("w", 100, 100);
    w->setEnabled(false);
    tap({150, 150});
    w->setEnabled(true);
    w->setTouchEnabled(false);
    tap({150, 150});
    w->setTouchEnabled(true);
    w->setVisible(false);
    tap({150, 150});
    EXPECT_TRUE(events.empty());
}

TEST_F(WidgetTest, SwallowingStopsTheTouchFromReachingWidgetsBeneath) {
    widget("low", 100, 100);
    // Covers 120 to 220 and lies above "low", so (150, 150) is on both.
    auto top = widget("top", 120, 120, nullptr, 1);
    tap({150, 150});
    // Now both take the touch, the upper one first, and each gets its own "ended" when the finger
    // lifts.
    top->setSwallowTouches(false);
    tap({150, 150});
    EXPECT_EQ(events, (std::vector<std::string>{"top began", "top ended", "top began", "low began",
                                                "top ended", "low ended"}));
}

TEST_F(WidgetTest, TouchAreaGrowsAroundTheContentRectangle) {
    auto w = widget("w", 100, 100);
    // The area is centred on the content: the middle is x 150, so 300 points of width reach from 0
    // to 300.
    w->setTouchAreaSize({300, 100});
    tap({290, 150});  // 90 points right of the content, inside the area
    tap({310, 150});  // outside both
    EXPECT_EQ(events, (std::vector<std::string>{"w began", "w ended"}));
}

TEST_F(WidgetTest, ItemInsidePageViewLetsADragTurnThePageAndLosesTheTouch) {
    auto view = PageView::create();
    view->setContentSize({720, 600});
    view->setPosition(0, 300);
    view->setCustomScrollThreshold(20);
    scene->addChild(view);
    for (int i = 0; i < 2; ++i) view->addPage(Widget::create());
    int turns = 0;
    view->setTurnListener([&](PageView*) { ++turns; });
    // The page starts at the view's y of 300, so the item covers y 500 to 600 of the scene and the
    // touches at 550 land on it.
    auto item = widget("item", 300, 200, view->getItem(0).get());
    item->setSwallowTouches(false);
    item->setPropagateTouchEvents(true);

    // A 3-point wobble is still a tap on the item; the view settles back.
    press({350, 550});
    move({353, 550});
    release({353, 550});
    seconds(0.5f);
    EXPECT_EQ(view->getCurrentPageIndex(), 0u);
    // Settling back on page 0 counts as a report, although no page was turned.
    EXPECT_EQ(turns, 1);

    drag({350, 550}, {-100, 0});
    seconds(0.5f);
    EXPECT_EQ(view->getCurrentPageIndex(), 1u);
    EXPECT_EQ(turns, 2);
    // The second gesture ends in "cancelled", so a drag that turns the page does not also count as
    // a tap on the item.
    EXPECT_EQ(events, (std::vector<std::string>{"item began", "item ended", "item began",
                                                "item cancelled"}));
}

// Here the item keeps its default touch settings. The finger goes from x 350 to 320 and stays on
// the item, yet its 30 points pass the threshold of 20 and turn the page.
TEST_F(WidgetTest, SwallowingItemStillPassesItsDragToThePageView) {
    auto view = PageView::create();
    view->setContentSize({720, 600});
    view->setCustomScrollThreshold(20);
    scene->addChild(view);
    for (int i = 0; i < 2; ++i) view->addPage(Widget::create());
    widget("item", 300, 200, view->getItem(0).get());
    drag({350, 250}, {-30, 0});
    seconds(0.5f);
    EXPECT_EQ(view->getCurrentPageIndex(), 1u);
}
