#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <array>
#include <cstdio>
#include <utility>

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
    // Drops whatever the refused option logged, so that the first line checked below belongs to
    // the fault.
    log.lines.clear();
    engine::runGuarded("touch handler", [] { throw std::runtime_error("boom"); });
    ASSERT_GE(log.lines.size(), 4u);
    EXPECT_EQ(log.lines.front(), std::string(40, '-'));
    EXPECT_EQ(log.lines[1], "SCRIPT ERROR: boom\n");
    // The name given to the guard must appear in the traceback's place, which tells the reader
    // where the fault was caught.
    EXPECT_NE(log.lines[2].find("touch handler"), std::string::npos);
    EXPECT_EQ(log.lines.back(), std::string(40, '-'));
}

TEST(RunTintmoorTest, AHeadlessRunOfABrokenScriptFailsWithTheLine) {
    testsupport::ScratchWritable dir;
    testsupport::LogRecorder log;
    const std::string script = dir.file("bad.txt");
    // The first line is a valid command, so the expected "bad.txt:2" shows that lines are counted
    // from 1 and that the bad one is named.
    ASSERT_TRUE(engine::FileUtils::instance().writeFileAtomically(script, "wait 0.1\njump 3\n"));
    EXPECT_EQ(runTintmoor({"--headless", "--script", script, "--writable", dir.path()}), 1);
    EXPECT_TRUE(log.contains("bad.txt:2: unknown command 'jump'"));
}

// A 1024 × 512 picture of two boxes side by side drawn in pale pencil grey in the middle of
// white paper (too small to be taken for a photographed page), the wall between them broken
// by a 10 px gap, is cleaned up onto the 2048 page at twice its size, 512 px down: the grey
// becomes line, so the map has the paper round the boxes, the two boxes apart, the lines as
// 0, and the JSON line's matrix takes the picture's corners to where they are on the page.
TEST(RunTintmoorTest, TheRegionsToolWritesTheLabelMapOfThePageAndTheMatrix) {
    testsupport::ScratchWritable dir;
    engine::Image picture(1024, 512, {255, 255, 255, 255});
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const bool inside = x >= 312 && y >= 156 && x < 712 && y < 356;
            const bool frame = inside && (x < 316 || y < 160 || x >= 708 || y >= 352);
            const bool wall = inside && x >= 510 && x < 514 && (y < 251 || y >= 261);
            if (frame || wall) picture.setPixel(x, y, {165, 165, 165, 255});
        }
    }
    const std::string in = dir.file("boxes.png"), out = dir.file("boxes-regions.png");
    ASSERT_TRUE(picture.savePng(in));

    testing::internal::CaptureStdout();
    EXPECT_EQ(runTintmoor({"--regions", in, out}), 0);
    const std::string json = testing::internal::GetCapturedStdout();
    std::array<double, 9> m{};
    double ms = -1;
    ASSERT_EQ(std::sscanf(json.c_str(),
                          R"({"matrix": [%lf, %lf, %lf, %lf, %lf, %lf, %lf, %lf, %lf], "ms": %lf})",
                          &m[0], &m[1], &m[2], &m[3], &m[4], &m[5], &m[6], &m[7], &m[8], &ms),
              10)
        << json;
    EXPECT_GE(ms, 0.0) << json;
    EXPECT_EQ(json.substr(json.size() - 2), "}\n") << json;
    // Pixel centres at whole coordinates: the picture's corner pixels, half a pixel in from
    // its edges, land half a page pixel in from the picture's edges on the page.
    const auto mapped = [&](double x, double y) {
        const double w = m[6] * x + m[7] * y + m[8];
        return std::pair{(m[0] * x + m[1] * y + m[2]) / w, (m[3] * x + m[4] * y + m[5]) / w};
    };
    for (const auto& [from, to] :
         {std::pair{std::pair{0.0, 0.0}, std::pair{0.5, 512.5}},
          std::pair{std::pair{1023.0, 511.0}, std::pair{2046.5, 1534.5}}}) {
        const auto [x, y] = mapped(from.first, from.second);
        EXPECT_NEAR(x, to.first, 1.0) << json;
        EXPECT_NEAR(y, to.second, 1.0) << json;
    }

    const auto map = testsupport::readGrey16Png(out);
    ASSERT_EQ(map.width, 2048);
    ASSERT_EQ(map.height, 2048);
    const auto at = [&](int x, int y) { return map.values[std::size_t(y) * 2048 + x]; };
    EXPECT_EQ(at(1024, 100), 1);  // the paper above the picture
    // The wall, soft-edged pencil made line: no paper there.
    EXPECT_TRUE(at(1024, 900) == 0 || at(1024, 900) == 2 || at(1024, 900) == 3);
    EXPECT_EQ(at(800, 1024), 2);   // the left box
    EXPECT_EQ(at(1250, 1024), 3);  // the right box, kept apart across the gap
    EXPECT_TRUE(at(1024, 1024) == 2 || at(1024, 1024) == 3);  // the gap belongs to a box
    EXPECT_EQ(at(1024, 2000), 1);                             // the paper below, round the boxes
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
