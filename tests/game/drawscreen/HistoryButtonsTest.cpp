// The drawing screen's undo and redo: the two buttons follow what the canvas says can be done,
// a press or a shortcut asks the canvas with the button sound, and nothing is asked while a
// dialog or the pencil box is open. The bottom bar holds its six buttons apart on every
// screen size.
#include <gtest/gtest.h>

#include "DrawScreenFixture.h"

namespace {

using Names = std::vector<std::string>;

// Adds a recorder for the three history requests, which EventRecorder does not listen to, so they
// land in asked rather than in events. openScreen does not clear asked; tests that start counting
// after entry clear it themselves.
class HistoryButtonsTest : public DrawScreenTest {
protected:
    explicit HistoryButtonsTest(int width = 720, int height = 1280)
        : DrawScreenTest(width, height) {
        // Subscribing in the constructor, before a test opens the screen, is what catches the
        // request made on entry. The name is captured by value because the loop variable is gone
        // by the time the listener runs.
        for (auto name : {Event::PIC_UNDO, Event::PIC_REDO, Event::PIC_HISTORY_ASK})
            addEvent(this, name, [this, name](const engine::Value&) { asked.emplace_back(name); });
    }
    // The listeners write to asked through this, so they are removed before the members are
    // destroyed.
    ~HistoryButtonsTest() override { removeEventByTarget(this); }

    static void canvasSays(bool undo, bool redo) {
        dispatcherEvent(Event::PIC_HISTORY, {{"undo", undo}, {"redo", redo}});
    }
    std::shared_ptr<engine::ui::Button> undo() { return toolButton("button_undo"); }
    std::shared_ptr<engine::ui::Button> redo() { return toolButton("button_redo"); }

    Names asked;
};

TEST_F(HistoryButtonsTest, EnteringAsksTheCanvasAndShowsUndoDisabledAndNoRedo) {
    openScreen();
    EXPECT_EQ(asked, Names{"pic_history_ask"});
    EXPECT_FALSE(undo()->isEnabled());
    EXPECT_TRUE(undo()->isVisible());
    EXPECT_EQ(undo()->getImageName(), "tool_undo_off.png");
    EXPECT_FALSE(redo()->isVisible());
    asked.clear();
    tap(*undo());
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(countAudio(effectBtn), 0);
}

TEST_F(HistoryButtonsTest, TheButtonsFollowWhatTheCanvasSays) {
    const struct {
        bool canUndo, canRedo;
        const char* undoImage;
    } table[] = {
        {true, false, "tool_undo.png"},
        {false, true, "tool_undo_off.png"},
        {true, true, "tool_undo.png"},
        {false, false, "tool_undo_off.png"},
    };
    openScreen();
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << row.canUndo << row.canRedo);
        canvasSays(row.canUndo, row.canRedo);
        EXPECT_EQ(undo()->isEnabled(), row.canUndo);
        EXPECT_EQ(undo()->getImageName(), row.undoImage);
        // Redo is checked by visible and enabled together, so a button that is hidden or merely
        // disabled counts as unavailable; undo is checked by its enabled state and image.
        EXPECT_EQ(redo()->isVisible() && redo()->isEnabled(), row.canRedo);
        if (row.canRedo) {
            EXPECT_EQ(redo()->getImageName(), "tool_redo.png");
        }
    }
}

TEST_F(HistoryButtonsTest, APressAsksTheCanvasWithTheButtonSound) {
    openScreen();
    canvasSays(true, true);
    asked.clear();
    tap(*undo());
    EXPECT_EQ(asked, Names{"pic_undo"});
    EXPECT_EQ(countAudio(effectBtn), 1);
    tap(*redo());
    EXPECT_EQ(asked, (Names{"pic_undo", "pic_redo"}));
    EXPECT_EQ(countAudio(effectBtn), 2);
}

