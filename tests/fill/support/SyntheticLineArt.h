#pragma once
// Pictures for the fill tests and benchmarks: colouring pages of the kind the game paints
// (white paper, black anti-aliased lines 6–10 px wide, closed regions), pure black-and-white
// blob images, and line art from res/picture/ loaded as the canvas would take it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace fill_test {

// Packed RGBA8 rows.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    const std::uint8_t* at(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

// A size × size colouring page: a frame, a large circle whose inside is one region of
// about 0.24 × size² pixels (about a million on 2048²), grid lines and random circles that
// cut the rest into 30–300 regions. `bigRegionSeed` lies inside the large circle.
struct ColouringPage {
    RgbaPicture picture;
    int bigRegionSeedX = 0;
    int bigRegionSeedY = 0;
};
ColouringPage makeColouringPage(int size, unsigned seed);

// Pure black-and-white: random discs, 1-px lines (diagonals included) and single pixels.
RgbaPicture makeBlobs(int width, int height, unsigned seed);

// Pure black and white from any picture: brightness below one half becomes black.
RgbaPicture toBlackAndWhite(const RgbaPicture& picture);

// Every PNG under res/picture/ of the source tree, sorted; empty when there are none.
std::vector<std::filesystem::path> resPictures();

// A PNG as the canvas takes it: drawn over transparent black, so alpha darkens the colour.
std::optional<RgbaPicture> loadPicture(const std::filesystem::path& file);

}  // namespace fill_test
