// The clean-up of generated page photos: corners found, lines dark, paper white, the
// sealed page's regions kept, specks gone, line strength honoured.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PagePhotos.h"
#include "fill/RegionMap.h"
#include "import/Cleanup.h"
#include "import/InkThreshold.h"

namespace {

using import_test::PhotoSpec;
using importing::Point;

double diagonal(const PhotoSpec& s) {
    return std::hypot(s.width, s.height);
}

// Counts with fill::RegionMap, the game's own region finder: a gap in a cleaned line joins two
// cells and lowers the count.
int regionCount(const importing::GreyImage& art) {
    return fill::RegionMap(importing::rgbaOf(art).data(), art.width, art.height).regionCount();
}

// The share of `points` (page units) whose line-art pixel passes `test`.
template <class Test>
double shareOf(const std::vector<Point>& points, const PhotoSpec& spec,
               const importing::CleanedPage& page, Test test) {
    // Two mappings are chained: page units to photo pixels by the spec's corners, then photo
    // pixels to line art by the photoToPage that the clean-up returned. An error in the returned
    // mapping therefore moves the samples off their lines and lowers the share.
    const auto toPhoto = import_test::pageToPhoto(spec);
    int passed = 0;
    for (auto p : points) {
        const Point q = page.photoToPage.apply(toPhoto.apply(p));
        const int x = int(std::lround(q.x)), y = int(std::lround(q.y));
        // The range test has to come before at(). A point that falls outside the line art counts
        // as failed, since the divisor is the number of all points.
        if (x >= 0 && y >= 0 && x < page.lineArt.width && y < page.lineArt.height &&
            test(page.lineArt.at(x, y)))
            ++passed;
    }
    // `points` must not be empty: 0.0 / 0.0 is NaN, which fails the comparisons made with it.
    return double(passed) / double(points.size());
}

struct Case {
    const char* name;
    PhotoSpec spec;
};

// Builds the same list in the same order on each call, which lets the tests pair case i with
// analysedCases()[i].
std::vector<Case> photoCases() {
    std::vector<Case> cases;
    cases.push_back({"perspective and shading", PhotoSpec{}});
    PhotoSpec blue;
    // The blue channel, 200 against the paper's 236, hardly shows this ink; the red one, 30
    // against 246, does.
    blue.ink = {30, 60, 200};
    blue.seed = 2;
    cases.push_back({"blue pen", blue});
    PhotoSpec pencil;
    pencil.ink = {140, 140, 145};
    pencil.strokeWidth = 6;
    pencil.seed = 3;
    cases.push_back({"grey pencil", pencil});
    PhotoSpec shadow;
    shadow.shadow = true;
    shadow.specks = true;
    shadow.seed = 4;
    cases.push_back({"shadow and specks", shadow});
    return cases;
}

// The photos of photoCases(), analysed once for the tests that share them.
const std::vector<importing::ImportPhoto>& analysedCases() {
    // Made on the first call and kept until the program ends, so the references the tests take
    // stay valid.
    static const std::vector<importing::ImportPhoto> photos = [] {
        std::vector<importing::ImportPhoto> made;
        for (const auto& c : photoCases()) made.emplace_back(import_test::photograph(c.spec));
        return made;
    }();
    return photos;
}

TEST(Cleanup, FindsThePageCornersWithinOnePercentOfTheDiagonal) {
    const auto cases = photoCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        const importing::ImportPhoto& photo = analysedCases()[i];
        ASSERT_TRUE(photo.cornersFound) << c.name;
        // Corners are compared index by index, so the right four points in another order fail too.
        for (int k = 0; k < 4; ++k) {
            const double off = std::hypot(photo.foundCorners[k].x - c.spec.corners[k].x,
                                          photo.foundCorners[k].y - c.spec.corners[k].y);
            EXPECT_LT(off, 0.01 * diagonal(c.spec)) << c.name << " corner " << k;
        }
    }
}

TEST(Cleanup, MakesBlackLinesOnWhitePaperWithTheSealedRegions) {
    const auto cases = photoCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        const importing::ImportPhoto& photo = analysedCases()[i];
        // The settings are the page corners, the line strength and the wanted size of the line art
        // in pixels.
        const auto page = importing::cleanUp(photo, {photo.foundCorners, 0.5, 1024});
        ASSERT_EQ(page.lineArt.width, 1024);
        // strokePoints() gives 120 points, so 0.97 lets at most 3 of them miss: 117 / 120 is
        // 0.975, 116 / 120 is 0.967.
        EXPECT_GE(shareOf(import_test::strokePoints(c.spec), c.spec, page,
                          [](std::uint8_t v) { return v < 64; }),
                  0.97)
            << c.name;
        // No miss is allowed here. For the shadow case the points include the speck centres, so
        // this also requires the specks to be gone.
        EXPECT_EQ(shareOf(import_test::paperPoints(c.spec), c.spec, page,
                          [](std::uint8_t v) { return v == 255; }),
                  1.0)
            << c.name;
        EXPECT_EQ(regionCount(page.lineArt), import_test::sealedPageRegions) << c.name;
        // The square page comes out square (the plain ratio of the quad's sides is 1.17):
        // within 5 %, as the fixture's quad is drawn by hand, not by a camera.
        EXPECT_NEAR(double(page.width) / page.height, 1.0, 0.05) << c.name;
    }
}

