// Replays arbitrary bytes as a fill log onto a small colouring page and checks that every
// kept line is a fill inside the picture and that saving and replaying give the same image.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "fill/FillImage.h"

namespace {

// 64 × 48: white paper, a black ring with grey fringes, and a black bar across the bottom.
std::vector<std::uint8_t> makeArt() {
    constexpr int w = 64, h = 48;
    std::vector<std::uint8_t> pixels(w * h * 4, 255);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int dx = x - 30, dy = y - 20;
            const int d2 = dx * dx + dy * dy;
            std::uint8_t v = 255;
            if (d2 >= 100 && d2 <= 196)
                v = 0;
            else if (d2 >= 81 && d2 <= 225)
                v = 120;
            if (y >= 40 && y <= 42) v = (y == 41) ? 0 : 200;
            std::uint8_t* p = pixels.data() + (y * w + x) * 4;
            p[0] = p[1] = p[2] = v;
        }
    }
    return pixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::uint8_t> art = makeArt();
    FillImage image(art.data(), 64, 48);
    image.resetFromLog(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const fill::FillRecord& f : image.fillLog()) {
        if (f.x < 0 || f.y < 0 || f.x >= 64 || f.y >= 48) std::abort();
    }
    const double white = image.getWhitePercent();
    if (!(white >= 0.0 && white <= 100.0)) std::abort();

    FillImage again(art.data(), 64, 48);
    again.resetFromLog(fill::formatFillLog(image.fillLog()));
    if (std::memcmp(again.data(), image.data(), 64 * 48 * 4) != 0) std::abort();
    if (again.fillLog() != image.fillLog()) std::abort();
    return 0;
}
