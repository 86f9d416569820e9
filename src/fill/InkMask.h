#pragma once
// The page as the gap-closing analysis sees it: light paper, ink, and specks. A speck is a
// patch of dark pixels (8-connected) too small to be part of a line, such as JPEG noise or
// dust on a scan; it bounds no region and closes no gap.
#include <cstdint>

#include "fill/PageBuffer.h"

namespace fill {

enum PixelKind : std::uint8_t { paperPixel = 0, inkPixel = 1, speckPixel = 2 };

// Dark patches with fewer pixels than this are specks.
constexpr int speckPixels = 30;

// One PixelKind per pixel of the RGBA8 picture (packed rows).
PageBuffer<std::uint8_t> classifyPixels(const std::uint8_t* rgba, int width, int height);

}  // namespace fill
