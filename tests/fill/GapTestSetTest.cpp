// A fast part of the gap test set, as a regression guard: clean and noisy 1024 px pages,
// scored against their truth with the gap-closing analysis and with the sealed one. The
// bounds sit a little above what the analysis measures now (bench/fill/RegionQuality.cpp
// gives the full table); a change that makes it leak, split or miss more fails here.
#include <gtest/gtest.h>

#include <iostream>

#include "GappedPages.h"
#include "RegionScores.h"
#include "fill/RegionMap.h"

namespace {

using namespace fill_test;

struct Bounds {
    double leakPercent;
    double splitPercent;
    double haloPercent;
};

TEST(GapTestSetTest, TheGapClosingAnalysisLeaksSplitsAndMissesNoMoreThanMeasured) {
    PageScores before, after;
    for (const PageVariant variant : {PageVariant::clean, PageVariant::noisy}) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            const GappedPage page = makeGappedPage(seed, variant, 1024);
            const auto& p = page.gapped;
            const PageScores b =
                scorePage(page, fill::RegionMap(p.pixels.data(), p.width, p.height), seed);
            const PageScores a = scorePage(page,
                                           fill::RegionMap(p.pixels.data(), p.width, p.height,
                                                           fill::AnalysisOptions::gapClosing()),
                                           seed);
            for (int c = 0; c < gapClassCount; ++c) {
                before[c].add(b[c]);
                after[c].add(a[c]);
            }
        }
    }
    std::cout << formatScores("clean and noisy, 3 pages each, 1024 px", before, after);
    const Bounds bounds[gapClassCount] = {{1.5, 3.5, 6}, {7.5, 12, 15}, {19, 12, 30}, {29, 7, 12}};
    for (int c = 0; c < gapClassCount; ++c) {
        SCOPED_TRACE(gapClassName(c));
        ASSERT_GT(after[c].taps, 20);
        EXPECT_EQ(after[c].empty, 0);
        EXPECT_LE(after[c].leakPercent(), bounds[c].leakPercent);
        EXPECT_LE(after[c].splitPercent(), bounds[c].splitPercent);
        EXPECT_LE(after[c].haloPercent(), bounds[c].haloPercent);
        if (c != noGap) {
            EXPECT_LT(after[c].leakPercent(), before[c].leakPercent());
        }
    }
    ScoreCell all;
    for (const ScoreCell& cell : after) all.add(cell);
    EXPECT_GE(all.coreRecallP5(), 92.0);
    EXPECT_GE(all.cornerPercent(), 85.0);
}

}  // namespace
