/*
 * Checks painting, lookup, logging and reset of a fillable image against a small line art whose
 * regions and pixel counts are known. The fixture opens a fresh image on that art for each of its
 * tests, which then fill by position and compare returned rectangles, single pixels or the whole
 * buffer with worked values. A fill multiplies its colour with the grey of the line art, which is
 * why a white fill brings the original bytes back. The tests without the fixture build their own
 * buffers, to reach region counts, sizes and row strides that the small art lacks.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "TwoRegionArt.h"
#include "fill/FillImage.h"

namespace {

using Color = engine::Color4B;
using Rect = FillImage::Rect;
using fill_test::TwoRegionArt;

constexpr Color red{255, 0, 0};
constexpr Color blue{0, 0, 255};
constexpr Color white{255, 255, 255};

// The art has to stay declared before the image: members are initialised in declaration order, and
// open() reads the art's pixels.
class FillImageTest : public testing::Test {
protected:
    // Compares raw bytes, alpha included, so a single changed channel makes it false. It relies on
    // rows without padding, 48 × 4 = 192 bytes each.
    bool showsLineArt() const {
        return std::memcmp(image.data(), art.pixels.data(), art.pixels.size()) == 0;
    }

    TwoRegionArt art;
    FillImage image = art.open();
};

TEST_F(FillImageTest, ServesItsPixelsAsPackedRgbaRows) {
    EXPECT_EQ(image.width(), TwoRegionArt::width);
    EXPECT_EQ(image.height(), TwoRegionArt::height);
    EXPECT_EQ(image.stride(), std::size_t{TwoRegionArt::width} * 4);
    EXPECT_TRUE(showsLineArt());
    image.fillColor(2, 3, {1, 2, 3});
    // Byte 3 × 192 + 2 × 4 = 584. The pixel is white paper, so the fill colour arrives there
    // unscaled.
    const std::uint8_t* p = image.data() + 3 * image.stride() + 2 * 4;
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{1, 2, 3, 255}));
}

TEST_F(FillImageTest, FillShadesTheAntiAliasedEdgeAndLeavesTheLine) {
    // The rectangle is x, y, width, height: columns 0 to 22 make it 23 wide, so both fringe
    // columns count as part of the region.
    EXPECT_EQ(image.fillColor(5, 5, red), (Rect{0, 0, 23, 24}));
    EXPECT_EQ(image.getPixel(0, 0), red);
    EXPECT_EQ(image.getPixel(21, 7), (Color{230, 0, 0}));  // light fringe: colour × 230 / 255
    EXPECT_EQ(image.getPixel(22, 7), (Color{100, 0, 0}));  // dark fringe joins the region too
    EXPECT_EQ(image.getPixel(23, 7), (Color{0, 0, 0}));
    EXPECT_EQ(image.getPixel(25, 7), (Color{180, 180, 180}));  // the other side is untouched
    image.fillColor(30, 2, {0, 200, 0});
    EXPECT_EQ(image.getPixel(25, 7), (Color{0, 141, 0}));  // 200 × 180 / 255, rounded
}

TEST_F(FillImageTest, RefillReplacesTheWholeRegion) {
    image.fillColor(5, 5, red);
    // A different pixel of the same left region, so the second fill has to cover the first one
    // entirely, fringes included.
    image.fillColor(20, 20, blue);
    for (int y = 0; y < TwoRegionArt::height; ++y) {
        for (int x = 0; x <= 22; ++x) {
            const Color c = image.getPixel(x, y);
            // On the fringes the blue is scaled by the line art's own grey, not by the red before
            // it: column 22 becomes (0, 0, 100). Hence the test for b > 0 rather than for 255.
            EXPECT_TRUE(c.r == 0 && c.g == 0 && c.b > 0) << x << ", " << y;
        }
    }
    image.fillColor(0, 0, white);
    EXPECT_TRUE(showsLineArt());
}

TEST_F(FillImageTest, NeighboursOfOneColourStayTwoRegions) {
    image.fillColor(5, 5, red);
    image.fillColor(30, 2, red);
    image.fillColor(35, 10, red);
    // With three regions in one colour, a fill that spread by matching colour could not be told
    // from one that goes by region until this refill, whose rectangle must still be the left
    // region's alone.
    EXPECT_EQ(image.fillColor(5, 5, blue), (Rect{0, 0, 23, 24}));
    EXPECT_EQ(image.getPixel(30, 2), red);
    EXPECT_EQ(image.getPixel(35, 10), red);
    EXPECT_EQ(image.getPixel(5, 5), blue);
}

TEST_F(FillImageTest, SameColourAgainChangesNothingButIsLogged) {
    image.fillColor(5, 5, red);
    // The empty rectangle says nothing needs redrawing; the log still gains a second entry, since
    // it records fills and not changes.
    EXPECT_TRUE(image.fillColor(6, 6, red).isEmpty());
    EXPECT_EQ(image.fillLog().size(), 2u);
}

TEST_F(FillImageTest, TapOnLineFindsTheNearestFillablePixel) {
    // Column 22 is 1 px from the tap and column 25 on the other side is 2 px, so the answer is
    // unique.
    const auto p = image.getClosePos(23, 5, 10);
    EXPECT_EQ(p.x, 22);
    EXPECT_EQ(p.y, 5);
    const auto q =
        image.getClosePos(32, 10, 10);  // on the square: inside and outside are 1 px away
    EXPECT_TRUE((q.x == 31 || q.x == 33) && q.y == 10) << q.x << ", " << q.y;
    EXPECT_EQ(image.getClosePos(5, 5, 10).x, 5);  // a fillable pixel is its own answer
    EXPECT_LT(image.getClosePos(23, 5, 0).x, 0);
    EXPECT_LT(image.getClosePos(-5, 5, -1).x, 0);
    EXPECT_TRUE(image.fillColor(23, 5, red).isEmpty());  // the line itself is no region
    EXPECT_TRUE(image.fillLog().empty());
}

TEST_F(FillImageTest, NoFillablePixelWithinTheRadius) {
    const std::vector<std::uint8_t> ink(40 * 40 * 4, 0);
    FillImage black(ink.data(), 40, 40);
    EXPECT_LT(black.getClosePos(20, 20, 10).x, 0);
    // A picture with no regions reports 100 percent, where a plain white / total would divide zero
    // by zero.
    EXPECT_DOUBLE_EQ(black.getWhitePercent(), 100.0);
}

TEST_F(FillImageTest, FarEdgeNamesTheLastPixel) {
    const int w = TwoRegionArt::width, h = TwoRegionArt::height;
    // A position equal to the width or height is taken as the last pixel, so (48, 24) means (47,
    // 23). The log must hold the corrected position, not the one passed in.
    EXPECT_EQ(image.getPixel(w, h), image.getPixel(w - 1, h - 1));
    EXPECT_FALSE(image.fillColor(w, h, red).isEmpty());
    EXPECT_EQ(image.getPixel(w - 1, h - 1), red);
    ASSERT_EQ(image.fillLog().size(), 1u);
    EXPECT_EQ(image.fillLog()[0], (fill::FillRecord{w - 1, h - 1, {255, 0, 0}}));
    const auto p = image.getClosePos(w + 3, 5, 10);
    EXPECT_EQ(p.x, w - 1);
    EXPECT_EQ(p.y, 5);
}

TEST_F(FillImageTest, PositionsOutsideTheImageChangeNothing) {
    const int w = TwoRegionArt::width, h = TwoRegionArt::height;
    // One step past the tolerated far edge, w + 1 and h + 1, is already outside. The INT_MIN and
    // INT_MAX pairs are there for distance arithmetic that would overflow an int.
    const int outside[][2] = {
        {-1, 0},           {0, -1}, {w + 1, 0}, {0, h + 1}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN},
        {INT_MAX, INT_MAX}};
    for (const auto& [x, y] : outside) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        EXPECT_TRUE(image.fillColor(x, y, red).isEmpty());
        EXPECT_EQ(image.getPixel(x, y), (Color{0, 0, 0, 0}));
        const auto p = image.getClosePos(x, y, 10);
        // From (-1, 0) a fillable pixel does lie within 10 px, so a hit is allowed, but it has to
        // be inside the image.
        EXPECT_TRUE(p.x < 0 || (p.x < w && p.y >= 0 && p.y < h));
    }
    EXPECT_TRUE(showsLineArt());
    EXPECT_TRUE(image.fillLog().empty());
    EXPECT_LT(image.getClosePos(INT_MAX, INT_MIN, 10).x, 0);
    const auto far = image.getClosePos(0, 0, INT_MAX);
    EXPECT_EQ(far.x, 0);
    EXPECT_EQ(far.y, 0);
}

TEST_F(FillImageTest, WhitePercentCountsWhiteRegions) {
    constexpr double total =
        TwoRegionArt::leftPixels + TwoRegionArt::rightPixels + TwoRegionArt::boxPixels;
    EXPECT_DOUBLE_EQ(image.getWhitePercent(), 100.0);
    image.fillColor(5, 5, red);
    // The share goes by pixels, not by regions: with the left filled, (1068 - 552) / 1068 is about
    // 48.3 percent, while counting regions would give 66.7.
    EXPECT_DOUBLE_EQ(image.getWhitePercent(), 100.0 * (total - TwoRegionArt::leftPixels) / total);
    image.fillColor(35, 10, blue);
    EXPECT_DOUBLE_EQ(image.getWhitePercent(), 100.0 * TwoRegionArt::rightPixels / total);
    image.fillColor(5, 5, white);  // the white pencil gives white back
    EXPECT_DOUBLE_EQ(image.getWhitePercent(), 100.0 * (total - TwoRegionArt::boxPixels) / total);
    image.reset();
    EXPECT_DOUBLE_EQ(image.getWhitePercent(), 100.0);
}

TEST_F(FillImageTest, ResetGivesTheLineArtBackAndEmptiesTheLog) {
    image.fillColor(5, 5, red);
    image.fillColor(35, 10, blue);
    // The union of the two painted regions: the left starts at column 0 and the inside of the
    // square ends at column 40, so 41 wide. A second reset finds nothing to undo.
    EXPECT_EQ(image.reset(), (Rect{0, 0, 41, 24}));
    EXPECT_TRUE(showsLineArt());
    EXPECT_TRUE(image.fillLog().empty());
    EXPECT_TRUE(image.reset().isEmpty());
}

TEST_F(FillImageTest, CopyPaintsApartFromTheOriginal) {
    FillImage copy = image;
    copy.fillColor(5, 5, red);
    EXPECT_TRUE(showsLineArt());
    EXPECT_EQ(copy.getPixel(5, 5), red);
    // Assignment has to carry the painted pixels over, just as the copy above had to leave its
    // source alone.
    image = copy;
    EXPECT_EQ(image.getPixel(5, 5), red);
}

// More regions than a 16-bit label tells apart: 300 × 300 single white pixels on black, each
// with a grey fringe pixel on its right that joins it.
TEST(FillImageManyRegions, RegionsPastSixteenBitLabelsStayApart) {
    constexpr int size = 600;
    std::vector<std::uint8_t> pixels(std::size_t{size} * size * 4, 0);
    for (int y = 0; y < size; y += 2) {
        for (int x = 0; x < size; x += 2) {
            std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * size + x) * 4;
            std::fill(p, p + 4, 255);
            std::fill(p + 4, p + 7, 100);
            p[7] = 255;
        }
    }
    FillImage image(pixels.data(), size, size);
    EXPECT_EQ(image.fillColor(598, 598, red), (Rect{598, 598, 2, 1}));
    EXPECT_EQ(image.getPixel(599, 598), (Color{100, 0, 0}));
    EXPECT_EQ(image.fillColor(0, 0, blue), (Rect{0, 0, 2, 1}));
    EXPECT_EQ(image.getPixel(598, 598), red);
    // The region numbered 2^16 past the first one lies at index 65536 of the scan order.
    const int x = 65536 % 300 * 2, y = 65536 / 300 * 2;
    // 65536 = 218 × 300 + 136, so this is (272, 436). With labels cut to 16 bits it would share a
    // label with the region at (0, 0) and already show blue.
    EXPECT_EQ(image.getPixel(x, y), white);
    EXPECT_EQ(image.fillColor(x, y, red), (Rect{x, y, 2, 1}));
    EXPECT_EQ(image.getPixel(0, 0), blue);
    // The regions have two pixels each, so the share by pixels equals the share by count.
    EXPECT_DOUBLE_EQ(image.getWhitePercent(), 100.0 * (90000 - 3) / 90000);
}

TEST(FillImageSize, UnusableSizesGiveAnEmptyImage) {
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    for (const auto& [w, h] : {std::pair{0, 1}, {1, 0}, {-4, 4}, {INT_MAX, INT_MAX}}) {
        // The buffer holds one pixel, so a size has to be refused before any pixel is read, and
        // INT_MAX × INT_MAX must not overflow into something that looks usable.
        FillImage image(pixel, w, h);
        EXPECT_EQ(image.width(), 0);
        EXPECT_EQ(image.height(), 0);
        EXPECT_TRUE(image.fillColor(0, 0, red).isEmpty());
        EXPECT_LT(image.getClosePos(0, 0, 10).x, 0);
        EXPECT_EQ(image.getPixel(0, 0), (Color{0, 0, 0, 0}));
    }
    FillImage none(nullptr, 4, 4);
    EXPECT_EQ(none.width(), 0);
}

TEST(FillImageSize, RowsWithPaddingAreTaken) {
    // 2 × 2 white pixels, each row followed by 8 bytes of black padding.
    std::vector<std::uint8_t> rows(2 * 16, 0);
    std::fill(rows.begin(), rows.begin() + 8, 255);
    std::fill(rows.begin() + 16, rows.begin() + 24, 255);
    // The stride of 16 is 8 bytes of pixels plus 8 of padding. Were it ignored, the second row
    // would be read from the padding and (1, 1) would belong to no region.
    FillImage image(rows.data(), 2, 2, 16);
    EXPECT_EQ(image.fillColor(1, 1, red), (Rect{0, 0, 2, 2}));
    EXPECT_DOUBLE_EQ(image.getWhitePercent(), 0.0);
}

}  // namespace
