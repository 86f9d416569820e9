#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/ErrorTrace.h"
#include "app/GameSession.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "support/Grey16Png.h"
#include "support/TestSupport.h"

namespace {

using Args = std::vector<std::string>;

TEST(LaunchOptionsTest, GoodCommandLines) {
    std::string error;
    auto window = parseLaunchOptions({}, error);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->headless);

    auto headless = parseLaunchOptions(
        {"--headless", "--screen", "720x960", "--script", "a.txt", "--writable", "/tmp/w"}, error);
    ASSERT_TRUE(headless);
    EXPECT_TRUE(headless->headless);
    EXPECT_EQ(headless->screenWidth, 720);
    EXPECT_EQ(headless->screenHeight, 960);
    EXPECT_EQ(headless->script, "a.txt");
    EXPECT_EQ(headless->writable, "/tmp/w");

    auto regions = parseLaunchOptions({"--regions", "in.jpg", "out.png"}, error);
    ASSERT_TRUE(regions);
    EXPECT_EQ(regions->regionsIn, "in.jpg");
    EXPECT_EQ(regions->regionsOut, "out.png");
    auto importing = parseLaunchOptions({"--import", "my page.jpg"}, error);
    ASSERT_TRUE(importing);
    EXPECT_FALSE(importing->headless);
    EXPECT_EQ(importing->importFile, "my page.jpg");
}

TEST(LaunchOptionsTest, BadCommandLinesSayWhatIsWrong) {
    const struct {
        Args args;
        const char* message;
    } table[] = {
        {{"--screen"}, "--screen needs a value"},
        {{"--headless", "--screen", "720by960"}, "--screen takes WIDTHxHEIGHT"},
        {{"--headless", "--screen", "0x960"}, "--screen takes WIDTHxHEIGHT"},
        {{"--script", "a.txt"}, "need --headless"},
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"--writable", ""}, "--writable needs a value"},
        {{"--regions", "in.png"}, "--regions needs a value"},
        {{"--import"}, "--import needs a value"},
    };
    for (const auto& row : table) {
        std::string error;
        EXPECT_FALSE(parseLaunchOptions(row.args, error));
        EXPECT_NE(error.find(row.message), std::string::npos) << error;
    }
}

