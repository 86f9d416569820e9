#pragma once
// The 255 colours of a film frame, and the colour each pixel becomes. A colouring has few
// colours (its pencils, the paper, the line and the shades of the line's soft edge), so the
// palette is first every colour that must be exact — the colours the fills laid down — and
// then a median cut over the finished picture's pixels for the rest; a picture with fewer
// colours than that keeps them all, exactly. Index 255 is left for "unchanged" (transparent).
#include <cstdint>
#include <vector>

namespace film {

class FilmPalette {
public:
    static constexpr int transparentIndex = 255;
    static constexpr int maxColours = 255;

    // `exact`: colours kept as they are (0xRRGGBB, at most maxColours are used); `pixels`:
    // RGBA8 pixels whose colours share the rest of the palette by median cut.
    FilmPalette(const std::vector<std::uint32_t>& exact, const std::uint8_t* pixels,
                std::size_t pixelCount);

    // The colours, 0xRRGGBB, at most maxColours of them.
    const std::vector<std::uint32_t>& colours() const { return m_colours; }
    // The index of the nearest colour to 0xRRGGBB `rgb`.
    std::uint8_t indexOf(std::uint32_t rgb);

private:
    static constexpr std::size_t cacheSize = 1 << 16;
    std::uint8_t nearestIndexOf(std::uint32_t rgb) const;

    std::vector<std::uint32_t> m_colours;
    std::uint32_t m_lastColour = 0xFFFFFFFF;  // no colour: never a 0xRRGGBB value
    std::uint8_t m_lastIndex = 0;
    // The answers found so far, by a hash of the colour: a slot holds one colour (its key,
    // 0xFFFFFFFF while empty) and is overwritten by another of the same hash.
    std::vector<std::uint32_t> m_cachedColour;
    std::vector<std::uint8_t> m_cachedIndex;
};

}  // namespace film
