// Arbitrary bytes as an image file whose size is asked (the gallery viewer's pngFileSize and
// the kept-thumbnail check): the file's size agrees with what its leading bytes declare, and
// a size answered is one the game decodes.
#include <cstdlib>

#include "PlayerFileFuzz.h"
#include "app/thumbnails/Thumbnail.h"
#include "engine/render/ImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzzsupport::writeInput("storage_1.png", data, size);
    std::string why;
    const auto fromFile = engine::readImageFileSize(path, &why);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto fromBytes = engine::readImageSize(bytes.substr(0, engine::imageHeaderBytes), &why);
    if (fromFile.has_value() != fromBytes.has_value()) std::abort();
    if (fromFile && (fromFile->width != fromBytes->width || fromFile->height != fromBytes->height))
        std::abort();
    const auto shown = pngFileSize(path);
    if (shown &&
        (!fromFile || !engine::isDecodableSize(*fromFile, &why) ||
         shown->width != float(fromFile->width) || shown->height != float(fromFile->height)))
        std::abort();
    return 0;
}
