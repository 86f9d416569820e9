/*
 * Turns a picture file into line art pixels by the cheapest route that gives the right result. One
 * pass over the alpha bytes sorts the picture into three cases, two of which are settled in the
 * decoded image itself. The third goes through a sprite and a render target, which needs the
 * director's renderer to exist. Failure on either route comes back as an empty optional.
 */
#include "app/painting/LineArt.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

enum class Clearness { Opaque, OpaqueOrClear, PartlyClear };

// Alpha is the fourth byte of each pixel. One partly clear pixel decides the answer, so the scan
// stops there; a fully clear one only lowers the result and the scan goes on.
Clearness clearnessOf(const engine::Image& image) {
    Clearness found = Clearness::Opaque;
    const uint8_t* p = image.data();
    const uint8_t* end = p + size_t(image.getPitch()) * size_t(image.getHeight());
    for (; p < end; p += 4) {
        if (p[3] == 255) continue;
        if (p[3] != 0) return Clearness::PartlyClear;
        found = Clearness::OpaqueOrClear;
    }
    return found;
}

// A clear pixel drawn over clear black leaves clear black.
void blackenClearPixels(engine::Image& image) {
    uint8_t* p = image.data();
    uint8_t* end = p + size_t(image.getPitch()) * size_t(image.getHeight());
    // A clear pixel may still carry colour in the file: (200, 10, 10, 0) becomes (0, 0, 0, 0)
    // here.
    for (; p < end; p += 4)
        if (p[3] == 0) p[0] = p[1] = p[2] = 0;
}

}  // namespace

std::optional<engine::Image> renderLineArt(const engine::Image& picture) {
    auto* director = engine::Director::getInstance();
    if (!director || !director->getRenderer()) return std::nullopt;
    auto texture =
        engine::Texture::createFromImage(director->getRenderer()->getSdlRenderer(), picture);
    auto sprite = texture ? engine::Sprite::createWithTexture(texture) : nullptr;
    auto target = engine::RenderTexture::create(picture.getWidth(), picture.getHeight());
    // A failed texture leaves the sprite null, so this one test covers the texture, the sprite and
    // the target.
    if (!sprite || !target) return std::nullopt;
    // A 300 by 200 picture puts the sprite at (150, 100), the middle of a target of the same size.
    sprite->setPosition(float(picture.getWidth()) / 2, float(picture.getHeight()) / 2);
    target->render(*sprite, {0, 0, 0, 0});
    return target->newImage();
}

std::optional<engine::Image> loadLineArt(const std::string& file) {
    const std::string path = engine::FileUtils::instance().fullPathForFilename(file);
    if (path.empty()) {
        engine::log("LineArt: cannot find " + file);
        return std::nullopt;
    }
    auto picture = engine::Image::load(path);
    if (!picture) return std::nullopt;
    if (makeLineArtInPlace(*picture)) return picture;
    return renderLineArt(*picture);
}

bool makeLineArtInPlace(engine::Image& picture) {
    switch (clearnessOf(picture)) {
        case Clearness::Opaque:
            return true;
        case Clearness::OpaqueOrClear:
            blackenClearPixels(picture);
            return true;
        case Clearness::PartlyClear:
            break;
    }
    return false;
}
