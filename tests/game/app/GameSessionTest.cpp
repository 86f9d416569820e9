#include <gtest/gtest.h>

#include "app/ErrorTrace.h"
#include "app/GameSession.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/platform/FileUtils.h"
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
        {{"--import"}, "--import needs a value"},
    };
    for (const auto& row : table) {
        std::string error;
        EXPECT_FALSE(parseLaunchOptions(row.args, error));
        EXPECT_NE(error.find(row.message), std::string::npos) << error;
    }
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

}  // namespace
