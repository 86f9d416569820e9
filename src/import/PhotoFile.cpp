#include "import/PhotoFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/WholeFile.h"
#include "engine/render/ImageHeader.h"
#include "import/ExifOrientation.h"
#include "import/PageWarp.h"

namespace importing {
namespace {

// The decoder's pixels as the photo kept (keptReduction), the surface freed as soon as they
// are read.
Photo photoFromSurface(SDL_Surface* decoded) {
    SDL_Surface* rgb = decoded;
    if (decoded->format->format != SDL_PIXELFORMAT_RGB24) {
        rgb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(decoded);
        if (!rgb) return Photo{};
    }
    SDL_LockSurface(rgb);
    Photo photo = averageDown(static_cast<const std::uint8_t*>(rgb->pixels), rgb->w, rgb->h,
                              std::size_t(rgb->pitch), keptReduction(rgb->w, rgb->h));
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

int keptReduction(int width, int height) {
    return std::max(1, std::max(width, height) / keptSide);
}

std::variant<Photo, std::string> decodePhoto(std::string bytes) {
    std::string why;
    const auto size =
        engine::readImageSize(std::string_view(bytes).substr(0, engine::imageHeaderBytes), &why);
    if (!size) return "这不是 PNG 或 JPEG 图片 (" + why + ")";
    if (size->width <= 0 || size->height <= 0) return std::string("这张图片没有像素");
    if (size->width * size->height > maxImportPixels)
        return "图片太大: " + std::to_string(size->width) + " x " + std::to_string(size->height) +
               "，最多五千万像素";
    if (!endsWhole(bytes)) return std::string("图片文件不完整");
    const int orientation = isJpeg(bytes) ? readExifOrientation(bytes) : 1;
    SDL_Surface* decoded =
        IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), /*freesrc=*/1);
    std::string().swap(bytes);  // the file's bytes are done with
    if (!decoded) return std::string("图片无法读取 (") + IMG_GetError() + ")";
    Photo photo = photoFromSurface(decoded);
    if (photo.isEmpty()) return std::string("图片无法读取 (") + SDL_GetError() + ")";
    return orientation == 1 ? std::move(photo) : applyOrientation(photo, orientation);
}

std::variant<Photo, std::string> readPhoto(const std::string& path) {
    std::string why;
    const auto bytes = engine::readWholeFile(path, maxImportFileBytes, &why);
    if (!bytes) return "无法打开图片 (" + why + ")";
    return decodePhoto(std::move(*bytes));
}

}  // namespace importing
