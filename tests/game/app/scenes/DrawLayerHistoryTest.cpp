// Undo and redo on the canvas: the picture, what the screen shows, the saved fill log, the
// white share and the sale's colours follow the fills that stand, across leaving and
// reopening; the drawing screen hears what can be undone and redone.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>

#include "app/scenes/CanvasFixture.h"
#include "app/scenes/GameData.h"
#include "app/scenes/UserData.h"

namespace {

// Plays short text scripts of fills, undo, redo, reset and save on a live canvas and compares the
// outcome with a second picture that received only the fills that should stand. Both start from
// `bare`, a copy taken right after opening, so they can be compared pixel by pixel. The same
// scripts are checked on screen, in the saved log and through PIC_HISTORY, whose latest payload
// the fixture keeps in `history`. Tests clear `history` to null when they need to see whether a
// new post arrives.
const engine::Color4B red{239, 49, 37, 255};
const engine::Color4B blue{0, 162, 195, 255};
const engine::Color4B green{141, 199, 63, 255};
const engine::Color4B paper{255, 255, 255, 255};

class CanvasHistoryTest : public CanvasTest {
protected:
    // Listening starts before a canvas is opened, so no post is missed. The handler writes to a
    // member, which is why the destructor removes it by the same target.
    CanvasHistoryTest() {
        addEvent(this, Event::PIC_HISTORY, [this](const engine::Value& v) { history = v; });
    }
    ~CanvasHistoryTest() override { removeEventByTarget(this); }

    // A name other than red or blue gives green, so a misspelt colour in a script paints green
    // without any error.
    static engine::Color4B colourNamed(const std::string& name) {
        if (name == "red") return red;
        if (name == "blue") return blue;
        return green;
    }
    // Only 'A' means the left region; any other letter means the right one.
    Pixel regionNamed(char name) const { return name == 'A' ? inLeft : inRight; }

    // Plays "A red, B blue, undo, redo, reset, save, reopen" on the canvas as the player does
    // it: a pencil and a tap on the picture, the drawing screen's events, leaving and coming
    // back. Fills also go to `fresh`, which keeps only the fills that stand.
    void play(const std::string& steps) {
        std::istringstream in(steps);
        // Splitting at commas leaves a space in front of later steps: "A red, B blue" gives "A
        // red" and " B blue". The inner stream's >> skips that space.
        for (std::string step; std::getline(in, step, ',');) {
            std::istringstream words(step);
            std::string first, colour;
            words >> first >> colour;
            if (first == "undo") {
                dispatcherEvent(Event::PIC_UNDO);
            } else if (first == "redo") {
                dispatcherEvent(Event::PIC_REDO);
            } else if (first == "reset") {
                dispatcherEvent(Event::PIC_RESET);
            } else if (first == "save") {
                dispatcherEvent(Event::PIC_SAVE);
            } else if (first == "reopen") {
                // The save comes first because the reopened canvas rebuilds itself from the log.
                // What had been undone is not in the log, so redo has nothing to work on after a
                // reopen.
                dispatcherEvent(Event::PIC_SAVE);
                closeCanvas();
                openCanvas();
            } else {
                // Every word that is not a command is taken as a fill and only its first letter is
                // read, so a mistyped command would paint the right region.
                const engine::Color4B c = colourNamed(colour);
                pickColor(c.r, c.g, c.b);
                tapImage(regionNamed(first[0]));
            }
        }
    }
    // The picture as a fresh canvas shows it after the fills `standing` ("A red, B blue").
    FillImage freshImage(const std::string& standing) const {
        // `bare` must have been set before this is called, since dereferencing an empty optional
        // is undefined. The copy keeps `bare` itself unpainted.
        FillImage image(*bare);
        std::istringstream in(standing);
        // For an empty `standing` the first getline() fails, so the loop never runs and the bare
        // picture is returned.
        for (std::string fill; std::getline(in, fill, ',');) {
            std::istringstream words(fill);
            std::string region, colour;
            words >> region >> colour;
            const Pixel p = regionNamed(region[0]);
            const engine::Color4B c = colourNamed(colour);
            image.fillColor(p.x, p.y, {c.r, c.g, c.b});
        }
        return image;
    }
    // The saved log as "A red, B blue": each line's region and colour.
    std::string savedLog() const {
        // A missing log reads as an empty one, which matches a `standing` of "".
        const auto text = engine::FileUtils::instance().getContents(file("_file.txt"));
        std::string out;
        for (const fill::FillRecord& f : fill::parseFillLog(text.value_or(""))) {
            std::string colour = "?";
            // A colour that matches none of the three names stays "?", so it shows up in the
            // failed comparison.
            for (const char* name : {"red", "blue", "green"}) {
                const engine::Color4B c = colourNamed(name);
                if (c.hasRgbOf(f.color)) colour = name;
            }
            // Columns 198 to 201 belong to the bar between the regions: x 197 gives A, x 202 gives
            // B, and x 200 gives "?".
            const char region = f.x < 198 ? 'A' : f.x > 201 ? 'B' : '?';
            out += (out.empty() ? "" : ", ") + std::string(1, region) + " " + colour;
        }
        return out;
    }
    bool samePixels(const FillImage& a, const FillImage& b) const {
        // The length comes from `a` alone, so `b` must be at least as large. That holds here
        // because both pictures come from the same canvas.
        return std::equal(a.data(), a.data() + a.stride() * a.height(), b.data());
    }

