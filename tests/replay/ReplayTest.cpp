/*
 * Plays synthetic paintings through Replay and compares its pixels with the states the fixture
 * recorded after each fill. Seeking sets the frame, the schedule tells how many fills are complete
 * or started there, and the pixels must agree with both. Further tests look at the rectangle a
 * seek returns, at jumping compared with playing in order, and at going on after the pixels were
 * released.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ReplayFixture.h"
#include "replay/Replay.h"

using replay::Replay;

namespace {

constexpr int side = 160;

// The replay gets the unpainted line art and the fills; the recorded states are used only for
// comparison.
Replay replayOf(const replay_test::Painting& p) {
    return Replay(FillImage(p.lineArt.pixels.data(), side, side), p.fills);
}

// Every shown pixel is that pixel after some number of fills between those fully shown and
// those started; a frame with no reveal under way is exactly the painting after its fills.
void expectRealState(const Replay& replay, const replay_test::Painting& p) {
    const int frame = replay.frame();
    const int shown = replay.schedule().fillsShown(frame);
    const int started = replay.schedule().fillsStarted(frame);
    const auto* px = replay.data();
    // No reveal is under way, so the whole picture can be compared at once, which is stricter than
    // the pixel by pixel check below.
    if (shown == started) {
        ASSERT_EQ(std::memcmp(px, p.states[shown].data(), p.states[shown].size()), 0)
            << "frame " << frame << " is not the painting after " << shown << " fills";
        return;
    }
    // Four bytes make one pixel. Neighbours may match different states, as a reveal has reached
    // some and not others: with 2 fills shown and 4 started, each pixel must equal its value in
    // state 2, 3 or 4.
    for (std::size_t i = 0; i < p.states[0].size(); i += 4) {
        bool real = false;
        for (int k = shown; k <= started && !real; ++k)
            real = std::memcmp(px + i, p.states[k].data() + i, 4) == 0;
        ASSERT_TRUE(real) << "frame " << frame << ", pixel " << i / 4 << " is no state between "
                          << shown << " and " << started << " fills";
    }
}

}  // namespace

TEST(Replay, EveryFrameShowsOnlyRealStatesAndTheLastIsThePainting) {
    for (const int fillCount : {1, 9, 60}) {
        SCOPED_TRACE(fillCount);
        // Nine fills already include the fixture's special cases: the fifth repeats the fourth
        // unchanged, and the seventh repaints the region of the fourth.
        const auto painting = replay_test::makePainting(side, fillCount, 7 + fillCount);
        Replay replay = replayOf(painting);
        bool sawPartReveal = false;
        for (int frame = 0; frame < replay.frameCount(); ++frame) {
            replay.seek(frame);
            expectRealState(replay, painting);
            sawPartReveal |=
                replay.schedule().fillsShown(frame) != replay.schedule().fillsStarted(frame);
        }
        // Without a frame in mid-reveal, the pixel by pixel branch of expectRealState would never
        // have run.
        EXPECT_TRUE(sawPartReveal);
        const auto& last = painting.states.back();
        EXPECT_EQ(std::memcmp(replay.data(), last.data(), last.size()), 0);
    }
}

TEST(Replay, ARevealStartsAtTheTapPointAndGrowsOutward) {
    const auto painting = replay_test::makePainting(side, 3, 11);
    Replay replay = replayOf(painting);
    const int start = replay.schedule().startFrame(0);
    // Standing one frame earlier makes the next seek's rectangle cover just the first step of the
    // reveal.
    replay.seek(start - 1);
    const auto changed = replay.seek(start);
    const auto& tap = painting.fills[0];
    // The same byte offset, (tap.y * 160 + tap.x) * 4, is used in the replay's pixels and in the
    // recorded state.
    const auto* px = replay.data() + (std::size_t(tap.y) * side + tap.x) * 4;
    EXPECT_EQ(std::memcmp(px, painting.states[1].data() + (px - replay.data()), 4), 0)
        << "the tap point takes its colour on the fill's first frame";
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_LE(changed.x, tap.x);
    EXPECT_LE(changed.y, tap.y);
    const auto later = replay.seek(start + 6);
    EXPECT_GT(later.width * later.height, 0);
}

TEST(Replay, SeekingBackOrSkippingFramesGivesTheSamePixelsAsPlayingThrough) {
    const auto painting = replay_test::makePainting(side, 40, 3);
    Replay played = replayOf(painting);
    Replay jumped = replayOf(painting);
    // Starting from the last frame makes the first seek to 0 go all the way back; the later ones
    // skip forward.
    jumped.seek(played.frameCount() - 1);
    // A schedule has at least 360 frames, so 359 exists for any number of fills.
    for (const int frame : {0, 13, 14, 40, 41, 200, 201, 359}) {
        for (int f = played.frame() + 1; f <= frame; ++f) played.seek(f);
        if (frame < played.frame()) played.seek(frame);
        jumped.seek(frame);
        ASSERT_EQ(std::memcmp(played.data(), jumped.data(), std::size_t(side) * side * 4), 0)
            << "frame " << frame;
    }
}

TEST(Replay, AReleasedReplayHoldsLessAndPlaysTheSameFramesAgain) {
    const auto painting = replay_test::makePainting(side, 20, 5);
    Replay kept = replayOf(painting);
    Replay released = replayOf(painting);
    const std::size_t pictureBytes = std::size_t(side) * side * 4;
    released.seek(150);
    // Measured while playing, since the saving is judged against it: at least one picture of 160 *
    // 160 * 4 = 102400 bytes.
    const std::size_t playing = released.memoryBytes();
    released.release();
    EXPECT_TRUE(released.isReleased());
    EXPECT_LE(released.memoryBytes() + pictureBytes, playing) << "the shown pixels are let go";
    for (const int frame : {0, 70, 150, released.frameCount() - 1}) {
        // Released before each seek, so every listed frame is rebuilt from the released state,
        // while the kept replay steps there frame by frame.
        released.release();
        for (int f = kept.frame() + 1; f <= frame; ++f) kept.seek(f);
        const auto changed = released.seek(frame);
        EXPECT_EQ(changed, (Replay::Rect{0, 0, side, side})) << "all of it is new again";
        ASSERT_EQ(std::memcmp(kept.data(), released.data(), pictureBytes), 0) << "frame " << frame;
    }
}
