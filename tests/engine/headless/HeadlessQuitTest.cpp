// Quitting under the headless platform: a close (the driver's `quit`, SDL's quit event) or a
// quit signal ends the frame loop through the director's quit handler, once, and the driver
// runs nothing of the script after it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/driver/HeadlessDriver.h"
#include "engine/platform/QuitSignal.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/TestApp.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

struct QuitTest : ::testing::Test {
    HeadlessPlatform platform{testsupport::testApp(), 64, 64};
    Director director{platform};
    HeadlessDriver driver{director, platform};
    std::vector<uint64_t> quitAtFrame;  // the frame count each time the quit handler ran

    void SetUp() override {
        director.runWithScene(Scene::create());
        director.setQuitHandler([this] { quitAtFrame.push_back(director.getFrameCount()); });
    }
    std::optional<std::string> run(const std::string& script) {
        std::istringstream in(script);
        return driver.runScript(in, "test.txt");
    }
};

TEST_F(QuitTest, TheQuitLineClosesTheGameAndEndsTheScript) {
    // The bad line after the quit would fail the script if it ran.
    EXPECT_EQ(run("frames 2\nquit\nframes 5\njump\n"), std::nullopt);
    EXPECT_TRUE(director.hasEnded());
    EXPECT_EQ(quitAtFrame, std::vector<uint64_t>{3});
    EXPECT_EQ(director.getFrameCount(), 3u);
    EXPECT_EQ(run("frames 5\n"), std::nullopt);
    EXPECT_EQ(director.getFrameCount(), 3u) << "no frame runs after the end";
    EXPECT_EQ(quitAtFrame.size(), 1u);
    EXPECT_EQ(run("quit now\n"), std::nullopt) << "nothing runs, not even a bad line";
}

TEST_F(QuitTest, SdlsQuitEventIsNotSwallowed) {
    ASSERT_EQ(run("frames 2\n"), std::nullopt);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
    EXPECT_EQ(run("wait 10\njump\n"), std::nullopt);
    EXPECT_EQ(quitAtFrame, std::vector<uint64_t>{3});
}

TEST_F(QuitTest, ShotAndTreeMakeTheFolderTheyWriteInto) {
    testsupport::ScratchDir dir;
    const std::string shot = dir.file("a/b/s.png"), tree = dir.file("c/t.txt");
    ASSERT_EQ(run("shot " + shot + "\ntree " + tree + "\n"), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_regular_file(shot));
    EXPECT_TRUE(std::filesystem::is_regular_file(tree));
}

// The handlers stay for the life of a process, so each case runs in a child of its own.
TEST(QuitSignalTest, TermAndIntEndTheLoopThroughTheQuitHandlerAndASecondOneKills) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        EXPECT_EXIT(
            {
                installQuitSignalHandlers();
                HeadlessPlatform platform(testsupport::testApp(), 64, 64);
                Director director{platform};
                director.runWithScene(Scene::create());
                bool saved = false;
                director.setQuitHandler([&] { saved = true; });
                const bool before = director.runFrame();
                std::raise(signal);
                const bool after = director.runFrame();
                std::exit(before && !after && saved && receivedQuitSignal() == signal ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
        EXPECT_EXIT(
            {
                installQuitSignalHandlers();
                std::raise(signal);
                std::raise(signal);
                std::exit(0);
            },
            ::testing::KilledBySignal(signal), "");
    }
}

}  // namespace
