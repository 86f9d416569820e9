#pragma once
// tintmoor --regions IN OUT.png: the region label map the game would use for a picture, for
// the gap test set and for anyone tuning the analysis. IN (PNG or JPEG) is cleaned up as an
// import confirmed at once (import/Cleanup.h: the page corners found, the first line
// strength) onto the game's 2048 × 2048 page and labelled with the analysis of imported
// pictures; OUT.png is a 16-bit greyscale map of the page, 0 for line and 1...N for the
// regions. One JSON line goes to standard output:
//   {"matrix": [9 numbers, row-major: the projective map from input pixels to label-map
//    pixels, pixel centres at whole coordinates], "ms": analysis time}
#include <string>

// Answers the exit status: 0, or 1 with the reason on standard error.
int runRegionLabelTool(const std::string& input, const std::string& output);