    std::optional<FillImage> bare;
    engine::Value history;
};

TEST_F(CanvasHistoryTest, EverySequenceLeavesThePictureItsFileAndItsWhiteAsTheStandingFills) {
    // In the table, a fill made after an undo discards what could be redone, so "undo, B green,
    // redo" leaves B green in place. A reset empties both directions.
    const struct {
        const char* steps;
        const char* standing;
        bool canUndo;
        bool canRedo;
    } cases[] = {
        {"A red, A blue, undo", "A red", true, true},
        {"A red, A blue, undo, undo", "", false, true},
        {"A red, A blue, undo, undo, redo, redo", "A red, A blue", true, false},
        {"A red, A blue, undo, B green", "A red, B green", true, false},
        {"A red, A blue, undo, B green, redo", "A red, B green", true, false},
        {"A red, B blue, A green, reopen, undo", "A red, B blue", true, true},
        {"A red, B blue, A green, reopen, undo, undo, undo", "", false, true},
        {"A red, A blue, undo, reopen, redo", "A red", true, false},
        {"A red, B blue, reset, undo", "", false, false},
        {"A red, B blue, undo, reset, redo", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        // The cases share one log file. Without this, a case would open with the fills the
        // previous one left.
        std::filesystem::remove(file("_file.txt"));
        openCanvas();
        // The copy has to be taken before play(), while the picture has no fills.
        bare.emplace(image());
        history = nullptr;
        play(c.steps);
        const FillImage fresh = freshImage(c.standing);
        EXPECT_TRUE(samePixels(image(), fresh)) << "edge shading included";
        for (char region : {'A', 'B'}) {
            const Pixel p = regionNamed(region);
            EXPECT_TRUE(fresh.getPixel(p.x, p.y) == shownPixel(p)) << region << " on screen";
        }
        EXPECT_DOUBLE_EQ(image().getWhitePercent(), fresh.getWhitePercent());
        // The canvas writes the log by itself FILL_LOG_DELAY after a change; the extra 0.1 s is
        // margin.
        wait(DrawLayer::FILL_LOG_DELAY + 0.1);
        EXPECT_EQ(savedLog(), c.standing) << "on disk soon, without a save";
        dispatcherEvent(Event::PIC_SAVE);
        EXPECT_EQ(savedLog(), c.standing);
        // The last step may have had nothing to undo or redo and so posted nothing, which is why
        // the state is asked for.
        dispatcherEvent(Event::PIC_HISTORY_ASK);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(history, (engine::Value{{"undo", c.canUndo}, {"redo", c.canRedo}}));
        closeCanvas();
    }
}

TEST_F(CanvasHistoryTest, EveryChangeTellsTheScreenWhatCanBeUndoneAndRedone) {
    openCanvas();
    const auto state = [](bool undo, bool redo) {
        return engine::Value{{"undo", undo}, {"redo", redo}};
    };
    play("A red");
    EXPECT_EQ(history, state(true, false));
    play("undo");
    EXPECT_EQ(history, state(false, true));
    play("redo");
    EXPECT_EQ(history, state(true, false));
    // After the undo there is a fill to redo, so the reset has something to discard.
    play("undo, reset");
    EXPECT_EQ(history, state(false, false));
    history = nullptr;
    play("undo, redo");
    EXPECT_TRUE(history.is_null()) << "nothing to undo or redo: nothing happens";
}

TEST_F(CanvasHistoryTest, TheSaleCountsOnlyTheColoursThatStand) {
    openCanvas();
    // Green was painted over blue and then taken back, so the score must list red and blue in that
    // order, without green.
    play("A red, B blue, B green, undo, save");
    const ScoreRecord score = canvas->painting()->score(GameData::getPicById(1));
    ASSERT_EQ(score.colorList.size(), 2u);
    EXPECT_EQ(score.colorList[0].color, red);
    EXPECT_EQ(score.colorList[1].color, blue);
}

TEST_F(CanvasHistoryTest, ACanvasThatIsSellingOrLeavingTakesNothingBack) {
    for (const char* ending : {"sale", "quit"}) {
        SCOPED_TRACE(ending);
        openCanvas();
        play("A red, B blue");
        if (std::string(ending) == "sale")
            dispatcherEvent(Event::DRAW_SALE, 3);
        else
            dispatcherEvent(Event::DRAW_QUIT);
        ASSERT_FALSE(takesTaps());
        // If the canvas still took this, the blue fill would vanish and the log would drop from
        // two entries to one.
        play("undo");
        EXPECT_EQ(imagePixel(inRight), blue);
        EXPECT_EQ(image().fillLog().size(), 2u);
        closeCanvas();
    }
}

}  // namespace
