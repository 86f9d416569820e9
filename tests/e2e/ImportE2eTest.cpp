// A player's own picture through the headless driver: a photographed page imported, cleaned
// with its corners found, painted, left, found again after a restart exactly as left, undone,
// sold like a shipped picture, and deleted from "我的图画" with its files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "PagePhotos.h"
#include "ShotFolder.h"
#include "app/mine/ImportFlow.h"
#include "app/mine/ImportWork.h"
#include "app/mine/MyPictures.h"
#include "app/scenes/DrawLayer.h"
#include "app/scenes/MainScene.h"
#include "app/scenes/SessionFixture.h"
#include "app/scenes/UserData.h"
#include "app/scenes/WindowManager.h"
#include "app/scenes/win/ImportScene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "fill/FillLog.h"

namespace {

// The tapped region in the scripts: the top middle cell of the page, at image pixels.
constexpr int cellX = 1024, cellY = 468;
const engine::Color4B pink{242, 135, 183, 255};

class ImportE2eTest : public SessionTest {
protected:
    DrawLayer* canvas() { return dynamic_cast<DrawLayer*>(scene().getCanvas().get()); }
    std::vector<fill::FillRecord> savedLog() const {
        return fill::parseFillLog(
            engine::FileUtils::instance().getContents(dir.file("mine_1_file.txt")).value_or(""));
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir.file(name)); }
    // Holds the import worker until the returned promise is kept: work asked meanwhile waits.
    static std::promise<void> holdImportWorker() {
        std::promise<void> gate;
        ImportWork::worker().submit([held = gate.get_future().share()] { held.wait(); });
        return gate;
    }
    // Frames, a millisecond apart, until `holds` (at most a minute of them).
    template <typename Condition>
    bool framesUntil(Condition holds) {
        for (int frame = 0; frame < 60000 && !holds(); ++frame) {
            run("frames 1");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return holds();
    }
    static bool contains(const std::string& file, const std::string& part) {
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        return text.find(part) != std::string::npos;
    }
};

TEST_F(ImportE2eTest, ImportPaintLeaveReopenUndoSellAndDelete) {
    const std::string out = shotFolder("720x1280");
    {
        import_test::PhotoSpec spec;
        spec.shadow = true;
        std::ofstream(out + "/page.jpg", std::ios::binary)
            << import_test::encodeJpeg(import_test::photograph(spec), 85);
    }
    launch();
    playScript("import_paint.txt", out);
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(contains(out + "/cleanup.txt", "name=\"corner_4\""));
    EXPECT_TRUE(contains(out + "/chooser.txt", "name=\"add_label\""));
    // The line art on the game's page, recorded with how its regions are found.
    const auto art = engine::Image::load(dir.file("mine/mine_1.png"));
    ASSERT_TRUE(art);
    EXPECT_EQ(art->getWidth(), 2048);
    EXPECT_EQ(art->getHeight(), 2048);
    const std::string index =
        engine::FileUtils::instance().getContents(dir.file("mine/pictures.json")).value_or("");
    EXPECT_NE(index.find("\"analysisVersion\":2"), std::string::npos) << index;
    EXPECT_NE(index.find("\"largestGap\":48"), std::string::npos) << index;
    // Painted and left as a shipped picture is: its log and working artwork.
    ASSERT_EQ(savedLog().size(), 1u);
    EXPECT_TRUE(exists("mine_1_new.png"));
    EXPECT_TRUE(check_win(WIN_PIC));

    launch();  // a restart on the same files
    playScript("import_reopen.txt", out);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(canvas() && canvas()->painting());
    const auto shown = canvas()->painting()->image().getPixel(cellX, cellY);
    EXPECT_EQ((engine::Color4B{shown.r, shown.g, shown.b, 255}), pink) << "reopened as left";
    playScript("import_sell.txt", out);
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(contains(out + "/undone.txt", "tool_undo_off.png")) << "the one fill undone";
    EXPECT_TRUE(exists("storage_1.png")) << "sold into the gallery";
    EXPECT_FALSE(exists("mine_1_new.png"));
    EXPECT_FALSE(exists("mine_1_file.txt"));
    EXPECT_TRUE(exists("mine/mine_1.png")) << "a sold picture stays to be painted again";

    launch();
    playScript("import_delete.txt", out);
    ASSERT_FALSE(HasFailure());
    EXPECT_FALSE(exists("mine/mine_1.png"));
    EXPECT_FALSE(MyPictures::isMine(MyPictures::FIRST_PIC_ID + 1));
    EXPECT_TRUE(contains(out + "/deleted.txt", "name=\"add_label\""));
    EXPECT_FALSE(contains(out + "/deleted.txt", "button_delete\" tag=-1 visible=1"));
}

// As `tintmoor --import FILE` starts it: asked before the game is up, begun once the title
// is there; a file that is no picture is refused with the reason and leaves nothing.
TEST_F(ImportE2eTest, AnImportAskedAtLaunchWaitsForTheGameAndARefusalSaysWhy) {
    const std::string out = shotFolder("720x1280");
    std::ofstream(out + "/notes.png") << "these are notes, not a picture";
    {
        import_test::PhotoSpec spec;
        std::ofstream(out + "/page.png", std::ios::binary)
            << import_test::encodePng(import_test::photograph(spec));
    }
    launch();
    ImportFlow::beginWhenReady(out + "/notes.png");
    EXPECT_FALSE(check_win(WIN_IMPORT));
    run("wait 2.5");
    run("settle");
    run("tree " + out + "/refused.txt");
    EXPECT_TRUE(contains(out + "/refused.txt", "不是 PNG 或 JPEG"));
    EXPECT_FALSE(check_win(WIN_IMPORT));
    EXPECT_FALSE(exists("mine/mine_1.png"));

    launch();
    ImportFlow::beginWhenReady(out + "/page.png");
    run("wait 2.5");
    run("settle");
    EXPECT_TRUE(check_win(WIN_IMPORT));
    run("tapnode button_return/Button_1");  // cancelled: nothing stored
    run("wait 1");
    EXPECT_TRUE(check_win(WIN_PIC));
    EXPECT_FALSE(exists("mine/mine_1.png"));
}

// The reading and the full clean-up run on the import worker: frames go on under the mask
// while it works (here held, so any frame that waited for it would never end), and the back
// key while the file is read, or while the page is cleaned, gives the work up with nothing
// opened or stored.
TEST_F(ImportE2eTest, FramesGoOnWhileAnImportWorksAndLeavingGivesItUp) {
    const std::string out = shotFolder("720x1280");
    {
        import_test::PhotoSpec spec;
        std::ofstream(out + "/page.png", std::ios::binary)
            << import_test::encodePng(import_test::photograph(spec));
    }
    launch();
    run("wait 2.5");
    run("tapnode button_enter/Button_1");  // the menu: back there is no leaving the game
    run("wait 1");
    {
        std::promise<void> gate = holdImportWorker();
        ASSERT_TRUE(ImportFlow::begin(out + "/page.png"));
        run("frames 30");
        EXPECT_TRUE(check_win(WIN_MASK));
        run("key press back");  // the player leaves while the file is read
        EXPECT_FALSE(ImportFlow::isReading());
        EXPECT_FALSE(check_win(WIN_MASK));
        gate.set_value();
    }
    run("settle");
    EXPECT_FALSE(check_win(WIN_IMPORT)) << "a given-up import opens nothing";
    {
        std::promise<void> gate = holdImportWorker();
        ASSERT_TRUE(ImportFlow::begin(out + "/page.png"));
        EXPECT_TRUE(ImportFlow::isReading());
        EXPECT_FALSE(ImportFlow::begin(out + "/page.png")) << "one file at a time";
        run("frames 30");
        EXPECT_TRUE(check_win(WIN_MASK)) << "the mask stays while the file is read";
        EXPECT_FALSE(check_win(WIN_IMPORT));
        gate.set_value();
    }
    ASSERT_TRUE(framesUntil([] { return check_win(WIN_IMPORT); }));
    EXPECT_FALSE(check_win(WIN_MASK));
    run("settle");  // the first preview
    auto scene = std::dynamic_pointer_cast<ImportScene>(get_win(WIN_IMPORT));
    ASSERT_TRUE(scene);
    {
        std::promise<void> gate = holdImportWorker();
        run("tapnode button_ok/Button_1");
        run("frames 30");
        EXPECT_TRUE(scene->isStoring());
        EXPECT_TRUE(check_win(WIN_MASK));
        run("key press back");  // the player leaves while the page is cleaned
        EXPECT_FALSE(check_win(WIN_IMPORT));
        EXPECT_TRUE(check_win(WIN_PIC));
        EXPECT_FALSE(check_win(WIN_MASK));
        gate.set_value();
    }
    run("settle");
    EXPECT_FALSE(ImportWork::anyRunning());
    EXPECT_FALSE(exists("mine/mine_1.png"));
    EXPECT_FALSE(MyPictures::isMine(MyPictures::FIRST_PIC_ID + 1));
}

}  // namespace
