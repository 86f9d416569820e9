// A tap whose region has the pencil's colour already changes nothing: no line in the fill log,
// no undo step, and what was undone can still be redone. The region's colour decides, not the
// colour of the pixel tapped: the art here has a grey anti-aliased fringe beside the bar, which
// a fill shades, so the pixel a tap on the bar lands on never has the pencil's colour.
#include <gtest/gtest.h>

#include "app/scenes/CanvasFixture.h"

namespace {

const engine::Color4B red{239, 49, 37, 255};
const engine::Color4B blue{0, 162, 195, 255};
const engine::Color4B paper{255, 255, 255, 255};
const engine::Color4B fringeGrey{100, 100, 100, 255};
constexpr int fringeX = 197;                         // the column left of the bar

class CanvasSameColourTest : public CanvasTest {
protected:
    CanvasSameColourTest() {
        engine::Image art = makeArt();
        for (int y = 4; y < artHeight - 4; ++y) art.setPixel(fringeX, y, fringeGrey);
        EXPECT_TRUE(art.savePng(dir.file("picture/basis/" + picName + ".png")));
        addEvent(this, Event::PIC_HISTORY, [this](const engine::Value& v) { history = v; });
    }
    ~CanvasSameColourTest() override { removeEventByTarget(this); }

    static constexpr Pixel onFringeSide{198, 150};  // the bar's column beside the fringe

    void paint(const engine::Color4B& c, Pixel p) {
        pickColor(c.r, c.g, c.b);
        tapImage(p);
    }
    size_t logged() const { return canvas->getImage()->fillLog().size(); }
    size_t linesOnDisk() const {
        const auto text = engine::FileUtils::instance().getContents(file("_file.txt"));
        return fill::parseFillLog(text.value_or("")).size();
    }

    engine::Value history;
};

TEST_F(CanvasSameColourTest, TapsOnTheOutlineOfARegionOfThePencilsColourAreNoSteps) {
    openCanvas();
    paint(red, inLeft);
    ASSERT_EQ(logged(), 1u);
    for (int tap = 0; tap < 3; ++tap) paint(red, onFringeSide);  // lands on the fringe
    EXPECT_EQ(logged(), 1u);
    wait(DrawLayer::FILL_LOG_DELAY + 0.1);
    EXPECT_EQ(linesOnDisk(), 1u);
    dispatcherEvent(Event::PIC_UNDO);
    EXPECT_EQ(shownPixel(inLeft), paper) << "one undo takes the fill back";
    EXPECT_EQ(history, (engine::Value{{"undo", false}, {"redo", true}}));
}

TEST_F(CanvasSameColourTest, ATapThatChangesNothingKeepsRedo) {
    openCanvas();
    paint(red, inLeft);
    paint(blue, inRight);
    dispatcherEvent(Event::PIC_UNDO);
    for (const Pixel p : {inLeft, onFringeSide}) paint(red, p);
    EXPECT_EQ(history, (engine::Value{{"undo", true}, {"redo", true}}));
    dispatcherEvent(Event::PIC_REDO);
    EXPECT_EQ(shownPixel(inRight), blue);
    EXPECT_EQ(logged(), 2u);
}

TEST_F(CanvasSameColourTest, ThePixelTappedHavingThePencilsColourDoesNotStopAFill) {
    openCanvas();
    paint(fringeGrey, {fringeX, 150});  // a grey pixel of the white left region
    EXPECT_EQ(logged(), 1u);
    EXPECT_EQ(shownPixel(inLeft), fringeGrey);
}

TEST_F(CanvasSameColourTest, AnOldLogHoldingSuchLinesReplaysTheSame) {
    const std::string line = "100,150,239,49,37\n";
    const std::string edge = std::to_string(fringeX) + ",150,239,49,37\n";
    ASSERT_TRUE(
        engine::FileUtils::instance().writeFileAtomically(file("_file.txt"), line + edge + edge));
    openCanvas();
    EXPECT_EQ(logged(), 3u) << "the lines are kept";
    EXPECT_EQ(shownPixel(inLeft), red);
    dispatcherEvent(Event::PIC_UNDO);
    dispatcherEvent(Event::PIC_UNDO);
    EXPECT_EQ(shownPixel(inLeft), red) << "the repeated lines took back change nothing";
    dispatcherEvent(Event::PIC_UNDO);
    EXPECT_EQ(shownPixel(inLeft), paper);
}

}  // namespace