TEST(Cleanup, APreviewIsMadeFromTheReducedCopyAndMapsAsTheFullPage) {
    PhotoSpec large;
    large.width = 2600;
    large.height = 1950;
    // One factor for both axes keeps the quad's shape while it grows with the photo.
    for (auto& c : large.corners) c = {c.x * 1.625, c.y * 1.625};
    large.pageWidth = large.pageHeight = 1625;
    large.strokeWidth = 14;
    const importing::ImportPhoto photo(import_test::photograph(large));
    ASSERT_EQ(photo.reduction, 2);
    const auto preview = importing::cleanUp(photo, {photo.foundCorners, 0.5, 400});
    EXPECT_EQ(regionCount(preview.lineArt), import_test::sealedPageRegions);
    // The samples start in full-size photo pixels, so photoToPage must take those and not the
    // halved copy's. The limits are looser than for the full page because a 14-unit stroke is only
    // about 14 * 400 / 1625 = 3.4 pixels wide here.
    EXPECT_GE(shareOf(import_test::strokePoints(large), large, preview,
                      [](std::uint8_t v) { return v < 128; }),
              0.95);
    EXPECT_EQ(shareOf(import_test::paperPoints(large), large, preview,
                      [](std::uint8_t v) { return v == 255; }),
              1.0);
}

TEST(Cleanup, KeepsASoftEdgeBesideTheBlackCore) {
    const importing::ImportPhoto& photo = analysedCases()[0];
    const auto page = importing::cleanUp(photo, {photo.foundCorners, 0.5, 2048});
    long black = 0, soft = 0;
    // Each comparison adds 0 or 1. Pure black and in-between greys are counted apart; white is in
    // neither sum.
    for (auto v : page.lineArt.grey) black += v == 0, soft += v > 0 && v < 255;
    EXPECT_GT(black, 0);
    // At least one soft pixel for about twenty black ones: 10000 black pixels need 501 soft ones.
    EXPECT_GT(soft, black / 20);
}

TEST(Cleanup, EnlargesASmallDrawingSmoothly) {
    PhotoSpec small;
    small.width = small.height = 300;
    small.pageWidth = small.pageHeight = 300;
    // The page fills the photo to its edges, so there is no table around it and no page outline to
    // find.
    small.corners = {Point{0, 0}, Point{300, 0}, Point{300, 300}, Point{0, 300}};
    small.strokeWidth = 3;
    small.shading = 0;
    small.noise = 2;
    const importing::ImportPhoto photo(import_test::photograph(small));
    EXPECT_FALSE(photo.cornersFound);
    // foundCorners is used although cornersFound is false: it must then still hold a quad that
    // takes in the whole drawing, or the region count below would not match.
    const auto page = importing::cleanUp(photo, {photo.foundCorners, 0.5, 2048});
    EXPECT_EQ(regionCount(page.lineArt), import_test::sealedPageRegions);
    // Enlarged about 6.8 times: a stroke edge is a ramp, not a step of whole source pixels.
    long soft = 0;
    for (auto v : page.lineArt.grey) soft += v > 0 && v < 255;
    EXPECT_GT(soft, 20000);
}

TEST(Cleanup, LineStrengthKeepsOrDropsFaintLines) {
    PhotoSpec faint;
    // Only some 40 levels darker than the paper, whose channels are 246, 243 and 236.
    faint.ink = {200, 200, 200};
    faint.noise = 2;
    const importing::ImportPhoto photo(import_test::photograph(faint));
    // Both strengths run on the one analysed photo, so a difference in ink comes from the strength
    // alone.
    auto inkOf = [&](double strength) {
        const auto page = importing::cleanUp(photo, {photo.foundCorners, strength, 512});
        long ink = 0;
        for (auto v : page.lineArt.grey) ink += v < 128;
        return ink;
    };
    EXPECT_EQ(inkOf(0.0), 0);
    EXPECT_GT(inkOf(1.0), 2000);
}

TEST(Cleanup, RemovesSpecksButKeepsLines) {
    importing::GreyImage art(100, 100, 255);
    // Pixels are stored row by row, index y * 100 + x, while at() takes x first.
    for (int x = 10; x < 90; ++x) art.grey[50 * 100 + x] = art.grey[51 * 100 + x] = 0;  // a line
    art.grey[20 * 100 + 20] = art.grey[20 * 100 + 21] = 0;                              // a speck
    art.grey[20 * 100 + 22] = 200;  // its fringe
    // The limit of 20 lies between the speck, two black pixels and a fringe, and the line of 2 *
    // 80 = 160 pixels.
    importing::removeSpecks(art, 20);
    EXPECT_EQ(art.at(20, 20), 255);
    // The fringe is light grey, not ink, yet it must go with its speck or a pale dot would stay on
    // the paper.
    EXPECT_EQ(art.at(22, 20), 255);
    EXPECT_EQ(art.at(50, 50), 0);
}

}  // namespace
