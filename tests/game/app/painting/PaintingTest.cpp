// The painting's rules, without a screen: what a tap fills, what it leaves alone, and the
// history of undo, redo and reset, each step answering the rectangle it repainted.
#include "app/painting/PaintingFixture.h"

namespace {

TEST_F(PaintingTest, ATapFillsTheRegionUnderItOrTheNearestBesideALine) {
    const struct {
        const char* name;
        Pixel at;
        bool fills;
        Pixel shows;  // a pixel of the region that then has the colour
    } cases[] = {
        {"inside a region", inLeft, true, inLeft},
        {"on its shaded edge", onEdge, true, inLeft},
        {"on a bar between regions", onBar, true, {0, 0}},
        {"far from any paper", blockCentre, false, {0, 0}},
        {"outside the picture", {artWidth + 1, 10}, false, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto painting = open();
        const FillImage::Rect changed = tap(*painting, c.at, red);
        EXPECT_EQ(!changed.isEmpty(), c.fills);
        EXPECT_EQ(painting->image().fillLog().size(), c.fills ? 1u : 0u);
        EXPECT_EQ(painting->canUndo(), c.fills);
        if (!c.fills) continue;
        if (c.shows.x > 0) {
            EXPECT_EQ(pixel(*painting, c.shows), red);
        }
        EXPECT_TRUE(pixel(*painting, inLeft) == red || pixel(*painting, inRight) == red);
    }
}

// A region that has the pencil's colour already is left as it is, wherever on it the tap
// lands: its shaded edge pixels differ from the colour, the region does not.
TEST_F(PaintingTest, ATapOnARegionOfThePencilsColourChangesNothingAndKeepsRedo) {
    for (Pixel second : {inLeft, onEdge, onBar}) {
        SCOPED_TRACE(std::to_string(second.x) + "," + std::to_string(second.y));
        const auto painting = open();
        ASSERT_FALSE(tap(*painting, inLeft, red).isEmpty());
        ASSERT_FALSE(tap(*painting, inRight, blue).isEmpty());
        painting->undo();
        ASSERT_TRUE(painting->canRedo());
        EXPECT_NE(pixel(*painting, onEdge), red) << "the edge is shaded";
        EXPECT_TRUE(tap(*painting, second, red).isEmpty());
        EXPECT_EQ(painting->image().fillLog().size(), 1u) << "not logged";
        EXPECT_TRUE(painting->canRedo()) << "redo kept";
        EXPECT_FALSE(painting->redo().isEmpty());
        EXPECT_EQ(pixel(*painting, inRight), blue);
    }
}

TEST_F(PaintingTest, UndoRedoAndResetAnswerWhatTheyRepainted) {
    const auto painting = open();
    const FillImage::Rect left = tap(*painting, inLeft, red);
    const FillImage::Rect right = tap(*painting, inRight, blue);
    ASSERT_FALSE(left.isEmpty());
    ASSERT_FALSE(right.isEmpty());
    EXPECT_EQ(painting->undo(), right);
    EXPECT_EQ(pixel(*painting, inRight), white);
    EXPECT_EQ(painting->redo(), right);
    EXPECT_EQ(pixel(*painting, inRight), blue);
    EXPECT_TRUE(painting->redo().isEmpty()) << "nothing left to redo";
    EXPECT_EQ(painting->reset(), left.united(right));
    EXPECT_FALSE(painting->canUndo());
    EXPECT_FALSE(painting->canRedo());
    EXPECT_TRUE(painting->undo().isEmpty());
    EXPECT_TRUE(painting->reset().isEmpty()) << "bare already";
}

// The sale scores the fills that stand in memory, whatever the disk holds yet.
TEST_F(PaintingTest, TheScoreCountsTheStandingFillsInMemory) {
    const auto painting = open();
    tap(*painting, inLeft, red);
    tap(*painting, inRight, blue);
    tap(*painting, inRight, green);
    painting->undo();
    EXPECT_FALSE(std::filesystem::exists(file("_file.txt")));
    const ScoreRecord score = painting->score(GameData::getPicById(1));
    ASSERT_EQ(score.colorList.size(), 2u);
    EXPECT_EQ(score.colorList[0].color, red);
    EXPECT_EQ(score.colorList[1].color, blue);
}

}  // namespace
