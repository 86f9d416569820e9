/*
 * Feeds a GIF held in a string to giflib through a read callback, lets giflib decode the whole
 * file, then paints the saved images one after another onto a single RGB canvas. The canvas is
 * shared by all the images and copied after each, so a frame depends on those before it. A failure
 * leaves the result empty with ok false.
 */
#pragma once
// An animated GIF read back with giflib's reader, every frame composed as a viewer shows it
// (each image drawn over the last, its transparent pixels leaving what was there).
#include <gif_lib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testsupport {

// frames and delays run in step: entry i of both comes from image i.
struct DecodedGif {
    int width = 0;
    int height = 0;
    std::vector<std::vector<std::uint8_t>> frames;     // RGB rows, composed
    std::vector<int> delays;                           // centiseconds
    std::vector<std::array<std::uint8_t, 3>> colours;  // the global colour map, in order
    bool ok = false;
};

inline DecodedGif decodeGif(const std::string& bytes) {
    struct Reader {
        const std::string* bytes;
        std::size_t at = 0;
    } reader{&bytes};
    // The lambda captures nothing, so it converts to giflib's plain function pointer, and its
    // state travels through UserData. At the end of the string it returns fewer bytes than asked
    // for, which giflib takes as a read error.
    const InputFunc read = [](GifFileType* gif, GifByteType* out, int length) {
        auto* r = static_cast<Reader*>(gif->UserData);
        const std::size_t n = std::min<std::size_t>(std::size_t(length), r->bytes->size() - r->at);
        std::memcpy(out, r->bytes->data() + r->at, n);
        r->at += n;
        return int(n);
    };
    DecodedGif decoded;
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, read, &error);
    if (!gif) return decoded;
    if (DGifSlurp(gif) == GIF_OK && gif->SColorMap) {
        decoded.width = gif->SWidth;
        decoded.height = gif->SHeight;
        std::vector<std::uint8_t> canvas(std::size_t(gif->SWidth) * gif->SHeight * 3, 0);
        decoded.ok = true;
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType c = gif->SColorMap->Colors[i];
            decoded.colours.push_back({c.Red, c.Green, c.Blue});
        }
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& image = gif->SavedImages[i];
            GraphicsControlBlock control{};
            // An image without a graphics control block is opaque: this value is -1, which no
            // palette index equals.
            control.TransparentColor = NO_TRANSPARENT_COLOR;
            DGifSavedExtensionToGCB(gif, i, &control);
            const ColorMapObject* map =
                image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
            const GifImageDesc& d = image.ImageDesc;
            for (int y = 0; y < d.Height; ++y)
                for (int x = 0; x < d.Width; ++x) {
                    const int index = image.RasterBits[std::size_t(y) * d.Width + x];
                    if (index == control.TransparentColor) continue;
                    const GifColorType c = map->Colors[index];
                    // Image coordinates are shifted to the canvas: with a width of 10, Left 2 and
                    // Top 1, pixel (3, 0) starts at byte (10 + 2 + 3) * 3 = 45.
                    std::uint8_t* p =
                        &canvas[(std::size_t(d.Top + y) * gif->SWidth + d.Left + x) * 3];
                    p[0] = c.Red, p[1] = c.Green, p[2] = c.Blue;
                }
            decoded.frames.push_back(canvas);
            decoded.delays.push_back(control.DelayTime);
        }
    }
    DGifCloseFile(gif, &error);
    return decoded;
}

}  // namespace testsupport
