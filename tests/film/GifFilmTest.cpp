/*
 * Makes GIF films from a replayed painting and checks them against the replay itself. The decoded
 * frames are walked with a clock summed from their delays; at each moment the replay is sought,
 * reduced to the film's side and matched to the film's palette before the pixels are compared. A
 * film cancelled beforehand must give no result and name the reason.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

#include "GifDecode.h"
#include "ReplayFixture.h"
#include "film/GifFilm.h"

namespace {

constexpr int side = 180;
constexpr int filmSide = 120;

// The colour nearest to (r, g, b) among the film's own palette colours.
std::array<std::uint8_t, 3> nearestIn(const std::vector<std::array<std::uint8_t, 3>>& palette,
                                      const std::uint8_t* p) {
    // 1 << 30 lies above the greatest distance, 3 × 255 × 255 = 195,075, so the first entry is
    // always taken. The strict comparison below keeps the earliest of equally near colours, so
    // palette order decides ties.
    int best = 1 << 30;
    std::array<std::uint8_t, 3> found{};
    for (const auto& c : palette) {
        int d = 0;
        for (int i = 0; i < 3; ++i) d += (int(c[i]) - p[i]) * (int(c[i]) - p[i]);
        if (d < best) best = d, found = c;
    }
    return found;
}

}  // namespace

// Each decoded frame, composed, is the replay's frame of that moment reduced into the film
// in the film's colours; the last is the finished painting.
TEST(GifFilm, EveryFrameIsTheReplayAtItsMomentAndTheLastIsThePainting) {
    const auto painting = replay_test::makePainting(side, 30, 21);
    replay::Replay replay(FillImage(painting.lineArt.pixels.data(), side, side), painting.fills);
    film::FilmOptions options;
    options.side = filmSide;
    std::atomic<float> progress{0};
    const auto made = film::makeGifFilm(replay, options, &progress);
    ASSERT_TRUE(made);
    EXPECT_EQ(progress.load(), 1.0f);
    const auto gif = testsupport::decodeGif(made->bytes);
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.width, filmSide);
    EXPECT_EQ(gif.height, filmSide);
    ASSERT_EQ(int(gif.frames.size()), made->frames);
    EXPECT_GT(made->frames, 30);
    int total = 0;
    for (const int d : gif.delays) total += d;
    EXPECT_EQ(total, made->centiseconds);
    // At 60 replay frames a second, 90 frames last 90 × 100 / 60 = 150 centiseconds. Integer
    // division cuts the fraction (100 frames give 166, not 166.67), hence the leeway of 1.
    EXPECT_NEAR(total, replay.frameCount() * 100 / 60, 1);

    // Every colour but the one kept for "unchanged", in the order the nearest is looked for.
    const std::vector<std::array<std::uint8_t, 3>> palette(gif.colours.begin(),
                                                           gif.colours.end() - 1);
    int start = 0;
    for (std::size_t i = 0; i < gif.frames.size(); ++i) {
        SCOPED_TRACE("film frame " + std::to_string(i));
        // start is the sum of the delays before this frame: 25 centiseconds is replay frame 15,
        // and 4 gives 2.4, rounded to 2.
        replay.seek(int(std::lround(start * 60 / 100.0)));
        const auto reduced =
            film::reduceIntoFilm(replay.data(), side, side, replay.stride(), filmSide);
        for (std::size_t p = 0; p < std::size_t(filmSide) * filmSide; ++p) {
            const auto want = nearestIn(palette, &reduced[p * 4]);
            ASSERT_EQ(std::memcmp(want.data(), &gif.frames[i][p * 3], 3), 0) << "pixel " << p;
        }
        start += gif.delays[i];
    }
    // Closes the chain at full size: the loop tied the film to the replay, and this ties the
    // replay's last frame to the painting.
    replay.seek(replay.frameCount() - 1);
    EXPECT_EQ(
        std::memcmp(replay.data(), painting.states.back().data(), painting.states.back().size()),
        0);
}

TEST(GifFilm, ACancelledFilmStopsWithNothing) {
    const auto painting = replay_test::makePainting(side, 8, 4);
    replay::Replay replay(FillImage(painting.lineArt.pixels.data(), side, side), painting.fills);
    const std::atomic<bool> cancel{true};
    std::string why;
    EXPECT_FALSE(film::makeGifFilm(replay, {}, nullptr, &cancel, &why));
    EXPECT_EQ(why, "cancelled");
}
