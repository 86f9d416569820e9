/*
 * Checks where sprites, layers and render targets put their pixels, and in which colour. Scenes
 * are laid out in points with y up, while images are read with row 0 at the top, so a point at
 * height y is looked up near row 1280 - y on the default screen. Probes sit just inside and just
 * outside an expected edge, which catches a shift or a wrong size as well as a wrong colour.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "support/TestSupport.h"

using namespace engine;
using engine::test::RenderFixture;

namespace {

// 40 × 20: left half white, right half blue.
Image halves() {
    Image img(40, 20, {255, 255, 255, 255});
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x) img.setPixel(x, y, {0, 0, 255, 255});
    return img;
}

// The texture is made on the current Director's renderer, so a director must already exist; the
// fixture builds one before the test body runs.
std::shared_ptr<Sprite> spriteOf(const Image& img) {
    return Sprite::createWithTexture(
        Texture::createFromImage(Director::getInstance()->getRenderer()->getSdlRenderer(), img));
}

}  // namespace

using SpriteDraw = RenderFixture;

TEST_F(SpriteDraw, RotatedScaledTintedSemiTransparentSpriteLandsWhereExpected) {
    auto sprite = spriteOf(halves());
    sprite->setPosition(200, 300);  // centre at pixel (200, 980)
    sprite->setRotation(90);        // clockwise: the blue right half points down the screen
    sprite->setScale(2);            // 40 wide by 80 tall on screen
    sprite->setColor({255, 0, 255});
    sprite->setOpacity(128);
    scene->addChild(sprite);
    Image img = frame();

    // The turned sprite covers columns 180 to 220 and rows 940 to 1020. The tint keeps red and
    // blue of the white half, and opacity 128 over black leaves 255 × 128 / 255 = 128.
    expectColor(img, 200, 960, {128, 0, 128, 255});  // white half, tinted, half opacity over black
    expectColor(img, 200, 1000, {0, 0, 128, 255});   // blue half
    expectColor(img, 185, 945, {128, 0, 128, 255});  // inside near a corner
    expectColor(img, 225, 980, {0, 0, 0, 255});      // beyond the 40-pixel width
    expectColor(img, 200, 1025, {0, 0, 0, 255});     // beyond the 80-pixel height
}

TEST_F(SpriteDraw, OpacityCascadesFromTheParentIntoTheVertexColour) {
    auto parent = Node::create();
    parent->setOpacity(128);
    auto sprite = spriteOf(Image(10, 10, {255, 255, 255, 255}));
    sprite->setPosition(50, 50);
    parent->addChild(sprite);
    scene->addChild(parent);
    expectColor(frame(), 50, 1230, {128, 128, 128, 255});
}

TEST_F(SpriteDraw, ClippingNodeCutsItsChildren) {
    auto clip = Node::create();
    clip->setContentSize({100, 100});
    clip->setPosition(100, 100);
    clip->setClippingEnabled(true);
    // The layer spans 0 to 300 on both axes and the clip 100 to 200. The two black probes
    // therefore lie under the layer, and nothing but the clipping can keep them black.
    auto big = LayerColor::create({0, 255, 0, 255}, 300, 300);
    big->setPosition(-100, -100);
    clip->addChild(big);
    scene->addChild(clip);
    Image img = frame();
    expectColor(img, 150, 1280 - 150, {0, 255, 0, 255});
    expectColor(img, 90, 1280 - 150, {0, 0, 0, 255});
    expectColor(img, 150, 1280 - 210, {0, 0, 0, 255});
}

TEST_F(SpriteDraw, RenderTextureDrawsANodeAndReadsItBack) {
    auto layer = LayerColor::create({255, 0, 0, 255}, 10, 10);
    layer->setPosition(4, 2);
    auto rt = RenderTexture::create(32, 16);
    ASSERT_TRUE(rt);
    rt->render(*layer, {0, 0, 255, 255});
    Image img = rt->newImage();
    ASSERT_EQ(img.getWidth(), 32);
    ASSERT_EQ(img.getHeight(), 16);
    // Ten points from (4, 2) fill columns 4 to 13 and, in a target 16 high, rows 4 to 13. The four
    // blue probes are one pixel outside each side.
    expectColor(img, 4, 13, {255, 0, 0, 255});  // bottom-left of the layer (y up in the target)
    expectColor(img, 13, 4, {255, 0, 0, 255});  // its top-right
    expectColor(img, 3, 13, {0, 0, 255, 255});
    expectColor(img, 4, 14, {0, 0, 255, 255});
    expectColor(img, 14, 4, {0, 0, 255, 255});
    expectColor(img, 13, 3, {0, 0, 255, 255});

    // A relative name is written to the writable directory, which the fixture has pointed at the
    // scratch folder.
    ASSERT_TRUE(rt->saveToFile("rt.png"));
    auto back = Image::load(scratchFile("rt.png"));
    ASSERT_TRUE(back);
    expectColor(*back, 5, 12, {255, 0, 0, 255}, 0);
    expectColor(*back, 30, 1, {0, 0, 255, 255}, 0);
    EXPECT_TRUE(testsupport::hiddenFiles(scratch.string()).empty()) << "no temporary is left";
}

TEST_F(SpriteDraw, RenderTextureKeepsTransparencyAndTheScreenIsUntouched) {
    auto layer = LayerColor::create({255, 255, 255, 255}, 4, 4);
    auto rt = RenderTexture::create(8, 8);
    rt->render(*layer, {0, 0, 0, 0});
    Image img = rt->newImage();
    expectColor(img, 1, 6, {255, 255, 255, 255});
    expectColor(img, 6, 1, {0, 0, 0, 0});
    // The layer would cover this pixel had it been drawn to the screen instead of the target.
    expectColor(frame(), 1, 1278, {0, 0, 0, 255});  // the screen was not drawn over
}

TEST_F(SpriteDraw, TextureRegionUpdateChangesOnlyThatRectangle) {
    Image img(64, 64, {255, 0, 0, 255});
    auto sprite = spriteOf(img);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(0, 1280 - 64);  // texture pixel (x, y) at screen pixel (x, y)
    scene->addChild(sprite);
    // The whole source image turns green, so copying more than the requested rectangle would show.
    // The update covers columns 10 to 14 and rows 20 to 24.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) img.setPixel(x, y, {0, 255, 0, 255});
    sprite->getTexture()->updateRegion(img, 10, 20, 5, 5);
    Image shot = frame();
    expectColor(shot, 12, 22, {0, 255, 0, 255});
    expectColor(shot, 9, 22, {255, 0, 0, 255});
    expectColor(shot, 12, 26, {255, 0, 0, 255});
    // Loading the full image replaces the pixels the region update left red.
    sprite->getTexture()->initWithImage(img);
    expectColor(frame(), 50, 50, {0, 255, 0, 255});
}

class SmallScreen : public RenderFixture {
protected:
    SmallScreen() : RenderFixture(540, 960) {}
};

TEST_F(SmallScreen, DesignPointsScaleToTheScreenPixels) {
    EXPECT_EQ(director.getVisibleSize(), Size(720, 1280));
    EXPECT_EQ(platform.getRenderer().getVisibleSize(), Size(720, 1280));
    auto quarter =
        LayerColor::create({255, 255, 0, 255}, 360, 640);  // bottom-left quarter in points
    scene->addChild(quarter);
    Image img = frame();
    ASSERT_EQ(img.getWidth(), 540);
    // The scale is 540 / 720 = 0.75, so the layer is 270 × 480 pixels and fills rows 480 to 959.
    // The probes are about two pixels from its right and top edges.
    expectColor(img, 268, 482, {255, 255, 0, 255});
    expectColor(img, 272, 700, {0, 0, 0, 255});
    expectColor(img, 100, 478, {0, 0, 0, 255});
}
