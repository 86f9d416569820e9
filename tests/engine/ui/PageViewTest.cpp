/*
 * Turns a PageView of three pages by finger and by call, and checks where it comes to rest and how
 * often it reports. Scrolling advances as the director ticks, so a test has to run `frames` or
 * `seconds` before it can expect the report. The fixture's listener counts reports in `turns` and
 * notes the page in `lastTurnPage`.
 */
#include "UiTestScene.h"
#include "engine/ui/PageView.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct PageViewTest : uitest::UiTestScene {
    std::shared_ptr<PageView> view = PageView::create();
    int turns = 0;
    // Starts at a value that is no page's index, so a listener that did not run cannot pass for
    // one that reported page 0.
    size_t lastTurnPage = 99;

    void SetUp() override {
        UiTestScene::SetUp();
        view->setContentSize({720, 600});
        view->setPosition(0, 300);
        view->setCustomScrollThreshold(20);
        for (int i = 0; i < 3; ++i) view->addPage(Widget::create());
        view->setTurnListener([this](PageView* v) {
            ++turns;
            lastTurnPage = v->getCurrentPageIndex();
        });
        scene->addChild(view);
    }
};

}  // namespace

TEST_F(PageViewTest, DragTurnsAtTheThresholdAndSettlesBackBelowIt) {
    struct Case {
        size_t start;
        float dx;
        size_t expected;
    };
    const Case cases[] = {
        {0, -20, 1}, {0, -19, 0},  {1, 20, 0},
        {1, 19, 1},  {1, -200, 2}, {0, 20, 0},  // no page before the first
        {2, -60, 2},                            // none after the last
    };
    for (const Case& c : cases) {
        view->setCurrentPageIndex(c.start);
        // Reset after the jump to the starting page, so that only what the drag causes is counted.
        turns = 0;
        drag({360, 600}, {c.dx, 0});
        EXPECT_EQ(turns, 0) << "reported before settling";
        seconds(0.5f);
        EXPECT_EQ(view->getCurrentPageIndex(), c.expected) << c.start << " by " << c.dx;
        // Settling back on the same page is reported too: a drag of -19 from page 0 gives one
        // report, of page 0.
        EXPECT_EQ(turns, 1) << c.start << " by " << c.dx;
        EXPECT_EQ(lastTurnPage, c.expected);
        EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -720.0f * float(c.expected));
    }
}

TEST_F(PageViewTest, TapSettlesOnTheCurrentPageAndReportsIt) {
    view->setCurrentPageIndex(1);
    tap({360, 600});
    frames(1);
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(lastTurnPage, 1u);
}

TEST_F(PageViewTest, ProgrammaticScrollReportsOnceWhenItSettles) {
    view->scrollToPage(2);
    // The index names the target at once, while the report waits until the scroll has arrived.
    EXPECT_EQ(view->getCurrentPageIndex(), 2u);
    frames(5);
    EXPECT_EQ(turns, 0);
    seconds(1);
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(lastTurnPage, 2u);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -1440);

    view->scrollToPage(2);  // already there: reported in the next frame
    frames(1);
    EXPECT_EQ(turns, 2);
    view->scrollToPage(40);  // clamped to the last page
    seconds(1);
    EXPECT_EQ(turns, 3);
    EXPECT_EQ(lastTurnPage, 2u);
}

// The listener takes the view out of the scene in the middle of its own report. The fixture's
// `view` pointer keeps the object alive for the checks that follow.
TEST_F(PageViewTest, ListenerMayRemoveTheViewWhileItReports) {
    view->setTurnListener([this](PageView* v) {
        ++turns;
        v->removeFromParent();
    });
    view->scrollToPage(1);
    seconds(1);
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(view->getParent(), nullptr);
}

TEST_F(PageViewTest, PagesTakeTheViewSizeSideBySide) {
    ASSERT_EQ(view->getPageCount(), 3u);
    EXPECT_EQ(view->getItem(2)->getContentSize(), Size(720, 600));
    EXPECT_EQ(view->getItem(2)->getPosition(), Vec2(1440, 0));
    EXPECT_EQ(view->getItem(3), nullptr);
    // Only the shown page is touchable: the view clips its pages.
    EXPECT_TRUE(view->getItem(0)->hitTest({100, 400}));
    EXPECT_FALSE(view->getItem(1)->hitTest({100, 400}));
}
