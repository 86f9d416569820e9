/*
 * Checks the window functions on a running root: which window an id gives, how it is stacked and
 * closed, and when the loading mask closes by itself. Windows are opened and closed by id, and at
 * most one per id is open at a time. Delayed steps move on only when a test runs frames, each 1/60
 * s long, so the frame counts here are exact and not rough waits.
 */
#include <gtest/gtest.h>

#include "app/scenes/WindowFixture.h"
#include "app/scenes/win/LoadingScene.h"

namespace {

using WindowManagerTest = WindowTest;

TEST_F(WindowManagerTest, OpeningAnOpenIdClosesTheOldWindowFirstAndStartsAFreshOne) {
    testsupport::LogRecorder log;
    int oldExits = 0;
    open_win(WIN_PIC, {{"bookId", 1}}, [&](const engine::Value&) { ++oldExits; });
    auto first = get_win(WIN_PIC);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isRunning());

    open_win(WIN_PIC, {{"bookId", 2}});
    EXPECT_TRUE(log.contains("close window:3"));
    EXPECT_EQ(oldExits, 1) << "the old window's exit ran before the new one was made";
    // The pointer held by the test keeps the closed window alive, so it can still be asked. This
    // also means the second window cannot get the same address, which would spoil the comparison
    // below.
    EXPECT_FALSE(first->isRunning());
    auto second = get_win(WIN_PIC);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(win_root()->getChildrenCount(), 1u);
}

TEST_F(WindowManagerTest, IdsOutsideTheTableChangeNothing) {
    testsupport::LogRecorder log;
    for (int id : {0, 7, 11, -1}) {
        open_win(id);
        EXPECT_FALSE(check_win(id));
        close_win(id);
    }
    EXPECT_EQ(win_root()->getChildrenCount(), 0u);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// Every registered window opens as its own class over its layout, and closes again.
TEST_F(WindowManagerTest, EveryRegisteredWindowOpensAndClosesWithItsLayout) {
    const struct {
        int id;
        const char* className;
    } table[] = {{WIN_LOGO, "LogoScene"},
                 {WIN_BOOK, "BookScene"},
                 {WIN_PIC, "PicScene"},
                 {WIN_DRAW, "GameScene"},
                 {WIN_MASK, "LoadingScene"},
                 {WIN_MENU, "MenuScene"},
                 {WIN_SET, "SetScene"},
                 {WIN_STORAGE, "StorageScene"},
                 {WIN_PICVIEW, "StorageViewScene"}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.id);
        open_win(row.id);
        frames(2);
        auto window = get_win(row.id);
        ASSERT_TRUE(window);
        EXPECT_STREQ(window->getTypeName(), row.className);
        EXPECT_EQ(window->getWindowId(), row.id);
        // The mask lies at 100, above the other windows at 1, whatever the order of opening.
        EXPECT_EQ(window->getLocalZOrder(), row.id == WIN_MASK ? 100 : 1);
        if (row.id != WIN_MASK) {
            EXPECT_GT(window->getRoot()->getChildrenCount(), 0u);
        }
        close_win(row.id);
        EXPECT_FALSE(check_win(row.id));
    }
    EXPECT_EQ(win_root()->getChildrenCount(), 0u);
}

TEST_F(WindowManagerTest, CloseAllClosesEveryWindowWithoutLogLines) {
    open_win(WIN_LOGO);
    open_win(WIN_SET);
    open_win(WIN_MASK, true);
    // Recording starts after the windows are open, so only lines from the closing can be found.
    testsupport::LogRecorder log;
    close_win_all();
    EXPECT_FALSE(check_win(WIN_LOGO) || check_win(WIN_SET) || check_win(WIN_MASK));
    EXPECT_EQ(win_root()->getChildrenCount(), 0u);
    EXPECT_FALSE(log.contains("close window:"));
}

