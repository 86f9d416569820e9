#include "import/PhotoFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/platform/WholeFile.h"
#include "engine/render/ImageHeader.h"
#include "import/ExifOrientation.h"

namespace importing {
namespace {

Photo photoFromSurface(SDL_Surface* surface) {
    Photo photo;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    if (!rgb) return photo;
    photo.width = rgb->w;
    photo.height = rgb->h;
    photo.rgb.resize(std::size_t(rgb->w) * std::size_t(rgb->h) * 3);
    SDL_LockSurface(rgb);
    const std::size_t row = std::size_t(rgb->w) * 3;
    for (int y = 0; y < rgb->h; ++y)
        std::memcpy(photo.rgb.data() + std::size_t(y) * row,
                    static_cast<const std::uint8_t*>(rgb->pixels) + std::size_t(y) * rgb->pitch,
                    row);
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return photo;
}

bool isJpeg(const std::string& bytes) {
    return bytes.size() >= 3 && std::memcmp(bytes.data(), "\xFF\xD8\xFF", 3) == 0;
}

// Decoders fill a file cut short with grey and call it done: a file must end as its format
// ends, a PNG with its IEND chunk and a JPEG with its end-of-image marker (a few bytes of
// padding after it are allowed).
bool endsWhole(const std::string& bytes) {
    if (!isJpeg(bytes)) {
        static const char iend[] = "IEND\xAE\x42\x60\x82";
        return bytes.size() >= 12 && std::memcmp(bytes.data() + bytes.size() - 8, iend, 8) == 0;
    }
    const std::size_t from = bytes.size() > 64 ? bytes.size() - 64 : 2;
    for (std::size_t at = bytes.size() - 1; at > from; --at)
        if (bytes[at] == '\xD9' && bytes[at - 1] == '\xFF') return true;
    return false;
}

}  // namespace

std::variant<Photo, std::string> decodePhoto(const std::string& bytes) {
    std::string why;
    const auto size =
        engine::readImageSize(std::string_view(bytes).substr(0, engine::imageHeaderBytes), &why);
    if (!size) return "这不是 PNG 或 JPEG 图片 (" + why + ")";
    if (size->width <= 0 || size->height <= 0) return std::string("这张图片没有像素");
    if (size->width * size->height > maxImportPixels)
        return "图片太大: " + std::to_string(size->width) + " x " + std::to_string(size->height) +
               "，最多五千万像素";
    if (!endsWhole(bytes)) return std::string("图片文件不完整");
    SDL_Surface* decoded =
        IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), /*freesrc=*/1);
    if (!decoded) return std::string("图片无法读取 (") + IMG_GetError() + ")";
    Photo photo = photoFromSurface(decoded);
    SDL_FreeSurface(decoded);
    if (photo.isEmpty()) return std::string("图片无法读取 (") + SDL_GetError() + ")";
    if (isJpeg(bytes)) photo = applyOrientation(photo, readExifOrientation(bytes));
    return photo;
}

std::variant<Photo, std::string> readPhoto(const std::string& path) {
    std::string why;
    const auto bytes = engine::readWholeFile(path, maxImportFileBytes, &why);
    if (!bytes) return "无法打开图片 (" + why + ")";
    return decodePhoto(*bytes);
}

}  // namespace importing
