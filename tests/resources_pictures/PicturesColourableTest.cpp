// Every line-art picture of the books is present and colourable: its paper splits into a
// sensible number of regions a finger can hit, the line core is pure black, and the regions
// the drawing meant apart (one seed point each, written beside the pictures by their
// generator) have not merged through a gap.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 2048;
constexpr int kMinRegions = 30;
constexpr int kMaxRegions = 300;
// In pixels of the full-size picture: 400 is the area of a 20 by 20 square.
constexpr int kMinRegionPixels = 400;
constexpr int kLineLuminance = 128;

struct PictureName {
    std::string folder;
    std::string name;
};

// Expands the ranges into 67 pictures. The numbers run on where two folders share a stem (flower_1
// to 8, then 9 to 14; art_1 to 9, then 10 to 18), which keeps the names unique without the folder.
// Test names and seed files are built from the name alone and depend on that.
std::vector<PictureName> allPictures() {
    struct Range {
        const char* folder;
        const char* stem;
        int first, last;
    };
    const Range ranges[] = {
        {"basis", "basis_", 1, 6},   {"flower1", "flower_", 1, 8},  {"animal", "animal_", 1, 9},
        {"art1", "art_", 1, 9},      {"totem", "totem_", 1, 9},     {"scenery", "scenery_", 1, 5},
        {"exotic", "exotic_", 1, 6}, {"flower2", "flower_", 9, 14}, {"art2", "art_", 10, 18}};
    std::vector<PictureName> out;
    for (const Range& r : ranges)
        for (int n = r.first; n <= r.last; ++n)
            out.push_back({r.folder, r.stem + std::to_string(n)});
    return out;
}

// A picture as RGBA rows, loaded the way the engine loads any PNG.
struct Rgba {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    // Four bytes per pixel in the order r, g, b, a; x and y must lie inside the picture, as
    // nothing is checked here.
    const std::uint8_t* at(int x, int y) const { return &pixels[(size_t(y) * width + x) * 4]; }
};

bool loadRgba(const std::string& path, Rgba& out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    // Converting to RGBA32 gives one byte order whatever format the PNG had, so the tests can
    // index channels directly.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(size_t(rgba->w) * rgba->h * 4);
    // Copied row by row because a surface's pitch may exceed width * 4; one block copy would carry
    // the padding along and shift later rows.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(rgba->w) * 4, &out.pixels[size_t(y) * rgba->w * 4]);
    SDL_FreeSurface(rgba);
    return true;
}

// Connected regions (4-connectivity) of the non-line pixels, by two-pass union-find.
struct Regions {
    std::vector<int> label;  // -1 on line
    std::vector<int> size;   // pixels per region
};

