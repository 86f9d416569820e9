// Sharing on the drawing screen through the headless driver: a painting with fills is offered
// as the still image, its replay or its film; one without fills goes as the still image at
// once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ShotFolder.h"
#include "app/scenes/SessionFixture.h"
#include "replay/ReplaySchedule.h"
#include "support/GifDecode.h"

namespace {

std::string readText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The frame the replay's picture shows in a tree dump, -1 when there is none.
int replayFrame(const std::string& tree) {
    const auto at = tree.find("Sprite name=\"replay\" tag=");
    int frame = -1;
    if (at != std::string::npos)
        std::sscanf(tree.c_str() + at, "Sprite name=\"replay\" tag=%d", &frame);
    return frame;
}

class DrawShareE2eTest : public SessionTest {
protected:
    void runScript(const std::string& script) {
        std::istringstream text(script);
        const auto error = driver->runScript(text, "draw share");
        ASSERT_FALSE(error) << *error;
    }
    // From the title to the drawing screen of the first picture, with `fills` fills in
    // different pencils.
    void openDrawing(int fills) {
        std::string script =
            "wait 2.5\ntapnode button_enter/Button_1\nwait 1\ntapnode button_creat/Button_1\n"
            "wait 1\ntapnode button_ok/Button_1\nwait 2.5\ntap 130 317\nwait 0.1\ntap 130 317\n"
            "wait 1.5\ntap 360 640\nwait 0.3\n";
        const char* taps[] = {"key press w\ntap 264 445\n", "key press j\ntap 527 906\n",
                              "key press s\ntap 300 700\n"};
        for (int i = 0; i < fills; ++i) script += taps[i];
        runScript(script + "wait 0.2\n");
    }
    bool runUntil(const std::function<bool(const std::string&)>& holds) {
        const auto start = std::chrono::steady_clock::now();
        while (!holds(driver->dumpTree())) {
            if (std::chrono::steady_clock::now() - start > std::chrono::minutes(2)) return false;
            runScript("frames 6\n");
        }
        return true;
    }
};

}  // namespace

TEST_F(DrawShareE2eTest, APaintingWithFillsOffersTheImageTheReplayAndTheFilm) {
    launch();
    openDrawing(3);
    runScript("tapnode button_share/Button_1\nframes 2\n");
    std::string tree = driver->dumpTree();
    ASSERT_NE(tree.find("name=\"share_choice\""), std::string::npos);
    for (const char* button : {"button_share_image", "button_share_replay", "button_share_film"})
        EXPECT_NE(tree.find(std::string("name=\"") + button + "\""), std::string::npos) << button;

    // The replay: over the drawing screen, from white paper on, with the drawing music; back
    // stops it and the drawing screen is as it was.
    runScript("tapnode button_share_replay\nframes 30\n");
    tree = driver->dumpTree();
    EXPECT_EQ(tree.find("name=\"share_choice\""), std::string::npos) << "the choice is closed";
    const int early = replayFrame(tree);
    EXPECT_GT(early, 20);
    runScript("frames 60\n");
    EXPECT_GT(replayFrame(driver->dumpTree()), early + 45) << "it plays on";
    runScript("key press back\nframes 2\n");
    tree = driver->dumpTree();
    EXPECT_EQ(tree.find("replay_view"), std::string::npos);
    EXPECT_NE(tree.find("DrawLayer"), std::string::npos)
        << "back stops the replay, not the drawing";
    EXPECT_GE(count("music res/music/draw.mp3 loop"), 2) << "the drawing music plays after it too";

    // The film of the painting, saved to the pictures folder with its path told.
    const std::string pictures = dir.file("Pictures");
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    // (A share press counts once in SHARE_TICK_LIMIT seconds.)
    runScript(
        "wait 2.1\ntapnode button_share/Button_1\nframes 2\ntapnode button_share_film\n"
        "frames 1\n");
    EXPECT_NE(driver->dumpTree().find("name=\"film_bar\""), std::string::npos);
    EXPECT_TRUE(
        runUntil([](const std::string& t) { return t.find("动画已保存到") != std::string::npos; }));
    unsetenv("XDG_PICTURES_DIR");
    std::string film;
    for (const auto& entry : std::filesystem::directory_iterator(pictures))
        if (entry.path().extension() == ".gif") film = entry.path().string();
    ASSERT_FALSE(film.empty());
    EXPECT_EQ(std::filesystem::path(film).filename().string().rfind("tintmoor_", 0), 0u);
    const auto gif = testsupport::decodeGif(readText(film));
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.width, 720);
    EXPECT_EQ(gif.height, 720);
    EXPECT_GE(int(gif.frames.size()), 3) << "at least a frame for each fill";
    int total = 0;
    for (const int d : gif.delays) total += d;
    EXPECT_NEAR(total, replay::ReplaySchedule(3).frameCount() * 100 / 60, 1);

    // The still image, as before the choice was there.
    // (The dialog takes taps once it has come in: tapped until it has gone.)
    EXPECT_TRUE(runUntil([this](const std::string& t) {
        if (t.find("动画已保存到") == std::string::npos) return true;
        runScript("wait 0.3\ntapnode Button_3\n");
        return false;
    }));
    runScript("wait 2.1\ntapnode button_share/Button_1\nframes 2\ntapnode button_share_image\n");
    EXPECT_TRUE(
        runUntil([](const std::string& t) { return t.find("分享成功") != std::string::npos; }));
}

TEST_F(DrawShareE2eTest, APaintingWithoutFillsGoesAsTheStillImageAtOnce) {
    launch();
    openDrawing(0);
    runScript("tapnode button_share/Button_1\nframes 2\n");
    EXPECT_EQ(driver->dumpTree().find("share_choice"), std::string::npos);
    EXPECT_TRUE(
        runUntil([](const std::string& t) { return t.find("分享成功") != std::string::npos; }));
}
