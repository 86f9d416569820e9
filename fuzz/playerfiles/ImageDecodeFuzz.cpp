// Arbitrary bytes as an image file decoded end to end as the game does: the header check,
// the decode, the conversion to RGBA and the thumbnail's downscale. A decoded image is never
// one the header check would have refused, and the downscale fits the side asked.
#include <cstdlib>

#include "PlayerFileFuzz.h"
#include "engine/render/Image.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/ImageScale.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzzsupport::writeInput("art_new.png", data, size);
    std::string why;
    const auto image = engine::Image::load(path, &why);
    if (!image) {
        if (why.empty()) std::abort();
        return 0;
    }
    const auto declared = engine::readImageFileSize(path, &why);
    if (!declared || !engine::isDecodableSize(*declared, &why) || image->isEmpty()) std::abort();
    const int side = 1 + int(size % 97);
    const engine::Size fit = engine::fitWithin(image->getWidth(), image->getHeight(), side);
    const engine::Image small = engine::downscaleByArea(*image, int(fit.width), int(fit.height));
    if (small.getWidth() > side || small.getHeight() > side) std::abort();
    return 0;
}
