// Arbitrary bytes as an atlas index on a 64 × 32 sheet: every frame it accepts lies inside
// the sheet with a positive size; anything else is refused with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/AtlasIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto image = engine::readAtlasImageName(text, &why);
    const auto frames = engine::readAtlasFrames(text, 64, 32, &why);
    if (frames && !image) std::abort();
    if (!frames && why.empty()) std::abort();
    if (frames)
        for (const auto& f : *frames)
            if (f.x < 0 || f.y < 0 || f.w <= 0 || f.h <= 0 || f.x > 64 - f.w || f.y > 32 - f.h)
                std::abort();
    return 0;
}
