#pragma once
// The page as the gap-closing analysis sees it: light paper, ink, and specks. A speck is a
// patch of dark pixels (8-connected) too small to be part of a line, such as JPEG noise or
// dust on a scan; it bounds no region and closes no gap.
#include <cstdint>

#include "fill/PageBuffer.h"

namespace fill {

// A bridge is paper the analysis takes for ink where it closes a gap: a line end carried on
// (fill/LineExtension.h).
enum PixelKind : std::uint8_t { paperPixel = 0, inkPixel = 1, speckPixel = 2, bridgePixel = 3 };

constexpr unsigned kindBit(PixelKind kind) {
    return 1u << kind;
}
// What bounds regions: ink and bridges.
constexpr unsigned boundingKinds = kindBit(inkPixel) | kindBit(bridgePixel);
inline bool isBounding(std::uint8_t kind) {
    return (boundingKinds >> kind) & 1u;
}

// Dark patches with fewer pixels than this are specks.
constexpr int speckPixels = 30;

// One PixelKind per pixel of the RGBA8 picture (packed rows).
PageBuffer<std::uint8_t> classifyPixels(const std::uint8_t* rgba, int width, int height);

}  // namespace fill
