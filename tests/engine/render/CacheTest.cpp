/*
 * Checks how textures and sprite frames are loaded, shared, dropped and loaded again, through the
 * caches reached from the director. The tests write small PNG and JSON files into a scratch area,
 * ask the caches or Sprite for them by name, and then look at pointer identity, cached bytes, log
 * lines or the colours of a rendered frame. Who still holds a texture decides what a trim may
 * release, so the local shared pointers and sprites matter. Background loads need director ticks
 * before their results arrive.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "RenderFixture.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using engine::test::RenderFixture;

namespace {

struct CacheTest : RenderFixture {
    TextureCache& cache() { return director.getTextureCache(); }
    SpriteFrameCache& frames() { return director.getSpriteFrameCache(); }
    // The parent folders are made first because names may contain one. An existing file is
    // overwritten, which tests use to change a picture behind the cache. A failed ASSERT leaves
    // only this helper, not the calling test.
    void writePng(const std::string& name, int w, int h, Color4B c) {
        std::filesystem::create_directories(std::filesystem::path(scratchFile(name)).parent_path());
        ASSERT_TRUE(Image(w, h, c).savePng(scratchFile(name)));
    }
    void writeText(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(scratchFile(name)).parent_path());
        std::ofstream(scratchFile(name)) << text;
    }
    // Captures log lines while alive.
    std::vector<std::string> logged;
    // Members are initialised in order, so `logged` must stay declared above: the sink writes into
    // it from this moment on.
    LogSink previousSink = setLogSink([this](std::string_view l) { logged.emplace_back(l); });
    // Restored in the destructor body, before `logged` is destroyed, so no later line reaches a
    // dead vector.
    ~CacheTest() override { setLogSink(previousSink); }
};

}  // namespace

TEST_F(CacheTest, LoadsOnceByNameDropsAndReloadsInPlace) {
    writePng("pic.png", 4, 4, {255, 0, 0, 255});
    auto a = cache().addImage("pic.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(cache().addImage("pic.png"), a);
    EXPECT_EQ(a->getPath(), scratchFile("pic.png"));

    auto sprite = Sprite::create("pic.png");
    // The scene's y axis points up and image rows run down: on a frame 1280 high, y 1278 is row 2,
    // where the colour is read below.
    sprite->setPosition(2, 1278);
    scene->addChild(sprite);
    writePng("pic.png", 4, 4, {0, 255, 0, 255});
    // The sprite holds the same texture object, so new pixels in that object reach the screen
    // without the sprite being told.
    EXPECT_EQ(cache().reloadTexture("pic.png"), a) << "reloaded in place";
    expectColor(frame(), 2, 2, {0, 255, 0, 255});

    cache().removeTextureForKey("pic.png");
    EXPECT_EQ(cache().getTextureForKey("pic.png"), nullptr);
    // `a` is still held here, so its address cannot be reused and a different pointer proves a new
    // object.
    EXPECT_NE(cache().addImage("pic.png"), a) << "a dropped entry loads afresh";
}

TEST_F(CacheTest, MissingFileGivesNullAndOneLogLine) {
    EXPECT_EQ(cache().addImage("nothing-here.png"), nullptr);
    EXPECT_EQ(Sprite::create("nothing-here.png"), nullptr);
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged[0], "TextureCache: cannot find nothing-here.png");
}

TEST_F(CacheTest, UnusedTexturesAreDroppedAndUsedOnesKept) {
    writePng("a.png", 2, 2, {1, 2, 3, 255});
    writePng("b.png", 2, 2, {1, 2, 3, 255});
    auto keep = cache().addImage("a.png");
    // The returned pointer is discarded, so only the cache holds b.png, while `keep` holds a.png.
    cache().addImage("b.png");
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().getTextureForKey("a.png"), keep);
    EXPECT_EQ(cache().getTextureForKey("b.png"), nullptr);
}

// Over its budget the cache lets go of unused textures, the least recently used first; a
// texture a live sprite shows survives every trim, however far over the budget it is.
TEST_F(CacheTest, TrimReleasesUnusedTexturesOldestFirstAndKeepsShownOnes) {
    for (const char* name : {"shown.png", "old.png", "recent.png"}) writePng(name, 16, 16, {});
    constexpr size_t oneTexture = 16 * 16 * 4;
    auto sprite = Sprite::create("shown.png");
    ASSERT_TRUE(sprite);
    scene->addChild(sprite);
    cache().addImage("old.png");
    cache().addImage("recent.png");
    // Touched again in this order so that old.png ends up less recently used than recent.png.
    cache().getTextureForKey("old.png");
    cache().addImage("recent.png");  // a lookup counts as a use

    struct Case {
        size_t budget;
        bool old, recent;
    };
    // At four bytes per pixel the three textures take 3072 bytes. A budget of 3072 keeps all; 2048
    // drops old.png alone; 0 drops recent.png as well, and shown.png stays because its sprite
    // holds it, although it was loaded first.
    for (const Case& c : {Case{3 * oneTexture, true, true}, Case{2 * oneTexture, false, true},
                          Case{0, false, false}}) {
        SCOPED_TRACE(c.budget);
        cache().setBudget(c.budget);
        // These lookups count as uses too; asking for old.png before recent.png keeps their order
        // for the next budget.
        EXPECT_EQ(cache().getTextureForKey("old.png") != nullptr, c.old);
        EXPECT_EQ(cache().getTextureForKey("recent.png") != nullptr, c.recent);
        EXPECT_EQ(cache().getTextureForKey("shown.png"), sprite->getTexture());
    }
    EXPECT_EQ(cache().getCachedBytes(), oneTexture);

    // Once the sprite is gone, the next trim the director runs releases its texture too.
    sprite->removeFromParent(true);
    // The scene's reference went with the removal and this is the last one, so the texture is now
    // held by the cache alone.
    sprite.reset();
    director.requestTrim();
    EXPECT_TRUE(cache().getTextureForKey("shown.png")) << "only at the next tick";
    director.tick(1.0f / 60);
    EXPECT_EQ(cache().getTextureCount(), 0u);
}

// A texture added over the budget trims the cache at once, but never itself.
TEST_F(CacheTest, AnAdditionOverTheBudgetTrimsOthersNotItself) {
    writePng("a.png", 16, 16, {});
    writePng("big.png", 32, 32, {});
    // Exactly the 1024 bytes of a.png. big.png takes 32 × 32 × 4 = 4096, so the cache stays over
    // budget even after a.png is gone.
    cache().setBudget(16 * 16 * 4);
    cache().addImage("a.png");
    auto big = cache().addImage("big.png");
    ASSERT_TRUE(big);
    EXPECT_EQ(cache().getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(cache().getTextureForKey("big.png"), big);
}

// Pixels a loader makes on the worker come back as a texture cached under the given key.
TEST_F(CacheTest, BackgroundLoaderPixelsAreCachedUnderTheirKey) {
    std::shared_ptr<Texture> got;
    cache().addImageAsync(
        "made:1",
        [] {
            return std::optional<Image>(Image(6, 3, {1, 2, 3, 255}));
        },
        [&](std::shared_ptr<Texture> t) { got = std::move(t); });
    // A loader that returns an empty optional has no pixels: the callback is given null and
    // nothing is cached under the key.
    cache().addImageAsync(
        "made:none", [] { return std::optional<Image>(); },
        [&](std::shared_ptr<Texture> t) { EXPECT_FALSE(t); });
    // Done on a worker: the frames go on until it is (well within a second).
    for (int frame = 0; frame < 1000 && (!got || cache().getPendingAsyncCount() > 0); ++frame) {
        director.tick(1.0f / 60);
        // Gives the worker time between frames. The loop is bounded, so a texture that never comes
        // fails at the ASSERT below instead of hanging the test.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(got->getWidth(), 6);
    EXPECT_EQ(cache().getTextureForKey("made:1"), got);
    EXPECT_EQ(cache().getTextureForKey("made:none"), nullptr);
}

TEST_F(CacheTest, BackgroundLoadCompletesOnALaterFrame) {
    writePng("async.png", 8, 8, {9, 9, 9, 255});
    std::shared_ptr<Texture> got;
    int calls = 0, missingCalls = 0;
    cache().addImageAsync("async.png", [&](std::shared_ptr<Texture> t) {
        got = std::move(t);
        ++calls;
    });
    // A call with a texture adds 100 and one with null adds 1, so a total of 1 means exactly one
    // call, with null.
    cache().addImageAsync("absent.png",
                          [&](std::shared_ptr<Texture> t) { missingCalls += t ? 100 : 1; });
    director.tick(1.0f / 60);
    EXPECT_EQ(calls, 0) << "not within the frame that asked";
    director.tick(1.0f / 60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(missingCalls, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->getWidth(), 8);
    EXPECT_EQ(cache().getTextureForKey("async.png"), got);
}

TEST_F(CacheTest, AtlasFramesFromSheetsAndTheirErrors) {
    Image sheet(8, 4, {255, 0, 0, 255});
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x) sheet.setPixel(x, y, {0, 0, 255, 255});
    ASSERT_TRUE(sheet.savePng(scratchFile("ui.png")));
    writeText(
        "atlas/ui.json",
        R"({"image": "ui.png", "frames": {"red.png": {"x":0,"y":0,"w":4,"h":4}, "blue.png": {"x":4,"y":0,"w":4,"h":4}}})");
    writeText("atlas/bad.json",
              R"({"image": "ui.png", "frames": {"huge.png": {"x":0,"y":0,"w":40,"h":4}}})");
    writeText("atlas/sheets.json", R"(["atlas/ui.json", "atlas/bad.json"])");

    // One bad sheet makes the result false but does not stop the others: blue.png from ui.json is
    // usable below.
    EXPECT_FALSE(frames().loadSheets("atlas/sheets.json")) << "one sheet is bad";
    EXPECT_NE(std::find(logged.begin(), logged.end(),
                        "SpriteFrameCache: atlas/bad.json: frame huge.png lies outside its sheet"),
              logged.end());
    auto blue = Sprite::createWithSpriteFrameName("blue.png");
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->getContentSize(), Size(4, 4));
    EXPECT_EQ(blue->getImageName(), "blue.png");
    blue->setPosition(10, 10);
    scene->addChild(blue);
    Image img = frame();
    expectColor(img, 10, 1270, {0, 0, 255, 255});
    EXPECT_EQ(Sprite::createWithSpriteFrameName("green.png"), nullptr);

    // Dropping unused frames keeps the shown one; a dropped frame comes back on demand.
    frames().removeUnusedSpriteFrames();
    EXPECT_EQ(frames().getLoadedFrameCount(), 1u);
    EXPECT_TRUE(Sprite::createWithSpriteFrameName("red.png"));
}

// A sheet stays decoded when nothing shows its frames: a trim to nothing keeps it, and a
// dropped frame is made again from it without decoding the sheet's file (changed to red).
TEST_F(CacheTest, SheetsSurviveTrimsWhenTheirFramesAreDropped) {
    writePng("sheet.png", 8, 4, {0, 255, 0, 255});
    writeText("atlas/sheet.json",
              R"({"image": "sheet.png", "frames": {"green.png": {"x":0,"y":0,"w":4,"h":4}}})");
    writeText("atlas/sheets.json", R"(["atlas/sheet.json"])");
    ASSERT_TRUE(frames().loadSheets("atlas/sheets.json"));
    frames().removeUnusedSpriteFrames();
    EXPECT_EQ(frames().getLoadedFrameCount(), 0u);
    cache().setBudget(0);
    cache().removeUnusedTextures();
    EXPECT_TRUE(cache().getTextureForKey("sheet.png")) << "the sheet was released";

    writePng("sheet.png", 8, 4, {255, 0, 0, 255});
    auto green = Sprite::createWithSpriteFrameName("green.png");
    ASSERT_TRUE(green);
    green->setPosition(2, 1278);
    scene->addChild(green);
    expectColor(frame(), 2, 2, {0, 255, 0, 255});
}

// Sheets after the first ones are decoded in the background; a frame of one asked for
// before it is done loads it at once.
TEST_F(CacheTest, LaterSheetsLoadInTheBackgroundAndOnDemand) {
    for (const char* sheet : {"one", "two", "three"}) {
        writePng(std::string(sheet) + ".png", 4, 4, {255, 0, 0, 255});
        // For "one" this builds an index whose image is one.png and whose only frame, also named
        // one.png, covers the whole 4 × 4 picture.
        writeText(std::string("atlas/") + sheet + ".json",
                  std::string(R"({"image": ")") + sheet + R"(.png", "frames": {")" + sheet +
                      R"(.png": {"x":0,"y":0,"w":4,"h":4}}})");
    }
    writeText("atlas/sheets.json", R"(["atlas/one.json", "atlas/two.json", "atlas/three.json"])");
    // The 1 is how many sheets are loaded before the call returns; the rest are left to the
    // background.
    ASSERT_TRUE(frames().loadSheets("atlas/sheets.json", 1));
    EXPECT_EQ(frames().getLoadedFrameCount(), 1u) << "only the first sheet so far";
    // The name is known already, although the count above shows that its frame is not loaded yet.
    EXPECT_TRUE(frames().hasSpriteFrame("three.png"));
    EXPECT_TRUE(Sprite::createWithSpriteFrameName("two.png")) << "asked for: loaded at once";

    for (int frame = 0; frame < 1000 && cache().getPendingAsyncCount() > 0; ++frame)
        director.tick(1.0f / 60);
    // two.png came on demand and counts once; three.png came from the background load.
    EXPECT_EQ(frames().getLoadedFrameCount(), 3u);
}

TEST_F(CacheTest, MalformedSheetListsAreRefused) {
    writeText("atlas/notjson.json", "{nope");
    writeText("atlas/wrong.json", R"({"image": 3})");
    EXPECT_FALSE(frames().addSpriteFramesWithFile("atlas/notjson.json"));
    EXPECT_FALSE(frames().addSpriteFramesWithFile("atlas/wrong.json"));
    EXPECT_FALSE(frames().loadSheets("atlas/none.json"));
    // The whole log is compared, so each refusal must give exactly one line, in the order of the
    // calls.
    EXPECT_EQ(
        logged,
        (std::vector<std::string>{
            "SpriteFrameCache: atlas/notjson.json is not JSON",
            "SpriteFrameCache: atlas/wrong.json needs \"image\" (text) and \"frames\" (object)",
            "SpriteFrameCache: cannot read atlas/none.json"}));
}
