// The canvas's picture and hands: building and fitting, taps that fill, drags, pinches,
// the zoom limits and the edges.
#include <gtest/gtest.h>

#include "app/scenes/CanvasFixture.h"
#include "app/scenes/RecordingHost.h"
#include "engine/input/TouchListener.h"

namespace {

// Exercises the canvas on a 720 x 1280 screen with line art of 400 x 300 pixels, where the lowest
// 370 points belong to the controls. Touch scripts go through run(), and tapImage() aims at a
// pixel of the art wherever the picture currently lies. The zoom and edge tests also set the
// picture's scale or position and call checkScale() or checkEdge() directly. A correcting move
// lasts a tenth of a second, during which the picture takes no touches, so the tests wait 0.12 s
// before they check where it came to rest.
const engine::Color4B red{239, 49, 37, 255};
const engine::Color4B white{255, 255, 255, 255};

TEST_F(CanvasTest, EnteringFitsThePictureBeneathTheControlsAndPlaysTheDrawingMusic) {
    auto host = std::make_shared<RecordingHost>();
    SDKData::installHost(host, "android");
    testsupport::LogRecorder log;
    DrawLayer& c = openCanvas();
    EXPECT_EQ(host->callsOf("onEvent(text:pic,"),
              std::vector<std::string>{"onEvent(text:pic, text:picName::basis_1, int:1)"});
    EXPECT_EQ(c.getPicName(), picName);
    // The smaller ratio wins so that the whole picture fits: 720 / 400 = 1.8 across against 910 /
    // 300 = 3.03 up and down.
    EXPECT_FLOAT_EQ(c.getMinScale(), 1.8f);  // 720 / 400 against (1280 - 370) / 300
    // This is the gap between the two fit ratios, about 1.233. Added to the minimum scale it gives
    // 3.03, the scale above which the edge check treats the picture as large.
    EXPECT_NEAR(c.getDelScale(), 910.0 / 300 - 1.8, 1e-5);
    EXPECT_FLOAT_EQ(c.getDownSide(), 370);
    EXPECT_FLOAT_EQ(c.getUpSide(), 910);
    EXPECT_FLOAT_EQ(c.getPicture()->getScale(), 1.8f);
    // 640 is the middle of the screen and also of the free band from 370 to 910.
    EXPECT_EQ(c.getPicture()->getPosition(), engine::Vec2(360, 640));
    EXPECT_TRUE(log.contains("宽 = 400  高 = 300"));
    EXPECT_TRUE(log.contains("create picture use time: "));
    EXPECT_EQ(countAudio("music res/music/draw.mp3 loop"), 1);
    EXPECT_EQ(shownPixel(inLeft), white);
    EXPECT_EQ(shownPixel(onBar), engine::Color4B(0, 0, 0, 255));
}

TEST_F(CanvasTest, ATapFillsTheRegionUnderTheFingerOnScreen) {
    openCanvas();
    pickColor(red.r, red.g, red.b);
    testsupport::LogRecorder log;
    tapImage(inLeft);
    EXPECT_TRUE(log.contains("draw picture use time: "));
    EXPECT_EQ(imagePixel(inLeft), red);
    EXPECT_EQ(imagePixel(inRight), white);
    EXPECT_EQ(shownPixel(inLeft), red);
    // This pixel is far from the one tapped, so it is red only if the fill spread and the new
    // texture reached the screen.
    EXPECT_EQ(shownPixel({10, 290}), red) << "the whole region";
    EXPECT_EQ(shownPixel(inRight), white);
}

TEST_F(CanvasTest, ATapOnLineArtFillsTheRegionFoundNearbyAndNothingFarFromPaper) {
    openCanvas();
    pickColor(red.r, red.g, red.b);
    tapImage(onBar);
    // The bar borders both regions and either may be found first, so the test accepts a fill on
    // either side.
    EXPECT_TRUE(imagePixel(inLeft) == red || imagePixel(inRight) == red);
    EXPECT_EQ(shownPixel(onBar), engine::Color4B(0, 0, 0, 255)) << "the line stays";

    pickColor(0, 0, 255);
    // The count is taken after the tap on the bar, which may already have logged a fill.
    const size_t fills = canvas->getImage()->fillLog().size();
    tapImage(blockCentre);  // 20 pixels from the nearest paper
    EXPECT_EQ(canvas->getImage()->fillLog().size(), fills);
}

TEST_F(CanvasTest, TapsThatChangeNothingNeitherFillNorReloadTheTexture) {
    openCanvas();
    tapImage(inLeft);  // no pencil yet
    EXPECT_TRUE(canvas->getImage()->fillLog().empty());
    pickColor(red.r, red.g, red.b);
    tapImage(inLeft);
    // The baseline is taken after the first red fill, so that fill's own upload is not counted.
    const int uploads = canvas->getTextureUploadCount();
    const size_t fills = canvas->getImage()->fillLog().size();
    testsupport::LogRecorder log;
    tapImage(inLeft);   // already red
    // At scale 1.8 the picture is 540 points high and reaches from y 370 to y 910, so y 50 misses
    // it.
    run("tap 360 50");  // below the picture
    EXPECT_EQ(canvas->getTextureUploadCount(), uploads);
    EXPECT_EQ(canvas->getImage()->fillLog().size(), fills);
    EXPECT_FALSE(log.contains("draw picture use time"));
}

TEST_F(CanvasTest, AColourEventWithoutPayloadKeepsThePencil) {
    openCanvas();
    pickColor(red.r, red.g, red.b);
    dispatcherEvent(Event::CHANGE_COLOR);
    // The pencil may be unset, so it must be checked before it is dereferenced.
    ASSERT_TRUE(canvas->getColor());
    EXPECT_EQ(canvas->getColor()->g, red.g);
}

TEST_F(CanvasTest, AFingerThatMovesLessThanFivePointsStillFills) {
    openCanvas();
    pickColor(red.r, red.g, red.b);
    const engine::Vec2 p = screenPixelOf(inLeft);
    run("press " + at(p));
    // Four points on each axis make about 5.7 in a straight line, so the limit of five cannot be
    // one on the direct distance.
    run("move " + at(p + engine::Vec2(4, -4)));
    run("release " + at(p + engine::Vec2(4, -4)));
    EXPECT_EQ(canvas->getPicture()->getPosition(), engine::Vec2(360, 640));
    EXPECT_EQ(imagePixel(inLeft), red);
}

TEST_F(CanvasTest, ADragMovesThePictureAndItsReleaseOnlyChecksTheEdges) {
    openCanvas();
    pickColor(red.r, red.g, red.b);
    const engine::Vec2 p = screenPixelOf(inLeft);
    run("press " + at(p));
    run("move " + at(p + engine::Vec2(30, 0)));
    EXPECT_EQ(canvas->getPicture()->getPosition(), engine::Vec2(390, 640)) << "follows the finger";
    // Once the finger has dragged, its release runs the edge check instead of a fill. The picture
    // is small, so it goes back from x 390 to 360.
    run("release " + at(p + engine::Vec2(30, 0)));
    EXPECT_TRUE(canvas->getImage()->fillLog().empty());
    EXPECT_FALSE(canvas->isPictureTouchEnabled()) << "springs back to the centre";
    wait(0.12);
    EXPECT_TRUE(canvas->isPictureTouchEnabled());
    EXPECT_NEAR(canvas->getPicture()->getPositionX(), 360, 0.01);
    tapImage(inLeft);
    EXPECT_EQ(imagePixel(inLeft), red) << "the next tap fills again";
}

TEST_F(CanvasTest, APinchScalesByTheFingersRatioAboutTheirMidpointAndTheLastFingerStaysPut) {
    openCanvas();
    pickColor(red.r, red.g, red.b);
    run("touch 1 down 300 640");
    run("touch 2 down 420 640");
    // The first move of a pinch only records the distance and midpoint that the next move is
    // compared with, so the scale does not change yet.
    run("touch 2 move 430 640");  // measures only: 130 apart, midpoint x 365
    EXPECT_FLOAT_EQ(canvas->getPicture()->getScale(), 1.8f);
    run("touch 2 move 480 640");  // 180 apart, midpoint x 390
    // The scale becomes 1.8 x 180 / 130, about 2.49. The centre lay 5 points left of the old
    // midpoint, so it ends 5 x 1.385 left of the new one, at about x 383.
    const float ratio = 180.f / 130.f;
    EXPECT_NEAR(canvas->getPicture()->getScale(), 1.8 * ratio, 1e-5);
    // The picture point that was under x 365 is now under x 390.
    EXPECT_NEAR(canvas->getPicture()->getPositionX(), 390 + (360 - 365) * ratio, 1e-3);
    EXPECT_NEAR(canvas->getPicture()->getPositionY(), 640, 1e-3);
    run("touch 1 up 300 640");
    // The finger left over from the pinch must neither drag the picture nor fill when it lifts.
    run("touch 2 move 400 700");
    run("touch 2 up 400 700");
    EXPECT_TRUE(canvas->getImage()->fillLog().empty());
    // At scale 2.49 the picture is about 997 points wide and reaches from x -115 to 882. It still
    // covers the screen's width, so the edge check leaves it off centre.
    EXPECT_NEAR(canvas->getPicture()->getPositionX(), 390 + (360 - 365) * ratio, 1e-3)
        << "inside the edges: it stays where the fingers left it";
}

// The fingers of a two-finger touch fill nothing, even when the pinch only measured; the
// next finger alone taps as before.
TEST_F(CanvasTest, ATwoFingerTouchThatOnlyMeasuredFillsNothingAndTheNextTapFills) {
    openCanvas();
    pickColor(red.r, red.g, red.b);
    const engine::Vec2 p = screenPixelOf(inLeft);
    run("touch 1 down " + at(p + engine::Vec2(-80, 0)));
    run("touch 2 down " + at(p));
    // The move ends where it began, so it gives the pinch its first measurement but changes
    // neither scale nor position.
    run("touch 2 move " + at(p));
    run("touch 1 up " + at(p + engine::Vec2(-80, 0)));
    run("touch 2 up " + at(p));
    EXPECT_TRUE(canvas->getImage()->fillLog().empty());
    run("tap " + at(p));
    EXPECT_EQ(imagePixel(inLeft), red);
}

TEST_F(CanvasTest, ZoomIsHeldWithinItsLimitsAndSnapsBackOnRelease) {
    openCanvas();
    // `held` is the scale right after the event and `rest` the scale after the snap. The pinch may
    // overshoot a little, to 1.7 or 5.0, before it settles at 1.8 or 4.5. A `dis` of 200 adds 0.5
    // and stays within the limits, so nothing snaps.
    const struct {
        double dis;
        float held;
        float rest;
    } table[] = {{-400, 1.7f, 1.8f}, {4000, 5.0f, 4.5f}, {200, 2.3f, 2.3f}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.dis);
        // The event changes the current scale, so each row has to start again from the minimum.
        canvas->getPicture()->setScale(canvas->getMinScale());
        dispatcherEvent(Event::PIC_SCALE, row.dis);
        EXPECT_FLOAT_EQ(canvas->getPicture()->getScale(), row.held);
        canvas->checkScale();
        wait(0.12);
        EXPECT_FLOAT_EQ(canvas->getPicture()->getScale(), row.rest);
        // The edge move starts only after the snap has ended, so it needs a wait of its own before
        // touches are back.
        wait(0.12);  // and the edge move that may follow
        EXPECT_TRUE(canvas->isPictureTouchEnabled());
    }
}

