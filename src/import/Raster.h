#pragma once
// The plain pixel buffers of the import pipeline: a decoded photo (RGB8, rows packed, top
// row first) and the grey line art it becomes (one byte a pixel, 0 = ink, 255 = paper).
// Points are in pixels of the image they belong to, x to the right and y downward, a pixel's
// centre at its whole coordinates.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace importing {

struct Photo {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width × height × 3

    bool isEmpty() const { return width <= 0 || height <= 0; }
    const std::uint8_t* pixel(int x, int y) const {
        return rgb.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
    }
};

struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> grey;  // width × height

    GreyImage() = default;
    GreyImage(int w, int h, std::uint8_t fill)
        : width(w), height(h), grey(std::size_t(w) * std::size_t(h), fill) {}
    std::uint8_t at(int x, int y) const { return grey[std::size_t(y) * std::size_t(width) + x]; }
};

// The grey image as opaque RGBA8 pixels (grey in r, g and b), rows packed: how the game
// stores and paints line art.
inline std::vector<std::uint8_t> rgbaOf(const GreyImage& image) {
    std::vector<std::uint8_t> rgba(image.grey.size() * 4);
    for (std::size_t i = 0; i < image.grey.size(); ++i) {
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = image.grey[i];
        rgba[i * 4 + 3] = 255;
    }
    return rgba;
}

struct Point {
    double x = 0;
    double y = 0;
};

// A page's corners in photo pixels: top-left, top-right, bottom-right, bottom-left.
using Quad = std::array<Point, 4>;

// The corners of the whole photo (nothing to straighten).
inline Quad wholePhoto(const Photo& photo) {
    const double r = photo.width - 1, b = photo.height - 1;
    return {Point{0, 0}, Point{r, 0}, Point{r, b}, Point{0, b}};
}

}  // namespace importing
