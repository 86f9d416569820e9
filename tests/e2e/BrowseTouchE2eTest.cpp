// Touches outside the drawing, through the headless driver: the splash takes the touches
// made while it stands, and on the book chooser only a tap opens a book, never a swipe.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/scenes/SessionFixture.h"
#include "app/scenes/UserData.h"
#include "app/scenes/WindowManager.h"
#include "app/scenes/win/BookScene.h"
#include "engine/ui/PageView.h"

namespace {

std::string sizeName(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

class BrowseTouchE2eTest : public SessionTest {};

// The same tap on the enter button is made twice: under the splash it must leave WIN_LOGO open,
// and once the splash is gone it must open WIN_MENU. The second tap shows that the button does
// answer, so the first was taken by the splash and did not merely miss.
TEST_F(BrowseTouchE2eTest, TheSplashSwallowsTheTouchesMadeWhileItStands) {
    for (auto [w, h] : {std::pair{720, 1280}, {720, 1560}}) {
        SCOPED_TRACE(sizeName(w, h));
        launch(nullptr, w, h);
        wait(1.2);  // the title is open beneath the white
        ASSERT_TRUE(splashShown());
        ASSERT_TRUE(check_win(WIN_LOGO));
        // Two kinds of touch are tried under the splash: one aimed at the button by its node path,
        // one at a bare point in the middle of the screen.
        run("tapnode button_enter/Button_1");
        run("tap 360 " + std::to_string(h / 2));
        wait(1.5);
        EXPECT_FALSE(splashShown());
        EXPECT_TRUE(check_win(WIN_LOGO)) << "the player sees the title";
        EXPECT_FALSE(check_win(WIN_MENU));
        run("tapnode button_enter/Button_1");
        wait(0.1);
        EXPECT_TRUE(check_win(WIN_MENU)) << "once the splash is gone the title answers";
    }
}

// Every gesture starts at the page's middle on a chooser opened on the start book, its dot lit.
TEST_F(BrowseTouchE2eTest, OnTheBookChooserOnlyATapOpensTheBook) {
    for (auto [w, h] : {std::pair{720, 1280}, {720, 960}}) {
        SCOPED_TRACE(sizeName(w, h));
        const struct {
            const char* gesture;
            long long start;
            std::vector<std::pair<int, int>> moves;  // from the press point
            long long book;                          // the book current afterwards
            bool opens;
        } table[] = {
            {"tap", 2, {}, 2, true},
            {"a finger that shakes a little", 2, {{3, 2}, {5, -3}}, 2, true},
            {"vertical swipe", 2, {{0, -40}, {2, -120}, {3, -200}}, 2, false},
            {"short horizontal swipe", 2, {{-6, 0}, {-12, 0}, {-15, 1}}, 2, false},
            {"swipe left to book 3", 2, {{-60, 0}, {-160, 0}, {-240, 0}}, 3, false},
            {"swipe right to book 1", 2, {{60, 0}, {160, 0}, {240, 0}}, 1, false},
            {"swipe right on the first book", 1, {{60, 0}, {160, 0}, {240, 0}}, 1, false},
        };
        for (const auto& row : table) {
            // Each row launches a new game, so no page turn or opened window carries over from the
            // gesture before.
            SCOPED_TRACE(row.gesture);
            launch(nullptr, w, h);
            // Set before the chooser is opened, because the chooser starts on the last book; the
            // check of the lit dot below confirms it.
            USER_DATA.setLastBook(row.start);
            wait(2.5);
            run("tapnode button_enter/Button_1");
            wait(1);
            run("tapnode button_creat/Button_1");
            wait(1);
            auto chooser = std::dynamic_pointer_cast<BookScene>(get_win(WIN_BOOK));
            ASSERT_TRUE(chooser);
            ASSERT_EQ(chooser->getDots().getLit(), size_t(row.start));
            const auto view = chooser->getPageView();
            const engine::Vec2 centre = view->convertToWorldSpace(
                {view->getContentSize().width / 2, view->getContentSize().height / 2});
            // World points count y from the bottom and the driver's pixels from the top, hence the
            // flip: a centre at height 700 on a 1280 screen is pressed at y = 580. The offsets in
            // `moves` are therefore positive downwards.
            const int x = int(centre.x), y = int(float(h) - centre.y);
            run("press " + std::to_string(x) + " " + std::to_string(y));
            // A row without moves is released where it was pressed, which makes it a plain tap.
            int lastX = x, lastY = y;
            for (auto [dx, dy] : row.moves) {
                lastX = x + dx;
                lastY = y + dy;
                run("move " + std::to_string(lastX) + " " + std::to_string(lastY));
            }
            run("release " + std::to_string(lastX) + " " + std::to_string(lastY));
            // Gives a page turn or the opening of the picture chooser time to finish before the
            // result is read.
            wait(0.6);
            EXPECT_EQ(check_win(WIN_PIC), row.opens);
            EXPECT_EQ(USER_DATA.getLastBook(), row.book);
        }
    }
}

}  // namespace
