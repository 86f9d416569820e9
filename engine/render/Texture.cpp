/*
 * Creates SDL textures, uploads RGBA8 pixels to them and frees them. The factories check their
 * arguments and go through makeTexture, which sets the same pixel format, blending and linear
 * scaling for both static textures and targets, then wrap the result in a Texture that owns it.
 * Later uploads reuse the SDL texture while the size matches, and initWithImage swaps in a new one
 * when it does not. The SDL renderer is borrowed and must outlive the textures.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

SDL_Texture* makeTexture(SDL_Renderer* r, int access, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, access, w, h);
    if (!t) {
        log(std::string("Texture: cannot create ") + std::to_string(w) + "x" + std::to_string(h) +
            ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

}  // namespace

Texture::Texture(SDL_Renderer* renderer, SDL_Texture* texture, int w, int h)
    : m_renderer(renderer), m_texture(texture), m_width(w), m_height(h) {}

Texture::~Texture() {
    if (m_texture) SDL_DestroyTexture(m_texture);
}

std::shared_ptr<Texture> Texture::createFromImage(SDL_Renderer* renderer, const Image& image) {
    return createFromPixels(renderer, image.data(), image.getWidth(), image.getHeight(),
                            image.getPitch());
}

std::shared_ptr<Texture> Texture::createFromPixels(SDL_Renderer* renderer, const uint8_t* pixels,
                                                   int width, int height, int pitch) {
    if (!renderer || !pixels || width <= 0 || height <= 0) return nullptr;
    SDL_Texture* t = makeTexture(renderer, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) return nullptr;
    // std::make_shared cannot reach the private constructor, hence the plain new.
    std::shared_ptr<Texture> tex(new Texture(renderer, t, width, height));
    SDL_UpdateTexture(t, nullptr, pixels, pitch);
    return tex;
}

std::shared_ptr<Texture> Texture::createTarget(SDL_Renderer* renderer, int width, int height) {
    if (!renderer || width <= 0 || height <= 0) return nullptr;
    SDL_Texture* t = makeTexture(renderer, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) return nullptr;
    return std::shared_ptr<Texture>(new Texture(renderer, t, width, height));
}

bool Texture::initWithImage(const Image& image) {
    if (image.isEmpty()) return false;
    if (image.getWidth() != m_width || image.getHeight() != m_height || !m_texture) {
        // The new texture is made before the old one is destroyed, so a failure leaves the old
        // pixels and size in place. After a swap, a pointer got earlier from getSdlTexture is no
        // longer valid.
        SDL_Texture* t =
            makeTexture(m_renderer, SDL_TEXTUREACCESS_STATIC, image.getWidth(), image.getHeight());
        if (!t) return false;
        if (m_texture) SDL_DestroyTexture(m_texture);
        m_texture = t;
        m_width = image.getWidth();
        m_height = image.getHeight();
    }
    return SDL_UpdateTexture(m_texture, nullptr, image.data(), image.getPitch()) == 0;
}

bool Texture::updateRegion(const Image& image, int x, int y, int w, int h) {
    // An image of another size replaces the whole texture, and the rectangle is ignored.
    if (image.getWidth() != m_width || image.getHeight() != m_height) return initWithImage(image);
    return updateRegion(image.data(), image.getPitch(), x, y, w, h);
}

bool Texture::updateRegion(const uint8_t* pixels, int pitch, int x, int y, int w, int h) {
    if (!pixels || !m_texture) return false;
    SDL_Rect r{x, y, w, h};
    SDL_Rect whole{0, 0, m_width, m_height};
    SDL_Rect clipped;
    // A rectangle wholly outside the texture has nothing to upload and counts as success. One
    // partly outside is cut: x = -5 with w = 20 becomes x = 0 with w = 15.
    if (!SDL_IntersectRect(&r, &whole, &clipped)) return true;
    // The first pixel of the cut rectangle, at 4 bytes a pixel: for (10, 2) and a pitch of 400 it
    // is 2 · 400 + 10 · 4 = 840 bytes in. The pitch passed on is still that of the full rows.
    const uint8_t* start = pixels + size_t(clipped.y) * size_t(pitch) + size_t(clipped.x) * 4;
    return SDL_UpdateTexture(m_texture, &clipped, start, pitch) == 0;
}

}  // namespace engine
