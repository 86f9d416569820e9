#pragma once
// The EXIF orientation of a JPEG photo (how the camera was held), and the photo turned the
// way it is meant to be seen. Decoders hand back the pixels as stored; a phone photo taken
// upright is usually stored sideways with orientation 6.
#include <string_view>

#include "import/Raster.h"

namespace importing {

// 1 (as stored) to 8 from the file's first EXIF block; 1 when there is none or it is broken.
int readExifOrientation(std::string_view jpeg);

// `photo` turned and mirrored by EXIF orientation `orientation` (1 to 8; others change nothing).
Photo applyOrientation(const Photo& photo, int orientation);

}  // namespace importing
