// Arbitrary bytes as the fill log a sale scores, cut into lines as the log is read: every
// colour found is a finite one, found once, and no more are found than there are lines.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenes/PaintingScore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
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
