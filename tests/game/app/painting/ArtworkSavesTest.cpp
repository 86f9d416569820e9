// Artwork writes off the frame: the writes of one file reach the disk in the order they were
// started, a reader queued behind them sees the last, and none waits on another's job.
#include <gtest/gtest.h>

#include <random>

#include "app/painting/ArtworkSaves.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "support/TestSupport.h"

namespace {

// Noise encodes slowly: a large noisy image is still being written long after a small one
// started later would be, were the two not kept in order.
engine::Image noise(int side) {
    engine::Image image(side, side);
    std::mt19937 random(side);
    for (int i = 0; i < side * side * 4; ++i) image.data()[i] = std::uint8_t(random());
    return image;
}

TEST(ArtworkSavesTest, WritesOfOneFileStayInTheOrderTheyWereStarted) {
    testsupport::ScratchWritable dir;
    const std::string path = dir.file("basis_1_new.png");
    const std::string other = dir.file("basis_2_new.png");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ArtworkSaves::startAsIs(path, noise(1024));
        ArtworkSaves::startAsIs(other, noise(512));
        const auto last = ArtworkSaves::startAsIs(path, engine::Image(8, 8, {1, 2, 3, 255}));
        auto seen = ArtworkSaves::readAfterWrites(path, [&] {
            std::string error;
            return engine::Image::load(path, &error);
        });
        ASSERT_TRUE(ArtworkSaves::waitFor(path));
        ASSERT_TRUE(last.get());
        const auto written = engine::Image::load(path);
        ASSERT_TRUE(written);
        EXPECT_EQ(written->getWidth(), 8) << "the last write started is the one on disk";
        EXPECT_TRUE(ArtworkSaves::waitAll());
        const auto read = seen.get();
        ASSERT_TRUE(read);
        EXPECT_EQ(read->getWidth(), 8) << "the reader ran after the writes queued before it";
    }
}

}  // namespace
