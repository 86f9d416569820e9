// Undo and redo on the fill image: after any sequence the pixels, the log and the white share
// are exactly those of a fresh image given only the fills that stand.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TwoRegionArt.h"
#include "fill/FillImage.h"

namespace {

using Color = engine::Color4B;
using fill::FillRecord;
using fill_test::TwoRegionArt;

// Region A is left of the line (its edge has light and dark fringes), B right of it, C the
// square inside B; each is named by one of its pixels.
const std::map<char, FillImage::Pos> seeds = {{'A', {5, 5}}, {'B', {30, 2}}, {'C', {35, 10}}};
const std::map<std::string, Color> colours = {{"red", {255, 0, 0}},
                                              {"blue", {0, 0, 255}},
                                              {"green", {0, 200, 0}},
                                              {"white", {255, 255, 255}}};

// Runs a sequence such as "A red, B blue, undo, redo, reset" on `image`.
void play(FillImage& image, const std::string& steps) {
    std::istringstream in(steps);
    for (std::string step; std::getline(in, step, ',');) {
        std::istringstream words(step);
        std::string first, colour;
        words >> first >> colour;
        if (first == "undo") {
            image.undo();
        } else if (first == "redo") {
            image.redo();
        } else if (first == "reset") {
            image.reset();
        } else {
            ASSERT_TRUE(seeds.count(first[0]) && colours.count(colour)) << step;
            const FillImage::Pos p = seeds.at(first[0]);
            image.fillColor(p.x, p.y, colours.at(colour));
        }
    }
}

// "A red, B blue" as log records, at the regions' seed pixels.
std::vector<FillRecord> records(const std::string& fills) {
    std::vector<FillRecord> out;
    std::istringstream in(fills);
    for (std::string fill; std::getline(in, fill, ',');) {
        std::istringstream words(fill);
        std::string region, colour;
        words >> region >> colour;
        const FillImage::Pos p = seeds.at(region[0]);
        const Color c = colours.at(colour);
        out.push_back({p.x, p.y, c});
    }
    return out;
}

bool samePixels(const FillImage& a, const FillImage& b) {
    return std::memcmp(a.data(), b.data(), a.stride() * std::size_t(a.height())) == 0;
}

TEST(FillImageHistory, EverySequenceLeavesExactlyTheStandingFills) {
    const struct {
        const char* steps;
        const char* standing;  // the fills that stand afterwards, oldest first
        bool canUndo;
        bool canRedo;
    } cases[] = {
        {"A red, A blue, undo", "A red", true, true},
        {"A red, A blue, undo, undo", "", false, true},
        {"A red, A blue, undo, undo, redo, redo", "A red, A blue", true, false},
        {"A red, A blue, undo, undo, redo", "A red", true, true},
        {"A red, A blue, undo, B green", "A red, B green", true, false},
        {"A red, A blue, undo, B green, redo", "A red, B green", true, false},
        {"A red, B blue, C green, undo, undo", "A red", true, true},
        {"A red, C green, B blue, undo", "A red, C green", true, true},
        {"A white, undo", "", false, true},
        {"A red, A red, undo", "A red", true, true},
        {"A red, B blue, reset, undo", "", false, false},
        {"A red, undo, reset, redo", "", false, false},
        {"undo, redo", "", false, false},
        {"A red, undo, undo, undo, redo, redo", "A red", true, false},
    };
    const TwoRegionArt art;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        FillImage image = art.open();
        play(image, c.steps);
        FillImage fresh = art.open();
        play(fresh, c.standing);
        EXPECT_TRUE(samePixels(image, fresh)) << "edge shading included";
        EXPECT_EQ(image.fillLog(), records(c.standing));
        EXPECT_DOUBLE_EQ(image.getWhitePercent(), fresh.getWhitePercent());
        EXPECT_EQ(image.canUndo(), c.canUndo);
        EXPECT_EQ(image.canRedo(), c.canRedo);
    }
}

TEST(FillImageHistory, UndoAndRedoAnswerTheRegionTheyRepaint) {
    FillImage image = TwoRegionArt().open();
    image.fillColor(5, 5, {255, 0, 0});
    image.fillColor(35, 10, {0, 0, 255});
    EXPECT_EQ(image.undo(), (FillImage::Rect{33, 7, 8, 8}));
    EXPECT_EQ(image.undo(), (FillImage::Rect{0, 0, 23, 24}));
    EXPECT_TRUE(image.undo().isEmpty()) << "nothing left to undo";
    EXPECT_EQ(image.redo(), (FillImage::Rect{0, 0, 23, 24}));
    image.fillColor(5, 5, {255, 0, 0});  // the colour it has: logged, but nothing changes
    EXPECT_TRUE(image.undo().isEmpty());
    EXPECT_EQ(image.fillLog().size(), 1u);
}

TEST(FillImageHistory, AReplayedLogIsUndoneNewestFirstToEachRegionsEarlierColour) {
    const TwoRegionArt art;
    FillImage image = art.open();
    // The second line names region A by another of its pixels; the last is not applicable.
    image.resetFromLog("5,5,255,0,0\n20,20,0,0,255\n30,2,0,200,0\n23,5,9,9,9\n");
    ASSERT_EQ(image.fillLog().size(), 3u);
    EXPECT_FALSE(image.canRedo());
    const struct {
        const char* standing;
        Color atA;
    } afterEachUndo[] = {
        {"A red, A blue", {0, 0, 255}},
        {"A red", {255, 0, 0}},
        {"", {255, 255, 255}},
    };
    for (const auto& step : afterEachUndo) {
        SCOPED_TRACE(step.standing);
        image.undo();
        FillImage fresh = art.open();
        play(fresh, step.standing);
        EXPECT_TRUE(samePixels(image, fresh));
        EXPECT_EQ(image.getPixel(5, 5), step.atA);
        EXPECT_DOUBLE_EQ(image.getWhitePercent(), fresh.getWhitePercent());
    }
    EXPECT_FALSE(image.canUndo());
    image.redo();
    EXPECT_EQ(image.fillLog(), (std::vector<FillRecord>{{5, 5, {255, 0, 0}}}));
    // A fresh replay forgets what was undone before it.
    image.resetFromLog("30,2,0,200,0\n");
    EXPECT_FALSE(image.canRedo());
}

}  // namespace
