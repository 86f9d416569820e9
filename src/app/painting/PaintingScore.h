#pragma once
// The score of a painting, as the sale computes it: how much of it is still white, which
// colours its fill log used (with their rank in the colour table), and from these the score,
// the price in coins and the collection worth, with a small random spread drawn from the
// program's one generator (std::rand, seeded at start). The gallery store takes the record
// as a Value (UserData::storage).
#include <string>
#include <vector>

#include "app/scenes/GameConfig.h"
#include "engine/base/Value.h"
#include "fill/FillLog.h"

// One distinct fill colour of a painting and its colour-table rank (0 when not in the table).
struct ScoreColor {
    double r = 0;
    double g = 0;
    double b = 0;
    double rank = 0;
};

struct ScoreRecord {
    double whitePercent = 0;
    std::vector<ScoreColor> colorList;
    long long score = 0;
    long long price = 0;
    long long storageWorth = 0;

    // {"whitePercent", "colorList": [{"r", "g", "b", "rank"}…], "score", "price", "storageWorth"}.
    engine::Value toValue() const;
};

// Whiter than this, a painting is not scored at all; whiter than the sale limit, not sold.
inline constexpr double SCORE_WHITE_LIMIT = 50;
inline constexpr double SELL_WHITE_LIMIT = 40;
// Colours beyond this many add nothing to the score.
inline constexpr int SCORE_COLOR_MAX = 30;
inline constexpr int SCORE_BASE = 70;
inline constexpr long long SCORE_MAX = 100;

// The alert that refuses the sale of a painting with this score (too white, then no colour),
// or null when it may be sold.
const AlertTemplate* saleRefusal(const ScoreRecord& record);

// A whole number from 1 to n, each equally likely, from std::rand.
int randomUpTo(int n);

// Adds the colour (each channel by the to-number-or-0 rule) to `list` unless an entry with
// the same r, g and b is there, with the colour table's rank of that colour.
void insertUniqlist(std::vector<ScoreColor>& list, const engine::Value& r, const engine::Value& g,
                    const engine::Value& b);

// Scores a painting whose image is `whitePercent` white, whose standing fills are `fills`
// (their colours, in order) and whose picture row is `picRow` (its `rank` is the picture's
// base). Above SCORE_WHITE_LIMIT the record stays all zero, with no colours and no random
// draws.
ScoreRecord calcScore(double whitePercent, const std::vector<fill::FillRecord>& fills,
                      const engine::Value& picRow);
