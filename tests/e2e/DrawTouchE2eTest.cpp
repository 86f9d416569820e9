// The drawing screen's touches and keys in the whole game, through the headless driver: the
// bars take the touches that start on them, the pencils react on all they show, the list's
// frame follows the choice, the pinch follows the fingers, the reset button shows its hold,
// and back closes what is open first.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ScreenMetrics.h"
#include "app/dialogs/ModalLayer.h"
#include "app/painting/ArtworkSaves.h"
#include "app/scenes/DrawLayer.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/SessionFixture.h"
#include "app/scenes/UserData.h"
#include "app/scenes/WindowManager.h"
#include "app/scenes/win/GameScene.h"
#include "app/scenes/win/game/ResetHold.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {

std::string sizeName(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

// The first node under `node` (depth first) called `name`, or null.
std::shared_ptr<engine::Node> findNamed(const engine::Node& node, const std::string& name) {
    // The node itself is not compared. An earlier child's whole subtree is searched before the
    // next sibling, so a deep match there wins over a shallow one in a later branch. "Button_1"
    // sits in several containers, so the tests find the container first and search inside it.
    for (const auto& child : node.getChildren()) {
        if (child->getName() == name) return child;
        if (auto found = findNamed(*child, name)) return found;
    }
    return nullptr;
}

// One fixture object serves the whole size loop of a test: startDrawing launches the game again
// for each round, while `posted` and the listeners registered on `this` carry over until they are
// cleared. What canvas() and screen() return belongs to one round and is fetched again after the
// next launch.
class DrawTouchE2eTest : public SessionTest {
protected:
    // A drawing of the first picture on a screen of w × h, the first-visit guide passed.
    void startDrawing(int w, int h) {
        // The order matters: the wait runs the new game's start-up, and the guide value has to be
        // set before DRAW_START, because a drawing opened without it comes up under the guide. The
        // helper stays void, since a failed ASSERT_ leaves it by a bare return.
        launch(nullptr, w, h);
        wait(2.5);
        USER_DATA.setGuideValue(true);
        dispatcherEvent(Event::DRAW_START, engine::Value{{"pic", 1}});
        wait(0.5);
        ASSERT_TRUE(canvas());
        ASSERT_TRUE(screen());
    }
    // The listeners capture `this` and append to `posted`, so they have to go before the fixture
    // does. This also covers a test that a failed ASSERT_ ended before its own removal.
    void TearDown() override {
        removeEventByTarget(this);
        SessionTest::TearDown();
    }
    DrawLayer* canvas() { return dynamic_cast<DrawLayer*>(scene().getCanvas().get()); }
    std::shared_ptr<GameScene> screen() {
        return std::dynamic_pointer_cast<GameScene>(get_win(WIN_DRAW));
    }
    size_t fills() { return canvas()->painting()->image().fillLog().size(); }
    // The screen pixel ("x y", origin top-left) of a world point; the screens are 720 wide,
    // so a point is a pixel.
    static std::string at(engine::Vec2 world) {
        // World y grows upward and the driver's downward, hence the subtraction. Coordinates are
        // rounded to the nearest pixel, not cut off: on a 1280 high screen the world point (360.6,
        // 1000) becomes "361 280".
        return std::to_string(int(std::lround(world.x))) + " " +
               std::to_string(int(std::lround(MY_SCREEN_HEIGHT - world.y)));
    }
    static engine::Vec2 centreOf(const engine::Node& node) {
        const engine::Size s = node.getContentSize();
        return node.convertToWorldSpace({s.width / 2, s.height / 2});
    }
    void tap(engine::Vec2 world) { run("tap " + at(world)); }
    // Zooms in with the up arrow until the picture lies under both bars.
    void zoomUnderTheBars() {
        // The zoom advances with the frames run while the key is down, so the 40 frames set how
        // far it goes. The asserts then make sure the picture reaches past the screen's top and
        // bottom edges, so that there is something to paint behind the bars.
        run("key down up");
        run("frames 40");
        run("key up up");
        wait(0.3);
        const auto box = canvas()->getChildByName("picture")->getWorldBoundingBox();
        ASSERT_GT(box.getMaxY(), MY_SCREEN_HEIGHT);
        ASSERT_LT(box.getMinY(), 0);
    }
    void record(std::initializer_list<std::string_view> names) {
        for (std::string_view name : names)
            addEvent(this, name, [this, name](const engine::Value&) { posted.emplace_back(name); });
    }
    std::shared_ptr<ModalLayer> dialog() { return topModalLayer(*screen()); }

    // Event names in order of arrival. Comparing the whole vector also catches an event posted
    // twice or one that should not come.
    std::vector<std::string> posted;
};

TEST_F(DrawTouchE2eTest, TheBarsTakeTheTouchesThatStartOnThemAndThePictureTheRest) {
    for (auto [w, h] : {std::pair{720, 1280}, {720, 960}}) {
        SCOPED_TRACE(sizeName(w, h));
        startDrawing(w, h);
        // Without the zoom the "no fill" check could pass because no picture lies under the taps.
        zoomUnderTheBars();
        // On the top bar beside the recent pencils, on the bottom bar between the reset and
        // share buttons and at its right end above the sell button.
        run("tap 150 170");
        // Measured up from the bottom edge, so the taps stay on the bottom bar at both heights: 76
        // above it is y 1204 on the 1280 screen and 884 on the 960 one.
        run("tap 465 " + std::to_string(h - 76));
        run("tap 700 " + std::to_string(h - 140));
        EXPECT_EQ(fills(), 0u) << "no fill under a bar";
        run("tap 360 " + std::to_string(h / 2));
        EXPECT_EQ(fills(), 1u) << "the visible picture fills as before";
    }
}

TEST_F(DrawTouchE2eTest, ARecentPencilReactsOnItsWholeBodyAndOnlyItsOwn) {
    for (auto [w, h] : {std::pair{720, 1280}, {720, 960}}) {
        SCOPED_TRACE(sizeName(w, h));
        startDrawing(w, h);
        const auto& recent = screen()->getRecentPencils();
        // Taken once, so the rows' offsets start from a fixed point: dx to the right, dy upward,
        // in points. The rows at 31 and 35 to the left bracket the body's edge: 31 still chooses
        // slot 3, 35 already slot 2.
        const engine::Vec2 third = centreOf(*recent.dot(3));
        const struct {
            float dx, dy;
            int slot;  // the slot then highlighted; 1 when the tap chose none
        } table[] = {
            {25, 0, 3},   // off the dot, on the body
            {-31, 0, 3},  // at the body's left edge
            {0, 30, 3},   // near its top
            {35, 0, 4},   // past its right edge: the next pencil
            {-35, 0, 2},  // past its left edge: the one before
            {0, -38, 1},  // below it: none
        };
        for (const auto& row : table) {
            SCOPED_TRACE(std::to_string(row.dx) + "," + std::to_string(row.dy));
            // Puts the highlight back on slot 1 before each row. Otherwise the last row, whose tap
            // chooses nothing, would still show slot 2 from the row before it.
            tap(centreOf(*recent.dot(1)));
            tap(third + engine::Vec2(row.dx, row.dy));
            EXPECT_EQ(recent.highlightNode()->getPosition(), recent.dot(row.slot)->getPosition());
        }
    }
}

TEST_F(DrawTouchE2eTest, TheListPencilsAndTheToolButtonsReactOnAllTheyShow) {
    for (auto [w, h] : {std::pair{720, 1280}, {720, 960}}) {
        SCOPED_TRACE(sizeName(w, h));
        startDrawing(w, h);
        run("tapnode ProjectNode_pencilbox/button");
        wait(0.7);
        const auto& pencils = screen()->getPencilList().getPencils();
        ASSERT_GE(pencils.size(), 9u);
        const auto& eighth = pencils[7];  // second row, middle column
        tap(centreOf(*eighth) + engine::Vec2(44, -44));
        EXPECT_FALSE(screen()->isShowList()) << "chosen, the box closes";
        EXPECT_EQ(screen()->getRecentPencils().idAt(1), eighth->getTag());
        wait(0.3);  // the box slides shut

        record({Event::SCROLL_BACK, Event::SHARE_PIC});
        for (auto [name, event] :
             {std::pair{"button_canel", Event::SCROLL_BACK}, {"button_share", Event::SHARE_PIC}}) {
            SCOPED_TRACE(name);
            posted.clear();
            const auto button = findNamed(*findNamed(*screen(), name), "Button_1");
            ASSERT_TRUE(button);
            const engine::Size s = button->getContentSize();
            // Four points inside the lower right corner: on a button of 100 × 60 that is 46 right
            // of and 26 below the centre.
            tap(centreOf(*button) + engine::Vec2(s.width / 2 - 4, -(s.height / 2 - 4)));
            EXPECT_EQ(posted, std::vector<std::string>{std::string(event)});
        }
        removeEventByTarget(this);
    }
}

TEST_F(DrawTouchE2eTest, TheOpenBoxShowsTheClosedGroupsPriceOnEveryScreen) {
    for (auto [w, h] : {std::pair{720, 960}, {720, 1280}, {720, 1560}}) {
        SCOPED_TRACE(sizeName(w, h));
        startDrawing(w, h);
        run("tapnode ProjectNode_pencilbox/button");
        wait(0.7);
        const auto& list = screen()->getPencilList();
        ASSERT_TRUE(list.getLockPanel()->isVisible());
        const auto price = list.getLockPanel()->getChildByName("Text_1");
        ASSERT_TRUE(price);
        const auto shown = list.getScrollView()->getWorldBoundingBox();
        const auto at = price->getWorldBoundingBox();
        EXPECT_GE(at.getMinY(), shown.getMinY()) << "the price is inside the visible list";
        EXPECT_LE(at.getMaxY(), shown.getMaxY());
        // The frame's header keeps its height: the title sits on it, not on the white.
        const auto frame = findNamed(*screen(), "frame");
        const auto title = findNamed(*screen(), "title");
        ASSERT_TRUE(frame && title);
        // The title's lower edge has to lie in the frame's top 100 points: with the frame's top at
        // 900, above 800. The same 100 is the top slice inset checked next, the strip that
        // nine-slice stretching leaves at its own height.
        EXPECT_GT(title->getWorldBoundingBox().getMinY(),
                  frame->getWorldBoundingBox().getMaxY() - 100);
        EXPECT_EQ(std::dynamic_pointer_cast<engine::ui::ImageView>(frame)->getSliceInsets().top,
                  100);
    }
}

TEST_F(DrawTouchE2eTest, TheListFrameMovesToAPencilTheFirstSlotAlreadyHolds) {
    for (auto [w, h] : {std::pair{720, 1280}, {720, 960}}) {
        SCOPED_TRACE(sizeName(w, h));
        startDrawing(w, h);
        const auto& recent = screen()->getRecentPencils();
        const auto& list = screen()->getPencilList();
        // Moves the highlight off the first slot, so that the later tap on the pencil held by slot
        // 1 has something to change. The ASSERT_ guards this starting point.
        tap(centreOf(*recent.dot(3)));
        ASSERT_EQ(recent.highlightId(), recent.idAt(3));
        run("tapnode ProjectNode_pencilbox/button");
        wait(0.7);
        const long long first = recent.idAt(1);
        std::shared_ptr<engine::Node> held;
        for (const auto& pencil : list.getPencils())
            if (pencil->getTag() == first) held = pencil;
        ASSERT_TRUE(held);
        tap(centreOf(*held));
        EXPECT_EQ(recent.highlightId(), first);
        EXPECT_EQ(list.getSelectionFrame()->getPosition(), held->getPosition())
            << "the frame marks the pencil painted with";
    }
}

// The picture point under the fingers' midpoint stays under it, to within 2 points.
TEST_F(DrawTouchE2eTest, APinchScalesAboutTheFingersAndFollowsTheirDistance) {
    for (auto [w, h] : {std::pair{720, 1280}, {720, 1560}}) {
        SCOPED_TRACE(sizeName(w, h));
        startDrawing(w, h);
        const float fit = canvas()->getChildByName("picture")->getScale();  // at rest: the fit
        const engine::Vec2 mid{200, float(h) / 2 + 120};  // screen pixels, off the centre
        // Screen y runs down and world y up: on the 1280 screen the midpoint's y is 760 on the
        // screen and 520 in the world.
        const engine::Vec2 midWorld{mid.x, float(h) - mid.y};
        // The picture point (image pixels) under the midpoint.
        auto underMid = [&] {
            // Goes through the picture's current position and scale, so the calls before and after
            // the pinch agree if the zoom kept the fingers' point in place.
            return canvas()->getChildByName("picture")->convertToNodeSpace(midWorld);
        };
        const engine::Vec2 before = underMid();
        auto finger = [&](int id, const char* phase, float dx) {
            run("touch " + std::to_string(id) + " " + phase + " " +
                std::to_string(int(mid.x + dx)) + " " + std::to_string(int(mid.y)));
        };
        finger(1, "down", -50);
        finger(2, "down", 50);
        finger(2, "move", 50);  // measures only
        // One finger moves at a time: the distance goes 100, 150, 200, 250, 300 while the midpoint
        // swings 25 points left and back. The end ratio of 300 / 100 is the factor 3 expected
        // below.
        finger(1, "move", -100);
        finger(2, "move", 100);
        finger(1, "move", -150);
        finger(2, "move", 150);
        EXPECT_NEAR(canvas()->getChildByName("picture")->getScale(), fit * 3, 1e-3)
            << "the fingers' ratio";
        finger(1, "up", -150);
        finger(2, "up", 150);
        wait(0.3);
        const float scale = canvas()->getChildByName("picture")->getScale();
        EXPECT_NEAR(scale, fit * 3, 1e-3) << "inside the limits: no snap";
        EXPECT_LE(before.distance(underMid()) * scale, 2.f) << "in screen points";

        // Fingers from 40 to 680 points apart reach the top zoom in one pinch.
        run("touch 1 down 340 " + std::to_string(h / 2));
        run("touch 2 down 380 " + std::to_string(h / 2));
        run("touch 2 move 381 " + std::to_string(h / 2));
        run("touch 1 move 20 " + std::to_string(h / 2));
        run("touch 2 move 700 " + std::to_string(h / 2));
        run("touch 1 up 20 " + std::to_string(h / 2));
        run("touch 2 up 700 " + std::to_string(h / 2));
        wait(0.3);
        EXPECT_FLOAT_EQ(canvas()->getChildByName("picture")->getScale(), DrawLayer::SCALE_MAX);
    }
}

TEST_F(DrawTouchE2eTest, TheArrowKeysSnapBackIntoTheLimitsWhenReleased) {
    for (auto [w, h] : {std::pair{720, 1280}, {720, 1560}}) {
        SCOPED_TRACE(sizeName(w, h));
        startDrawing(w, h);
        const float fit = canvas()->getChildByName("picture")->getScale();  // at rest: the fit
        // The rows build on each other: the first pushes below the fit and has to come back, the
        // second runs into the top limit, and the third starts from there and goes down past the
        // fit. Reordering them changes what they test.
        const struct {
            const char* key;
            int frames;
            float rest;
        } table[] = {{"down", 30, fit}, {"up", 600, DrawLayer::SCALE_MAX}, {"down", 600, fit}};
        for (const auto& row : table) {
            SCOPED_TRACE(std::string(row.key) + " " + std::to_string(row.frames));
            run(std::string("key down ") + row.key);
            run("frames " + std::to_string(row.frames));
            run(std::string("key up ") + row.key);
            wait(0.3);
            EXPECT_FLOAT_EQ(canvas()->getChildByName("picture")->getScale(), row.rest);
            EXPECT_NEAR(canvas()->getChildByName("picture")->getPositionX(), float(w) / 2, 0.01);
        }
    }
}

TEST_F(DrawTouchE2eTest, HoldingResetFillsABarAndAShortTapShowsTheHint) {
    for (auto [w, h] : {std::pair{720, 1280}, {720, 960}}) {
        SCOPED_TRACE(sizeName(w, h));
        startDrawing(w, h);
        record({Event::PIC_RESET, Event::SCROLL_BACK});
        const auto& hold = screen()->getResetHold();
        ASSERT_TRUE(hold.bar());
        const auto button = findNamed(*findNamed(*screen(), "button_canel"), "Button_1");
        const std::string where = at(centreOf(*button));
        EXPECT_FALSE(hold.bar()->isVisible());
        run("press " + where);
        // Half a second fills the bar to 50, so a full hold lasts one second; the tolerance of 4
        // allows for 0.04 seconds of frame timing.
        wait(0.5);
        EXPECT_TRUE(hold.bar()->isVisible());
        EXPECT_NEAR(hold.bar()->getPercent(), 50, 4);
        run("release " + where);
        EXPECT_FALSE(hold.bar()->isVisible());
        EXPECT_TRUE(hold.hint()->isVisible());
        EXPECT_EQ(hold.hint()->getString(), ResetHold::HINT_TEXT);
        wait(2);
        EXPECT_FALSE(hold.hint()->isVisible()) << "only for a moment";
        EXPECT_FALSE(dialog());

        run("press " + where);
        wait(0.9);
        EXPECT_NEAR(hold.bar()->getPercent(), 90, 4);
        // Brings the press to 1.1 seconds, past the full second, so the dialog has to open while
        // the finger is still down.
        wait(0.2);
        EXPECT_FALSE(hold.bar()->isVisible());
        ASSERT_TRUE(dialog()) << "the reset confirmation";
        run("release " + where);
        EXPECT_FALSE(hold.hint()->isVisible()) << "no hint after a full hold";
        // The single SCROLL_BACK belongs to the short tap. The full hold adds none on its release,
        // and PIC_RESET is missing because the confirmation was opened but not accepted.
        EXPECT_EQ(posted, std::vector<std::string>{std::string(Event::SCROLL_BACK)});
        removeEventByTarget(this);
        posted.clear();
    }
}

TEST_F(DrawTouchE2eTest, BackClosesTheOpenDialogOrBoxBeforeItLeaves) {
    for (auto [w, h] : {std::pair{720, 1280}, {720, 960}}) {
        SCOPED_TRACE(sizeName(w, h));
        startDrawing(w, h);
        record({Event::DRAW_QUIT, Event::PIC_RESET, Event::DRAW_SALE});
        const std::string cancel =
            at(centreOf(*findNamed(*findNamed(*screen(), "button_canel"), "Button_1")));
        // The rows share one session, so each must leave the drawing open with nothing above it
        // for the next one.
        const struct {
            const char* what;
            std::vector<std::string> open;  // driver lines that open it
        } table[] = {
            {"sale", {"tapnode button_sell/Button_1"}},
            {"refusal", {"tapnode button_sell/Button_1", "tapnode Button_3"}},
            {"share result", {"tapnode button_share/Button_1", "wait 0.5"}},
            {"reset", {"press " + cancel, "wait 1.1", "release " + cancel}},
            {"box", {"tapnode ProjectNode_pencilbox/button", "wait 0.3"}},
            // The unlock offer stands over the open box: back closes the offer, then the box.
            {"unlock",
             {"tapnode ProjectNode_pencilbox/button", "wait 0.7", "tapnode pencil_lock/Image_1"}},
        };
        for (const auto& row : table) {
            SCOPED_TRACE(row.what);
            for (const auto& line : row.open) run(line);
            ArtworkSaves::waitAll();  // a sale goes on once the save's artwork is written
            run("wait 0.1");
            // The box is no dialog: it is checked through isShowList, and the arrows may zoom the
            // picture beside it, so its row does not compare the scale.
            const bool box = std::string(row.what) == "box";
            ASSERT_TRUE(box ? screen()->isShowList() : bool(dialog()));
            // The arrows leave the picture alone under a dialog.
            const float scale = canvas()->getChildByName("picture")->getScale();
            run("key down up");
            run("frames 5");
            run("key up up");
            if (!box) {
                EXPECT_FLOAT_EQ(canvas()->getChildByName("picture")->getScale(), scale);
            }
            // This row needs back twice: once here for the offer and once below, where the key
            // press shared by the rows closes the box.
            if (std::string(row.what) == "unlock") {
                run("key press back");
                EXPECT_FALSE(dialog());
                EXPECT_TRUE(screen()->isShowList()) << "the box stays open under the offer";
            }
            run("key press back");
            run("wait 0.3");
            EXPECT_FALSE(dialog());
            EXPECT_FALSE(screen()->isShowList());
            EXPECT_TRUE(scene().isDrawing());
        }
        // Of the six rows, one posts a recorded event: "refusal", whose tap on Button_3 asks for
        // the sale. The others show that back accepts nothing: no quit, no reset, no second sale.
        const std::vector<std::string> refusedSale{std::string(Event::DRAW_SALE)};
        EXPECT_EQ(posted, refusedSale) << "dialogs closed as by their close or cancel button";
        run("key press back");
        run("wait 0.1");
        ArtworkSaves::waitAll();  // leaving goes on once the artwork is written
        run("wait 0.4");
        EXPECT_FALSE(scene().isDrawing()) << "with nothing open, back leaves";
        removeEventByTarget(this);
        posted.clear();
    }
}

TEST_F(DrawTouchE2eTest, BackClosesAPanelOnTheMenuBeforeItLeaves) {
    for (auto [w, h] : {std::pair{720, 1280}, {720, 960}}) {
        SCOPED_TRACE(sizeName(w, h));
        launch(nullptr, w, h);
        wait(2.5);
        run("tapnode button_enter/Button_1");
        wait(1);
        run("tapnode button_msg/Button_1");
        // The panel must be open at this point, or the first back would already leave the menu.
        ASSERT_TRUE(topModalLayer(*get_win(WIN_MENU)));
        run("key press back");
        EXPECT_FALSE(topModalLayer(*get_win(WIN_MENU)));
        EXPECT_TRUE(check_win(WIN_MENU));
        run("key press back");
        wait(0.1);
        EXPECT_TRUE(check_win(WIN_LOGO));
    }
}

}  // namespace
