/*
 * Checks the text form of a gallery picture's fills and the test of whether such a log fits a
 * picture. One sample log is written and read back, then its text is damaged in several ways, each
 * of which the parser must refuse with a reason. Finally the log is held against a small
 * two-region picture, where a different size or a fill off the regions has to be refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "TwoRegionArt.h"
#include "fill/FillImage.h"
#include "replay/GalleryFillLog.h"

using replay::GalleryFillLog;

namespace {

// All three points lie on regions of TwoRegionArt, and the size is that picture's, so the same log
// also serves as the accepted case of belongsTo.
GalleryFillLog sample() {
    return {"basis_3", 48, 24, {{5, 5, {255, 0, 0}}, {30, 20, {0, 128, 255}}, {36, 10, {1, 2, 3}}}};
}

}  // namespace

TEST(GalleryFillLog, ReadsBackWhatItWrites) {
    const std::string text = replay::formatGalleryFillLog(sample());
    EXPECT_EQ(text.substr(0, text.find('\n')).rfind("tintmoor-fills 1 basis_3 48 24 3 ", 0), 0u);
    const auto read = replay::parseGalleryFillLog(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->picture, "basis_3");
    EXPECT_EQ(read->width, 48);
    EXPECT_EQ(read->height, 24);
    EXPECT_EQ(read->fills, sample().fills);
    GalleryFillLog empty = sample();
    empty.fills.clear();
    ASSERT_TRUE(replay::parseGalleryFillLog(replay::formatGalleryFillLog(empty)));
}

TEST(GalleryFillLog, RefusesADamagedFile) {
    const std::string good = replay::formatGalleryFillLog(sample());
    const std::size_t body = good.find('\n') + 1;
    std::string digitChanged = good;
    // The first fill starts with x = 5, so this still reads as a valid number and only the content
    // differs.
    digitChanged[body] = '6';
    std::string countChanged = good;
    // The first " 3 " is the fill count: the 3 in basis_3 follows an underscore, so it cannot
    // match.
    countChanged.replace(good.find(" 3 "), 3, " 4 ");
    // Every text derives from the good one except the empty one. For the other version, the search
    // from index 15 finds the space after the version number, since "tintmoor-fills " takes 15
    // characters.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"header only, no line break", good.substr(0, body - 1)},
        {"cut inside a fill line", good.substr(0, good.size() - 3)},
        {"last fill line dropped", good.substr(0, good.rfind('\n', good.size() - 2) + 1)},
        {"a digit changed", digitChanged},
        {"the count changed", countChanged},
        {"another version", "tintmoor-fills 2" + good.substr(good.find(' ', 15))},
        {"a plain fill log", good.substr(body)},
        {"a fill line that does not read", good + "1,2,3\n"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so that a reason left by the previous one cannot pass for
        // this one's.
        std::string why;
        EXPECT_FALSE(replay::parseGalleryFillLog(c.text, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

TEST(GalleryFillLog, BelongsOnlyToAPictureOfItsSizeWithEveryFillOnARegion) {
    const fill_test::TwoRegionArt art;
    const FillImage picture(art.pixels.data(), art.width, art.height);
    std::string why;
    EXPECT_TRUE(replay::belongsTo(sample(), picture, &why)) << why;
    // Valid coordinates end at 47 and 23, so 48 and 24 are the first ones outside. The last case
    // puts a good fill first, so checking only the first fill would not be enough.
    const struct {
        const char* what;
        GalleryFillLog log;
    } cases[] = {
        {"wider", {"basis_3", 49, 24, {}}},
        {"taller", {"basis_3", 48, 25, {}}},
        {"on the line", {"basis_3", 48, 24, {{23, 3, {1, 1, 1}}}}},
        {"right of the picture", {"basis_3", 48, 24, {{48, 3, {1, 1, 1}}}}},
        {"below the picture", {"basis_3", 48, 24, {{3, 24, {1, 1, 1}}}}},
        {"far outside", {"basis_3", 48, 24, {{5, 5, {1, 1, 1}}, {2000000000, 3, {1, 1, 1}}}}},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(replay::belongsTo(c.log, picture, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}
