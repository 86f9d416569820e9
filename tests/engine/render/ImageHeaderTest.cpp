// Sizes read from image headers before decoding, the refusal of images larger than the game
// decodes, and atlas indexes whose numbers are checked before any arithmetic.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/AtlasIndex.h"
#include "engine/render/Image.h"
#include "engine/render/ImageHeader.h"
#include "support/TestSupport.h"

namespace engine {
namespace {

// Builds image headers and atlas indexes in memory and checks that sizes and frames are judged
// from their declared numbers alone. The PNG and JPEG builders give well-formed starts, which the
// table then cuts or patches at fixed byte offsets to make the malformed ones. readImageSize takes
// the size from the header, isDecodableSize then decides on it, and Image::load is tested for
// refusing a huge file through the same kind of header. The atlas test is independent and feeds
// JSON text to the two index readers.
std::string bigEndian32(std::uint32_t v) {
    // The casts keep the low eight bits, highest byte first: 720 is 0x2D0 and becomes 00 00 02 D0.
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// The first 33 bytes of a PNG: signature and IHDR of `width` × `height`, 8-bit RGBA.
std::string pngHead(std::uint32_t width, std::uint32_t height) {
    // Lengths are passed because a literal with zero bytes would otherwise end at the first one.
    // The 13 is the IHDR body: 4 + 4 + 5 bytes. The type name sits at offset 12 and the width at
    // 16, so a cut at 20 bytes loses the height. The checksum is left as zero, so reading the size
    // cannot depend on it.
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian32(13) + "IHDR" + bigEndian32(width) +
           bigEndian32(height) + std::string("\x08\x06\x00\x00\x00", 5) + bigEndian32(0);
}

// A JPEG start: SOI, an APP0 segment, then a baseline start-of-frame of `width` × `height`.
std::string jpegHead(int width, int height) {
    // The segment length 0x10 counts its own two bytes and the 14 that follow. With the two-byte
    // SOI in front, the frame starts at offset 20, where the row without a frame is cut.
    std::string app0 = std::string("\xFF\xE0\x00\x10", 4) + "JFIF" + std::string(10, '\0');
    // Height comes before width in a JPEG frame. In the whole head the frame type is at offset 21
    // and the sample precision at 24, the bytes the table patches. A cut at 30 bytes keeps both
    // dimensions but loses the component records, and must still be refused.
    std::string sof = std::string("\xFF\xC0\x00\x11\x08", 5) + char(height >> 8) + char(height) +
                      char(width >> 8) + char(width) + std::string("\x03", 1) +
                      std::string(9, '\x01');
    return std::string("\xFF\xD8", 2) + app0 + sof;
}

TEST(ImageHeader, SizesComeFromTheHeaderAndLargeOnesAreRefused) {
    struct Case {
        const char* what;
        std::string head;
        // Empty when the header must be rejected. The numbers are long long because a PNG width of
        // 4294967295 does not fit an int.
        std::optional<std::pair<long long, long long>> size;
        // Tested for rows that have a size. Sides and total pixels are limited separately: 8192 ×
        // 2048 passes, 8192 × 8192 does not.
        bool decodable;
    } cases[] = {
        {"png", pngHead(720, 1280), std::pair{720LL, 1280LL}, true},
        {"png at the side limit", pngHead(8192, 2048), std::pair{8192LL, 2048LL}, true},
        {"png of 16000 x 16000", pngHead(16000, 16000), std::pair{16000LL, 16000LL}, false},
        {"png of 30000 x 30000", pngHead(30000, 30000), std::pair{30000LL, 30000LL}, false},
        {"png past the pixel limit", pngHead(8192, 8192), std::pair{8192LL, 8192LL}, false},
        {"png of no pixels", pngHead(0, 10), std::pair{0LL, 10LL}, false},
        {"png of 2^32-1", pngHead(0xFFFFFFFF, 1), std::pair{4294967295LL, 1LL}, false},
        {"png cut short", pngHead(720, 1280).substr(0, 20), std::nullopt, false},
        {"png without IHDR first", pngHead(1, 1).replace(12, 4, "IDAT"), std::nullopt, false},
        {"jpeg", jpegHead(640, 480), std::pair{640LL, 480LL}, true},
        {"jpeg of 60000 x 60000", jpegHead(60000, 60000), std::pair{60000LL, 60000LL}, false},
        {"jpeg without a frame", jpegHead(640, 480).substr(0, 20), std::nullopt, false},
        // Handed on, a malformed frame header costs the decoder's leak of 16 bytes each time.
        {"jpeg whose frame is cut short", jpegHead(640, 480).substr(0, 30), std::nullopt, false},
        {"jpeg frame of 12-bit samples", jpegHead(640, 480).replace(24, 1, "\x0C"), std::nullopt,
         false},
        {"jpeg lossless frame", jpegHead(640, 480).replace(21, 1, "\xC3"), std::nullopt, false},
        {"gif", "GIF89a\x10\x00\x10\x00", std::nullopt, false},
        {"nothing", "", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        const auto size = readImageSize(c.head, &why);
        // Must stop on a mismatch, since both optionals are dereferenced further down.
        ASSERT_EQ(size.has_value(), c.size.has_value()) << why;
        if (!size) {
            EXPECT_FALSE(why.empty());
            continue;
        }
        EXPECT_EQ(size->width, c.size->first);
        EXPECT_EQ(size->height, c.size->second);
        EXPECT_EQ(isDecodableSize(*size, &why), c.decodable);
    }
}

// A 40-byte file that declares 30000 × 30000: refused from its header with one log line,
// as a missing image, without decoding a byte of it.
TEST(ImageHeader, ImageLoadRefusesAHugeImageWithOneLine) {
    testsupport::ScratchDir dir;
    const std::string path = dir.file("storage_1.png");
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the load.
    std::ofstream(path, std::ios::binary) << pngHead(30000, 30000) << "IDAT";
    // Made before the load so that it catches the refusal's log line.
    testsupport::LogRecorder log;
    EXPECT_FALSE(Image::load(path));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("refused " + path + ": is 30000 x 30000"), std::string::npos)
        << log.lines[0];
    // An image of the game's size still loads.
    ASSERT_TRUE(Image(16, 8, {1, 2, 3, 255}).savePng(path));
    // The same path is loaded again, so the earlier refusal must not stick to the name.
    const auto image = Image::load(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getWidth(), 16);
}

// A frame may touch the edge: 60 + 4 = 64 fits the 64-wide sheet, 61 + 4 = 65 does not. The large
// rows would look valid after a wrap: 2147483000 + 1000 exceeds an int and turns negative, and
// 4294967296 cut to 32 bits is 0.
TEST(AtlasIndex, FramesAreCheckedAgainstTheSheetWithoutOverflow) {
    struct Case {
        const char* what;
        const char* frames;
        // A fragment the reason must contain, so a frame refused on other grounds fails the row.
        const char* why;  // nullptr: accepted
    } cases[] = {
        {"inside", R"({"a": {"x": 0, "y": 0, "w": 64, "h": 32}})", nullptr},
        {"at the far corner", R"({"a": {"x": 60, "y": 30, "w": 4, "h": 2}})", nullptr},
        {"one past the edge", R"({"a": {"x": 61, "y": 0, "w": 4, "h": 2}})", "outside its sheet"},
        {"x near INT_MAX", R"({"a": {"x": 2147483000, "y": 0, "w": 1000, "h": 2}})",
         "outside its sheet"},
        {"w that wraps", R"({"a": {"x": 1, "y": 0, "w": 2147483647, "h": 2}})",
         "outside its sheet"},
        {"past an int", R"({"a": {"x": 4294967296, "y": 0, "w": 1, "h": 1}})", "needs whole"},
        {"past 64 bits", R"({"a": {"x": 18446744073709551615, "y": 0, "w": 1, "h": 1}})",
         "needs whole"},
        {"negative", R"({"a": {"x": -1, "y": 0, "w": 1, "h": 1}})", "outside its sheet"},
        {"empty", R"({"a": {"x": 0, "y": 0, "w": 0, "h": 1}})", "outside its sheet"},
        {"fraction", R"({"a": {"x": 0.5, "y": 0, "w": 1, "h": 1}})", "needs whole"},
        {"text", R"({"a": {"x": "0", "y": 0, "w": 1, "h": 1}})", "needs whole"},
        {"not a record", R"({"a": [0, 0, 1, 1]})", "needs whole"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string index = std::string(R"({"image": "ui.png", "frames": )") + c.frames + "}";
        std::string why;
        const auto frames = readAtlasFrames(index, 64, 32, &why);
        EXPECT_EQ(frames.has_value(), c.why == nullptr) << why;
        if (c.why) {
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
    std::string why;
    EXPECT_EQ(readAtlasImageName(R"({"image": "ui.png", "frames": {}})", &why), "ui.png");
    EXPECT_FALSE(readAtlasImageName(R"({"image": 1, "frames": {}})", &why));
    // Broken JSON must come back as an empty result, not as an exception.
    EXPECT_FALSE(readAtlasImageName("[", &why));
}

}  // namespace
}  // namespace engine