TEST_F(CanvasTest, TheSnapDisablesThePictureForItsTenthOfASecond) {
    openCanvas();
    pickColor(red.r, red.g, red.b);
    dispatcherEvent(Event::PIC_SCALE, -400);
    canvas->checkScale();
    EXPECT_FALSE(canvas->isPictureTouchEnabled());
    // The tap arrives while the snap is still running. It must be dropped, not kept for later, so
    // the log stays empty.
    tapImage(inLeft);
    EXPECT_TRUE(canvas->getImage()->fillLog().empty()) << "taps are ignored while it settles";
    wait(0.12);
    EXPECT_TRUE(canvas->isPictureTouchEnabled());
}

TEST_F(CanvasTest, TheEdgeCheckAlignsALargePictureAndCentresASmallOne) {
    openCanvas();
    // Large: above 1.8 + 1.233 (the larger fit ratio); the picture then is 1800 × 1350 points.
    const struct {
        float scale;
        engine::Vec2 from;
        engine::Vec2 to;
    } table[] = {
        {4.5f, {1000, 640}, {900, 640}},   // left edge inside: onto 0
        {4.5f, {-400, 640}, {-180, 640}},  // right edge inside: onto W
        {4.5f, {360, 100}, {360, 235}},    // top below the upper side: onto it
        {4.5f, {360, 1200}, {360, 1045}},  // bottom above the lower side: onto it
        {4.5f, {500, 700}, {500, 700}},    // covers every side: stays
        {2.5f, {600, 640}, {360, 640}},    // small: centred across instead
        {2.5f, {360, 900}, {360, 640}},    // and up and down
        {1.8f, {360, 640}, {360, 640}},    // at rest
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::to_string(row.scale) + " from " + at(row.from));
        canvas->getPicture()->setScale(row.scale);
        canvas->getPicture()->setPosition(row.from);
        canvas->checkEdge();
        // Touches are switched off only when a move is started, so a row whose start is also its
        // target stays enabled throughout.
        EXPECT_EQ(canvas->isPictureTouchEnabled(), row.from == row.to);
        wait(0.12);
        EXPECT_NEAR(canvas->getPicture()->getPositionX(), row.to.x, 0.01);
        EXPECT_NEAR(canvas->getPicture()->getPositionY(), row.to.y, 0.01);
        EXPECT_TRUE(canvas->isPictureTouchEnabled());
    }
}

