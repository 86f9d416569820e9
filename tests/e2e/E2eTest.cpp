/*
 * Plays scripted sessions of a whole game and checks what they leave behind: scene trees written
 * to text files, screenshots, the saved record and the log of the recorded audio. A test launches
 * the game, plays a script into an output folder and then searches the written files for node
 * names, images and texts. The writable directory outlives a launch within a test, so launching
 * twice stands for a restart, and the gallery test empties it to begin as a new player. Paintings
 * for the gallery are put in after the launch, straight through the user record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ShotFolder.h"
#include "app/scenes/SessionFixture.h"
#include "app/scenes/UserData.h"
#include "app/scenes/win/storage/StorageSlot.h"
#include "engine/render/Image.h"

namespace {

// Plays the scripts of tests/e2e/scripts through the headless driver against a whole game;
// "$OUT" in a script stands for the test's output folder.
class E2eTest : public SessionTest {
protected:
    void play(const std::string& script, const std::string& out) { playScript(script, out); }
    void play(const std::string& script) { play(script, dir.path()); }
    // A file that cannot be opened gives an empty text, so a check that something is absent needs
    // a check on the same file that something is present.
    std::string tree(const std::string& file) {
        std::ifstream in(dir.file(file));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static bool has(const std::string& tree, const std::string& part) {
        return tree.find(part) != std::string::npos;
    }
    // Puts `count` paintings into the gallery as sales do: entries in the record and a
    // 600 × 600 image each, in coloured rings that differ from painting to painting.
    static void sellPaintings(int count) {
        // Painting 5 gets score 65, price 105 and worth 555. The run id returned by the record
        // names the image file, which ties the entry and its picture together.
        for (int n = 1; n <= count; ++n) {
            const long long runId = USER_DATA.storage(
                {{"score", 60 + n}, {"price", 100 + n}, {"storageWorth", n * 111}});
            engine::Image image(600, 600, {255, 255, 255, 255});
            const engine::Color4B colours[] = {{239, 89, 161, 255},
                                               {255, 243, 74, 255},
                                               {65, 183, 88, 255},
                                               {0, 162, 195, 255},
                                               {248, 158, 76, 255}};
            for (int y = 0; y < 600; ++y)
                for (int x = 0; x < 600; ++x) {
                    // Rings are 20 + 4n pixels wide: painting 1 has 24, so a pixel 300 from the
                    // centre lies in ring 12 and takes colour (12 + 1) % 5 = 3.
                    const int ring = int(std::hypot(x - 300, y - 300)) / (20 + 4 * n);
                    image.setPixel(x, y, colours[(ring + n) % 5]);
                }
            ASSERT_TRUE(image.savePng(storageImagePath(runId)));
        }
    }
};

TEST_F(E2eTest, FromLaunchThroughTheSplashAndTheTitleToTheMenu) {
    launch();
    play("launch.txt");
    const std::string underSplash = tree("under_splash.txt");
    EXPECT_TRUE(has(underSplash, "LayerColor name=\"splash\""));
    EXPECT_TRUE(has(underSplash, "LogoScene"));
    const std::string title = tree("title.txt");
    EXPECT_FALSE(has(title, "name=\"splash\""));
    EXPECT_TRUE(has(title, "LogoScene"));
    const std::string menu = tree("menu.txt");
    EXPECT_TRUE(has(menu, "MenuScene"));
    EXPECT_FALSE(has(menu, "LogoScene"));
    EXPECT_TRUE(has(menu, "name=\"Text_1\"") && has(menu, "text=\"1000\""));
    EXPECT_EQ(count("music res/music/main.mp3 loop"), 1);
}

TEST_F(E2eTest, BackOnTheMenuWaitsForTheSlideThenReturnsToTheTitle) {
    launch();
    play("menu_back.txt");
    EXPECT_TRUE(has(tree("sliding.txt"), "MenuScene"));
    EXPECT_FALSE(has(tree("sliding.txt"), "LogoScene"));
    EXPECT_TRUE(has(tree("after.txt"), "LogoScene"));
    EXPECT_FALSE(has(tree("after.txt"), "MenuScene"));
}

TEST_F(E2eTest, TheSettingsSwitchesSaveAtOnceSurviveARestartAndDriveTheMusic) {
    launch();
    play("settings.txt");
    EXPECT_TRUE(has(tree("music_off.txt"), "image=\"button_music_off.png\""));
    EXPECT_TRUE(has(tree("both_off.txt"), "image=\"button_sound_off.png\""));
    EXPECT_EQ(count("stop music"), 1);
    EXPECT_EQ(audio->getMusic(), "") << "the music switch stopped the track";
    const auto clicks = count("effect res/music/btn.mp3");
    EXPECT_EQ(clicks, 4) << "enter, settings, music and the last click of the effect switch";

    launch();  // the same writable directory: a restart
    EXPECT_EQ(USER_DATA.getBgMusic(), 0);
    EXPECT_EQ(USER_DATA.getEffMusic(), 0);
    play("music_on.txt");
    const std::string restarted = tree("restarted.txt");
    EXPECT_TRUE(has(restarted, "image=\"button_music_off.png\""));
    EXPECT_TRUE(has(restarted, "image=\"button_sound_off.png\""));
    // The first run made four clicks, so 0 here also relies on launch starting a new audio log.
    EXPECT_EQ(count("effect res/music/btn.mp3"), 0) << "effects stayed off";
    EXPECT_EQ(audio->getLog(), std::vector<std::string>{"music res/music/main.mp3 loop"})
        << "the title played nothing; the switch started the music";
}

TEST_F(E2eTest, AHostMusicStateOfZeroTurnsBothSwitchesOffBeforeTheTitlePlays) {
    auto host = std::make_shared<RecordingHost>();
    // The answers are set before the launch, so that they are there when the start-up asks.
    host->answers["getMusicState"] = 0;
    host->answers["getServiceShowStatus"] = 1;
    launch(host);
    run("wait 1.2");
    SDKData::callEntryPoint("checkUpdateOver");
    play("launch.txt");
    EXPECT_TRUE(has(tree("menu.txt"), "MenuScene"));
    EXPECT_EQ(USER_DATA.getBgMusic(), 0);
    EXPECT_EQ(USER_DATA.getEffMusic(), 0);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(audio->getLog().empty()) << audio->getLog().front();
}

// Screenshots for looking at: nothing cut off or overlapping on short, design and tall screens.
TEST_F(E2eTest, ScreenshotsOfTheTitleMenuAndSettings) {
    for (auto [w, h] : {std::pair{720, 1280}, {720, 1560}, {720, 960}}) {
        launch(nullptr, w, h);
        const std::string out = shotFolder(std::to_string(w) + "x" + std::to_string(h));
        play("shots.txt", out);
        EXPECT_TRUE(std::filesystem::exists(out + "/menu.png"));
    }
}

// The gallery screens with paintings in them, on a design-size and a tall screen.
TEST_F(E2eTest, TheGalleryShowsSellsViewsSharesAndDeletesPaintings) {
    for (auto [w, h] : {std::pair{720, 1280}, {720, 1560}}) {
        // The expected run ids 10 and 11 and the 1100 coins count from an empty record, so the
        // files go before the launch reads them.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(entry.path());  // a new player on each screen
        launch(nullptr, w, h);
        sellPaintings(11);
        const std::string out = shotFolder(std::to_string(w) + "x" + std::to_string(h));
        play("gallery.txt", out);
        // Reads from the shot folder, where this test's script writes, while tree() reads the
        // writable directory.
        const auto read = [&](const std::string& file) {
            std::ifstream in(out + "/" + file);
            std::stringstream text;
            text << in.rdbuf();
            return text.str();
        };
        EXPECT_TRUE(has(read("selected.txt"), "StorageScene"));
        const std::string viewer = read("viewer.txt");
        EXPECT_TRUE(has(viewer, "StorageViewScene"));
        EXPECT_TRUE(has(viewer, "text=\"555\"")) << "slot 5's collection worth";
        EXPECT_TRUE(has(read("shared.txt"), "获得奖励：100金币"));
        EXPECT_TRUE(std::filesystem::exists(dir.file("tintmoor_share_pic.png")));
        // 1000 coins at the start plus 100 for the share; the paintings put in directly pay
        // nothing.
        EXPECT_EQ(USER_DATA.getCoin(), 1100);
        EXPECT_TRUE(has(read("back.txt"), "StorageScene"));
        // Page 2 came with the drag, and its painting was deleted.
        EXPECT_FALSE(std::filesystem::exists(storageImagePath(10)));
        EXPECT_TRUE(std::filesystem::exists(storageImagePath(11)));
        // Index 9 is the tenth slot. A deleted painting's entry stays with run id -1 instead of
        // being taken out, so the eleventh keeps its index.
        EXPECT_EQ(USER_DATA.record()["storage_pics"][9]["runid"], -1);
        EXPECT_TRUE(has(read("menu.txt"), "MenuScene"));
        EXPECT_TRUE(std::filesystem::exists(out + "/viewer.png"));
    }
}

TEST_F(E2eTest, TheREADMEScriptPlaysToItsEnd) {
    launch();
    play("title.txt");
    EXPECT_TRUE(check_win(WIN_MENU));
}

}  // namespace