// A root is its own parent. Each step also points i at its grandparent, which shortens later
// searches, so the vector changes even though this is a lookup. Unions hang the larger root below
// the smaller, so parents never exceed their children and the walk ends.
int findRoot(std::vector<int>& parent, int i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

Regions labelRegions(const std::vector<bool>& isLine, int width, int height) {
    std::vector<int> parent;
    std::vector<int> provisional(isLine.size(), -1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = size_t(y) * width + x;
            if (isLine[i]) continue;
            // The scan runs left to right and top to bottom, so these two neighbours already have
            // their labels; -1 stands for line or the picture's edge.
            const int left = x > 0 ? provisional[i - 1] : -1;
            const int up = y > 0 ? provisional[i - width] : -1;
            if (left < 0 && up < 0) {
                provisional[i] = int(parent.size());
                parent.push_back(int(parent.size()));
            } else if (left >= 0 && up >= 0) {
                const int a = findRoot(parent, left), b = findRoot(parent, up);
                // Both neighbours belong to one region but may carry different labels. Keeping the
                // smaller root joins them, and when a equals b the assignment changes nothing.
                parent[std::max(a, b)] = std::min(a, b);
                provisional[i] = std::min(a, b);
            } else {
                // Exactly one neighbour has a label and the other is -1, so the maximum picks the
                // label.
                provisional[i] = std::max(left, up);
            }
        }
    Regions r;
    // Maps roots to final numbers 0, 1, 2 and so on, in the order the scan first meets them. Roots
    // themselves can have gaps, since merged labels drop out, and could not index the size list.
    std::vector<int> compact(parent.size(), -1);
    r.label.assign(isLine.size(), -1);
    for (size_t i = 0; i < isLine.size(); ++i) {
        if (provisional[i] < 0) continue;
        const int root = findRoot(parent, provisional[i]);
        if (compact[root] < 0) {
            compact[root] = int(r.size.size());
            r.size.push_back(0);
        }
        r.label[i] = compact[root];
        ++r.size[compact[root]];
    }
    return r;
}

TEST(RegionLabelling, CountsFourConnectedRegionsOfAFixture) {
    // The right room is U-shaped (the first pass sees two runs that join lower down), and
    // it touches the bottom-left room only diagonally, which keeps them apart.
    const char* rows[] = {"..#...", "..#.#.", "###.#.", "...#..", ".#.#.#"};
    std::vector<bool> line;
    for (const char* row : rows)
        for (const char* c = row; *c; ++c) line.push_back(*c == '#');
    // The first pass hands out labels 0 to 3. Label 3 starts in row 3, column 4, and is joined to
    // label 1 one pixel further right, so three regions remain, with 4, 10 and 5 pixels in scan
    // order.
    const Regions r = labelRegions(line, 6, 5);
    EXPECT_EQ(r.size, (std::vector<int>{4, 10, 5}));
}

// GoogleTest finds this by argument-dependent lookup and prints folder and name in place of the
// raw bytes of the struct.
void PrintTo(const PictureName& pic, std::ostream* os) {
    *os << pic.folder << "/" << pic.name;
}

class Picture : public ::testing::TestWithParam<PictureName> {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
};

TEST_P(Picture, IsColourable) {
    const PictureName& pic = GetParam();
    const std::string path =
        std::string(TINTMOOR_SOURCE_DIR) + "res/picture/" + pic.folder + "/" + pic.name + ".png";
    Rgba img;
    ASSERT_TRUE(loadRgba(path, img)) << path << ": " << IMG_GetError();
    // The size checks are fatal because the loops below index the pixels with kSize instead of the
    // loaded width and height.
    ASSERT_EQ(img.width, kSize);
    ASSERT_EQ(img.height, kSize);

    std::vector<bool> isLine(size_t(kSize) * kSize);
    int opaque = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const std::uint8_t* p = img.at(x, y);
            opaque += p[3] == 255;
            // The weights add up to 1, so luminance keeps the 0 to 255 scale: a grey of 127 counts
            // as line, a grey of 129 as paper.
            isLine[size_t(y) * kSize + x] =
                0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2] < kLineLuminance;
        }
    EXPECT_EQ(opaque, kSize * kSize) << "the paper must be opaque";

    // Inside a line (a line pixel whose four neighbours are line too) the ink is pure black,
    // so a tap there reads (0,0,0).
    int greyCore = 0, blackCore = 0;
    // The outermost pixels are left out, so that all four neighbour indexes stay inside the
    // picture.
    for (int y = 1; y + 1 < kSize; ++y)
        for (int x = 1; x + 1 < kSize; ++x) {
            const size_t i = size_t(y) * kSize + x;
            if (!isLine[i] || !isLine[i - 1] || !isLine[i + 1] || !isLine[i - kSize] ||
                !isLine[i + kSize])
                continue;
            const std::uint8_t* p = img.at(x, y);
            (p[0] == 0 && p[1] == 0 && p[2] == 0 ? blackCore : greyCore) += 1;
        }
    EXPECT_EQ(greyCore, 0);
    // Guards the check above, which a picture without any line core would also pass.
    EXPECT_GT(blackCore, 0);

    const Regions regions = labelRegions(isLine, kSize, kSize);
    const int count = int(regions.size.size());
    EXPECT_GE(count, kMinRegions);
    EXPECT_LE(count, kMaxRegions);
    // A picture with no regions has no minimum to dereference; 0 stands in and fails the size
    // check.
    const int smallest = count ? *std::min_element(regions.size.begin(), regions.size.end()) : 0;
    EXPECT_GE(smallest, kMinRegionPixels) << "a region no finger can hit";

    const std::string seedPath =
        std::string(TINTMOOR_SOURCE_DIR) + "tests/resources_pictures/seeds/" + pic.name + ".txt";
    std::ifstream seeds(seedPath);
    ASSERT_TRUE(seeds) << seedPath;
    // The seed file begins with the number of regions, followed by one x y pair per region.
    int expected = -1;
    seeds >> expected;
    EXPECT_EQ(count, expected) << "regions of the picture against regions the drawing meant";
    std::set<int> seen;
    int x = 0, y = 0, read = 0;
    while (seeds >> x >> y) {
        ++read;
        ASSERT_TRUE(x >= 0 && x < kSize && y >= 0 && y < kSize) << "seed " << x << "," << y;
        const int label = regions.label[size_t(y) * kSize + x];
        EXPECT_GE(label, 0) << "seed " << x << "," << y << " lies on a line";
        // insert reports false when an earlier seed already claimed this region. A seed on a line
        // was reported just above and is not counted twice.
        EXPECT_TRUE(label < 0 || seen.insert(label).second)
            << "seed " << x << "," << y
            << " shares its region with another seed: a gap merged them";
    }
    // Reading stops at the first pair that does not parse, so a short seed list shows up here.
    // With the count equal too and no region shared, seeds and regions match one to one.
    EXPECT_EQ(read, expected);
}

INSTANTIATE_TEST_SUITE_P(AllBooks, Picture, ::testing::ValuesIn(allPictures()),
                         [](const ::testing::TestParamInfo<PictureName>& info) {
                             // GoogleTest needs these suffixes to be unique and made of letters,
                             // digits and underscores, which the picture names satisfy.
                             return info.param.name;
                         });

}  // namespace
