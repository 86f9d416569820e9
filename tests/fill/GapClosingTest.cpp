// The gap-closing region analysis: what it keeps apart and what it leaves whole, that it only
// ever splits the sealed analysis's regions, and that the shipped pictures keep the sealed
// analysis's labels exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "GappedPages.h"
#include "RegionScores.h"
#include "SyntheticLineArt.h"
#include "fill/GapClosing.h"
#include "fill/RegionMap.h"

namespace {

using fill::AnalysisOptions;
using fill_test::RgbaPicture;

// White paper with anti-aliased black strokes of round-capped segments.
struct Sketch {
    RgbaPicture picture;

    Sketch(int width, int height)
        : picture{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, 255)} {
        line(0, 0, width, 0);
        line(width, 0, width, height);
        line(width, height, 0, height);
        line(0, height, 0, 0);
    }

    Sketch& line(double ax, double ay, double bx, double by, double width = 5) {
        const double vx = bx - ax, vy = by - ay, vv = std::max(1e-9, vx * vx + vy * vy);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const double px = x + 0.5 - ax, py = y + 0.5 - ay;
                const double t = std::clamp((px * vx + py * vy) / vv, 0.0, 1.0);
                const double d = std::hypot(px - t * vx, py - t * vy);
                const double ink = std::clamp(width / 2 + 0.5 - d, 0.0, 1.0);
                std::uint8_t* p = picture.pixels.data() + (std::size_t(y) * picture.width + x) * 4;
                const auto v = static_cast<std::uint8_t>(std::lround(255 * (1 - ink)));
                p[0] = p[1] = p[2] = std::min(p[0], v);
            }
        }
        return *this;
    }

    // A black square speck of `side` pixels.
    Sketch& speck(int x, int y, int side) {
        for (int yy = y; yy < y + side; ++yy) {
            for (int xx = x; xx < x + side; ++xx) {
                std::uint8_t* p =
                    picture.pixels.data() + (std::size_t(yy) * picture.width + xx) * 4;
                p[0] = p[1] = p[2] = 0;
            }
        }
        return *this;
    }

    int regions(const AnalysisOptions& analysis = {}) const {
        return fill::RegionMap(picture.pixels.data(), picture.width, picture.height, analysis)
            .regionCount();
    }
};

