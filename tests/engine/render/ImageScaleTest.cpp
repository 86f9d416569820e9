// The area-averaging downscale against sums worked out by hand: whole blocks, fractional
// coverage, alpha-weighted colour, and the fit of a thumbnail's size.
#include <gtest/gtest.h>

#include "engine/render/ImageScale.h"

using namespace engine;

namespace {

Image stripes(int width, int height, Color4B even, Color4B odd) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, x % 2 ? odd : even);
    return image;
}

void expectPixel(const Image& image, int x, int y, Color4B want) {
    const Color4B got = image.getPixel(x, y);
    EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a)
        << "(" << x << ", " << y << ") is " << int(got.r) << "," << int(got.g) << "," << int(got.b)
        << "," << int(got.a);
}

}  // namespace

TEST(ImageScaleTest, EveryPixelIsTheAverageOfTheAreaItCovers) {
    const Color4B black{0, 0, 0, 255}, white{255, 255, 255, 255};
    struct Case {
        const char* name;
        Image source;
        int width, height;
        Color4B first;  // the target's top-left pixel
    };
    const Case cases[] = {
        // One-pixel lines, two to a target pixel: an even grey, not a line kept or lost.
        {"halved stripes", stripes(8, 4, black, white), 4, 2, {128, 128, 128, 255}},
        // 3 → 2: the first target pixel covers column 0 whole and half of column 1.
        {"a third and two thirds", stripes(3, 1, black, white), 2, 1, {85, 85, 85, 255}},
        // A clear pixel adds no colour: opaque red beside clear green stays red, half clear.
        {"clear pixels", stripes(2, 1, {255, 0, 0, 255}, {0, 255, 0, 0}), 1, 1, {255, 0, 0, 128}},
        {"no larger than the source", stripes(2, 2, black, white), 5, 5, black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image small = downscaleByArea(c.source, c.width, c.height);
        EXPECT_EQ(small.getWidth(), std::min(c.width, c.source.getWidth()));
        EXPECT_EQ(small.getHeight(), std::min(c.height, c.source.getHeight()));
        expectPixel(small, 0, 0, c.first);
    }
}

TEST(ImageScaleTest, AThumbnailFitsItsSideWithTheSourcesAspectAndNeverGrows) {
    struct Case {
        int width, height, side;
        Size fit;
    };
    for (const Case& c : {Case{2048, 2048, 200, {200, 200}}, Case{2048, 1024, 200, {200, 100}},
                          Case{40, 20, 200, {40, 20}}, Case{1000, 1, 10, {10, 1}}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(fitWithin(c.width, c.height, c.side), c.fit);
    }
}
