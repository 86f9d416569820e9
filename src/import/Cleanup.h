#pragma once
// The whole clean-up of a photo into the game's line art: the paper's light estimated once
// (ImportPhoto), then for given corners and line strength the page straightened and
// flattened (PageWarp.h) and thresholded into soft-edged black lines on white
// (InkThreshold.h). A preview runs the same steps on a smaller page.
#include "import/Homography.h"
#include "import/PaperLight.h"
#include "import/Raster.h"

namespace importing {

// The shipped pictures' page: 2048 × 2048.
inline constexpr int pageSide = 2048;

// A decoded photo with what the clean-up learns from it once. Small pages (previews) are made
// from a copy averaged down to about twice their size, so that dragging a corner or the
// strength does not read the whole photo again.
struct ImportPhoto {
    Photo photo;
    PaperLight light;
    Quad foundCorners;  // the page's corners as found, or the whole photo
    bool cornersFound;  // whether a page edge showed
    int reduction;      // photo pixels a side per pixel of `reduced`
    Photo reduced;      // empty when the photo is small already
    PaperLight reducedLight;

    explicit ImportPhoto(Photo decoded);
};

// The largest page made from ImportPhoto::reduced.
inline constexpr int previewSideLimit = 640;

struct CleanupSettings {
    Quad corners;
    double lineStrength = 0.5;
    int side = pageSide;
};

struct CleanedPage {
    GreyImage lineArt;          // side × side, 0 = line, 255 = paper
    Homography photoToPage;     // photo pixels to line-art pixels
    int width = 0, height = 0;  // the photo's page on the line art (centred)
};

CleanedPage cleanUp(const ImportPhoto& photo, const CleanupSettings& settings);

}  // namespace importing
