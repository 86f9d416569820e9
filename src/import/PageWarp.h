#pragma once
// The photographed page carried onto the game's square page: the quad of the photo mapped
// onto the largest rectangle of the real page's proportions (recovered from the perspective)
// that fits the page, centred, with paper white around it. Each page pixel reads the photo through
// the inverse map (bilinear, or bicubic where the photo is smaller than the page, so a small
// picture is enlarged smoothly; a photo far larger than the page is first averaged down by whole
// blocks), divides it by the paper's light there and keeps its darkest channel: paper comes out
// white whatever its shading, and ink of any colour — blue pen, grey pencil — comes out dark.
#include "import/Homography.h"
#include "import/PaperLight.h"
#include "import/Raster.h"

namespace importing {

struct PageLightness {
    GreyImage lightness;     // side × side: 0 = as dark as ink gets, 255 = paper
    Homography photoToPage;  // photo pixels to page pixels
    int left = 0, top = 0, width = 0, height = 0;  // where the photo's page landed
};

// `photo` averaged over blocks of `k` × `k` pixels (the rest at the right and bottom dropped).
Photo averageDown(const Photo& photo, int k);
// The same of packed RGB8 rows `rowBytes` apart (a decoder's pixels).
Photo averageDown(const std::uint8_t* rgb, int width, int height, std::size_t rowBytes, int k);

// The width-to-height ratio of the real page whose photo shows the quad `corners`, the
// photo's centre being `centre` (in photo pixels).
double pageAspect(const Quad& corners, Point centre);

PageLightness flattenOntoPage(const Photo& photo, const PaperLight& light, const Quad& corners,
                              int side);

}  // namespace importing
