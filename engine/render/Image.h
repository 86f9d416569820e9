#pragma once
// Image: RGBA8 pixels in memory (row-major, top row first, 4 bytes a pixel, straight
// alpha), loaded from and saved to PNG. The canvas fills it; textures are made from it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

class Image {
public:
    Image() = default;
    Image(int width, int height, Color4B fill = {0, 0, 0, 0});

    // A PNG or JPEG file, converted to RGBA8. Its size is read from its header first, and
    // one larger than the game decodes (ImageHeader.h) is refused undecoded. On failure
    // nothing, and one log line, or, when `error` is given, the reason there instead (for
    // worker threads).
    static std::optional<Image> load(const std::string& path, std::string* error = nullptr);
    // Writes an RGBA PNG at `path` (a full path) through FileUtils::writeFileAtomically:
    // readers see the old file or the new one, never part of one. False with one log line on
    // failure, and then `path` is as it was.
    bool savePng(const std::string& path) const;

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    bool isEmpty() const { return m_width <= 0 || m_height <= 0; }
    uint8_t* data() { return m_pixels.data(); }
    const uint8_t* data() const { return m_pixels.data(); }
    int getPitch() const { return m_width * 4; }

    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, Color4B c);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
};

}  // namespace engine
