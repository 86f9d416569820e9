// A sitting of fills, undos and redos after an earlier save, left at once: the files hold the
// fills that stand when the player leaves, so the picture reopens as it was left, in the same
// session and after a restart, and the chooser's artwork agrees with it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "ShotFolder.h"
#include "app/painting/PaintingScore.h"
#include "app/scenes/DrawLayer.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/GameData.h"
#include "app/scenes/SDKData.h"
#include "app/scenes/SessionFixture.h"
#include "app/scenes/UserData.h"
#include "engine/platform/WholeFile.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "fill/FillLog.h"

namespace {

// Image pixels of basis_1 inside two of its regions and a third left white, with the
// pencils of the keys that fill them (W pink, J sky blue).
struct Region {
    const char* name;
    int x, y;
};
constexpr Region wall{"wall", 788, 1313};
constexpr Region sky{"sky", 750, 469};
constexpr Region ground{"ground", 1500, 1781};
const engine::Color4B pink{242, 135, 183, 255};
const engine::Color4B paper{255, 255, 255, 255};

class QuickLeaveE2eTest : public SessionTest {
protected:
    DrawLayer* canvas() { return dynamic_cast<DrawLayer*>(scene().getCanvas().get()); }

    void openPicture() {
        dispatcherEvent(Event::DRAW_START, {{"pic", 1}});
        wait(0.5);
        ASSERT_TRUE(canvas());
    }
    // The screen pixel that shows image pixel (x, y) of the open picture.
    engine::Vec2 onScreen(const Region& r) {
        const auto picture = canvas()->getChildByName("picture");
        const engine::Rect box = picture->getWorldBoundingBox();
        const engine::Size size = picture->getContentSize();
        const engine::Vec2 point{
            box.getMinX() + (float(r.x) + 0.5f) / size.width * box.size.width,
            box.getMaxY() - (float(r.y) + 0.5f) / size.height * box.size.height};
        return session->getDirector().convertPointToPixel(point);
    }
    void tapOn(const Region& r) {
        const engine::Vec2 p = onScreen(r);
        run("tap " + std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y)));
    }
    // What the screen shows in the middle of each region.
    std::vector<engine::Color4B> shown(const std::string& shot) {
        run("shot " + shot);
        auto image = engine::Image::load(shot);
        std::vector<engine::Color4B> colours;
        for (const Region& r : {wall, sky, ground}) {
            const engine::Vec2 p = onScreen(r);
            colours.push_back(image ? image->getPixel(int(p.x), int(p.y)) : engine::Color4B{});
        }
        return colours;
    }
    // One step of a sitting: painting a region, an earlier save, a history button, a pause.
    void play(const std::string& step) {
        SCOPED_TRACE(step);
        if (step == "paint wall") {
            run("key press w");
            tapOn(wall);
        } else if (step == "paint sky") {
            run("key press j");
            tapOn(sky);
        } else if (step == "refused sale") {
            run("tapnode button_sell/Button_1");
            wait(0.3);
            run("tapnode Button_3");  // sell: refused, the painting is too white
            wait(1);
            run("tapnode Button_3");  // the refusal's OK
            wait(0.3);
        } else if (step == "host's pause") {
            SDKData::callEntryPoint("onPause");
            run("frames 1");
        } else if (step == "undo") {
            run("tapnode button_undo/Button_1");
        } else if (step == "redo") {
            run("tapnode button_redo/Button_1");
        } else if (step == "half a second") {
            wait(0.6);  // the fill log reaches the disk on its own meanwhile
        } else {
            run(step);
        }
    }
    void playSittings(int width, int height);
    std::vector<fill::FillRecord> logOnDisk() {
        return fill::parseFillLog(
            engine::readWholeFile(dir.file("basis_1_file.txt")).value_or(std::string()));
    }
};

struct Sitting {
    const char* what;
    std::vector<std::string> steps;
    std::string leave;  // "key press back", "tapnode button_return/Button_1" or "quit"
    size_t fills;       // that stand when the player leaves
    bool skyPainted;
};

const Sitting sittings[] = {
    {"fill, refused sale, fill, undo, back",
     {"paint wall", "refused sale", "paint sky", "half a second", "undo"},
     "key press back",
     1,
     false},
    {"fill, fill, menu key, undo, redo, back",
     {"paint wall", "paint sky", "key press menu", "undo", "half a second", "redo"},
     "key press back",
     2,
     true},
    {"fill, host's pause, fill, undo, return button",
     {"paint wall", "host's pause", "paint sky", "half a second", "undo"},
     "tapnode button_return/Button_1",
     1,
     false},
    {"fill, fill, home key, undo, redo, window closed",
     {"paint wall", "paint sky", "key press home", "undo", "half a second", "redo"},
     "quit",
     2,
     true},
    {"fill, refused sale, fill, undo, window closed",
     {"paint wall", "refused sale", "paint sky", "half a second", "undo"},
     "quit",
     1,
     false},
};

