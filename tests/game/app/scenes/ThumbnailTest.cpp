// Thumbnails are made once from their source and kept: reused while the source stays as it
// was, made again when it changed or the kept copy is missing or unreadable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/painting/PaintingFiles.h"
#include "app/thumbnails/Thumbnail.h"
#include "support/TestSupport.h"

namespace {

// Each test has its own scratch directory, so no thumbnail or stamp is left over from another
// test.
class ThumbnailTest : public ::testing::Test {
protected:
    std::string source() const { return dir.file("storage_7.png"); }
    // The path depends on both the source and the side length, so one source can have several kept
    // thumbnails.
    std::string kept() const { return PaintingFiles::thumbnail(source(), side); }
    void writeSource(int width, int height, engine::Color4B colour) {
        // ASSERT_TRUE in a helper leaves only the helper; the test itself runs on after a failed
        // save.
        ASSERT_TRUE(engine::Image(width, height, colour).savePng(source()));
    }
    std::optional<engine::Image> pixels() {
        // The stamp is taken from the source anew on each call, which is how a redrawn source gets
        // noticed.
        return thumbnailPixels(source(), thumbnailStampOf(source()), side);
    }

    // The longer edge is brought to this length and the proportions stay: 400 by 200 becomes 50 by
    // 25.
    static constexpr int side = 50;
    testsupport::ScratchWritable dir;
};

TEST_F(ThumbnailTest, IsMadeOnceAndKeptWhileTheSourceStays) {
    writeSource(400, 200, {10, 20, 30, 255});
    const auto made = pixels();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getWidth(), 50);
    EXPECT_EQ(made->getHeight(), 25);
    ASSERT_TRUE(std::filesystem::exists(kept()));
    EXPECT_EQ(kept().rfind(dir.path(), 0), 0u) << "in the writable directory";

    // A kept copy marked as ours shows it is read, not made again.
    ASSERT_TRUE(engine::Image(50, 25, {99, 99, 99, 255}).savePng(kept()));
    const auto reused = pixels();
    ASSERT_TRUE(reused);
    EXPECT_EQ(reused->getPixel(0, 0).r, 99);
}

TEST_F(ThumbnailTest, IsMadeAgainWhenTheSourceChangedOrTheKeptCopyIsBad) {
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so both paths are passed
        // in.
        void (*spoil)(const std::string& source, const std::string& kept);
    };
    const Case cases[] = {
        {"source redrawn",
         [](const std::string& source, const std::string&) {
             ASSERT_TRUE(engine::Image(300, 300, {200, 0, 0, 255}).savePng(source));
         }},
        {"thumbnail missing",
         [](const std::string&, const std::string& kept) { std::filesystem::remove(kept); }},
        {"thumbnail unreadable",
         [](const std::string&, const std::string& kept) { std::ofstream(kept) << "not a png"; }},
        {"stamp missing",
         [](const std::string&, const std::string& kept) {
             std::filesystem::remove(PaintingFiles::thumbnailStamp(kept));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSource(400, 200, {10, 20, 30, 255});
        // This brings the kept copy and its stamp up to date first, so that the spoiling step is
        // the one reason left to make the thumbnail again.
        ASSERT_TRUE(pixels());
        // A kept copy that would show if it were wrongly reused.
        ASSERT_TRUE(engine::Image(50, 25, {99, 99, 99, 255}).savePng(kept()));
        c.spoil(source(), kept());
        const auto made = pixels();
        ASSERT_TRUE(made);
        // A new thumbnail has red 10, or 200 after the redraw, and never the marker's 99.
        EXPECT_NE(made->getPixel(0, 0).r, 99);
        EXPECT_TRUE(std::filesystem::exists(kept()));
    }
}

TEST_F(ThumbnailTest, AMissingSourceGivesNothingAndGoneSourcesTakeTheirThumbnails) {
    EXPECT_FALSE(pixels());
    writeSource(100, 100, {1, 2, 3, 255});
    ASSERT_TRUE(pixels());
    // A second size of the same source is made, because removal has to find the thumbnails of all
    // sizes.
    ASSERT_TRUE(thumbnailPixels(source(), thumbnailStampOf(source()), 20));
    const std::string other = dir.file("storage_8.png");
    ASSERT_TRUE(engine::Image(10, 10).savePng(other));
    ASSERT_TRUE(thumbnailPixels(other, thumbnailStampOf(other), side));

    // Removal takes both sizes and the stamp, but must leave the thumbnail of storage_8 in place.
    PaintingFiles::removeThumbnailsOf(source());
    EXPECT_FALSE(std::filesystem::exists(kept()));
    EXPECT_FALSE(std::filesystem::exists(PaintingFiles::thumbnailStamp(kept())));
    EXPECT_FALSE(std::filesystem::exists(PaintingFiles::thumbnail(source(), 20)));
    EXPECT_TRUE(std::filesystem::exists(PaintingFiles::thumbnail(other, side))) << "not another's";
}

}  // namespace
