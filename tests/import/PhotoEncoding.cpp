// The generated photos as PNG and JPEG files, through SDL_image (PagePhotos.h).
#include <SDL.h>
#include <SDL_image.h>

#include "PagePhotos.h"

namespace import_test {

namespace {

// The surface borrows the photo's pixels without copying them, so the photo must outlive it. Rows
// are packed, hence a pitch of width * 3.
SDL_Surface* surfaceOf(const importing::Photo& photo) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(photo.rgb.data()),
                                              photo.width, photo.height, 24, photo.width * 3,
                                              SDL_PIXELFORMAT_RGB24);
}

template <class Save>
std::string encodeWith(const importing::Photo& photo, Save save) {
    SDL_Surface* surface = surfaceOf(photo);
    // A memory stream cannot grow, so the whole buffer is reserved beforehand: a 40 × 20 photo
    // gets 800 * 4 + 65536 = 68736 bytes.
    std::string bytes(std::size_t(photo.width) * photo.height * 4 + 65536, '\0');
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), int(bytes.size()));
    save(surface, out);
    // The write position is the encoded length. It has to be read before the close, which frees
    // the stream.
    bytes.resize(std::size_t(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

}  // namespace

std::string encodePng(const importing::Photo& photo) {
    // The 0 leaves the stream open after saving, because encodeWith still asks for its position.
    return encodeWith(photo, [](SDL_Surface* s, SDL_RWops* o) { IMG_SavePNG_RW(s, o, 0); });
}

std::string encodeJpeg(const importing::Photo& photo, int quality) {
    return encodeWith(
        photo, [quality](SDL_Surface* s, SDL_RWops* o) { IMG_SaveJPG_RW(s, o, 0, quality); });
}

std::string withExifOrientation(const std::string& jpeg, int orientation) {
    // APP1: "Exif\0\0", a little-endian TIFF header, IFD0 with one entry (0x0112, SHORT, 1).
    std::string tiff("II*\0\x08\0\0\0", 8);
    // Explicit lengths keep the zero bytes, at which a plain literal would end.
    tiff += std::string("\x01\0", 2);
    tiff += std::string("\x12\x01\x03\0\x01\0\0\0", 8);
    tiff += char(orientation);
    tiff += std::string("\0\0\0", 3);
    tiff += std::string("\0\0\0\0", 4);
    const std::string body = std::string("Exif\0\0", 6) + tiff;
    // A JPEG segment's length counts its own two bytes but not the marker: 32 bytes of body give
    // 34, stored high byte first.
    const std::size_t length = body.size() + 2;
    std::string segment = "\xFF\xE1";
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    return jpeg.substr(0, 2) + segment + body + jpeg.substr(2);
}

}  // namespace import_test