TEST_F(HistoryButtonsTest, TheShortcutsUndoAndRedoAndOtherKeysDoNot) {
    // Shift turns ctrl+z into redo but makes no difference to ctrl+y, while alt blocks ctrl+z.
    // Plain letters are ignored.
    const struct {
        const char* key;
        Names asked;
    } table[] = {
        {"ctrl+z", {"pic_undo"}},
        {"ctrl+y", {"pic_redo"}},
        {"ctrl+shift+z", {"pic_redo"}},
        {"z", {}},
        {"y", {}},
        {"ctrl+alt+z", {}},
        {"ctrl+shift+y", {"pic_redo"}},
        {"shift+z", {}},
    };
    openScreen();
    canvasSays(true, true);
    for (const auto& row : table) {
        SCOPED_TRACE(row.key);
        asked.clear();
        audio.clearLog();
        run(std::string("key press ") + row.key);
        EXPECT_EQ(asked, row.asked);
        EXPECT_EQ(countAudio(effectBtn), int(row.asked.size()));
    }
}

TEST_F(HistoryButtonsTest, NothingIsAskedWhileADialogOrThePencilBoxIsOpenOrNothingIsLeft) {
    const struct {
        const char* what;
        std::function<void()> setUp;
    } table[] = {
        {"the sale dialog", [this] { screen().onSale(); }},
        {"the reset confirmation",
         [this] {
             // The press is held for 1.1 s, past the one-second limit, and not released, so the
             // confirmation is open when the requests are tried.
             run("press " + pixelsOf(*toolButton("button_canel")));
             wait(1.1);
         }},
        {"the pencil box", [this] { openBox(); }},
        {"nothing to undo or redo", [] { canvasSays(false, false); }},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        close_win_all();
        openScreen();
        // Both are made available first, so in the first three rows the refusal comes from what is
        // open and not from an empty history; the last row's setUp takes them away again.
        canvasSays(true, true);
        row.setUp();
        asked.clear();
        audio.clearLog();
        // Calling the handlers directly bypasses touch, so the refusal has to come from the
        // handlers themselves and not just from a dialog or mask covering the buttons.
        screen().onUndo();
        screen().onRedo();
        run("key press ctrl+z");
        run("key press ctrl+y");
        tap(*undo());
        EXPECT_TRUE(asked.empty());
        EXPECT_EQ(countAudio(effectBtn), 0);
    }
}

// The bottom bar's buttons in points: left to right, apart, inside the screen, and
// standing on the bar at the foot of the screen.
class BottomBarTest : public HistoryButtonsTest,
                      public testing::WithParamInterface<std::pair<int, int>> {
protected:
    // GetParam is static, so it can be called here before the WithParamInterface base is
    // constructed.
    BottomBarTest() : HistoryButtonsTest(GetParam().first, GetParam().second) {}
};

TEST_P(BottomBarTest, SixButtonsStandApartOnTheBar) {
    const int width = GetParam().first;
    openScreen();
    canvasSays(true, true);
    // Starting from 0 makes the left edge of the screen act as the first neighbour, so
    // button_return must begin at x 8 or later.
    float right = 0;
    for (const char* name : {"button_return", "button_undo", "button_redo", "button_canel",
                             "button_share", "button_sell"}) {
        SCOPED_TRACE(name);
        const engine::Rect box = toolButton(name)->getWorldBoundingBox();
        EXPECT_GE(box.getMinX(), right + 8) << "a finger's gap from its left neighbour";
        EXPECT_LE(box.getMaxX(), float(width));
        EXPECT_GE(box.getMinY(), 0.0f);
        EXPECT_LE(box.getMaxY(), 150.0f) << "on the bottom bar";
        right = box.getMaxX();
    }
}

// The width is 720 in all three, so the runs vary only the height.
INSTANTIATE_TEST_SUITE_P(ScreenSizes, BottomBarTest,
                         testing::Values(std::pair{720, 960}, std::pair{720, 1280},
                                         std::pair{720, 1560}));

}  // namespace
