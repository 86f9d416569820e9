// Reading the player's file: what is refused before decoding, and EXIF orientation.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "PagePhotos.h"
#include "import/PhotoFile.h"

namespace {

using importing::Photo;

// A 40 × 20 photo whose left quarter is red and the rest white: its corners tell a turn apart
// from a mirror.
Photo markedPhoto() {
    Photo p;
    p.width = 40;
    p.height = 20;
    p.rgb.assign(std::size_t(p.width) * p.height * 3, 255);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < 10; ++x) {
            std::uint8_t* d = p.rgb.data() + (std::size_t(y) * p.width + x) * 3;
            d[1] = d[2] = 0;
        }
    return p;
}

bool isRed(const Photo& p, int x, int y) {
    const std::uint8_t* d = p.pixel(x, y);
    return d[0] > 180 && d[1] < 90 && d[2] < 90;
}

std::string pngDeclaring(unsigned width, unsigned height) {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (unsigned v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) png += char((v >> shift) & 0xFF);
    png += std::string("\x08\x02\0\0\0\0\0\0\0", 9);
    return png;
}

TEST(PhotoFile, RefusesWhatIsNotAWholePngOrJpegUpTo50Megapixels) {
    const std::string png = import_test::encodePng(markedPhoto());
    const std::string jpeg = import_test::encodeJpeg(markedPhoto(), 90);
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"text", "hello, this is not a picture", "不是 PNG 或 JPEG"},
        {"empty", "", "不是 PNG 或 JPEG"},
        {"GIF", "GIF89a\x01\0\x01\0\0\0\0;", "不是 PNG 或 JPEG"},
        {"PNG declaring 10000 x 6000", pngDeclaring(10000, 6000), "太大"},
        {"PNG declaring 0 x 10", pngDeclaring(0, 10), "没有像素"},
        {"truncated PNG", png.substr(0, png.size() / 2), "不完整"},
        {"PNG without its end", png.substr(0, png.size() - 12), "不完整"},
        {"truncated JPEG", jpeg.substr(0, jpeg.size() * 2 / 3), "不完整"},
    };
    for (const auto& c : cases) {
        const auto result = importing::decodePhoto(c.bytes);
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.name;
        EXPECT_NE(std::get<std::string>(result).find(c.says), std::string::npos)
            << c.name << ": " << std::get<std::string>(result);
    }
    // 50 megapixels exactly passes the header check (and then needs a whole file).
    const auto atLimit = importing::decodePhoto(pngDeclaring(10000, 5000));
    EXPECT_EQ(std::get<std::string>(atLimit).find("太大"), std::string::npos);
    EXPECT_TRUE(std::holds_alternative<std::string>(importing::readPhoto("/nonexistent/x.png")));
}

TEST(PhotoFile, DecodesPngAndJpegUpright) {
    for (const auto& bytes :
         {import_test::encodePng(markedPhoto()), import_test::encodeJpeg(markedPhoto(), 90)}) {
        const auto result = importing::decodePhoto(bytes);
        ASSERT_TRUE(std::holds_alternative<Photo>(result)) << std::get<std::string>(result);
        const Photo& p = std::get<Photo>(result);
        EXPECT_EQ(p.width, 40);
        EXPECT_EQ(p.height, 20);
        EXPECT_TRUE(isRed(p, 2, 10));
        EXPECT_FALSE(isRed(p, 37, 10));
    }
}

// A photo far larger than the game's page is kept averaged over whole blocks (its left quarter
// red still, its edge between red and white half a block soft at most); one just under twice
// keptSide is kept as it is. Both PNG and JPEG, and a JPEG turned by its EXIF block after.
TEST(PhotoFile, KeepsAPhotoFarLargerThanThePageAveragedDown) {
    struct Case {
        int width, keptWidth, keptHeight;
        bool jpeg;
        int orientation;
    };
    const Case cases[] = {
        {2 * importing::keptSide - 8, 2 * importing::keptSide - 8, 24, false, 1},
        {2 * importing::keptSide, importing::keptSide, 12, false, 1},
        {3 * importing::keptSide, importing::keptSide, 8, true, 1},
        {2 * importing::keptSide, 12, importing::keptSide, true, 6},
    };
    for (const auto& c : cases) {
        Photo wide;
        wide.width = c.width;
        wide.height = 24;
        wide.rgb.assign(std::size_t(wide.width) * wide.height * 3, 255);
        for (int y = 0; y < wide.height; ++y)
            for (int x = 0; x < c.width / 4; ++x) {
                std::uint8_t* d = wide.rgb.data() + (std::size_t(y) * wide.width + x) * 3;
                d[1] = d[2] = 0;
            }
        std::string bytes =
            c.jpeg ? import_test::encodeJpeg(wide, 92) : import_test::encodePng(wide);
        if (c.orientation != 1) bytes = import_test::withExifOrientation(bytes, c.orientation);
        const auto result = importing::decodePhoto(bytes);
        ASSERT_TRUE(std::holds_alternative<Photo>(result)) << std::get<std::string>(result);
        const Photo& p = std::get<Photo>(result);
        EXPECT_EQ(p.width, c.keptWidth) << c.width;
        EXPECT_EQ(p.height, c.keptHeight) << c.width;
        const bool across = p.width > p.height;
        const int along = across ? p.width : p.height, middle = (across ? p.height : p.width) / 2;
        auto at = [&](int i) { return across ? isRed(p, i, middle) : isRed(p, middle, i); };
        // Turned a quarter clockwise, the stored left edge is the top.
        EXPECT_TRUE(at(along / 8)) << c.width;
        EXPECT_FALSE(at(along / 2)) << c.width;
    }
}

TEST(PhotoFile, TurnsAJpegByItsExifOrientation) {
    const std::string jpeg = import_test::encodeJpeg(markedPhoto(), 92);
    // Where the stored left edge (red) ends up: for each orientation, a red and a white point.
    struct Case {
        int orientation;
        int width, height;
        int redX, redY, whiteX, whiteY;
    };
    const Case cases[] = {
        {1, 40, 20, 2, 10, 37, 10},  // as stored
        {3, 40, 20, 37, 10, 2, 10},  // upside down: red on the right
        {6, 20, 40, 10, 2, 10, 37},  // turned a quarter clockwise: red at the top
        {8, 20, 40, 10, 37, 10, 2},  // a quarter anticlockwise: red at the bottom
        {2, 40, 20, 37, 10, 2, 10},  // mirrored
    };
    for (const auto& c : cases) {
        const auto result =
            importing::decodePhoto(import_test::withExifOrientation(jpeg, c.orientation));
        ASSERT_TRUE(std::holds_alternative<Photo>(result)) << c.orientation;
        const Photo& p = std::get<Photo>(result);
        EXPECT_EQ(p.width, c.width) << c.orientation;
        EXPECT_EQ(p.height, c.height) << c.orientation;
        EXPECT_TRUE(isRed(p, c.redX, c.redY)) << c.orientation;
        EXPECT_FALSE(isRed(p, c.whiteX, c.whiteY)) << c.orientation;
    }
}

}  // namespace
