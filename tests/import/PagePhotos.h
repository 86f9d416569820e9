#pragma once
// Generated photos of a printed colouring page, for the import tests and the clean-up bench:
// a sealed page (a frame cut into a 3 × 3 grid, a circle in the middle cell, so 11 regions
// with the paper around the frame) drawn with anti-aliased strokes in any ink, placed in the
// photo through a perspective quad on a table, under shading, a shadow, noise and specks.
// Everything is deterministic from the seed.
#include <cstdint>
#include <string>
#include <vector>

#include "import/Homography.h"
#include "import/Raster.h"

namespace import_test {

struct Ink {
    std::uint8_t r = 20, g = 20, b = 20;
};

struct PhotoSpec {
    int width = 1600;
    int height = 1200;
    // The page's corners in the photo; the page itself is `pageWidth` × `pageHeight`.
    importing::Quad corners = {importing::Point{300, 120}, importing::Point{1330, 170},
                               importing::Point{1400, 1100}, importing::Point{220, 1060}};
    double pageWidth = 1000;
    double pageHeight = 1000;
    Ink ink;
    double strokeWidth = 9;  // in page units
    double shading = 0.35;   // how much darker the far corner is than the near one
    bool shadow = false;     // a soft shadow across one side
    int noise = 6;           // uniform noise amplitude, levels
    bool specks = false;     // a few dots of 2 page units
    std::uint8_t tableR = 110, tableG = 80, tableB = 55;
    unsigned seed = 1;
};

inline constexpr int sealedPageRegions = 11;

// How much ink covers page point (u, v) of the sealed page (0 to 1, anti-aliased).
double inkCover(const PhotoSpec& spec, double u, double v);
// Points of the page on the middle of a stroke, and deep inside regions (far from strokes).
std::vector<importing::Point> strokePoints(const PhotoSpec& spec);
std::vector<importing::Point> paperPoints(const PhotoSpec& spec);
// The page-to-photo map of the spec.
importing::Homography pageToPhoto(const PhotoSpec& spec);

importing::Photo photograph(const PhotoSpec& spec);

// A phone photo of 4000 × 3000 pixels of an A4 page with thick strokes, a shadow and
// perspective: what the clean-up is timed on.
PhotoSpec twelveMegapixelPage();

// The photo as file bytes.
std::string encodePng(const importing::Photo& photo);
std::string encodeJpeg(const importing::Photo& photo, int quality);
// A JPEG with an EXIF block carrying `orientation` put in after its start marker.
std::string withExifOrientation(const std::string& jpeg, int orientation);

}  // namespace import_test
