// Image::savePng and the PNG writer under it: what IMG_Load reads back is the image, bit for
// bit, and a save that fails says so and leaves the previous file as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "engine/platform/WholeFile.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "support/FullDisk.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

Image randomImage(int w, int h, unsigned seed) {
    Image img(w, h);
    std::mt19937 rng(seed);
    for (size_t i = 0; i < size_t(img.getPitch()) * h; ++i) img.data()[i] = uint8_t(rng());
    return img;
}

// Line art on white paper with two flat regions filled, as a painted page looks.
Image flatPage(int w, int h) {
    Image img(w, h, {255, 255, 255, 255});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (x == w / 2 || y == h / 3)
                img.setPixel(x, y, {0, 0, 0, 255});
            else if (x < w / 2 && y < h / 3)
                img.setPixel(x, y, {242, 135, 183, 255});
            else if (x > w / 2 && y > h / 3)
                img.setPixel(x, y, {0, 186, 242, 255});
        }
    return img;
}

// Every alpha with colour under it, transparent pixels included: straight alpha is kept.
Image alphaRamp(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, {uint8_t(x * 7), uint8_t(y * 13), 200, uint8_t(x + y * w)});
    return img;
}

// Those pixels as a PNG file at `path`, written directly (the writer's options in isolation).
bool writePng(const std::string& path, const std::uint8_t* rgba, int width, int height,
              std::size_t pitch, std::string& error, const PngOptions& options) {
    std::string png;
    return encodePng(rgba, width, height, pitch, png, error, options) &&
           writeWholeFile(path, png, &error);
}

std::vector<char> bytesOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void expectSamePixels(const Image& want, const std::string& file) {
    auto back = Image::load(file);
    ASSERT_TRUE(back) << file;
    ASSERT_EQ(back->getWidth(), want.getWidth());
    ASSERT_EQ(back->getHeight(), want.getHeight());
    EXPECT_EQ(std::memcmp(back->data(), want.data(), size_t(want.getPitch()) * want.getHeight()), 0)
        << file << " differs from the image saved";
}

struct RoundTrip {
    const char* name;
    Image image;
};

TEST(PngSave, ReadsBackBitExactAsAStandardRgbaPng) {
    testsupport::ScratchDir dir;
    const RoundTrip cases[] = {
        {"random", randomImage(257, 129, 1)},   {"flat page", flatPage(640, 480)},
        {"alpha ramp", alphaRamp(16, 16)},      {"one pixel", randomImage(1, 1, 2)},
        {"one column", randomImage(1, 301, 3)}, {"one row", flatPage(333, 1)},
        {"transparent", Image(5, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.file("out.png");
        ASSERT_TRUE(c.image.savePng(file));
        expectSamePixels(c.image, file);
        // The header: 8 bits a channel, colour type 6 (RGBA), not interlaced.
        const auto bytes = bytesOf(file);
        ASSERT_GT(bytes.size(), 29u);
        EXPECT_EQ(std::string(bytes.data() + 12, 4), "IHDR");
        EXPECT_EQ(bytes[24], 8);
        EXPECT_EQ(bytes[25], 6);
        EXPECT_EQ(bytes[28], 0);
        EXPECT_TRUE(testsupport::hiddenFiles(dir.path()).empty());
    }
}

TEST(PngSave, EveryFilterLevelAndRowPitchReadsBackBitExact) {
    testsupport::ScratchDir dir;
    const Image image = randomImage(37, 23, 4);
    const Image page = flatPage(97, 61);
    // The image inside wider rows: each row followed by 12 bytes that are not written.
    std::vector<uint8_t> padded(size_t(page.getPitch() + 12) * page.getHeight(), 0xAB);
    for (int y = 0; y < page.getHeight(); ++y)
        std::memcpy(&padded[size_t(y) * (page.getPitch() + 12)],
                    page.data() + size_t(y) * page.getPitch(), size_t(page.getPitch()));
    for (auto filter : {PngFilter::None, PngFilter::Sub, PngFilter::Up, PngFilter::Average,
                        PngFilter::Paeth, PngFilter::Adaptive})
        for (int level : {0, 1, 3, 9}) {
            SCOPED_TRACE("filter " + std::to_string(int(filter)) + " level " +
                         std::to_string(level));
            std::string error;
            ASSERT_TRUE(writePng(dir.file("a.png"), image.data(), 37, 23, size_t(image.getPitch()),
                                 error, {level, filter}))
                << error;
            expectSamePixels(image, dir.file("a.png"));
            ASSERT_TRUE(writePng(dir.file("b.png"), padded.data(), page.getWidth(),
                                 page.getHeight(), size_t(page.getPitch() + 12), error,
                                 {level, filter}))
                << error;
            expectSamePixels(page, dir.file("b.png"));
        }
}

// A save that cannot finish: false, one log line that names the file, the file that was
// there before untouched and no temporary left beside it.
class PngSaveFailure : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(previous.savePng(target));
        previousBytes = bytesOf(target);
    }
    void expectPreviousKept() {
        EXPECT_EQ(bytesOf(target), previousBytes) << "the previous file is kept";
        EXPECT_TRUE(testsupport::hiddenFiles(dir.path()).empty()) << "no temporary is left";
    }
    testsupport::ScratchDir dir;
    const std::string target = dir.file("art_new.png");
    const Image previous = flatPage(64, 64);
    std::vector<char> previousBytes;
};

TEST_F(PngSaveFailure, IntoAFolderThatIsMissing) {
    testsupport::LogRecorder log;
    EXPECT_FALSE(previous.savePng(dir.file("missing/art_new.png")));
    EXPECT_TRUE(log.contains("cannot save " + dir.file("missing/art_new.png")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

TEST_F(PngSaveFailure, OverAFolderOfTheSameName) {
    std::filesystem::create_directory(dir.file("folder.png"));
    testsupport::LogRecorder log;
    EXPECT_FALSE(previous.savePng(dir.file("folder.png")));
    EXPECT_TRUE(log.contains("cannot save " + dir.file("folder.png")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder.png")));
    EXPECT_TRUE(testsupport::hiddenFiles(dir.path()).empty());
}

TEST_F(PngSaveFailure, WhenTheDiskFillsHalfWay) {
    // Files that may not grow past 4 KiB, as on a full disk: the writes of a 256 KiB image
    // fail part of the way through.
    const int answer = testsupport::exitStatusWithFileSizeLimit(4096, [&] {
        testsupport::LogRecorder log;
        const bool saved = randomImage(256, 256, 5).savePng(target);
        return saved ? 1 : log.contains("cannot save " + target) ? 0 : 2;
    });
    EXPECT_EQ(answer, 0) << "1: reported saved, 2: no log line, 3: no limit";
    expectPreviousKept();
}

TEST_F(PngSaveFailure, AnEmptyImage) {
    testsupport::LogRecorder log;
    EXPECT_FALSE(Image().savePng(target));
    EXPECT_TRUE(log.contains("nothing to save"));
    expectPreviousKept();
}

}  // namespace
