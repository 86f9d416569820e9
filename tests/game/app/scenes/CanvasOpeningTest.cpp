// Opening a picture behind the loading mask: the picture is made on a worker and reaches the
// canvas in a later frame, or at the latest as the mask closes; what the player then sees and
// paints on is what a canvas opened at once holds, fill log, artwork and texture alike.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "app/painting/ArtworkSaves.h"
#include "app/scenes/CanvasFixture.h"

namespace {

const engine::Color4B red{239, 49, 37, 255};
const engine::Color4B green{60, 180, 75, 255};

class CanvasOpeningTest : public CanvasTest {
protected:
    void writeFillLog() {
        std::ofstream(file("_file.txt")) << inLeft.x << "," << inLeft.y << ",239,49,37\n"
                                         << inRight.x << "," << inRight.y << ",60,180,75\n";
    }
    // The pixels of a canvas opened with nothing over it.
    std::vector<std::uint8_t> pixelsOpenedAtOnce() {
        openCanvas();
        const FillImage& image = canvas->painting()->image();
        std::vector<std::uint8_t> pixels(image.data(),
                                         image.data() + image.stride() * size_t(image.height()));
        closeCanvas();
        return pixels;
    }
    // Under a mask that stays until it is closed.
    DrawLayer& openBehindMask() {
        open_win(WIN_MASK, true);
        return startCanvas();
    }
    bool samePixels(const std::vector<std::uint8_t>& pixels) const {
        const FillImage* image = canvas->painting() ? &canvas->painting()->image() : nullptr;
        return image && pixels.size() == image->stride() * size_t(image->height()) &&
               std::memcmp(pixels.data(), image->data(), pixels.size()) == 0;
    }
};

TEST_F(CanvasOpeningTest, ThePictureIsOnTheCanvasWhenTheMaskUncoversIt) {
    writeFillLog();
    const auto expected = pixelsOpenedAtOnce();
    DrawLayer& c = openBehindMask();
    EXPECT_FALSE(c.painting()) << "not made in the frame that opens the canvas";
    EXPECT_FALSE(c.getChildByName("picture"));
    close_win(WIN_MASK);
    ASSERT_TRUE(c.painting());
    EXPECT_TRUE(samePixels(expected));
    EXPECT_EQ(image().fillLog().size(), 2u);
    EXPECT_FLOAT_EQ(picture().getScale(), 1.8f);
    EXPECT_EQ(shownPixel(inLeft), red);
    EXPECT_EQ(shownPixel(inRight), green);
    EXPECT_TRUE(!settling());
}

TEST_F(CanvasOpeningTest, AFinishedPictureIsTakenInALaterFrameWhileTheMaskStaysUp) {
    writeFillLog();
    DrawLayer& c = openBehindMask();
    for (int i = 0; i < 5000 && !c.painting(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        director.tick(0);
    }
    ASSERT_TRUE(c.painting());
    EXPECT_TRUE(check_win(WIN_MASK));
    EXPECT_EQ(imagePixel(inLeft), red);
    c.drawPixel(inLeft.x, inLeft.y, {0, 0, 255, 255});
    EXPECT_EQ(imagePixel(inLeft), engine::Color4B(0, 0, 255, 255));
    close_win(WIN_MASK);
    EXPECT_EQ(shownPixel(inLeft), engine::Color4B(0, 0, 255, 255));
}

TEST_F(CanvasOpeningTest, AnArtworkBehindItsLogIsRemadeFromTheReplayedPixels) {
    writeFillLog();
    testsupport::LogRecorder log;
    openBehindMask();
    close_win(WIN_MASK);
    EXPECT_TRUE(log.contains("the working artwork of basis_1 is behind its fill log"));
    EXPECT_TRUE(ArtworkSaves::waitFor(file("_new.png")));
    const auto artwork = engine::Image::load(file("_new.png"));
    ASSERT_TRUE(artwork);
    EXPECT_EQ(artwork->getPixel(inLeft.x, inLeft.y), red);
    EXPECT_EQ(artwork->getPixel(inRight.x, inRight.y), green);
    EXPECT_EQ(artwork->getPixel(inPatch.x, inPatch.y), engine::Color4B(0, 0, 0, 255))
        << "clear pixels laid over black";
}

// A picture with partly clear pixels needs the renderer for its line art: the worker hands it
// back decoded and the frame that takes it draws it, with the same result as at once.
TEST_F(CanvasOpeningTest, APartlyClearPictureIsDrawnByTheFrameThatTakesIt) {
    engine::Image art = makeArt();
    for (int y = 50; y < 60; ++y)
        for (int x = 50; x < 60; ++x) art.setPixel(x, y, {255, 255, 255, 128});
    ASSERT_TRUE(art.savePng(dir.file("picture/basis/" + picName + ".png")));
    writeFillLog();
    const auto expected = pixelsOpenedAtOnce();
    openBehindMask();
    close_win(WIN_MASK);
    EXPECT_TRUE(samePixels(expected));
}

TEST_F(CanvasOpeningTest, ACanvasThatLeavesBeforeItsPictureArrivesTakesNothing) {
    openBehindMask();
    closeCanvas();
    close_win(WIN_MASK);
    frames(2);
    EXPECT_FALSE(check_win(WIN_MASK));
}

TEST_F(CanvasOpeningTest, AnUnreadablePictureLeavesOnceTheMaskCloses) {
    std::ofstream(dir.file("picture/basis/" + picName + ".png")) << "not a picture";
    testsupport::LogRecorder log;
    DrawLayer& c = openBehindMask();
    close_win(WIN_MASK);
    EXPECT_FALSE(c.painting());
    EXPECT_FALSE(takesTaps());
    EXPECT_TRUE(log.contains("DrawLayer: cannot show picture 1 (basis_1)"));
}

}  // namespace
