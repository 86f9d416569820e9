#pragma once
// tintmoor --regions IN OUT.png: the region label map the game would use for a picture, for
// the gap test set and for anyone tuning the analysis. IN (PNG or JPEG) is put on the game's
// 2048 × 2048 page (scaled to fit, centred, on white paper) and labelled with the analysis of
// imported pictures; OUT.png is a 16-bit greyscale map of the page, 0 for line and 1...N for
// the regions. One JSON line goes to standard output:
//   {"matrix": [9 numbers, row-major: input pixels to label-map pixels], "ms": analysis time}
#include <string>

// Answers the exit status: 0, or 1 with the reason on standard error.
int runRegionLabelTool(const std::string& input, const std::string& output);