// The engine spells none of the game's names: the session tells it the game's folder, its
// environment prefix and its design size, and the player's folder is where it always was.
// The writable directory is chosen once per process, so the session starts in a child.
TEST(GameSessionTest, TheGameTellsTheEngineItsFolderItsVariablesAndItsDesignSize) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string base = (std::filesystem::temp_directory_path() /
                              ("tintmoor-session-names-" + std::to_string(::getpid())))
                                 .string();
    EXPECT_EXIT(
        {
            std::filesystem::remove_all(base);
            ::unsetenv("TINTMOOR_WRITABLE");
            ::setenv("ENGINE_WRITABLE", (base + "/engine").c_str(), 1);
            ::setenv("XDG_DATA_HOME", base.c_str(), 1);
            GameSession session(GameSession::Setup{});
            auto& director = session.getDirector();
            const bool ok =
                engine::FileUtils::instance().getWritablePath() == base + "/tintmoor/" &&
                director.getScreenPixelWidth() == 720 && director.getScreenPixelHeight() == 1280 &&
                director.getDesignWidth() == 720 && director.getRenderer()->getDesignWidth() == 720;
            std::filesystem::remove_all(base);
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Through the game's own variable, the writable directory is the one it names.
    EXPECT_EXIT(
        {
            std::filesystem::remove_all(base);
            ::setenv("TINTMOOR_WRITABLE", (base + "/own").c_str(), 1);
            GameSession::Setup setup;
            setup.screenWidth = 360;
            setup.screenHeight = 640;
            GameSession session(std::move(setup));
            const bool ok = engine::FileUtils::instance().getWritablePath() == base + "/own/" &&
                            session.getDirector().getPointsPerPixel() == 2.0f;
            std::filesystem::remove_all(base);
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(RunTintmoorTest, AFaultInAnEngineHandlerIsReportedInTheErrorTraceFormat) {
    testsupport::LogRecorder log;
    EXPECT_EQ(runTintmoor({"--bogus"}), 2);  // installs the handler, then refuses the option
    log.lines.clear();
    engine::runGuarded("touch handler", [] { throw std::runtime_error("boom"); });
    ASSERT_GE(log.lines.size(), 4u);
    EXPECT_EQ(log.lines.front(), std::string(40, '-'));
    EXPECT_EQ(log.lines[1], "SCRIPT ERROR: boom\n");
    EXPECT_NE(log.lines[2].find("touch handler"), std::string::npos);
    EXPECT_EQ(log.lines.back(), std::string(40, '-'));
}

TEST(RunTintmoorTest, AHeadlessRunOfABrokenScriptFailsWithTheLine) {
    testsupport::ScratchWritable dir;
    testsupport::LogRecorder log;
    const std::string script = dir.file("bad.txt");
    ASSERT_TRUE(engine::FileUtils::instance().writeFileAtomically(script, "wait 0.1\njump 3\n"));
    EXPECT_EQ(runTintmoor({"--headless", "--script", script, "--writable", dir.path()}), 1);
    EXPECT_TRUE(log.contains("bad.txt:2: unknown command 'jump'"));
}

// A 1024 × 512 picture of two boxes side by side, the wall between them broken by a 10 px
// gap, goes on the 2048 page at twice its size, 512 px down: the map has the paper above
// and below the picture, the two boxes apart, the lines as 0, and the JSON line gives that
// placement.
TEST(RunTintmoorTest, TheRegionsToolWritesTheLabelMapOfThePageAndTheMatrix) {
    testsupport::ScratchWritable dir;
    engine::Image picture(1024, 512, {255, 255, 255, 255});
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const bool frame = x < 4 || y < 4 || x >= 1020 || y >= 508;
            const bool wall = x >= 510 && x < 514 && (y < 251 || y >= 261);
            if (frame || wall) picture.setPixel(x, y, {0, 0, 0, 255});
        }
    }
    const std::string in = dir.file("boxes.png"), out = dir.file("boxes-regions.png");
    ASSERT_TRUE(picture.savePng(in));

    testing::internal::CaptureStdout();
    EXPECT_EQ(runTintmoor({"--regions", in, out}), 0);
    const std::string json = testing::internal::GetCapturedStdout();
    const std::string head = R"({"matrix": [2, 0, 0, 0, 2, 512, 0, 0, 1], "ms": )";
    ASSERT_EQ(json.substr(0, head.size()), head) << json;
    EXPECT_GE(std::stod(json.substr(head.size())), 0.0) << json;
    EXPECT_EQ(json.substr(json.size() - 2), "}\n") << json;

    const auto map = testsupport::readGrey16Png(out);
    ASSERT_EQ(map.width, 2048);
    ASSERT_EQ(map.height, 2048);
    const auto at = [&](int x, int y) { return map.values[std::size_t(y) * 2048 + x]; };
    EXPECT_EQ(at(1024, 100), 1);   // the paper above the picture
    EXPECT_EQ(at(1024, 700), 0);   // the wall
    EXPECT_EQ(at(500, 1024), 2);   // the left box
    EXPECT_EQ(at(1500, 1024), 3);  // the right box, kept apart across the gap
    EXPECT_TRUE(at(1024, 1024) == 2 || at(1024, 1024) == 3);  // the gap belongs to a box
    EXPECT_EQ(at(1024, 2000), 4);                             // the paper below
}

TEST(RunTintmoorTest, TheRegionsToolSaysWhatItCannotRead) {
    testsupport::ScratchWritable dir;
    testing::internal::CaptureStderr();
    EXPECT_EQ(runTintmoor({"--regions", dir.file("missing.png"), dir.file("out.png")}), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot read"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.png")));
}

}  // namespace