TEST_F(CanvasTest, AZoomedPictureMapsTapsToItsPixels) {
    openCanvas();
    pickColor(red.r, red.g, red.b);
    // At scale 4 a pixel 10 columns from the picture's centre lies 40 points from it on screen.
    // The tap lands in the right region only if the canvas undoes both this scale and the new
    // position.
    canvas->getPicture()->setScale(4);
    canvas->getPicture()->setPosition(500, 600);
    tapImage(inRight);
    EXPECT_EQ(imagePixel(inRight), red);
    EXPECT_EQ(imagePixel(inLeft), white);
}

TEST_F(CanvasTest, ResumeReloadsThePictureATenthOfASecondLater) {
    openCanvas();
    const int uploads = canvas->getTextureUploadCount();
    dispatcherEvent(Event::RESUME);
    // Five frames are shorter than the tenth of a second, so the texture must not have been
    // uploaded again yet.
    frames(5);
    EXPECT_EQ(canvas->getTextureUploadCount(), uploads);
    wait(0.1);
    EXPECT_EQ(canvas->getTextureUploadCount(), uploads + 1);
}

TEST_F(CanvasTest, LeavingTheSceneDropsEveryRegistrationAndLeavesTheLineArtBare) {
    openCanvas();
    pickColor(red.r, red.g, red.b);
    tapImage(inLeft);
    closeCanvas();
    for (auto name : {Event::SCROLL_BACK, Event::CHANGE_COLOR, Event::PIC_SCALE, Event::DRAW_QUIT,
                      Event::PIC_SAVE, Event::PIC_RESET, Event::SHARE_PIC, Event::DRAW_SALE,
                      Event::SELL_CALL_BACK, Event::RESUME})
        dispatcherEvent(name);  // nobody listens: nothing happens
    // The sprite is created from the same art file the canvas used. Red in it would mean that the
    // fill had changed a texture shared with other screens.
    auto lineArt = engine::Sprite::create("picture/basis/basis_1.png");
    ASSERT_TRUE(lineArt);
    lineArt->setPosition(360, 640);
    lineArt->setScale(1.8f);
    scene->addChild(lineArt, 1);
    director.drawScene();
    const engine::Image shot = director.getRenderer()->readPixels();
    // Screen x 180 is 180 points left of the centre, which is 100 pixels at scale 1.8, so this is
    // column 100 of the art, in the region filled red before.
    EXPECT_EQ(shot.getPixel(180, 640), white) << "a later screen shows the bare line art";
}

