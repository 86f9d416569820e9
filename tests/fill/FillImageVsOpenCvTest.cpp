// On pure black-and-white pictures a fill must change exactly the pixels that OpenCV's
// 4-connected flood fill reaches from the same seed.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <opencv2/imgproc.hpp>
#include <random>

#include "SyntheticLineArt.h"
#include "fill/FillImage.h"

namespace {

using fill_test::RgbaPicture;

// The Mat wraps the picture's own bytes without copying, so bw must outlive it. cvtColor only
// reads them and writes to gray, which is why the const_cast does no harm. Black stays 0 and white
// stays 255.
cv::Mat toGray(const RgbaPicture& bw) {
    cv::Mat rgba(bw.height, bw.width, CV_8UC4, const_cast<std::uint8_t*>(bw.pixels.data()));
    cv::Mat gray;
    cv::cvtColor(rgba, gray, cv::COLOR_RGBA2GRAY);
    return gray;
}

// The pixels (as a width × height 0/1 mask) that OpenCV fills from (x, y).
cv::Mat openCvRegion(const cv::Mat& gray, const RgbaPicture& bw, int x, int y) {
    // floodFill wants a mask one pixel larger on each side, so picture pixel (x, y) sits at mask
    // (x + 1, y + 1).
    cv::Mat mask = cv::Mat::zeros(bw.height + 2, bw.width + 2, CV_8UC1);
    // MASK_ONLY leaves gray untouched, so one grey copy serves all seeds. Both tolerances are 0,
    // so only pixels exactly equal to the seed's join, and 1 << 8 makes 1 the value written to the
    // mask.
    cv::floodFill(gray, mask, cv::Point(x, y), cv::Scalar(), nullptr, cv::Scalar(0), cv::Scalar(0),
                  4 | cv::FLOODFILL_FIXED_RANGE | cv::FLOODFILL_MASK_ONLY | (1 << 8));
    // Cuts the border off again, so callers can index the result with picture coordinates.
    return mask(cv::Rect(1, 1, bw.width, bw.height)).clone();
}

// Fills from up to `seeds` random white pixels and compares each fill with OpenCV's.
void expectFillsMatchOpenCv(const RgbaPicture& bw, int seeds, unsigned seed) {
    FillImage image(bw.pixels.data(), bw.width, bw.height);
    const cv::Mat gray = toGray(bw);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> px(0, bw.width - 1), py(0, bw.height - 1);
    int tried = 0;
    // The cap of 50 draws per seed ends the loop on a picture with hardly any white. With 25 seeds
    // it gives up after 1250 draws, and the check on tried below then fails.
    for (int attempt = 0; tried < seeds && attempt < seeds * 50; ++attempt) {
        const int x = px(random), y = py(random);
        if (bw.at(x, y)[0] != 255) continue;
        ++tried;
        // Each fill has to start from the line art, as the mask from OpenCV knows nothing of
        // earlier fills. The snapshot comes after the reset for the same reason.
        image.reset();
        const std::vector<std::uint8_t> before(image.data(),
                                               image.data() + image.stride() * image.height());
        const FillImage::Rect changed = image.fillColor(x, y, {10, 200, 30});
        const cv::Mat expected = openCvRegion(gray, bw, x, y);
        int mismatches = 0, expectedCount = 0;
        // The bounds start inside out, so the first region pixel sets all four. A region of the
        // single pixel (4, 7) gives the rectangle {4, 7, 1, 1}.
        int left = bw.width, top = bw.height, right = -1, bottom = -1;
        for (int row = 0; row < bw.height; ++row) {
            for (int col = 0; col < bw.width; ++col) {
                const std::size_t i = (static_cast<std::size_t>(row) * bw.width + col) * 4;
                // The fill colour is neither black nor white, so a filled pixel differs from its
                // old bytes in a black-and-white picture.
                const bool filled = std::memcmp(&before[i], image.data() + i, 4) != 0;
                const bool inRegion = expected.at<std::uint8_t>(row, col) != 0;
                mismatches += filled != inRegion ? 1 : 0;
                if (inRegion) {
                    ++expectedCount;
                    left = std::min(left, col), top = std::min(top, row);
                    right = std::max(right, col), bottom = std::max(bottom, row);
                }
            }
        }
        // ASSERT leaves only this helper, so the remaining seeds of this picture are skipped while
        // the calling test goes on.
        ASSERT_EQ(mismatches, 0) << "seed (" << x << ", " << y << "), region of " << expectedCount;
        EXPECT_EQ(changed, (FillImage::Rect{left, top, right - left + 1, bottom - top + 1}));
    }
    EXPECT_EQ(tried, seeds) << "too few white pixels to fill; a picture is drawn over transparent "
                               "black, so a transparent background is line art";
}

TEST(FillImageVsOpenCv, RandomBlobsMatchFourConnectedFloodFill) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        expectFillsMatchOpenCv(fill_test::makeBlobs(301, 203, seed), 25, seed);
    }
}

TEST(FillImageVsOpenCv, ColouringPageInBlackAndWhiteMatchesFloodFill) {
    expectFillsMatchOpenCv(fill_test::toBlackAndWhite(fill_test::makeColouringPage(512, 5).picture),
                           12, 9);
}

class ResPictureVsOpenCv : public testing::TestWithParam<std::filesystem::path> {};

TEST_P(ResPictureVsOpenCv, BlackAndWhiteCopyMatchesFloodFill) {
    const auto picture = fill_test::loadPicture(GetParam());
    ASSERT_TRUE(picture.has_value());
    // Hashing the path gives each picture its own seed, and a rerun with the same standard library
    // and path picks the same pixels.
    expectFillsMatchOpenCv(fill_test::toBlackAndWhite(*picture), 3,
                           static_cast<unsigned>(std::hash<std::string>()(GetParam().string())));
}

// One case per picture of res/picture/; none while the pictures are still being made.
INSTANTIATE_TEST_SUITE_P(Pictures, ResPictureVsOpenCv, testing::ValuesIn(fill_test::resPictures()),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here. Names
                             // such as "a-b" and "a_b" become equal, so the index is added to keep
                             // them apart.
                             std::string name = info.param.stem().string();
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name + "_" + std::to_string(info.index);
                         });
// Without this, GoogleTest reports a failure when the list of pictures is empty.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ResPictureVsOpenCv);

}  // namespace
