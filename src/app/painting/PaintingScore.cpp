/*
 * Computes a painting's sale record in one pass: distinct colours are gathered from the fills,
 * then score, price and worth follow in that order, the worth resting on the price. Each of the
 * three takes its own random draw, so scoring the same painting twice can give different numbers.
 * A caller that shows a record and then sells by it must keep that record.
 */
#include "app/painting/PaintingScore.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "app/scenes/GameData.h"
#include "engine/base/Log.h"

engine::Value ScoreRecord::toValue() const {
    engine::Value colors = engine::Value::array();
    for (const auto& c : colorList)
        colors.push_back({{"r", c.r}, {"g", c.g}, {"b", c.b}, {"rank", c.rank}});
    return {{"whitePercent", whitePercent},
            {"colorList", std::move(colors)},
            {"score", score},
            {"price", price},
            {"storageWorth", storageWorth}};
}

const AlertTemplate* saleRefusal(const ScoreRecord& record) {
    // The comparison is strict, so exactly 40 percent white can still be sold.
    if (record.whitePercent > SELL_WHITE_LIMIT) return &AlertItem::sell_limit_white;
    if (record.colorList.empty()) return &AlertItem::sell_limit_color;
    return nullptr;
}

int randomUpTo(int n) {
    // The test for n keeps the remainder from dividing by zero.
    return n <= 0 ? 0 : std::rand() % n + 1;
}

void insertUniqlist(std::vector<ScoreColor>& list, const engine::Value& r, const engine::Value& g,
                    const engine::Value& b) {
    const ScoreColor color{engine::toNumber(r), engine::toNumber(g), engine::toNumber(b), 0};
    // Compared after conversion to numbers, so two values that convert alike count as one colour.
    // The rank is looked up only for a colour that is new to the list.
    for (const auto& entry : list)
        if (entry.r == color.r && entry.g == color.g && entry.b == color.b) return;
    const engine::Value& row = GameData::getColorByRGB(color.r, color.g, color.b);
    list.push_back(color);
    list.back().rank = engine::toNumber(row.value("rank", engine::Value()));
}

ScoreRecord calcScore(double whitePercent, const std::vector<fill::FillRecord>& fills,
                      const engine::Value& picRow) {
    const auto start = std::chrono::steady_clock::now();
    ScoreRecord record;
    // Set before the early return, so a painting too white to score still carries the percentage
    // by which saleRefusal turns it down.
    record.whitePercent = whitePercent;
    engine::log("whitePercent=" + engine::toText(whitePercent));
    if (whitePercent > SCORE_WHITE_LIMIT) return record;

    for (const fill::FillRecord& f : fills) insertUniqlist(record.colorList, f.r, f.g, f.b);
    const int colorCount = std::min(int(record.colorList.size()), SCORE_COLOR_MAX);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    engine::logf("calcScore use time: %.0f ms", took.count());

    const double colorPercent = (100 - whitePercent) / 100;
    // The draw adds -5 to 5. With 10 colours and 20 percent white, 80 * 0.8 is 64, so the score
    // falls between 59 and 69; the cap below applies after the draw.
    const double scored =
        std::ceil((SCORE_BASE + colorCount) * colorPercent) + (randomUpTo(11) - 6);
    record.score = std::min(SCORE_MAX, (long long)scored);

    const double picBase = engine::toNumber(
        picRow.is_object() ? picRow.value("rank", engine::Value()) : engine::Value());
    double colorBase = 0;
    // Every distinct colour counts towards the price, also those beyond SCORE_COLOR_MAX.
    for (const auto& c : record.colorList) colorBase += c.rank;
    // From 0.90 to 1.10.
    const double factor = (100.0 + randomUpTo(21) - 11) / 100;
    record.price = (long long)std::ceil(((picBase + colorBase) * colorPercent) * factor);

    // From 85 to 115 percent: a price of 200 gives a worth between 170 and 230.
    const double worthFactor = 100.0 + randomUpTo(31) - 16;
    record.storageWorth = (long long)std::ceil(double(record.price) * worthFactor / 100);
    return record;
}
