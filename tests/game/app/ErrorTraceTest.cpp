/*
 * Checks the block of log lines an error report prints and how guarded calls pass exceptions to
 * the installed handler. LogRecorder captures the lines for comparison.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/ErrorTrace.h"
#include "support/TestSupport.h"

namespace {

const std::string rule(40, '-');

TEST(ErrorTrace, PrintsRuleMessageEmptyLineTracebackRule) {
    testsupport::LogRecorder logs;
    printErrorTrace("bad value", "\tframe one\n\tframe two\n");
    // The message line ends in a newline, while the traceback loses its last one.
    EXPECT_EQ(logs.lines, (std::vector<std::string>{rule, "SCRIPT ERROR: bad value\n",
                                                    "\tframe one\n\tframe two", rule}));
}

}  // namespace

// Outside the anonymous namespace, so that its frame has an exported name to look for.
TEST(ErrorTrace, DefaultReportCarriesTheCallersFramesNotItsOwn) {
    // Selects the default report, whatever handler was set before.
    setErrorHandler(nullptr);
    testsupport::LogRecorder logs;
    reportError("boom");
    ASSERT_EQ(logs.lines.size(), 4u);
    EXPECT_EQ(logs.lines[1], "SCRIPT ERROR: boom\n");
    EXPECT_NE(logs.lines[2].find("DefaultReportCarriesTheCallersFramesNotItsOwn"),
              std::string::npos)
        << logs.lines[2];
    EXPECT_EQ(logs.lines[2].find("currentTraceback"), std::string::npos);
    EXPECT_EQ(logs.lines[2].find("reportError"), std::string::npos);
}

namespace {

TEST(ErrorTrace, RunGuardedReportsThroughTheInstalledHandler) {
    std::vector<std::string> reports;
    // The handler holds a reference to reports, so the previous one must be put back before that
    // vector goes away.
    const ErrorHandler previous =
        setErrorHandler([&](std::string_view message) { reports.emplace_back(message); });
    EXPECT_TRUE(runGuarded([] {}));
    EXPECT_FALSE(runGuarded([] { throw std::runtime_error("listener failed"); }));
    // An int carries no message, so the fixed text "unknown exception" is expected.
    EXPECT_FALSE(runGuarded([] { throw 42; }));
    EXPECT_EQ(reports, (std::vector<std::string>{"listener failed", "unknown exception"}));
    setErrorHandler(previous);
}

}  // namespace
