// Re-initialising the 2048 × 2048 picture texture after a fill: the whole image against
// only the 200 × 200 rectangle that changed.
#include <benchmark/benchmark.h>

#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

void BM_TextureReinit(benchmark::State& state, bool wholeImage) {
    // Declared before the texture, and so destroyed after it, since the texture is made with this
    // platform's renderer.
    HeadlessPlatform platform({"engine_texture_bench", "engine-bench", "", 720, 1280}, 720, 1280);
    Image image(2048, 2048, {255, 255, 255, 255});
    auto texture = Texture::createFromImage(platform.getRenderer().getSdlRenderer(), image);
    uint8_t shade = 0;
    for (auto _ : state) {
        // Repainting these 40,000 pixels is timed in both variants, so the gap between them comes
        // from the upload. The bounds must match the rectangle given to updateRegion: 900 to 1099
        // is 200 pixels.
        for (int y = 900; y < 1100; ++y)
            for (int x = 900; x < 1100; ++x) image.setPixel(x, y, {shade, 0, 0, 255});
        // Each iteration gets a new shade; after 255 the byte wraps to 0.
        ++shade;
        if (wholeImage)
            texture->initWithImage(image);
        else
            texture->updateRegion(image, 900, 900, 200, 200);
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_TextureReinit, whole_2048, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TextureReinit, rect_200, false)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
