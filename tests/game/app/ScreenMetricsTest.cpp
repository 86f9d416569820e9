/*
 * Checks how a fit policy and a pixel size become a visible size and offsets. The first tests read
 * the returned value of computeScreenMetrics; the last goes through setupScreenMetrics and reads
 * the MY_ globals and the log instead, twice in a row.
 */
#include <gtest/gtest.h>

#include "app/ScreenMetrics.h"
#include "support/TestSupport.h"

namespace {

TEST(ScreenMetrics, FitPoliciesGiveTheVisibleSizeAndOffsets) {
    const ScreenMetrics start{720, 1280, 0, 0};
    struct Case {
        const char* policy;
        double pixelWidth, pixelHeight;
        // FIXED_WIDTH keeps 720 and scales the height: 720 * 2340 / 1080 = 1560. FIXED_HEIGHT
        // keeps 1280 and splits the width difference: (720 - 591) / 2 = 64.5, or (720 - 960) / 2 =
        // -120 when the visible width exceeds 720.
        ScreenMetrics expected;
    } cases[] = {
        {"FIXED_WIDTH", 540, 960, {720, 1280, 0, 0}},
        {"FIXED_WIDTH", 600, 801, {720, 962, 0, 0}},     // 961.2 rounded up
        {"FIXED_WIDTH", 1080, 2340, {720, 1560, 0, 0}},  // relatively taller
        {"FIXED_WIDTH", 1440, 1800, {720, 900, 0, 0}},   // relatively wider
        {"FIXED_HEIGHT", 591, 1280, {591, 1280, 64.5, 0}},
        {"FIXED_HEIGHT", 960, 1280, {960, 1280, -120, 0}},
        {"FIXED_HEIGHT", 1080, 1920, {720, 1280, 0, 0}},
    };
    for (const auto& c : cases) {
        const ScreenMetrics m = computeScreenMetrics(c.policy, c.pixelWidth, c.pixelHeight, start);
        SCOPED_TRACE(std::string(c.policy) + " " + std::to_string(c.pixelWidth));
        EXPECT_EQ(m.width, c.expected.width);
        EXPECT_EQ(m.height, c.expected.height);
        EXPECT_EQ(m.offsetX, c.expected.offsetX);
        EXPECT_EQ(m.offsetY, 0);
    }
}

TEST(ScreenMetrics, UnknownPolicyKeepsTheStartValuesButZeroesTheYOffset) {
    // Nonzero start offsets tell a kept value (3) from a zeroed one (9).
    const ScreenMetrics m = computeScreenMetrics("SHOW_ALL", 591, 1280, {700, 1200, 3, 9});
    EXPECT_EQ(m.width, 700);
    EXPECT_EQ(m.height, 1200);
    EXPECT_EQ(m.offsetX, 3);
    EXPECT_EQ(m.offsetY, 0);
}

TEST(ScreenMetrics, SetupStoresTheGlobalsAndLogsThem) {
    testsupport::LogRecorder logs;
    setupScreenMetrics("FIXED_WIDTH", 600, 801);
    EXPECT_EQ(MY_SCREEN_WIDTH, 720);
    EXPECT_EQ(MY_SCREEN_HEIGHT, 962);
    EXPECT_EQ(MY_OFF_SET_X, 0);
    EXPECT_EQ(MY_OFF_SET_Y, 0);
    EXPECT_EQ(logs.lines,
              (std::vector<std::string>{"FIXED_WIDTH", "MY_SCREEN_WIDTH=720,MY_SCREEN_HEIGHT=962",
                                        "CFG_WIDTH=720,CFG_HEIGHT=1280"}));
    setupScreenMetrics("FIXED_HEIGHT", 591, 1280);
    EXPECT_EQ(MY_OFF_SET_X, 64.5);
    EXPECT_EQ(logs.lines.back(), "CFG_WIDTH=720,CFG_HEIGHT=1280");
}

}  // namespace
