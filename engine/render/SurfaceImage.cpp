/*
 * Converts a surface to RGBA32 through SDL and copies the result into an Image; the surface passed
 * in is left unchanged and remains the caller's to free.
 */
#include "engine/render/SurfaceImage.h"

#include <SDL.h>

#include <cstring>

namespace engine {

Image imageFromSurface(SDL_Surface* surface) {
    if (!surface) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return {};
    Image img(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because the two pitches may differ.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(img.data() + size_t(y) * img.getPitch(),
                    static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(img.getPitch()));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

}  // namespace engine
