#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ShotFolder.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/SessionFixture.h"
#include "app/scenes/UserData.h"
#include "app/scenes/win/PicScene.h"

namespace {

// The way from the title through the book chooser to the picture chooser and into a drawing,
// played by tests/e2e/scripts/choosers.txt against a whole game.
class ChoosersE2eTest : public SessionTest {
protected:
    void playChoosers(const std::string& out) { playScript("choosers.txt", out); }
    static std::string contents(const std::string& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(ChoosersE2eTest, FromTheMenuThroughTheBooksToAPictureAndBackAfterDrawing) {
    launch();
    playChoosers(dir.path());
    EXPECT_NE(contents(dir.file("book_chooser.txt")).find("BookScene"), std::string::npos);
    EXPECT_NE(contents(dir.file("book_turned.txt")).find("image=\"redbg.png\""), std::string::npos);
    EXPECT_NE(contents(dir.file("pic_chooser.txt")).find("PicScene"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.file("book_face_2.png")));
    EXPECT_EQ(USER_DATA.getLastBook(), 2);
    EXPECT_EQ(USER_DATA.getLastPic(), 8);
    EXPECT_TRUE(scene().isDrawing()) << "the second tap started the drawing";
    EXPECT_EQ(contents(dir.file("drawing.txt")).find("PicScene"), std::string::npos);

    // Leaving the drawing reopens the chooser plainly on the last book, the picture selected.
    dispatcherEvent(Event::DRAW_RETURN);
    wait(0.8);
    auto pictures = std::dynamic_pointer_cast<PicScene>(get_win(WIN_PIC));
    ASSERT_TRUE(pictures);
    EXPECT_EQ(pictures->getBookId(), 2);
    EXPECT_FALSE(pictures->getChildByName("book_opening"));
    ASSERT_TRUE(pictures->getSelectedItem());
    EXPECT_EQ(pictures->getSelectedItem()->getTag(), 8);
}

// Screenshots for looking at, on the design screen, a tall one and a short one.
TEST_F(ChoosersE2eTest, ScreenshotsOfTheChoosers) {
    for (auto [w, h] : {std::pair{720, 1280}, {720, 1560}, {720, 960}}) {
        launch(nullptr, w, h);
        const std::string out = shotFolder(std::to_string(w) + "x" + std::to_string(h));
        playChoosers(out);
        EXPECT_TRUE(std::filesystem::exists(out + "/pic_chooser.png"));
    }
}

}  // namespace