TEST_F(CanvasTest, APictureTheTableDoesNotKnowLeavesByItself) {
    int returns = 0;
    // Only the address of this variable matters: it is the target under which the listener is
    // added and removed.
    int me = 0;
    addEvent(&me, Event::DRAW_RETURN, [&](const engine::Value&) { ++returns; });
    testsupport::LogRecorder log;
    openCanvas(999);
    EXPECT_TRUE(canvas->getPicName().empty());
    EXPECT_TRUE(log.contains("DrawLayer: cannot show picture 999"));
    // Both events arrive before the canvas has left by itself. They must do no harm and must not
    // cause a second return.
    dispatcherEvent(Event::DRAW_QUIT);
    dispatcherEvent(Event::PIC_SAVE);
    wait(0.12);
    EXPECT_EQ(returns, 1);
    removeEventByTarget(&me);
}

// A screen short enough that the height bounds the fit.
class CanvasOnAShortScreenTest : public CanvasTest {
protected:
    // With 800 points of height, 430 remain above the controls, and 430 / 300 = 1.43 is now
    // smaller than the 1.8 the width allows.
    CanvasOnAShortScreenTest() : CanvasTest(720, 800) {}
};

TEST_F(CanvasOnAShortScreenTest, TheFitUsesTheVisibleHeight) {
    openCanvas();
    EXPECT_FLOAT_EQ(canvas->getMinScale(), (800.0f - 370) / 300);
    // The picture is centred on the screen, at y 400, and not in the space above the controls,
    // whose middle would be y 585.
    EXPECT_EQ(canvas->getPicture()->getPosition(), engine::Vec2(360, 400));
    pickColor(red.r, red.g, red.b);
    tapImage(inRight);
    EXPECT_EQ(shownPixel(inRight), red);
}

}  // namespace
