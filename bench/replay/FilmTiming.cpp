// The film of a 200-fill painting (FilmPainting.h) on a generated 2048 × 2048 colouring page,
// timed with a plain clock, so that the same program runs natively and compiled to
// WebAssembly under node (scripts/bench-web-film.sh compares the two). Prints, for the
// painting as a player paints it and for random taps, the median of three films in
// milliseconds, the film's size and its frames.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "FilmPainting.h"
#include "SyntheticLineArt.h"
#include "film/GifFilm.h"

int main() {
    const fill_test::RgbaPicture lineArt = fill_test::makeColouringPage(2048, 3).picture;
    for (const bool byRegion : {true, false}) {
        replay::Replay replay(FillImage(lineArt.pixels.data(), lineArt.width, lineArt.height),
                              film_bench::paint200(lineArt, byRegion));
        film::FilmOptions options;
        options.mark = {std::vector<std::uint8_t>(130 * 48 * 4, 200), 130, 48};
        std::vector<double> ms;
        std::optional<film::Film> made;
        for (int i = 0; i < 3; ++i) {
            const auto start = std::chrono::steady_clock::now();
            made = film::makeGifFilm(replay, options);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
            if (!made) return 1;
        }
        std::sort(ms.begin(), ms.end());
        std::printf("film of 200 fills (%s) on 2048 x 2048: median %.0f ms, %zu KB, %d frames\n",
                    byRegion ? "by region" : "random taps", ms[1], made->bytes.size() / 1024,
                    made->frames);
    }
    return 0;
}
