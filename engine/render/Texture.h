#pragma once
// Texture: an image on the GPU side of the renderer, width × height pixels (one pixel is
// one point when drawn at scale 1). Shared by sprites and frames through std::shared_ptr;
// the TextureCache keeps the ones loaded by name. Re-initialising keeps the same object,
// so every sprite showing it shows the new pixels.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Vec2.h"

struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Image;

class Texture {
public:
    // Nothing (and one log line) when the renderer refuses.
    static std::shared_ptr<Texture> createFromImage(SDL_Renderer* renderer, const Image& image);
    // The same from RGBA8 rows `pitch` bytes apart, uploaded straight from `pixels`.
    static std::shared_ptr<Texture> createFromPixels(SDL_Renderer* renderer, const uint8_t* pixels,
                                                     int width, int height, int pitch);
    // A render target of w × h pixels.
    static std::shared_ptr<Texture> createTarget(SDL_Renderer* renderer, int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    Size getContentSize() const { return Size(float(m_width), float(m_height)); }
    SDL_Texture* getSdlTexture() const { return m_texture; }

    // Replaces all pixels from `image` (of any size: the texture takes its size).
    bool initWithImage(const Image& image);
    // Uploads only the rectangle (x, y, w, h) (pixels, top-left origin) of `image`, which
    // has the texture's size.
    bool updateRegion(const Image& image, int x, int y, int w, int h);
    // The same from RGBA8 rows of the texture's size, `pitch` bytes apart, starting at
    // `pixels` (the top-left pixel): for painters that keep their own pixel buffer.
    bool updateRegion(const uint8_t* pixels, int pitch, int x, int y, int w, int h);

    // The full path it was loaded from ("" for one made in memory).
    const std::string& getPath() const { return m_path; }
    void setPath(const std::string& path) { m_path = path; }

private:
    Texture(SDL_Renderer* renderer, SDL_Texture* texture, int w, int h);

    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture;
    int m_width;
    int m_height;
    std::string m_path;
};

}  // namespace engine
