#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ShotFolder.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/SessionFixture.h"

namespace {

// The drawing screen in the whole game: the title is passed, a drawing is started as the
// picture chooser starts it, and a script plays on the screen. A recorder stands in for the
// canvas's listeners.
class DrawScreenE2eTest : public SessionTest {
protected:
    void startDrawing(int width = 720, int height = 1280) {
        launch(nullptr, width, height);
        wait(2.5);
        dispatcherEvent(Event::DRAW_START, engine::Value{{"pic", 1}});
        for (auto name : {Event::CHANGE_COLOR, Event::SCROLL_BACK, Event::PIC_RESET,
                          Event::SHARE_PIC, Event::DRAW_QUIT, Event::DRAW_SALE, Event::PIC_SAVE})
            addEvent(this, name, [this, name](const engine::Value&) { posted.emplace_back(name); });
    }
    void TearDown() override {
        removeEventByTarget(this);
        SessionTest::TearDown();
    }
    void play(const std::string& script, const std::string& out) { playScript(script, out); }
    std::string read(const std::string& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::vector<std::string> posted;
};

TEST_F(DrawScreenE2eTest, ATurnOnTheDrawingScreenPostsItsChoicesToTheCanvas) {
    startDrawing();
    play("draw_play.txt", dir.path());
    EXPECT_NE(read(dir.file("reset_dialog.txt")).find("确定要重置图片吗？"), std::string::npos);
    const std::vector<std::string> expected{
        "change_color", "change_color", "change_color", "change_color", "change_color",
        "change_color",  // the dot of slot 4
        "change_color",  // pencil 8 from the box
        "pic_reset",    "share_pic",    "pic_save",     "draw_quit"};
    EXPECT_EQ(posted, expected);
    EXPECT_NE(read(dir.file("after.txt")).find("GameScene"), std::string::npos)
        << "the canvas, not the screen, leaves on draw_quit";
}

// Screenshots for looking at: the guide, the box closed and open on design and tall screens.
TEST_F(DrawScreenE2eTest, ScreenshotsOfTheDrawingScreen) {
    for (auto [w, h] : {std::pair{720, 1280}, {720, 1560}}) {
        std::filesystem::remove(dir.file("data.dat"));  // a new player, who gets the guide
        startDrawing(w, h);
        const std::string out = shotFolder(std::to_string(w) + "x" + std::to_string(h));
        play("draw_shots.txt", out);
        EXPECT_TRUE(std::filesystem::exists(out + "/draw_open.png"));
        removeEventByTarget(this);
    }
}

}  // namespace
