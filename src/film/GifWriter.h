#pragma once
// An animated GIF written through giflib into a string: one global 256-entry palette, looping
// for ever, then frames of a rectangle each, drawn over the ones before (index
// FilmPalette::transparentIndex leaves a pixel as it was).
#include <gif_lib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fill/RegionMap.h"

namespace film {

// One frame: a rectangle of palette indices, rows packed.
struct GifFrame {
    fill::PixelRect rect;
    std::vector<GifPixelType> indices;
};

class GifWriter {
public:
    // Writes the screen of `side` × `side` with `colours` (0xRRGGBB) into `out`, which must
    // outlive the writer.
    GifWriter(std::string& out, int side, const std::vector<std::uint32_t>& colours);

    // False once giflib has failed; nothing more is written then.
    bool ok() const { return m_gif != nullptr; }
    bool put(const GifFrame& frame, int delayCentiseconds);
    // Ends the file; false when it or anything before failed.
    bool close();

private:
    struct Closer {
        void operator()(GifFileType* gif) const;
    };
    bool fail();

    std::unique_ptr<GifFileType, Closer> m_gif;
};

}  // namespace film