// FNV-1a over the region count and the region of every pixel (-1 for none), as 64-bit words.
std::string labelHash(const fill::RegionMap& map) {
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&](std::uint64_t v) {
        for (int k = 0; k < 8; ++k) {
            h ^= (v >> (8 * k)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    mix(static_cast<std::uint64_t>(map.regionCount()));
    // Label 0 is no region (regionAt's -1), label n is region n - 1.
    for (const std::uint32_t label : map.labelImage()) {
        mix(static_cast<std::uint64_t>(std::int64_t{label} - 1));
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

// A 400 × 240 box parted by an upright wall at x = 200 with a gap of `gap` pixels between
// the wall's ends, centred on y = 120.
Sketch wallWithGap(double gap) {
    Sketch s(400, 240);
    const double halfWidth = 2.5;
    s.line(200, 0, 200, 120 - gap / 2 - halfWidth);
    s.line(200, 120 + gap / 2 + halfWidth, 200, 240);
    return s;
}

TEST(GapClosingTest, GapsInALineUpToTheLargestGapKeepItsSidesApart) {
    const struct {
        double gap;
        int largestGap;
        int regions;
    } table[] = {
        {2, 32, 2},  {6, 32, 2},  {16, 32, 2},
        {30, 32, 2}, {48, 48, 2}, {40, 32, 1},  // wider than the largest gap: one region
        {12, 8, 1},
    };
    for (const auto& row : table) {
        const Sketch s = wallWithGap(row.gap);
        EXPECT_EQ(s.regions(), 1) << "gap " << row.gap;
        EXPECT_EQ(s.regions(AnalysisOptions::gapClosing(row.largestGap)), row.regions)
            << "gap " << row.gap << ", largest gap " << row.largestGap;
    }
}

TEST(GapClosingTest, BrokenLinesAndLinesThatStopShortAreClosed) {
    Sketch dashed(400, 240);
    for (double y = 0; y < 240; y += 17) dashed.line(200, y, 200, y + 8);
    EXPECT_EQ(dashed.regions(), 1);
    EXPECT_EQ(dashed.regions(AnalysisOptions::gapClosing()), 2);

    Sketch stopsShort(400, 240);
    stopsShort.line(200, 0, 200, 240 - 2.5 - 14 - 2.5);  // 14 px short of the bottom
    EXPECT_EQ(stopsShort.regions(), 1);
    EXPECT_EQ(stopsShort.regions(AnalysisOptions::gapClosing()), 2);
}

TEST(GapClosingTest, NarrowPlacesBetweenWholeLinesAndRowsOfSpecksSplitNothing) {
    // An hourglass: two lobes joined by a waist 20 px wide between two unbroken lines.
    Sketch hourglass(400, 300);
    hourglass.line(0, 40, 200, 140).line(200, 140, 400, 40);
    hourglass.line(0, 260, 200, 160).line(200, 160, 400, 260);
    EXPECT_EQ(hourglass.regions(AnalysisOptions::gapClosing()), hourglass.regions());

    // Specks 3 × 3 px, 12 px apart, across the box: dust, not a dotted line.
    Sketch specks(400, 240);
    for (int y = 6; y + 3 < 240; y += 12) specks.speck(199, y, 3);
    EXPECT_EQ(specks.regions(AnalysisOptions::gapClosing()), 1);
}

// Every region of the gap-closing analysis lies inside one region of the sealed analysis.
TEST(GapClosingTest, OnlySplitsTheSealedRegions) {
    const auto page = fill_test::makeGappedPage(3, fill_test::PageVariant::noisy, 768);
    const auto& p = page.gapped;
    const auto sealed = fill::RegionMap(p.pixels.data(), p.width, p.height).labelImage();
    const fill::RegionMap closingMap(p.pixels.data(), p.width, p.height,
                                     AnalysisOptions::gapClosing());
    const auto closing = closingMap.labelImage();
    std::map<std::uint32_t, std::uint32_t> within;
    for (std::size_t i = 0; i < sealed.size(); ++i) {
        ASSERT_EQ(sealed[i] == 0, closing[i] == 0) << "pixel " << i;
        if (closing[i] == 0) continue;
        const auto [it, fresh] = within.emplace(closing[i], sealed[i]);
        ASSERT_EQ(it->second, sealed[i]) << "region " << closing[i] << " spans two";
    }
    EXPECT_GT(closingMap.regionCount(),
              fill::RegionMap(p.pixels.data(), p.width, p.height).regionCount());
}

TEST(GapClosingTest, LabelsDoNotDependOnAnythingButThePictureAndTheGap) {
    const auto page = fill_test::makeGappedPage(5, fill_test::PageVariant::clean, 512);
    const auto& p = page.gapped;
    const auto first =
        fill::labelClosingGaps(p.pixels.data(), p.width, p.height, AnalysisOptions::gapClosing(24));
    const auto again =
        fill::labelClosingGaps(p.pixels.data(), p.width, p.height, AnalysisOptions::gapClosing(24));
    ASSERT_EQ(first.regionCount, again.regionCount);
    EXPECT_TRUE(std::equal(first.labels.data(), first.labels.data() + first.labels.size(),
                           again.labels.data()));
}

// The default analysis labels every shipped picture exactly as before the gap-closing one
// was added: a hash of its region at every pixel, recorded then.
TEST(GapClosingTest, ShippedPicturesKeepTheSealedLabels) {
    std::ifstream fixture(std::string(TINTMOOR_SOURCE_DIR) +
                          "tests/fill/fixtures/sealed-region-hashes.txt");
    ASSERT_TRUE(fixture);
    std::map<std::string, std::string> recorded;
    for (std::string name, hash; fixture >> name >> hash;) recorded[name] = hash;
    const auto pictures = fill_test::resPictures();
    if (pictures.empty()) GTEST_SKIP() << "no pictures under res/picture";
    EXPECT_EQ(pictures.size(), recorded.size());
    for (const auto& file : pictures) {
        const auto picture = fill_test::loadPicture(file);
        ASSERT_TRUE(picture) << file;
        const fill::RegionMap map(picture->pixels.data(), picture->width, picture->height);
        const std::string name = file.lexically_relative(TINTMOOR_SOURCE_DIR).generic_string();
        EXPECT_EQ(recorded[name], labelHash(map)) << name;
    }
}

// Imported pictures keep the regions they were painted on: each gap-closing analysis labels
// pages of the gap test set as when it was recorded, whatever came after it.
TEST(GapClosingTest, EveryGapClosingVersionKeepsItsLabels) {
    std::ifstream fixture(std::string(TINTMOOR_SOURCE_DIR) +
                          "tests/fill/fixtures/gap-closing-region-hashes.txt");
    ASSERT_TRUE(fixture);
    // Each line: analysis version, page variant, seed, page size, largest gap, hash.
    int pages = 0;
    for (std::string line; std::getline(fixture, line);) {
        std::istringstream fields(line);
        int version = 0, gap = 0;
        unsigned seed = 0;
        int size = 0;
        std::string variantName, hash;
        if (!(fields >> version >> variantName >> seed >> size >> gap >> hash)) continue;
        ++pages;
        const std::string name = line.substr(0, line.size() - hash.size());
        fill_test::PageVariant variant = fill_test::PageVariant::clean;
        for (const auto v :
             {fill_test::PageVariant::clean, fill_test::PageVariant::noisy,
              fill_test::PageVariant::lowResolution, fill_test::PageVariant::pencil}) {
            if (variantName == fill_test::variantName(v)) variant = v;
        }
        ASSERT_EQ(variantName, fill_test::variantName(variant)) << name;
        const auto page = fill_test::makeGappedPage(seed, variant, size);
        const auto& p = page.gapped;
        const fill::RegionMap map(p.pixels.data(), p.width, p.height,
                                  AnalysisOptions{version, gap});
        EXPECT_EQ(hash, labelHash(map)) << name;
    }
    EXPECT_GT(pages, 0);
}

}  // namespace
