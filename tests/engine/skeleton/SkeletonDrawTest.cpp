#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using namespace engine::skeleton;

namespace {

// One region per slot: the body green, the hand blue.
struct SkeletonDrawTest : test::RenderFixture {
    void SetUp() override {
        RenderFixture::SetUp();
        write("skeleton.json", R"({
          "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "x": 40, "y": 120 } ],
          "slots": [ { "name": "body", "bone": "root", "region": "body", "x": 0, "y": 120 },
                     { "name": "hand", "bone": "arm", "region": "hand", "x": 30, "y": 0 } ] })");
        write("skeleton.atlas", R"({ "image": "skeleton.png", "regions": {
          "body": { "x": 0, "y": 0, "w": 20, "h": 40 }, "hand": { "x": 20, "y": 0, "w": 10, "h": 10 } } })");
        Image sheet(30, 40, {0, 255, 0, 255});
        for (int y = 0; y < 10; ++y)
            for (int x = 20; x < 30; ++x) sheet.setPixel(x, y, {0, 0, 255, 255});
        ASSERT_TRUE(sheet.savePng(scratchFile("skeleton.png")));
        ASSERT_TRUE(Image(16, 16, {255, 0, 0, 255}).savePng(scratchFile("red.png")));
    }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(scratch / name) << text;
    }
};

}  // namespace

TEST_F(SkeletonDrawTest, ReplacedSlotImageDraws) {
    auto s = SkeletonAnimation::createWithFile("skeleton.json", "skeleton.atlas");
    ASSERT_NE(s, nullptr);
    s->setPosition(100, 20);
    scene->addChild(s);
    // The screen pixel of a skeleton point (one point per pixel, 1280 high).
    auto at = [](Vec2 p) { return std::pair{int(100 + p.x), int(1280 - 20 - p.y)}; };
    auto expectAt = [&](const Image& img, Vec2 p, Color4B c) {
        auto [x, y] = at(p);
        expectColor(img, x, y, c);
    };

    Image before = frame();
    expectAt(before, {0, 120}, {0, 255, 0, 255});   // body
    expectAt(before, {70, 120}, {0, 0, 255, 255});  // hand, at the arm + 30
    expectAt(before, {77, 127}, {0, 0, 0, 255});    // outside the 10-point hand

    EXPECT_FALSE(s->replaceSlotImage("foot", "red.png"));
    EXPECT_FALSE(s->replaceSlotImage("hand", "none.png"));
    ASSERT_TRUE(s->replaceSlotImage("hand", "red.png"));
    Image after = frame();
    expectAt(after, {70, 120}, {255, 0, 0, 255});
    expectAt(after, {77, 127}, {255, 0, 0, 255});  // the image's own 16 points
    expectAt(after, {0, 120}, {0, 255, 0, 255});
}

// An atlas loaded ahead into the texture cache is taken from there, not read again (the file
// is red by then); without one the skeleton reads its own and leaves the cache alone.
TEST_F(SkeletonDrawTest, AnAtlasLoadedAheadComesFromTheTextureCache) {
    auto own = SkeletonAnimation::createWithFile("skeleton.json", "skeleton.atlas");
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(director.getTextureCache().getTextureForKey("skeleton.png"));

    ASSERT_TRUE(director.getTextureCache().addImage("skeleton.png"));
    ASSERT_TRUE(Image(30, 40, {255, 0, 0, 255}).savePng(scratchFile("skeleton.png")));
    auto ahead = SkeletonAnimation::createWithFile("skeleton.json", "skeleton.atlas");
    ASSERT_NE(ahead, nullptr);
    ahead->setPosition(100, 20);
    scene->addChild(ahead);
    expectColor(frame(), 100, 1280 - 20 - 120, {0, 255, 0, 255});  // the body, as loaded ahead
}
