#pragma once
// The page as the gap-closing analysis sees it: light paper, ink, and specks. A speck is a
// small, round patch of dark pixels (8-connected), such as JPEG noise or dust on a scan, too
// small to be part of a line; it bounds no region and closes no gap.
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

// Dark patches with fewer pixels than this, and no longer than speckSide either way, are
// specks; a short dash of a thin line is longer.
constexpr int speckPixels = 30;
constexpr int speckSide = 8;

// One PixelKind per pixel of the RGBA8 picture (packed rows).
PageBuffer<std::uint8_t> classifyPixels(const std::uint8_t* rgba, int width, int height);

}  // namespace fill
