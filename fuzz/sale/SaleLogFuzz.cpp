// Arbitrary bytes as the fill log of a painting put up for sale, read as a painting reads its
// log and scored: every colour found is a finite one, found once, and no more are found than
// there are fills.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/painting/PaintingScore.h"
#include "fill/FillLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto fills =
        fill::parseFillLog(std::string_view(reinterpret_cast<const char*>(data), size));
    const ScoreRecord record = calcScore(0, fills, engine::Value{{"rank", 10}});
    const auto& colors = record.colorList;
    if (colors.size() > fills.size()) std::abort();
    for (size_t i = 0; i < colors.size(); ++i) {
        const ScoreColor& c = colors[i];
        if (!std::isfinite(c.r) || !std::isfinite(c.g) || !std::isfinite(c.b) ||
            !std::isfinite(c.rank))
            std::abort();
        for (size_t j = 0; j < i; ++j)
            if (colors[j].r == c.r && colors[j].g == c.g && colors[j].b == c.b) std::abort();
    }
    return 0;
}
