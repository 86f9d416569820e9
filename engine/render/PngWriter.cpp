#include "engine/render/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <new>
#include <vector>

namespace engine {

namespace {

// libpng reports errors by longjmp: the message lands here, in plain storage that needs no
// destructor, so nothing is skipped when the jump unwinds the writing frame.
struct ErrorSlot {
    char message[256] = {};
};

void onPngError(png_structp png, png_const_charp message) {
    auto* slot = static_cast<ErrorSlot*>(png_get_error_ptr(png));
    std::snprintf(slot->message, sizeof slot->message, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

int filterMask(PngFilter filter) {
    switch (filter) {
        case PngFilter::None:
            return PNG_FILTER_NONE;
        case PngFilter::Sub:
            return PNG_FILTER_SUB;
        case PngFilter::Up:
            return PNG_FILTER_UP;
        case PngFilter::Average:
            return PNG_FILTER_AVG;
        case PngFilter::Paeth:
            return PNG_FILTER_PAETH;
        case PngFilter::Adaptive:
            return PNG_ALL_FILTERS;
    }
    return PNG_FILTER_NONE;
}

// libpng's output goes to the end of a string: the file is written in one call afterwards.
void appendToString(png_structp png, png_bytep bytes, png_size_t count) {
    bool appended = true;
    try {
        static_cast<std::string*>(png_get_io_ptr(png))
            ->append(reinterpret_cast<char*>(bytes), count);
    } catch (const std::bad_alloc&) {
        appended = false;
    }
    // Reported the libpng way, outside the try block: no exception crosses libpng's frames.
    if (!appended) png_error(png, "out of memory");
}

void flushNothing(png_structp) {}

// The libpng part, between setjmp and the end of the frame: only trivially destructible
// locals live here. False with the message in `slot` on a libpng error.
bool encode(std::string* out, png_bytepp rows, int width, int height, const PngOptions& options,
            ErrorSlot& slot) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &slot, onPngError, onPngWarning);
    if (!png) {
        std::snprintf(slot.message, sizeof slot.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        std::snprintf(slot.message, sizeof slot.message, "out of memory");
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, appendToString, flushNothing);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, options.zlibLevel < 0   ? 0
                                   : options.zlibLevel > 9 ? 9
                                                           : options.zlibLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filterMask(options.filter));
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool encodePng(const std::uint8_t* rgba, int width, int height, std::size_t pitch, std::string& png,
               std::string& error, const PngOptions& options) {
    png.clear();
    if (!rgba || width <= 0 || height <= 0 || pitch < std::size_t(width) * 4) {
        error = "no pixels to write";
        return false;
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[std::size_t(y)] = const_cast<png_bytep>(rgba + std::size_t(y) * pitch);
    ErrorSlot slot;
    if (encode(&png, rows.data(), width, height, options, slot)) return true;
    error = slot.message[0] ? slot.message : "cannot encode";
    png.clear();
    return false;
}

}  // namespace engine
