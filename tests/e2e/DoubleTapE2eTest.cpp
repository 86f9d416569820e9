// A double tap on a button that opens the next screen: the second tap lands on the screen
// that has just opened, at the place where the button was. It must not act there (the menu's
// start button lies over the book chooser's page, which takes taps during its entry), while
// a tap a moment later, or elsewhere, still does.
#include <gtest/gtest.h>

#include "app/scenes/SessionFixture.h"
#include "app/scenes/UserData.h"
#include "app/scenes/WindowManager.h"
#include "engine/scene/Director.h"

namespace {

class DoubleTapE2eTest : public SessionTest {
protected:
    // The menu, entered and settled, and the start button's centre in pixels.
    engine::Vec2 openMenu() {
        launch();
        wait(2.5);
        open_win(WIN_MENU);
        wait(1.5);
        auto button = driver->findNode("button_creat");
        EXPECT_TRUE(button);
        if (!button) return {};
        const engine::Rect box = button->getWorldBoundingBox();
        return session->getDirector().convertPointToPixel({box.getMidX(), box.getMidY()});
    }
    void tapAt(engine::Vec2 p) {
        run("tap " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y)));
    }
};

TEST_F(DoubleTapE2eTest, TheSecondTapOfADoubleTapOnStartDoesNotOpenABook) {
    for (double gap : {0.0, 0.1, 0.2, 0.3}) {
        SCOPED_TRACE(gap);
        const engine::Vec2 start = openMenu();
        tapAt(start);
        if (gap > 0) wait(gap);
        tapAt({start.x + 12, start.y - 8});  // a finger never lands twice on one pixel
        wait(1.5);
        EXPECT_TRUE(check_win(WIN_BOOK)) << "the book chooser stays";
        EXPECT_FALSE(check_win(WIN_PIC)) << "no book opened";

        // The chooser's page still takes a tap of its own.
        tapAt(start);
        wait(1.5);
        EXPECT_TRUE(check_win(WIN_PIC)) << "a later tap opens the book";
    }
}

TEST_F(DoubleTapE2eTest, ATapElsewhereRightAfterStartStillReachesTheChooser) {
    const engine::Vec2 start = openMenu();
    tapAt(start);
    wait(0.1);
    const int width = int(session->getDirector().convertPointToPixel({720, 0}).x);
    // Far from the first tap: the chooser's page turns the book under this finger.
    tapAt({start.x, start.y + width * 0.2f});
    wait(1.5);
    EXPECT_TRUE(check_win(WIN_PIC)) << "a tap that is no second tap acts";
}

}  // namespace