TEST_F(WindowManagerTest, TheMaskFillsInTwentyFramesAndClosesItselfAfterTheTwentyFirst) {
    open_win(WIN_MASK);
    auto mask = std::dynamic_pointer_cast<LoadingScene>(get_win(WIN_MASK));
    ASSERT_TRUE(mask);
    frames(19);
    // Each frame adds 5 percent: 19 frames make 95.
    EXPECT_FLOAT_EQ(mask->getPercent(), 95);
    frames(1);
    EXPECT_FLOAT_EQ(mask->getPercent(), 100);
    frames(1);  // the 21st frame schedules the close, 0.01 s later
    EXPECT_TRUE(check_win(WIN_MASK));
    // One frame lasts about 0.017 s, longer than the 0.01 s delay, so the close comes due here.
    frames(1);
    EXPECT_FALSE(check_win(WIN_MASK));
}

TEST_F(WindowManagerTest, AMaskWithTheKeepOpenFlagStaysFull) {
    open_win(WIN_MASK, true);
    // Well past the 22 frames after which a mask without the flag is gone.
    frames(40);
    auto mask = std::dynamic_pointer_cast<LoadingScene>(get_win(WIN_MASK));
    ASSERT_TRUE(mask);
    EXPECT_FLOAT_EQ(mask->getPercent(), 100);
}

TEST_F(WindowManagerTest, AMaskClosedByCloseAllLeavesTheNextMaskToRunItsOwnCourse) {
    open_win(WIN_MASK);
    frames(10);
    close_win_all();
    // With the 10 frames before, the closed mask would have run its full course by now. The next
    // mask must not feel anything of it.
    frames(30);
    EXPECT_FALSE(check_win(WIN_MASK));
    open_win(WIN_MASK, true);
    frames(30);
    EXPECT_TRUE(check_win(WIN_MASK));
}

TEST_F(WindowManagerTest, APendingCloseClosesWhateverMaskIsOpenWhenItComesDue) {
    open_win(WIN_MASK);
    frames(21);  // full; the close is pending
    close_win_all();
    open_win(WIN_MASK, true);
    // The pending close goes by id, not by the window that asked for it, so it also takes the new
    // mask in spite of its keep-open flag.
    frames(1);
    EXPECT_FALSE(check_win(WIN_MASK));
}

TEST_F(WindowManagerTest, WithMaskTheMaskOpensAtOnceAndTheWindowBeneathItLater) {
    open_win_withMask(WIN_DRAW);
    EXPECT_TRUE(check_win(WIN_MASK));
    EXPECT_FALSE(check_win(WIN_DRAW));
    frames(1);  // 1/60 s
    EXPECT_FALSE(check_win(WIN_DRAW));
    // Two frames make about 0.033 s; after the first, at 0.017 s, the delay of 0.02 s was not yet
    // over.
    frames(1);  // past 0.02 s
    ASSERT_TRUE(check_win(WIN_DRAW));
    EXPECT_LT(get_win(WIN_DRAW)->getLocalZOrder(), get_win(WIN_MASK)->getLocalZOrder());
    close_win(WIN_DRAW);
    EXPECT_FALSE(check_win(WIN_DRAW));
}

TEST_F(WindowManagerTest, AWindowExitThatReopensItsOwnIdKeepsTheNewWindowOpen) {
    bool reopened = false;
    open_win(WIN_SET, engine::Value::object(), [&](const engine::Value&) {
        // The flag lets the reopening happen once, however often this exit runs.
        if (!reopened) {
            reopened = true;
            open_win(WIN_SET);
        }
    });
    // The exit opens the same id while this call is still closing it. The close has to let go of
    // the old window before running the exit, or it would take the new one along.
    close_win(WIN_SET);
    EXPECT_TRUE(reopened);
    ASSERT_TRUE(check_win(WIN_SET));
    EXPECT_TRUE(get_win(WIN_SET)->isRunning());
}

}  // namespace
