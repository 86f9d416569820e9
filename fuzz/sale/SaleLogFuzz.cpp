// Arbitrary bytes as the fill log a sale scores, cut into lines as the sale cuts it: every
// colour found is a finite one, found once, and no more are found than there are lines.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/scenes/CommonFunc.h"
#include "app/scenes/PaintingScore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto lines = Split(std::string_view(reinterpret_cast<const char*>(data), size), "\n");
    const auto colors = fillLogColors(lines);
    if (colors.size() > lines.size()) std::abort();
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
