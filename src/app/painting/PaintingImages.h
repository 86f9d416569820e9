#pragma once
// The images a painting writes, made from its pixels in memory: the working artwork and the
// gallery image (the painting over opaque black, as the canvas shows it) and the share image
// (the same with the overlay "code_2.png" in its lower-right corner). Each PNG reaches the
// disk through the one atomic writer (FileUtils::writeFileAtomically): file and folder
// synced, seen by the fault seam. Callable from any thread.
#include <string>

#include "engine/render/Image.h"

class FillImage;

namespace PaintingImages {

// A copy of the painting's pixels.
engine::Image copyOf(const FillImage& painting);
// Lays every clear or partly clear pixel over opaque black: its colour darkened by its
// alpha, opaque.
void layOverBlack(engine::Image& image);
// Lays `painting` over black and draws the share overlay (when it can be read) in its
// lower-right corner, blended by the overlay's alpha.
engine::Image makeShareImage(engine::Image painting);
// Encodes `image` as PNG and writes it at `path`; false, with one log line, when it cannot.
bool writePng(const std::string& path, const engine::Image& image);
// The share image "tintmoor_share_pic.png" (PaintingFiles::shareImage) of a painting, as
// makeShareImage draws it; false when it could not be written.
bool writeShareImage(engine::Image painting);
// Deletes the share image, if it is there.
void removeShareImage();

}  // namespace PaintingImages
