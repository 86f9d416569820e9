// Arbitrary bytes as the start of an image file: the header check answers a size or a
// reason, and a size it lets through is one the game can afford to decode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/render/ImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view head(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto imageSize = engine::readImageSize(head, &why);
    if (!imageSize) {
        if (why.empty()) std::abort();
        return 0;
    }
    if (engine::isDecodableSize(*imageSize, &why) &&
        (imageSize->width <= 0 || imageSize->height <= 0 ||
         imageSize->width > engine::maxImageSide || imageSize->height > engine::maxImageSide ||
         imageSize->width * imageSize->height > engine::maxImagePixels))
        std::abort();
    return 0;
}
