// Undo and redo played through the headless driver as a player does it: the fill log is the
// history across leaving and reopening, and the saved log, the working artwork and the
// buttons of the bottom bar follow the fills that stand.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ShotFolder.h"
#include "app/scenes/DrawLayer.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/SessionFixture.h"
#include "app/scenes/UserData.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "fill/FillLog.h"

namespace {

// Image pixels of basis_1 inside three of its regions, and the pencils of the keys that
// fill them in the scripts (W, J, S).
constexpr int wallX = 788, wallY = 1313;
constexpr int skyX = 750, skyY = 469;
constexpr int groundX = 1500, groundY = 1781;
const engine::Color4B wall{242, 135, 183, 255};
const engine::Color4B paper{255, 255, 255, 255};

// The helpers read three places where the same history shows: the live painting through `shown`,
// the files on disk through `savedLog`, and scene trees dumped earlier through `expectButtons`.
// `shown` needs an open canvas, while files and dumped trees can still be read once the picture
// has been left.
class UndoE2eTest : public SessionTest {
protected:
    // Gives null when the current scene's canvas is no DrawLayer, so a test that has just changed
    // scene asserts it before use. The pointer is borrowed and is looked up anew on each call,
    // because leaving and reopening the picture changes the scene.
    DrawLayer* canvas() { return dynamic_cast<DrawLayer*>(scene().getCanvas().get()); }
    static std::string read(const std::string& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The line of the button inside the bottom-bar node `holder` in a scene tree.
    static std::string buttonLine(const std::string& tree, const std::string& holder) {
        // A tree has one node per line with children below their parent, so the line after the
        // holder's is its first child, the button. If the holder is absent, the returned text
        // matches none of the expected parts and names the holder in the failure message.
        const auto at = tree.find("name=\"" + holder + "\"");
        if (at == std::string::npos) return "<no " + holder + ">";
        const auto start = tree.find('\n', at) + 1;
        return tree.substr(start, tree.find('\n', start) - start);
    }
    static bool has(const std::string& line, const std::string& part) {
        return line.find(part) != std::string::npos;
    }
    // Undo usable or drawn disabled, redo shown or not, as the tree `file` records them.
    void expectButtons(const std::string& file, bool undoUsable, bool redoShown) {
        SCOPED_TRACE(file);
        const std::string tree = read(file);
        const std::string undo = buttonLine(tree, "button_undo");
        const std::string redo = buttonLine(tree, "button_redo");
        // Undo that cannot be used stays visible and only swaps its picture, whereas redo is
        // hidden outright. That is why undo is checked by image and redo by its `visible` flag.
        EXPECT_TRUE(
            has(undo, undoUsable ? "image=\"tool_undo.png\"" : "image=\"tool_undo_off.png\""))
            << undo;
        EXPECT_TRUE(has(undo, "visible=1")) << undo;
        EXPECT_TRUE(has(redo, redoShown ? "visible=1" : "visible=0")) << redo;
    }
    std::vector<fill::FillRecord> savedLog() const {
        // A log that cannot be read is parsed as empty text, so a missing file shows up as a wrong
        // record count.
        return fill::parseFillLog(
            engine::FileUtils::instance().getContents(dir.file("basis_1_file.txt")).value_or(""));
    }
    engine::Color4B shown(int x, int y) {
        // Coordinates are pixels of the painting's image, not of the screen. Alpha is replaced by
        // 255 so that only the colour is compared with the opaque constants.
        const engine::Color4B c = canvas()->painting()->image().getPixel(x, y);
        return {c.r, c.g, c.b, 255};
    }
};

TEST_F(UndoE2eTest, ThreeFillsTwoUndosLeaveReopenUndoAndRedo) {
    launch();
    const std::string out = shotFolder("720x1280");
    playScript("undo_paint.txt", out);
    // A fatal assertion inside a helper returns only from that helper, so the test has to stop
    // itself here before it reads files the script may not have written.
    ASSERT_FALSE(HasFailure());
    expectButtons(out + "/no_fills.txt", false, false);
    expectButtons(out + "/three_fills.txt", true, false);
    expectButtons(out + "/two_undos.txt", true, true);
    ASSERT_TRUE(check_win(WIN_PIC)) << "back on the picture chooser";
    const auto log = savedLog();
    // Three fills less two undos leave one record, the wall.
    ASSERT_EQ(log.size(), 1u) << "the undone sky and ground are gone from the log";
    EXPECT_EQ(log[0].color, wall);
    auto artwork = engine::Image::load(dir.file("basis_1_new.png"));
    ASSERT_TRUE(artwork);
    EXPECT_EQ(artwork->getPixel(wallX, wallY), wall);
    EXPECT_EQ(artwork->getPixel(skyX, skyY), paper);
    EXPECT_EQ(artwork->getPixel(groundX, groundY), paper);

    playScript("undo_reopen.txt", out);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(canvas()) << "the picture is open again";
    expectButtons(out + "/reopened.txt", true, false);
    // Undoing the single reloaded fill empties the history, so undo turns disabled and redo
    // appears.
    expectButtons(out + "/undone.txt", false, true);
    EXPECT_EQ(shown(wallX, wallY), paper) << "the wall of the saved log is taken back";
    EXPECT_TRUE(canvas()->painting()->image().fillLog().empty());

    // Redo holds just the wall undone in this visit; the sky and ground undone before leaving were
    // never written to the log.
    run("tapnode button_redo/Button_1");
    EXPECT_EQ(shown(wallX, wallY), wall);
    EXPECT_EQ(shown(skyX, skyY), paper) << "what was undone before leaving is not redone";
    run("key press back");
    wait(2.5);
    ASSERT_TRUE(check_win(WIN_PIC));
    EXPECT_EQ(savedLog().size(), 1u);
    artwork = engine::Image::load(dir.file("basis_1_new.png"));
    ASSERT_TRUE(artwork);
    EXPECT_EQ(artwork->getPixel(wallX, wallY), wall);
    EXPECT_EQ(artwork->getPixel(skyX, skyY), paper);
}

TEST_F(UndoE2eTest, TheBottomBarOnAShortScreen) {
    launch(nullptr, 720, 960);
    wait(2.5);
    USER_DATA.setGuideValue(true);
    dispatcherEvent(Event::DRAW_START, {{"pic", 1}});
    wait(0.5);
    const std::string out = shotFolder("720x960");
    run("tree " + out + "/no_fills.txt");
    run("shot " + out + "/undo_disabled.png");
    run("key press w");
    run("tap 360 400");  // a region of the picture, which sits higher on this screen
    // Proves that the tap landed in a region; otherwise the later undo would have nothing to take
    // back.
    ASSERT_EQ(canvas()->painting()->image().fillLog().size(), 1u);
    run("tree " + out + "/one_fill.txt");
    run("shot " + out + "/undo_enabled.png");
    run("tapnode button_undo/Button_1");
    run("tree " + out + "/undone.txt");
    run("shot " + out + "/redo_shown.png");
    expectButtons(out + "/no_fills.txt", false, false);
    expectButtons(out + "/one_fill.txt", true, false);
    expectButtons(out + "/undone.txt", false, true);
    EXPECT_TRUE(canvas()->painting()->image().fillLog().empty());
}

TEST_F(UndoE2eTest, CtrlZAndCtrlYUndoAndRedoAndKeepThePencil) {
    launch();
    wait(2.5);
    USER_DATA.setGuideValue(true);
    dispatcherEvent(Event::DRAW_START, {{"pic", 1}});
    wait(0.5);
    run("key press w");
    // These are screen pixels; `wallX`, `wallY` name a spot in the same region in image pixels.
    run("tap 277 742");  // the house wall
    ASSERT_EQ(shown(wallX, wallY), wall);
    ASSERT_EQ(canvas()->painting()->image().fillLog().size(), 1u);
    // Copied by value, because the undos below remove the record from the log.
    const fill::FillRecord first = canvas()->painting()->image().fillLog()[0];
    const struct {
        const char* keys;
        engine::Color4B atWall;
    } table[] = {
        {"ctrl+z", paper},      {"ctrl+y", wall}, {"ctrl+z", paper},
        {"ctrl+shift+z", wall}, {"ctrl+y", wall},  // nothing left to redo
    };
    // The rows run on one another's state: undo, redo, undo, redo by the other shortcut, then a
    // redo with nothing left, which must leave the wall filled.
    for (const auto& row : table) {
        SCOPED_TRACE(row.keys);
        run(std::string("key press ") + row.keys);
        EXPECT_EQ(shown(wallX, wallY), row.atWall);
    }
    // The wall is cleared and tapped again without choosing a pencil. A record equal to the first
    // one shows that the shortcuts left the selected pencil alone.
    run("key press ctrl+z");
    run("tap 277 742");
    const auto& log = canvas()->painting()->image().fillLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], first) << "Z and Y with Ctrl pick no pencil";
}

}  // namespace
