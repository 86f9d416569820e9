/*
 * Checks the text form of the fill log, first alone and then through an image. The parsing tests
 * feed single lines and whole logs to the parser and compare records or the text formatted from
 * them. The replay tests paint an image, turn its log into text and replay that on a newly opened
 * image, or replay hand-written logs, then compare pixels, log and white share. A line must
 * therefore pass two gates: it has to parse, and its position has to hit a region of the picture.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "TwoRegionArt.h"
#include "fill/FillLog.h"

namespace {

using fill::FillRecord;
using fill_test::TwoRegionArt;

TEST(FillLogParse, TakesWellFormedLinesOnly) {
    // A line needs five whole decimal numbers separated by commas. Fields after the fifth are
    // ignored, and blanks around a number or a closing carriage return are tolerated, but a blank
    // inside a number is not. Any sign is refused, even a plus. Channels end at 255 and
    // coordinates at 2147483647, the largest int; one more must fail rather than wrap to a
    // negative position.
    const struct {
        const char* line;
        std::optional<FillRecord> expected;
    } cases[] = {
        {"1,2,3,4,5", FillRecord{1, 2, {3, 4, 5}}},
        {"0,0,255,255,255", FillRecord{0, 0, {255, 255, 255}}},
        {" 7 , 8 ,9,10,11\r", FillRecord{7, 8, {9, 10, 11}}},
        {"1,2,3,4,5,extra,fields", FillRecord{1, 2, {3, 4, 5}}},
        {"2147483647,1,0,0,0", FillRecord{2147483647, 1, {0, 0, 0}}},
        {"", std::nullopt},
        {"1", std::nullopt},
        {"1,2,3,4", std::nullopt},
        {"1,2,3,4,", std::nullopt},
        {",,,,", std::nullopt},
        {"a,b,c,d,e", std::nullopt},
        {"x=1,2,3,4,5", std::nullopt},
        {"-1,2,3,4,5", std::nullopt},
        {"1,-2,3,4,5", std::nullopt},
        {"+1,2,3,4,5", std::nullopt},
        {"1.5,2,3,4,5", std::nullopt},
        {"1,2,3.0,4,5", std::nullopt},
        {"1,2,256,4,5", std::nullopt},
        {"1,2,3,4,1000", std::nullopt},
        {"2147483648,1,0,0,0", std::nullopt},
        {"99999999999999999999999,1,0,0,0", std::nullopt},
        {"1,2,3,4,5x", std::nullopt},
        {"1 2,3,4,5,6", std::nullopt},
        {"0x10,2,3,4,5", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(fill::parseFillLine(c.line), c.expected);
    }
}

TEST(FillLogParse, KeepsTheOrderOfGoodLinesAndFormatsThemBack) {
    // The bad and the empty line vanish without shifting the rest, CRLF becomes a plain newline,
    // and the last record, which has no line end here, gets one when formatted.
    const auto records = fill::parseFillLog("1,2,3,4,5\nbad\n\n6,7,8,9,10\r\n11,12,13,14,15");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2], (FillRecord{11, 12, {13, 14, 15}}));
    EXPECT_EQ(fill::formatFillLog(records), "1,2,3,4,5\n6,7,8,9,10\n11,12,13,14,15\n");
    EXPECT_EQ(fill::formatFillLog({}), "");
}

// The log is the file edge of the colour: a canonical log read and written again is the same
// bytes, channels 0 and 255 and the largest coordinate included.
TEST(FillLogParse, ALogReadAndWrittenAgainIsTheSameBytes) {
    for (const char* text : {"", "0,0,0,0,0\n", "0,0,255,255,255\n", "47,23,239,49,37\n",
                             "2147483647,2147483647,1,128,254\n5,5,255,0,0\n20,20,0,0,255\n"}) {
        SCOPED_TRACE(text);
        const auto records = fill::parseFillLog(text);
        for (const FillRecord& f : records) EXPECT_EQ(f.color.a, 255) << "the log keeps no alpha";
        EXPECT_EQ(fill::formatFillLog(records), text);
    }
}

// Holds just the art; the tests open their own images from it, often two at once, so that a
// painted and a replayed one can be compared.
class FillLogReplay : public testing::Test {
protected:
    bool showsLineArt(const FillImage& image) const {
        return std::memcmp(image.data(), art.pixels.data(), art.pixels.size()) == 0;
    }

    TwoRegionArt art;
};

TEST_F(FillLogReplay, SaveReplayResetRoundTrip) {
    FillImage painted = art.open();
    painted.fillColor(5, 5, {255, 0, 0});
    painted.fillColor(35, 10, {0, 0, 255});
    painted.fillColor(23, 5, {9, 9, 9});  // on the line: not a fill
    painted.fillColor(30, 2, {0, 128, 0});
    const std::string text = fill::formatFillLog(painted.fillLog());
    // Three lines for four calls: the tap on the line left no entry, so a replay need not know
    // about it.
    EXPECT_EQ(text, "5,5,255,0,0\n35,10,0,0,255\n30,2,0,128,0\n");

    FillImage reopened = art.open();
    // The right region reaches column 47 and the left starts at column 0, so the union of the
    // replayed fills spans the full 48 × 24.
    EXPECT_EQ(reopened.resetFromLog(text), (FillImage::Rect{0, 0, 48, 24}));
    EXPECT_EQ(std::memcmp(reopened.data(), painted.data(), art.pixels.size()), 0);
    EXPECT_EQ(reopened.fillLog(), painted.fillLog());
    EXPECT_DOUBLE_EQ(reopened.getWhitePercent(), painted.getWhitePercent());

    // Later fills add to the replayed ones.
    reopened.fillColor(1, 1, {1, 1, 1});
    // Replay leaves the log in the image, so a save after further painting still contains the
    // earlier session.
    EXPECT_EQ(fill::formatFillLog(reopened.fillLog()),
              "5,5,255,0,0\n35,10,0,0,255\n30,2,0,128,0\n1,1,1,1,1\n");

    reopened.reset();
    EXPECT_TRUE(showsLineArt(reopened));
    EXPECT_EQ(fill::formatFillLog(reopened.fillLog()), "");
}

TEST_F(FillLogReplay, ReplayShowsTheLastFillOfEachRegionAndKeepsEveryLine) {
    FillImage image = art.open();
    image.resetFromLog("5,5,255,0,0\n6,6,0,255,0\n35,10,0,0,255\n");
    // (5, 5) and (6, 6) lie in the same region, so the later green wins, while the log keeps both
    // lines.
    EXPECT_EQ(image.getPixel(0, 0), (engine::Color4B{0, 255, 0}));
    EXPECT_EQ(image.getPixel(35, 10), (engine::Color4B{0, 0, 255}));
    EXPECT_EQ(image.fillLog().size(), 3u);
}

TEST_F(FillLogReplay, ReplayReplacesEarlierFills) {
    FillImage image = art.open();
    image.fillColor(5, 5, {255, 0, 0});
    image.resetFromLog("35,10,0,0,255\n");
    // The left region turns white again although the log says nothing about it: replay starts from
    // the line art, not from the current painting.
    EXPECT_EQ(image.getPixel(5, 5), (engine::Color4B{255, 255, 255}));
    EXPECT_EQ(image.getPixel(35, 10), (engine::Color4B{0, 0, 255}));
    EXPECT_EQ(image.fillLog().size(), 1u);
}

TEST_F(FillLogReplay, LinesThatCannotBeAppliedAreSkipped) {
    const struct {
        const char* name;
        // A std::string and not a char pointer, because the binary case starts with a NUL byte and
        // passes its length of 17; read as a C string it would be empty and test nothing.
        std::string text;
    } cases[] = {
        {"empty file", ""},
        {"short lines", "1,2\n1,2,3,4\n"},
        {"words", "hello,world,red,green,blue\n"},
        {"negative", "-5,5,255,0,0\n5,-5,255,0,0\n5,5,-1,0,0\n"},
        {"huge", "5,99999999999,255,0,0\n5,5,255,0,4294967296\n"},
        {"fractional", "5.5,5,255,0,0\n5,5,25.5,0,0\n"},
        {"colour above 255", "5,5,256,0,0\n5,5,0,300,0\n"},
        {"outside the image", "48,24,255,0,0\n49,5,255,0,0\n5,25,255,0,0\n2147483647,0,1,1,1\n"},
        {"on the line", "23,5,255,0,0\n32,10,255,0,0\n"},
        {"binary", std::string("\0\xff\n,,,\n\x80\x81,1,2,3,4", 17)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FillImage image = art.open();
        image.resetFromLog(c.text);
        // The far corner (48, 24) names the last pixel; everything else here must be skipped.
        if (std::string(c.name) == "outside the image") {
            // Of the four lines just the first survives: x = 49 and y = 25 are one past the
            // tolerated far edge of 48 and 24. Since that one line paints, the line art check
            // below does not hold for this case.
            ASSERT_EQ(image.fillLog().size(), 1u);
            EXPECT_EQ(image.fillLog()[0], (FillRecord{47, 23, {255, 0, 0}}));
            continue;
        }
        EXPECT_TRUE(showsLineArt(image));
        EXPECT_TRUE(image.fillLog().empty());
    }
}

TEST_F(FillLogReplay, GoodLinesAmongBadOnesStillApply) {
    FillImage image = art.open();
    image.resetFromLog("junk\n5,5,255,0,0\n1,2,3\n-1,0,0,0,0\n35,10,0,0,255\n");
    // Bad lines before, between and around the good ones neither stop the replay nor reach the
    // log.
    EXPECT_EQ(image.getPixel(5, 5), (engine::Color4B{255, 0, 0}));
    EXPECT_EQ(image.getPixel(35, 10), (engine::Color4B{0, 0, 255}));
    EXPECT_EQ(fill::formatFillLog(image.fillLog()), "5,5,255,0,0\n35,10,0,0,255\n");
}

TEST_F(FillLogReplay, AnEmptyLogLeavesTheLineArt) {
    FillImage image = art.open();
    // On a freshly opened image there are no old fills to clear either, so the rectangle to redraw
    // is empty.
    EXPECT_TRUE(image.resetFromLog("").isEmpty());
    EXPECT_TRUE(showsLineArt(image));
    EXPECT_TRUE(image.fillLog().empty());
}

// A compacted log keeps the last line of each region, in order, and replays to the very
// pixels of the whole log.
TEST_F(FillLogReplay, ACompactedLogReplaysToTheSamePixels) {
    FillImage painted = art.open();
    painted.fillColor(5, 5, {255, 0, 0});
    painted.fillColor(35, 10, {0, 0, 255});
    painted.fillColor(6, 6, {0, 255, 0});
    painted.fillColor(36, 11, {255, 255, 255});
    painted.fillColor(7, 7, {1, 2, 3});
    // The left region was filled at steps 1, 3 and 5 and the square at steps 2 and 4. Their last
    // fills are steps 4 and 5, which sets the order below. The white fill is kept as well, though
    // it leaves the square looking unpainted.
    const auto compacted = painted.compactedLog();
    EXPECT_EQ(fill::formatFillLog(compacted), "36,11,255,255,255\n7,7,1,2,3\n");
    FillImage reopened = art.open();
    reopened.resetFromLog(fill::formatFillLog(compacted));
    EXPECT_EQ(std::memcmp(reopened.data(), painted.data(), art.pixels.size()), 0);
    EXPECT_DOUBLE_EQ(reopened.getWhitePercent(), painted.getWhitePercent());
}

}  // namespace
