// The big-region refill of the fill benchmark (a ~1 M-pixel region of a 2048 × 2048
// colouring page, filled again and again in two colours) timed with a plain clock, so that
// the same program runs natively and compiled to WebAssembly under node
// (scripts/bench-web-fill.sh compares the two). Also the first fill after the page opens,
// which finds the regions. Prints the median, the fastest and the slowest in milliseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "SyntheticLineArt.h"
#include "fill/FillImage.h"

namespace {

constexpr int pageSize = 2048;

template <class F>
double milliseconds(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%s on %d x %d: median %.3f ms, fastest %.3f ms, slowest %.3f ms\n", what, pageSize,
                pageSize, ms[ms.size() / 2], ms.front(), ms.back());
}

}  // namespace

int main() {
    const fill_test::ColouringPage page = fill_test::makeColouringPage(pageSize, 7);
    const engine::Color4B red{230, 40, 40}, blue{40, 60, 230};
    const int sx = page.bigRegionSeedX, sy = page.bigRegionSeedY;
    std::vector<double> first, refill;
    for (int i = 0; i < 10; ++i) {
        FillImage image(page.picture.pixels.data(), page.picture.width, page.picture.height);
        first.push_back(milliseconds([&] { image.fillColor(sx, sy, blue); }));
    }
    FillImage image(page.picture.pixels.data(), page.picture.width, page.picture.height);
    image.fillColor(sx, sy, blue);
    for (int i = 0; i < 60; ++i)
        refill.push_back(milliseconds([&] { image.fillColor(sx, sy, i % 2 ? blue : red); }));
    report("big region, refill", refill);
    report("big region, first fill after open", first);
    return 0;
}
