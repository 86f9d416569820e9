// The clean-up of a 12-megapixel page photo with a plain clock, to set against its
// WebAssembly build (scripts/bench-web-import.sh): the paper light and corners, the 2048 page
// cleaned, and both, as medians of a few runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "PagePhotos.h"
#include "import/Cleanup.h"

namespace {

double milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
        .count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    const importing::Photo photo = import_test::photograph(import_test::twelveMegapixelPage());
    std::vector<double> analyse, clean, whole;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const importing::ImportPhoto analysed(photo);
        analyse.push_back(milliseconds(start));
        const auto cleaning = std::chrono::steady_clock::now();
        const auto page =
            importing::cleanUp(analysed, {analysed.foundCorners, 0.5, importing::pageSide});
        clean.push_back(milliseconds(cleaning));
        whole.push_back(milliseconds(start));
        if (page.lineArt.grey.empty()) return 1;
    }
    std::printf("analyse 12 MP photo: median %.1f ms\n", median(analyse));
    std::printf("clean 2048 page: median %.1f ms\n", median(clean));
    std::printf("whole clean-up: median %.1f ms\n", median(whole));
    return 0;
}
