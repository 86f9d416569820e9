#pragma once
// Reads a 16-bit greyscale PNG file back through libpng, for tests of files written so.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

struct Grey16Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> values;  // packed rows
};

// The libpng part, between setjmp and the end of the frame; fills `out` when the file is a
// 16-bit greyscale PNG.
inline void readGrey16(FILE* file, Grey16Image* out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        *out = {};
        return;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    if (png_get_bit_depth(png, info) == 16 &&
        png_get_color_type(png, info) == PNG_COLOR_TYPE_GRAY) {
        const auto w = png_get_image_width(png, info), h = png_get_image_height(png, info);
        std::vector<png_byte> bytes(std::size_t(w) * h * 2);
        std::vector<png_bytep> rows(h);
        for (png_uint_32 y = 0; y < h; ++y) rows[y] = bytes.data() + std::size_t(y) * w * 2;
        png_read_image(png, rows.data());
        out->width = int(w);
        out->height = int(h);
        out->values.resize(std::size_t(w) * h);
        for (std::size_t i = 0; i < out->values.size(); ++i) {
            out->values[i] = std::uint16_t((bytes[2 * i] << 8) | bytes[2 * i + 1]);
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
}

// The values of `path`; empty when it is not a 16-bit greyscale PNG.
inline Grey16Image readGrey16Png(const std::string& path) {
    Grey16Image out;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return out;
    readGrey16(file, &out);
    std::fclose(file);
    return out;
}

}  // namespace testsupport
