// The painting and the disk, without a screen: the fill log follows the fills as appended
// lines and is written whole when it no longer continues what is on disk (compacted once
// long), a save always brings the disk to the standing fills, a refused append is never
// continued, and the sale's and share's images are made from the pixels in memory.
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "app/painting/PaintingFiles.h"
#include "app/painting/PaintingFixture.h"
#include "app/painting/PaintingImages.h"
#include "engine/render/Image.h"
#include "fill/FillLog.h"

namespace {

using engine::FileUtils;

class PaintingDiskTest : public PaintingTest {
protected:
    // The fault plan sits in the shared FileUtils instance, so it is cleared even when an ASSERT
    // leaves a test early. This runs before the base destructor, which waits for the artwork
    // writes.
    ~PaintingDiskTest() override { FileUtils::instance().setFaultPlan(std::nullopt); }
    std::vector<fill::FillRecord> logOnDisk() const {
        return fill::parseFillLog(
            FileUtils::instance().getContents(file("_file.txt")).value_or(""));
    }
    // An append keeps the inode, while a new file moved into place brings another, so the number
    // tells the two kinds of write apart. It is 0 when stat fails.
    ino_t inode() const {
        struct stat info {};
        return ::stat(file("_file.txt").c_str(), &info) == 0 ? info.st_ino : 0;
    }
    // Sizes are compared first, so memcmp is not run on pictures of different dimensions. The
    // length comes from a's stride, which b must share.
    static bool samePixels(const FillImage& a, const FillImage& b) {
        return a.width() == b.width() && a.height() == b.height() &&
               std::memcmp(a.data(), b.data(), a.stride() * std::size_t(a.height())) == 0;
    }
};

TEST_F(PaintingDiskTest, FillsAreAppendedAndALogThatNoLongerContinuesIsWrittenWhole) {
    const auto painting = open();
    tap(*painting, inLeft, red);
    EXPECT_FALSE(painting->isFillLogCurrent());
    ASSERT_TRUE(painting->flushFillLog());  // a log just opened: written whole
    EXPECT_TRUE(painting->isFillLogCurrent());
    // Taken after the first whole write, to show below that the next two fills went into the same
    // file.
    const ino_t written = inode();
    tap(*painting, inRight, blue);
    tap(*painting, inLeft, green);
    ASSERT_TRUE(painting->flushFillLog());
    EXPECT_EQ(logOnDisk(), painting->image().fillLog());
    EXPECT_EQ(inode(), written) << "appended, not rewritten";

    // The steps run in turn on one painting that starts with three fills: undo leaves 2, redo 3,
    // undo and a new fill 2 + 1 = 3, reset 0. The third step ends with the same count as before
    // it, so only the comparison of the records shows that the last line was replaced.
    const struct {
        const char* step;
        std::function<void()> take;
        std::size_t lines;
    } steps[] = {
        {"undo", [&] { painting->undo(); }, 2},
        {"redo", [&] { painting->redo(); }, 3},
        {"undo and a new fill", [&] { painting->undo(), tap(*painting, inLeft, blue); }, 3},
        {"reset", [&] { painting->reset(); }, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.take();
        ASSERT_TRUE(painting->flushFillLog());
        EXPECT_EQ(logOnDisk(), painting->image().fillLog());
        EXPECT_EQ(logOnDisk().size(), s.lines);
    }
}

// After a save, going back to the saved fills (an undo, a redo) must still reach the disk:
// what counts is what the disk holds, not what was saved last.
TEST_F(PaintingDiskTest, ASaveAlwaysBringsTheDiskToTheStandingFills) {
    // Each case has two fills when play starts. In the second, the standing fills go 2, 1, 0 and
    // back to 1, the very fill that was saved first.
    const struct {
        const char* name;
        std::function<void(Painting&)> play;
        std::size_t standing;
    } cases[] = {
        {"fill, save, fill, undo", [](Painting& p) { p.undo(); }, 1},
        {"fill, save, fill, undo, undo, redo", [](Painting& p) { p.undo(), p.undo(), p.redo(); },
         1},
        {"fill, save, fill, undo, redo", [](Painting& p) { p.undo(), p.redo(); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scratch directory; without this, open would replay the fill log of
        // the case before.
        std::filesystem::remove(file("_file.txt"));
        std::filesystem::remove(file("_new.png"));
        auto painting = open();
        tap(*painting, inLeft, red);
        ASSERT_EQ(painting->save(), Painting::Save::Saved);
        ASSERT_TRUE(painting->waitForArtwork());
        tap(*painting, inRight, blue);
        // Puts the second fill in the log but not in the artwork, so the log on disk is ahead of
        // the last save when play takes fills back.
        ASSERT_TRUE(painting->flushFillLog());
        c.play(*painting);
        ASSERT_EQ(painting->save(), Painting::Save::Saved);
        // The artwork is written off the frame, so it must be waited for before the file is
        // loaded.
        ASSERT_TRUE(painting->waitForArtwork());
        EXPECT_EQ(logOnDisk(), painting->image().fillLog());
        EXPECT_EQ(logOnDisk().size(), c.standing);
        const auto artwork = engine::Image::load(file("_new.png"));
        ASSERT_TRUE(artwork);
        // The blue channel is enough to tell the two apart: 220 where the second fill stands, 255
        // on bare paper.
        EXPECT_EQ(artwork->getPixel(inRight.x, inRight.y).b, (c.standing == 2 ? blue : white).b);
        const auto reopened = open();
        EXPECT_TRUE(samePixels(reopened->image(), painting->image()));
    }
}

TEST_F(PaintingDiskTest, ALongLogIsCompactedWhenItIsRewrittenAndReplaysTheSame) {
    const auto painting = open();
    const std::size_t taps = FillLogFile::COMPACT_LINES + 10;
    // Even taps go right and odd ones left, and each region alternates its colours: the right gets
    // red at 0 and blue at 2, the left red at 1 and blue at 3. No tap repeats the colour already
    // there, and the log in memory must count them all.
    for (std::size_t i = 0; i < taps; ++i)
        tap(*painting, i % 2 ? inLeft : inRight, i % 4 < 2 ? red : blue);
    ASSERT_EQ(painting->image().fillLog().size(), taps);
    ASSERT_TRUE(painting->flushFillLog());
    EXPECT_EQ(logOnDisk().size(), 2u) << "one line for each region";
    tap(*painting, inLeft, green);
    ASSERT_TRUE(painting->flushFillLog());
    EXPECT_EQ(logOnDisk().size(), 3u) << "appended to the compacted log";
    // Takes back the green fill and the last tap of the loop. COMPACT_LINES + 9 fills then stand
    // in memory, so the 2 lines expected below are a fresh compaction to one line for each region,
    // not the 3 lines on disk less one.
    painting->undo();
    painting->undo();
    ASSERT_TRUE(painting->flushFillLog());
    EXPECT_EQ(logOnDisk().size(), 2u);
    EXPECT_TRUE(painting->canUndo()) << "the history in memory is whole";
    const auto reopened = open();
    EXPECT_TRUE(samePixels(reopened->image(), painting->image()));
}

// A refused append may have left part of a line on disk: the next write starts the file
// again rather than continuing the torn line.
TEST_F(PaintingDiskTest, AfterARefusedAppendTheLogIsWrittenWhole) {
    const auto painting = open();
    tap(*painting, inLeft, red);
    ASSERT_TRUE(painting->flushFillLog());
    tap(*painting, inRight, blue);
    FileUtils::instance().setFaultPlan(FileUtils::FaultPlan{1, FileUtils::Fault::Fail});
    EXPECT_FALSE(painting->flushFillLog());
    // Cleared before the torn piece is put in by hand, since that append has to succeed.
    FileUtils::instance().setFaultPlan(std::nullopt);
    // What a torn append leaves: part of the line.
    ASSERT_TRUE(FileUtils::instance().appendToFile(file("_file.txt"), "250,6"));
    // Red, blue and green now stand, so the file must also regain the blue fill whose append was
    // refused.
    tap(*painting, inLeft, green);
    ASSERT_TRUE(painting->flushFillLog());
    EXPECT_EQ(logOnDisk(), painting->image().fillLog());
}

TEST_F(PaintingDiskTest, AFailedFillLogWriteStartsNoArtwork) {
    const auto painting = open();
    tap(*painting, inLeft, red);
    // save writes the fill log before it starts the artwork, so a fault in the log write has to
    // end the save there.
    FileUtils::instance().setFaultPlan(FileUtils::FaultPlan{1, FileUtils::Fault::Stop});
    EXPECT_EQ(painting->save(), Painting::Save::LogFailed);
    EXPECT_FALSE(painting->isArtworkWriting());
    FileUtils::instance().setFaultPlan(std::nullopt);
    // No write under way could also mean one that has already finished; the absent file rules that
    // out.
    EXPECT_FALSE(std::filesystem::exists(file("_new.png")));
}

TEST_F(PaintingDiskTest, TheGalleryImageIsTheArtworkMadeFromThePixels) {
    const auto painting = open();
    tap(*painting, inLeft, red);
    ASSERT_EQ(painting->save(), Painting::Save::Saved);
    ASSERT_TRUE(painting->waitForArtwork());
    const std::string gallery = PaintingFiles::storageImage(7);
    ASSERT_TRUE(painting->writeGalleryImage(gallery));
    // Equal bytes ask for more than equal pixels: both files must also be encoded alike.
    EXPECT_EQ(contents(gallery), contents(file("_new.png"))) << "byte for byte";
}

TEST_F(PaintingDiskTest, TheShareImageIsThePaintingOverBlackWithTheBadgeInItsCorner) {
    const auto painting = open();
    tap(*painting, inLeft, green);
    // No save comes first, so the share image has to come from the pixels in memory.
    ASSERT_TRUE(painting->writeShareImage());
    const auto image = engine::Image::load(PaintingFiles::shareImage());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->getWidth(), artWidth);
    ASSERT_EQ(image->getHeight(), artHeight);
    EXPECT_EQ(image->getPixel(inLeft.x, inLeft.y), engine::Color4B(green.r, green.g, green.b, 255));
    const auto badge = engine::Image::load(FileUtils::instance().fullPathForFilename("code_2.png"));
    ASSERT_TRUE(badge);
    // Where the badge's top left pixel lands when its far edges meet the right and bottom edges of
    // the art.
    const int left = artWidth - badge->getWidth(), top = artHeight - badge->getHeight();
    int compared = 0;
    for (int y = 0; y < badge->getHeight(); y += 5)
        for (int x = 0; x < badge->getWidth(); x += 5) {
            const engine::Color4B b = badge->getPixel(x, y);
            // Badge pixels that are not opaque would mix with the painting beneath, so only opaque
            // ones can be expected unchanged.
            if (b.a != 255) continue;
            ++compared;
            EXPECT_EQ(image->getPixel(left + x, top + y), b) << x << "," << y;
        }
    // Keeps the loop from passing on nothing, as it would if the badge had hardly any opaque
    // pixels among those sampled.
    EXPECT_GT(compared, 20);
    PaintingImages::removeShareImage();
    EXPECT_FALSE(std::filesystem::exists(PaintingFiles::shareImage()));
}

}  // namespace