// Every sitting on a screen of width × height, each by a new player.
void QuickLeaveE2eTest::playSittings(int width, int height) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    for (const Sitting& sitting : sittings) {
        SCOPED_TRACE(size + ": " + sitting.what);
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(entry.path());
        launch(nullptr, width, height);
        wait(2.5);
        USER_DATA.setGuideValue(true);  // the guide would take the first tap
        openPicture();
        if (HasFatalFailure()) return;
        for (const std::string& step : sitting.steps) play(step);
        ASSERT_EQ(canvas()->painting()->image().fillLog().size(), sitting.fills);
        const std::string out = shotFolder(size + "_" + std::to_string(&sitting - sittings));
        const auto asLeft = shown(out + "/left.png");
        EXPECT_EQ(asLeft[0], pink);
        EXPECT_EQ(asLeft[1] != paper, sitting.skyPainted);
        EXPECT_EQ(asLeft[2], paper);

        run(sitting.leave);
        if (sitting.leave == "quit") {
            driver.reset();
            session.reset();
        } else {
            wait(2.5);
            ASSERT_TRUE(check_win(WIN_PIC));
        }
        EXPECT_EQ(logOnDisk().size(), sitting.fills) << "the fill log on disk";
        const auto artwork = engine::Image::load(dir.file("basis_1_new.png"));
        ASSERT_TRUE(artwork);
        EXPECT_EQ(artwork->getPixel(wall.x, wall.y), pink) << "the artwork's wall";
        EXPECT_EQ(artwork->getPixel(sky.x, sky.y) != paper, sitting.skyPainted)
            << "the artwork's sky";

        if (sitting.leave != "quit") {
            openPicture();
            if (HasFatalFailure()) return;
            EXPECT_EQ(shown(out + "/reopened.png"), asLeft) << "reopened in the same session";
        }
        launch(nullptr, width, height);  // a restart on the same files
        wait(2.5);
        openPicture();
        if (HasFatalFailure()) return;
        EXPECT_EQ(shown(out + "/restarted.png"), asLeft) << "reopened after a restart";
    }
}

TEST_F(QuickLeaveE2eTest, APictureLeftAtOnceReopensAsItWasLeftOnAShortScreen) {
    playSittings(720, 960);
}

TEST_F(QuickLeaveE2eTest, APictureLeftAtOnceReopensAsItWasLeft) {
    playSittings(720, 1280);
}

TEST_F(QuickLeaveE2eTest, APictureLeftAtOnceReopensAsItWasLeftOnATallScreen) {
    playSittings(720, 1560);
}

// Four regions painted and saved by the menu key, two of them painted over in other pencils
// (the log on disk has them after half a second), both taken back, and the sale at once: the
// price comes from the four colours that show, with the same random spread.
TEST_F(QuickLeaveE2eTest, ASaleRightAfterUndosIsPricedOnWhatShows) {
    launch();
    wait(2.5);
    USER_DATA.setGuideValue(true);
    openPicture();
    if (HasFatalFailure()) return;
    for (const char* line :
         {"key press w", "tap 264 445", "key press j", "tap 527 906", "key press s", "tap 300 700",
          "key press t", "tap 100 300", "key press menu"})
        run(line);
    // Two pencils of the last group, which the price counts most.
    for (const auto& [r, g, b, at] :
         {std::tuple{60, 53, 32, "264 445"}, {102, 89, 44, "527 906"}}) {
        dispatcherEvent(Event::CHANGE_COLOR, {{"r", r}, {"g", g}, {"b", b}, {"a", 255}});
        run(std::string("tap ") + at);
    }
    wait(0.6);
    ASSERT_EQ(logOnDisk().size(), 6u);
    const auto overpainted = canvas()->painting()->image().fillLog();
    run("tapnode button_undo/Button_1");
    run("tapnode button_undo/Button_1");
    const auto standing = canvas()->painting()->image().fillLog();
    ASSERT_EQ(standing.size(), 4u);
    const double white = canvas()->painting()->image().getWhitePercent();
    run("tapnode button_sell/Button_1");
    wait(0.3);
    constexpr unsigned seed = 1234;  // the price's random spread, the same for both sides
    std::srand(seed);
    run("tapnode Button_3");
    run("settle");  // the accepted sale waits for the artwork's write on a worker
    const auto& gallery = USER_DATA.getStoragePics();
    ASSERT_EQ(gallery.size(), 1u) << "sold";
    const long long price = gallery[0]["price"].get<long long>();

    const auto priceOf = [&](const std::vector<fill::FillRecord>& fills) {
        std::srand(seed);
        return calcScore(white, fills, GameData::getPicById(1)).price;
    };
    ASSERT_NE(priceOf(standing), priceOf(overpainted)) << "the undone colours change the price";
    EXPECT_EQ(price, priceOf(standing));
}

}  // namespace
