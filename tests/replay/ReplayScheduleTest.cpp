/*
 * Checks how a replay spreads its fills over frames at 60 per second, using only the schedule's
 * numbers and no pixels. The tests cover the total length with its blank lead and held end, the
 * spacing of few and many fills, and the frames of a single reveal.
 */
#include <gtest/gtest.h>

#include "replay/ReplaySchedule.h"

using replay::ReplaySchedule;

// Whatever the number of fills: 6 to 10 s, fills in order, all shown a second before the end.
TEST(ReplaySchedule, FitsAnyNumberOfFillsIntoSixToTenSecondsEndingOnAHeldSecond) {
    for (const int fills : {0, 1, 2, 5, 12, 28, 29, 200, 5000}) {
        SCOPED_TRACE(fills);
        const ReplaySchedule s(fills);
        EXPECT_GE(s.frameCount(), 6 * 60);
        EXPECT_LE(s.frameCount(), 10 * 60);
        EXPECT_EQ(s.fillsStarted(ReplaySchedule::leadFrames - 1), 0) << "white paper first";
        // Equal start frames are allowed, because many fills have to share frames.
        for (int i = 1; i < fills; ++i) ASSERT_LE(s.startFrame(i - 1), s.startFrame(i));
        const int holdStart = s.frameCount() - ReplaySchedule::holdFrames;
        EXPECT_EQ(s.fillsShown(holdStart), fills) << "the last second holds the finished picture";
        if (fills > 0) {
            EXPECT_EQ(s.progress(fills - 1, holdStart), 1.0);
        }
    }
}

TEST(ReplaySchedule, PacesFewFillsApartAndGroupsManyIntoTheSameFrames) {
    const ReplaySchedule few(10);
    for (int i = 1; i < 10; ++i)
        EXPECT_GE(few.startFrame(i) - few.startFrame(i - 1), ReplaySchedule::revealFrames);
    const ReplaySchedule many(2000);
    // 600 frames is the upper limit of ten seconds.
    EXPECT_EQ(many.frameCount(), 600);
    EXPECT_EQ(many.startFrame(0), many.startFrame(1)) << "several fills start on one frame";
}

TEST(ReplaySchedule, ARevealGrowsOverItsFramesAndCountsAsShownOnItsLast) {
    const ReplaySchedule s(3);
    const int start = s.startFrame(1);
    EXPECT_EQ(s.progress(1, start - 1), 0.0);
    EXPECT_GT(s.progress(1, start), 0.0);
    // The start frame is the reveal's first, so its last is start + revealFrames - 1, and - 2 is
    // the one before it.
    EXPECT_LT(s.progress(1, start + ReplaySchedule::revealFrames - 2), 1.0);
    EXPECT_EQ(s.progress(1, start + ReplaySchedule::revealFrames - 1), 1.0);
    EXPECT_EQ(s.fillsStarted(start), 2);
    // Only fill 0 counts here: fill 1 has started but is one frame short of complete.
    EXPECT_EQ(s.fillsShown(start + ReplaySchedule::revealFrames - 2), 1);
    EXPECT_EQ(s.fillsShown(start + ReplaySchedule::revealFrames - 1), 2);
}
