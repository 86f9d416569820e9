#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SurfaceImage.h"

namespace engine {

Image::Image(int width, int height, Color4B fill)
    : m_width(width > 0 ? width : 0),
      m_height(height > 0 ? height : 0),
      m_pixels(size_t(m_width) * m_height * 4) {
    for (size_t i = 0; i < m_pixels.size(); i += 4) {
        m_pixels[i] = fill.r;
        m_pixels[i + 1] = fill.g;
        m_pixels[i + 2] = fill.b;
        m_pixels[i + 3] = fill.a;
    }
}

std::optional<Image> Image::load(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Image> {
        if (error)
            *error = why;
        else
            log(why);
        return std::nullopt;
    };
    // Read in one call and decoded from memory (see WholeFile.h for why). The size comes
    // from the header before anything is decoded: a small file may declare a picture of
    // gigabytes.
    std::string why;
    const auto bytes = FileUtils::instance().readFile(path, maxImageFileBytes, &why);
    if (!bytes) return fail("Image: cannot load " + path + ": cannot be read (" + why + ")");
    const auto size = readImageSize(std::string_view(*bytes).substr(0, imageHeaderBytes), &why);
    if (!size || !isDecodableSize(*size, &why)) return fail("Image: refused " + path + ": " + why);
    SDL_Surface* loaded =
        IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), /*freesrc=*/1);
    if (!loaded) return fail("Image: cannot load " + path + ": " + IMG_GetError());
    Image img = imageFromSurface(loaded);
    SDL_FreeSurface(loaded);
    if (img.isEmpty()) return fail("Image: cannot convert " + path + ": " + SDL_GetError());
    return img;
}

bool Image::savePng(const std::string& path) const {
    if (isEmpty()) {
        log("Image: nothing to save to " + path);
        return false;
    }
    std::string png, error;
    if (!encodePng(data(), m_width, m_height, size_t(getPitch()), png, error)) {
        log("Image: cannot save " + path + ": " + error);
        return false;
    }
    // The one atomic writer (it logs its own failure): readers see the old file or the new.
    return FileUtils::instance().writeFileAtomically(path, png);
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {0, 0, 0, 0};
    const uint8_t* p = data() + (size_t(y) * m_width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    uint8_t* p = data() + (size_t(y) * m_width + x) * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

}  // namespace engine
