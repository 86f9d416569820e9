/*
 * Finds the orientation number in a JPEG's headers and rearranges pixels to match it.
 * readExifOrientation hops from segment to segment until it meets an Exif block, whose TIFF
 * directory orientationInTiff then searches; a missing tag or a failed check along the way yields
 * 1, meaning unchanged. applyOrientation works on decoded pixels and needs nothing from the file
 * but that number.
 */
#include "import/ExifOrientation.h"

#include <cstdint>

namespace importing {
namespace {

// Assembles `count` bytes, at most four, in the given byte order. It checks no bounds, so callers
// compare sizes first. The bytes 01 02 give 0x0102 big-endian and 0x0201 little-endian.
std::uint32_t readUnsigned(std::string_view b, std::size_t at, int count, bool bigEndian) {
    std::uint32_t v = 0;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t byte = static_cast<unsigned char>(b[at + std::size_t(i)]);
        v |= bigEndian ? byte << (8 * (count - 1 - i)) : byte << (8 * i);
    }
    return v;
}

// The orientation tag of IFD0 in a TIFF block ("II*\0" or "MM\0*"), or 1.
int orientationInTiff(std::string_view tiff) {
    if (tiff.size() < 8) return 1;
    const bool big = tiff.substr(0, 2) == "MM";
    if (!big && tiff.substr(0, 2) != "II") return 1;
    const std::uint32_t ifd = readUnsigned(tiff, 4, 4, big);
    if (ifd + 2 > tiff.size()) return 1;
    const std::uint32_t count = readUnsigned(tiff, ifd, 2, big);
    for (std::uint32_t i = 0; i < count; ++i) {
        // A directory is a two-byte count followed by 12-byte entries: tag at 0, type at 2, value
        // count at 4, value at 8.
        const std::size_t entry = ifd + 2 + std::size_t(i) * 12;
        if (entry + 12 > tiff.size()) return 1;
        if (readUnsigned(tiff, entry, 2, big) != 0x0112) continue;
        // Only the first two bytes of the four-byte field hold the value: big-endian 00 06 00 00
        // gives 6 here, where reading all four would give 0x60000.
        const std::uint32_t value = readUnsigned(tiff, entry + 8, 2, big);  // SHORT, left-aligned
        return value >= 1 && value <= 8 ? int(value) : 1;
    }
    return 1;
}

}  // namespace

int readExifOrientation(std::string_view jpeg) {
    if (jpeg.size() < 4 || static_cast<unsigned char>(jpeg[0]) != 0xFF ||
        static_cast<unsigned char>(jpeg[1]) != 0xD8)
        return 1;
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && static_cast<unsigned char>(jpeg[at]) == 0xFF) {
        const unsigned marker = static_cast<unsigned char>(jpeg[at + 1]);
        if (marker == 0xDA || marker == 0xD9) break;  // the image data starts: no more headers
        const std::size_t length = readUnsigned(jpeg, at + 2, 2, true);
        // The length counts its own two bytes but not the two marker bytes. At position 2 with
        // length 16, the body is the 14 bytes from 6 and the next marker is at 20.
        if (length < 2 || at + 2 + length > jpeg.size()) break;
        const std::string_view body = jpeg.substr(at + 4, length - 2);
        // The explicit 6 keeps the two zero bytes in the comparison. Other data can share this
        // marker, so a mismatch moves on to the next segment.
        if (marker == 0xE1 && body.size() > 6 &&
            body.substr(0, 6) == std::string_view("Exif\0\0", 6))
            return orientationInTiff(body.substr(6));
        at += 2 + length;
    }
    return 1;
}

Photo applyOrientation(const Photo& photo, int orientation) {
    if (orientation < 2 || orientation > 8 || photo.isEmpty()) return photo;
    const int W = photo.width, H = photo.height;
    // Orientations 5 to 8 exchange rows and columns, so the output's width is the source's height.
    const bool swaps = orientation >= 5;
    Photo out;
    out.width = swaps ? H : W;
    out.height = swaps ? W : H;
    out.rgb.resize(photo.rgb.size());
    // The loop walks the output and looks up the source pixel for each place, so no output pixel
    // is left unset. With orientation 6 and a 4 × 3 source, the output is 3 × 4 and its top-left
    // pixel comes from source (0, 2), the bottom-left.
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            int sx = x, sy = y;
            switch (orientation) {
                case 2:
                    sx = W - 1 - x;
                    break;
                case 3:
                    sx = W - 1 - x;
                    sy = H - 1 - y;
                    break;
                case 4:
                    sy = H - 1 - y;
                    break;
                case 5:
                    sx = y;
                    sy = x;
                    break;
                case 6:
                    sx = y;
                    sy = H - 1 - x;
                    break;
                case 7:
                    sx = W - 1 - y;
                    sy = H - 1 - x;
                    break;
                case 8:
                    sx = W - 1 - y;
                    sy = x;
                    break;
            }
            const std::uint8_t* s = photo.pixel(sx, sy);
            std::uint8_t* d = out.rgb.data() + (std::size_t(y) * out.width + x) * 3;
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
    }
    return out;
}

}  // namespace importing
