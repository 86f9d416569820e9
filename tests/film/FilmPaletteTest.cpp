/*
 * Builds palettes from RGBA pixels and a list of exact colours, then checks the few-colour case,
 * where nothing may be lost, and the crowded case, where indexOf must pick an entry at the least
 * distance.
 */
#include <gtest/gtest.h>

#include <random>

#include "film/FilmPalette.h"

using film::FilmPalette;

TEST(FilmPalette, KeepsEveryColourOfAFewColouredPictureExactly) {
    std::vector<std::uint8_t> pixels;
    const std::uint32_t colours[] = {0xFFFFFF, 0x000000, 0xEF3125, 0x123456, 0x808080};
    for (int i = 0; i < 5000; ++i) {
        const std::uint32_t c = colours[i % 5];
        pixels.insert(pixels.end(),
                      {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c), 255});
    }
    // 0xEF3125 is both in the pixels and in the exact list and must count once: five picture
    // colours and 0xABCDEF make six.
    FilmPalette palette({0xEF3125, 0xABCDEF}, pixels.data(), pixels.size() / 4);
    EXPECT_EQ(palette.colours().size(), 6u);
    for (const std::uint32_t c : colours) EXPECT_EQ(palette.colours()[palette.indexOf(c)], c);
    EXPECT_EQ(palette.colours()[palette.indexOf(0xABCDEF)], 0xABCDEFu)
        << "an exact colour in no pixel";
}

TEST(FilmPalette, ShareOutManyColoursAndMapsEachToTheNearest) {
    std::mt19937 random(5);
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 40000; ++i)
        pixels.insert(pixels.end(), {std::uint8_t(random()), std::uint8_t(random()),
                                     std::uint8_t(random()), 255});
    std::vector<std::uint32_t> exact;
    // The largest value is 299 × 50000 = 14,950,000, below 0xFFFFFF, so these are 300 different
    // 24-bit colours.
    for (std::uint32_t i = 0; i < 300; ++i) exact.push_back(i * 50000);
    FilmPalette palette(exact, pixels.data(), pixels.size() / 4);
    ASSERT_EQ(palette.colours().size(), std::size_t(FilmPalette::maxColours));
    for (int i = 0; i < 200; ++i) {
        const std::uint32_t rgb = random() & 0xFFFFFF;
        const auto distance = [rgb](std::uint32_t c) {
            int d = 0;
            for (int s = 0; s < 24; s += 8) {
                const int delta = int((rgb >> s) & 0xFF) - int((c >> s) & 0xFF);
                d += delta * delta;
            }
            return d;
        };
        const int chosen = distance(palette.colours()[palette.indexOf(rgb)]);
        // Distances are compared, not indices, so either of two equally near entries passes.
        for (const std::uint32_t c : palette.colours()) ASSERT_LE(chosen, distance(c));
    }
}
