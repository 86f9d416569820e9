// One 720 × 1280 frame of a painting screen: a 2048 × 2048 picture at 4.5× zoom beneath
// 40 interface sprites and two labels. Headless by default; ENGINE_BENCH_WINDOW=1 draws
// into a real window instead (run it under xvfb-run).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

AppDescription benchApp() {
    return {"engine_frame_bench", "engine-bench", "", 720, 1280};
}

// Without alpha each pixel is opaque (255). With it, alpha climbs along the diagonals as x + y: on
// the 96 × 96 icon it runs from 0 to 95 + 95 = 190, so no icon pixel is fully opaque.
Image pattern(int w, int h, bool withAlpha) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y,
                         {uint8_t(x * 7), uint8_t(y * 3), uint8_t((x ^ y) & 0xff),
                          uint8_t(withAlpha ? (x + y) % 256 : 255)});
    return img;
}

// Only the first character of the variable counts, so "1" and "10" both open a window, while an
// unset, empty or other value falls through to headless.
std::unique_ptr<Platform> makePlatform() {
    const char* window = std::getenv("ENGINE_BENCH_WINDOW");
    if (window && *window == '1') {
        auto p = std::make_unique<SdlPlatform>(benchApp(), 720, 1280);
        p->setFrameRateCap(false);
        return p;
    }
    return std::make_unique<HeadlessPlatform>(benchApp(), 720, 1280);
}

void BM_PaintingFrame(benchmark::State& state) {
    auto platform = makePlatform();
    // The platform is declared before the director, the textures and the nodes, so it is destroyed
    // after them; they are built on its renderer, so keep this order.
    Director director(*platform);
    SDL_Renderer* sdl = platform->getRenderer().getSdlRenderer();
    auto scene = Scene::create();
    director.runWithScene(scene);

    auto picture =
        Sprite::createWithTexture(Texture::createFromImage(sdl, pattern(2048, 2048, false)));
    // The middle of the 720 × 1280 screen. At 4.5× the picture spans 9216 pixels a side, so it
    // covers the screen and runs far past its edges.
    picture->setPosition(360, 640);
    picture->setScale(4.5f);
    scene->addChild(picture);
    // One texture serves all 40 sprites.
    auto icon = Texture::createFromImage(sdl, pattern(96, 96, true));
    for (int i = 0; i < 40; ++i) {
        auto s = Sprite::createWithTexture(icon);
        // Six columns 120 apart and, by integer division, rows 170 apart: i = 39 lands in column
        // 3, row 6, at (420, 1100). The seventh row holds only four sprites.
        s->setPosition(60 + float(i % 6) * 120, 80 + float(i / 6) * 170);
        s->setOpacity(230);
        scene->addChild(s, 2);
    }
    auto coins = Label::create("1000", 40, Size(200, 60));
    coins->setPosition(600, 1220);
    scene->addChild(coins, 3);
    auto tip = Label::create("确定要重置图片吗？", 40, Size(500, 300));
    tip->setPosition(360, 700);
    scene->addChild(tip, 3);

    Uint8 pixel[4];
    SDL_Rect one{0, 0, 1, 1};
    for (auto _ : state) {
        // A fixed step, whatever the frame really took, so scene time advances equally in each
        // iteration.
        director.tick(1.0f / 60);
        director.drawScene();
        platform->present();
        // Waits for the GPU (llvmpipe) to finish the frame, so the time is the real cost.
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
    }
    state.counters["quads"] = platform->getRenderer().getQuadCount();
    // The label follows the platform that was actually built, not the environment variable.
    state.SetLabel(std::string(platform->getPlatformName()) +
                   (dynamic_cast<HeadlessPlatform*>(platform.get()) ? " headless" : " window"));
}

}  // namespace

BENCHMARK(BM_PaintingFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
