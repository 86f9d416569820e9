/*
 * Turns a photo and four corners into line art in two stages. Building an ImportPhoto does the
 * work that depends on the photo alone: the light estimate, the reduced copy and the corner
 * search. cleanUp only reads that result, so it can run again for new settings; it picks a copy,
 * flattens the page, thresholds it and may whiten its rim.
 */
#include "import/Cleanup.h"

#include <algorithm>

#include "import/InkThreshold.h"
#include "import/PageCorners.h"
#include "import/PageWarp.h"

namespace importing {
namespace {

// A page straightened from found corners may carry a sliver of the table at its edge, which
// the threshold would turn into a black frame: a thin band inside the page is paper.
void whitenPageEdge(GreyImage& art, const PageLightness& page) {
    const int band = std::max(2, std::min(page.width, page.height) / 150);
    for (int y = page.top; y < page.top + page.height; ++y) {
        std::uint8_t* row = art.grey.data() + std::size_t(y) * art.width;
        const bool edgeRow = y < page.top + band || y >= page.top + page.height - band;
        for (int x = page.left; x < page.left + page.width; ++x)
            if (edgeRow || x < page.left + band || x >= page.left + page.width - band) row[x] = 255;
    }
}

// A long side of 4032 gives 4032 / 1280 = 3; below 2560 the result is 1 and no copy is made.
int reductionFor(const Photo& photo) {
    return std::max(1, std::max(photo.width, photo.height) / (2 * previewSideLimit));
}

}  // namespace

// Members initialise in their declared order, and later ones read earlier ones: `reduced` needs
// `reduction`, and each light needs its photo.
ImportPhoto::ImportPhoto(Photo decoded)
    : photo(std::move(decoded)),
      light(photo),
      reduction(reductionFor(photo)),
      reduced(reduction > 1 ? averageDown(photo, reduction) : Photo{}),
      reducedLight(reduced) {
    const auto found = findPageCorners(photo);
    cornersFound = found.has_value();
    foundCorners = found ? *found : wholePhoto(photo);
}

CleanedPage cleanUp(const ImportPhoto& photo, const CleanupSettings& settings) {
    const bool small = settings.side <= previewSideLimit && photo.reduction > 1;
    Quad corners = settings.corners;
    Homography photoToSource;  // the identity, or onto the reduced copy
    if (small) {
        const double k = photo.reduction;
        // Whole numbers are pixel centres, hence the half-pixel shift: with k = 3, photo x = 1
        // maps to 1/3 + 1/6 - 0.5 = 0, the middle of the first block.
        photoToSource.m = {1 / k, 0, 0.5 / k - 0.5, 0, 1 / k, 0.5 / k - 0.5, 0, 0, 1};
        for (auto& c : corners) c = photoToSource.apply(c);
    }
    const PageLightness page =
        flattenOntoPage(small ? photo.reduced : photo.photo,
                        small ? photo.reducedLight : photo.light, corners, settings.side);
    CleanedPage cleaned{thresholdInk(page.lightness, settings.lineStrength),
                        page.photoToPage.after(photoToSource), page.width, page.height};
    const auto whole = wholePhoto(photo.photo);
    // Corners exactly equal to the whole photo's mean nothing was cut away, so a drawing that
    // reaches the border keeps its edge.
    const bool straightened =
        !std::equal(whole.begin(), whole.end(), settings.corners.begin(),
                    [](Point a, Point b) { return a.x == b.x && a.y == b.y; });
    if (straightened) whitenPageEdge(cleaned.lineArt, page);
    return cleaned;
}

}  // namespace importing
