/*
 * Decodes a picture file with SDL_image into packed RGBA rows whose colours are multiplied by
 * their alpha, and returns no value when decoding or conversion fails.
 */
#include <SDL.h>
#include <SDL_image.h>

#include "SyntheticLineArt.h"

namespace fill_test {

std::optional<RgbaPicture> loadPicture(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return std::nullopt;
    RgbaPicture out{rgba->w, rgba->h,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(rgba->w) * rgba->h * 4)};
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // SDL may pad its rows, so the source steps by pitch while the output steps by width × 4.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const std::uint8_t* p = row + x * 4;
            std::uint8_t* q = out.pixels.data() + (static_cast<std::size_t>(y) * rgba->w + x) * 4;
            // A colour of 200 at alpha 128 becomes 200 × 128 / 255 = 100; at alpha 0 it turns
            // black.
            for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>(p[c] * p[3] / 255);
            q[3] = p[3];
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace fill_test
