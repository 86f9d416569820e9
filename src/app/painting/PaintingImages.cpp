/*
 * Works on copies of a painting's pixels, so the painting itself is not changed by anything drawn
 * here. Pixels are first made opaque over black, then the share overlay is blended in, and the
 * result is encoded in memory before it goes to disk. That order matters: the overlay blend writes
 * full alpha and takes the colour below as already opaque.
 */
#include "app/painting/PaintingImages.h"

#include <algorithm>
#include <cstring>

#include "app/painting/PaintingFiles.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PngWriter.h"
#include "fill/FillImage.h"

namespace {

constexpr const char* shareOverlay = "code_2.png";

// Adding 127 before the division rounds to the nearest value. For over 200, under 100 and alpha
// 128: (25600 + 12700 + 127) / 255 gives 150.
std::uint8_t blend(unsigned over, unsigned under, unsigned alpha) {
    return std::uint8_t((over * alpha + under * (255 - alpha) + 127) / 255);
}

}  // namespace

namespace PaintingImages {

engine::Image copyOf(const FillImage& painting) {
    engine::Image pixels(painting.width(), painting.height());
    // One block copy is right only while the painting's stride equals the pitch of the new image;
    // with different row lengths the rows would shift.
    std::memcpy(pixels.data(), painting.data(), painting.stride() * std::size_t(painting.height()));
    return pixels;
}

void layOverBlack(engine::Image& image) {
    std::uint8_t* p = image.data();
    std::uint8_t* end = p + std::size_t(image.getPitch()) * std::size_t(image.getHeight());
    for (; p < end; p += 4) {
        const unsigned a = p[3];
        if (a == 255) continue;
        // The same rounding as blend, with black beneath: 200 at alpha 128 becomes 100, and any
        // colour at alpha 0 becomes 0.
        for (int c = 0; c < 3; ++c) p[c] = std::uint8_t((p[c] * a + 127) / 255);
        p[3] = 255;
    }
}

engine::Image makeShareImage(engine::Image painting) {
    layOverBlack(painting);
    const std::string path = engine::FileUtils::instance().fullPathForFilename(shareOverlay);
    const auto overlay = path.empty() ? std::nullopt : engine::Image::load(path);
    // Without an overlay the share image is still made, as the plain painting over black.
    if (!overlay) return painting;
    // The overlay's lower-right corner on the painting's lower-right corner.
    const int left = painting.getWidth() - overlay->getWidth();
    const int top = painting.getHeight() - overlay->getHeight();
    // An overlay larger than the painting loses its top and left parts. With a painting 100 wide
    // and an overlay 120 wide, left is -20 and x starts at 20, so the first pixel written is at
    // column 0.
    for (int y = std::max(0, -top); y < overlay->getHeight(); ++y) {
        for (int x = std::max(0, -left); x < overlay->getWidth(); ++x) {
            const engine::Color4B o = overlay->getPixel(x, y);
            const engine::Color4B p = painting.getPixel(left + x, top + y);
            painting.setPixel(
                left + x, top + y,
                {blend(o.r, p.r, o.a), blend(o.g, p.g, o.a), blend(o.b, p.b, o.a), 255});
        }
    }
    return painting;
}

bool writePng(const std::string& path, const engine::Image& image) {
    std::string png, error;
    // Encoding comes first, so a failure here leaves whatever is at the path untouched.
    if (!engine::encodePng(image.data(), image.getWidth(), image.getHeight(),
                           std::size_t(image.getPitch()), png, error)) {
        engine::log("painting: cannot encode " + path + ": " + error);
        return false;
    }
    if (!engine::FileUtils::instance().writeFileAtomically(path, png)) {
        engine::log("painting: cannot write " + path);
        return false;
    }
    return true;
}

bool writeShareImage(engine::Image painting) {
    return writePng(PaintingFiles::shareImage(), makeShareImage(std::move(painting)));
}

void removeShareImage() {
    auto& files = engine::FileUtils::instance();
    if (files.isFileExist(PaintingFiles::shareImage()))
        files.removeFile(PaintingFiles::shareImage());
}

}  // namespace PaintingImages
