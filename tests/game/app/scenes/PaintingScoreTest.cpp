// Scoring a painting from its white share and the colours of its standing fills.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/painting/PaintingScore.h"
#include "app/scenes/GameData.h"
#include "fill/FillLog.h"

namespace {

// GoogleTest builds a new fixture for each TEST_F, so the constructor loads the game table before
// a test body asks for a picture or a colour rank. The plain TEST suites further down set up their
// own records and do without it.
class PaintingScoreTest : public ::testing::Test {
protected:
    PaintingScoreTest() { GameData::initTable(); }

    // The fills of a log's text.
    static std::vector<fill::FillRecord> writeLog(const std::string& text) {
        return fill::parseFillLog(text);
    }
    static const engine::Value& picOfRank10() { return GameData::getPicById(1); }
};

// Colours 1 (white, group 1) and 2 (group 1) have rank 1; colour 7 (172, 6, 52) rank 2.
constexpr const char* twoColours = "10,10,239,49,37\n20,20,172,6,52\n";

// With 20 percent white, the colour ranks 1 + 2 plus the picture's 10 give 13, and 80 percent of
// that is the 10.4 the price starts from. The expected base score of 58 agrees with 70 × 0.8 + 2
// colours.
TEST_F(PaintingScoreTest, TheWorkedExampleDrawsScorePriceAndWorthInThatOrder) {
    const auto log = writeLog(twoColours);
    for (unsigned seed : {1u, 2u, 3u, 17u, 99u, 12345u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        // These draws repeat the ones calcScore is expected to make, in the same order: score,
        // price, worth. Reseeding afterwards hands it the same sequence, so an added, dropped or
        // reordered draw in calcScore shifts the expected values.
        const int scoreDraw = std::rand() % 11 + 1;
        const int priceDraw = std::rand() % 21 + 1;
        const int worthDraw = std::rand() % 31 + 1;
        std::srand(seed);
        const ScoreRecord r = calcScore(20, log, picOfRank10());
        EXPECT_EQ(r.whitePercent, 20);
        ASSERT_EQ(r.colorList.size(), 2u);
        EXPECT_EQ(r.colorList[1].rank, 2);
        // The draw runs from 1 to 11, so it moves the score by -5 to +5: 53 to 63.
        EXPECT_EQ(r.score, 58 + scoreDraw - 6);
        EXPECT_GE(r.score, 53);
        EXPECT_LE(r.score, 63);
        // ceil(10.4 × factor): 10 for factors 0.90 to 0.96, 11 to 1.05, 12 to 1.10.
        const int factorPercent = 100 + priceDraw - 11;
        EXPECT_EQ(r.price, factorPercent <= 96 ? 10 : factorPercent <= 105 ? 11 : 12);
        // The worth draw gives 85 to 115 percent of the price already rounded up. For a price of
        // 11 that is 9.35 to 12.65, hence 10 to 13 after rounding up.
        EXPECT_EQ(r.storageWorth, (long long)std::ceil(r.price * (100.0 + worthDraw - 16) / 100));
        if (r.price == 11) {
            EXPECT_GE(r.storageWorth, 10);
            EXPECT_LE(r.storageWorth, 13);
        }
    }
}

TEST_F(PaintingScoreTest, AboveHalfWhiteNothingIsScoredOrDrawnAndAtHalfItIs) {
    const auto log = writeLog(twoColours);
    std::srand(7);
    // The first number after the seed is remembered. If calcScore took even one draw, the next
    // std::rand() would no longer match it.
    const int next = std::rand();
    std::srand(7);
    const ScoreRecord none = calcScore(50.5, log, picOfRank10());
    EXPECT_EQ(std::rand(), next) << "no random draws";
    EXPECT_EQ(none.score, 0);
    EXPECT_EQ(none.price, 0);
    EXPECT_EQ(none.storageWorth, 0);
    EXPECT_TRUE(none.colorList.empty());
    EXPECT_EQ(none.toValue()["whitePercent"], 50.5);

    // The limit is exclusive: exactly 50 is still scored.
    const ScoreRecord half = calcScore(50, log, picOfRank10());
    EXPECT_GT(half.score, 0);
    EXPECT_EQ(half.colorList.size(), 2u);
}

TEST_F(PaintingScoreTest, EachColourOfTheFillsCountsOnce) {
    const struct {
        const char* log;
        size_t colours;
        double rankSum;
    } table[] = {
        {"", 0, 0},                                   // no fills
        {"1,2,239,49,37\n3,4,239,49,37\n", 1, 1},     // the same colour once
        {"1,2,255,255,255\n", 1, 1},                  // the white pencil counts
        {"1,2,65,183,88\n", 1, 0},                    // not in the table: rank 0
        {"1,2,239,49,37\r\n1,2,172,6,52\r\n", 2, 3},  // CRLF lines
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.log);
        const ScoreRecord r = calcScore(10, writeLog(row.log), picOfRank10());
        // A colour missing from the table stays in the list with rank 0, so the list size and the
        // rank sum are checked separately.
        EXPECT_EQ(r.colorList.size(), row.colours);
        double sum = 0;
        for (const auto& c : r.colorList) sum += c.rank;
        EXPECT_EQ(sum, row.rankSum);
    }
}

TEST_F(PaintingScoreTest, AtMostThirtyColoursCountForTheScoreButAllForThePrice) {
    std::string text;
    // These forty colours add nothing to the rank sum of 90 expected below, but they lengthen the
    // list well past the thirty that count for the score.
    for (int i = 0; i < 40; ++i) text += "0,0," + std::to_string(i) + ",1,1\n";
    for (int i = 0; i < 30; ++i) {
        const engine::Value& c = GameData::getColorById(i + 1);
        text += "0,0," + c["r"].get<std::string>() + "," + c["g"].get<std::string>() + "," +
                c["b"].get<std::string>() + "\n";
    }
    const auto log = writeLog(text);
    std::srand(3);
    const int scoreDraw = std::rand() % 11 + 1;
    const int priceDraw = std::rand() % 21 + 1;
    std::srand(3);
    const ScoreRecord r = calcScore(0, log, picOfRank10());
    ASSERT_EQ(r.colorList.size(), 70u);
    // A draw below 6 still lowers the score, down to 95; from 6 upwards the cap holds it at 100.
    EXPECT_EQ(r.score, std::min(100, 100 + scoreDraw - 6)) << "70 + 30, capped at 100";
    // Ranks: six colours of each group 1 to 5, 6 × 15 = 90, plus the picture's 10.
    EXPECT_EQ(r.price, (long long)std::ceil(100 * ((100.0 + priceDraw - 11) / 100)));
}

TEST_F(PaintingScoreTest, TheRecordTravelsAsTheGalleryStoreTakesIt) {
    std::srand(5);
    const ScoreRecord r = calcScore(20, writeLog(twoColours), picOfRank10());
    const engine::Value v = r.toValue();
    EXPECT_EQ(v["score"], r.score);
    EXPECT_EQ(v["price"], r.price);
    EXPECT_EQ(v["storageWorth"], r.storageWorth);
    ASSERT_EQ(v["colorList"].size(), 2u);
    // Comparing the whole object also fails on an extra or missing key. The first fill's colour is
    // expected first in the list.
    EXPECT_EQ(v["colorList"][0], engine::Value({{"r", 239}, {"g", 49}, {"b", 37}, {"rank", 1}}));
}

// The sale limit is stricter than the scoring limit: 40 percent white passes and 40.5 is refused,
// though calcScore still scores up to 50. The row with 60 and no colours breaks both rules and
// must name the white one.
TEST(SaleRefusalTest, TooWhiteComesBeforeNoColour) {
    const ScoreColor red{239, 49, 37, 1};
    const struct {
        double white;
        std::vector<ScoreColor> colours;
        const AlertTemplate* refusal;
    } table[] = {
        {40, {red}, nullptr},
        {40.5, {red}, &AlertItem::sell_limit_white},
        {50, {red}, &AlertItem::sell_limit_white},
        {60, {}, &AlertItem::sell_limit_white},
        {40, {}, &AlertItem::sell_limit_color},
        {0, {}, &AlertItem::sell_limit_color},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.white);
        ScoreRecord record;
        record.whitePercent = row.white;
        record.colorList = row.colours;
        // Addresses are compared, so saleRefusal has to return a pointer to the shared AlertItem
        // template itself, or null when the sale may go ahead.
        EXPECT_EQ(saleRefusal(record), row.refusal);
    }
}

TEST(RandomUpToTest, GivesEveryWholeNumberFromOneToN) {
    std::srand(11);
    // Twelve slots let a drawn value be its own index; slot 0 stays unused.
    std::vector<int> seen(12, 0);
    for (int i = 0; i < 2000; ++i) {
        const int v = randomUpTo(11);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 11);
        ++seen[size_t(v)];
    }
    // 2000 draws over 11 values average about 182 each, so more than 100 leaves room for chance
    // yet catches a value that is missing or rare.
    for (int v = 1; v <= 11; ++v) EXPECT_GT(seen[size_t(v)], 100) << v;
}

}  // namespace
