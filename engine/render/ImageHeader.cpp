/*
 * Finds the declared size of a PNG or JPEG by parsing its leading bytes, with the signature
 * choosing the parser. Finding a size and accepting it are separate steps: the parsers pass on
 * zero or huge values, so isDecodableSize must be asked before decoding. The parsers write to
 * `why` unchecked, which is why both public readers replace a null one with a local string.
 */
#include "engine/render/ImageHeader.h"

#include <cstdint>

#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// The caller must have checked that at + count lies within `bytes`; a count above 4 would lose the
// top bytes. Bytes 00 00 08 00 give 2048.
std::uint32_t bigEndian(std::string_view bytes, size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + size_t(i)]);
    return value;
}

std::optional<ImageSize> pngSize(std::string_view head, std::string* why) {
    // Signature, then the first chunk, which must be IHDR: length, type, width, height.
    if (head.size() < 24 || head.substr(12, 4) != "IHDR") {
        *why = "PNG header is cut short or has no IHDR first";
        return std::nullopt;
    }
    // The signature takes 8 bytes, the chunk length 4 and its type 4, so width starts at 16,
    // height at 20, and 24 bytes are needed.
    return ImageSize{bigEndian(head, 16, 4), bigEndian(head, 20, 4)};
}

// Walks the JPEG markers up to the first start-of-frame, which holds the size.
std::optional<ImageSize> jpegSize(std::string_view head, std::string* why) {
    // Skips the two-byte start-of-image marker that readImageSize has already matched.
    size_t at = 2;
    while (at + 4 <= head.size()) {
        if (static_cast<unsigned char>(head[at]) != 0xFF) break;
        const unsigned marker = static_cast<unsigned char>(head[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // These markers stand alone with no length field, so only their two bytes are skipped.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // puts the next marker at 20.
        const std::uint32_t length = bigEndian(head, at + 2, 2);
        if (length < 2) break;
        // C4, C8 and CC fall inside the range but are not frame headers.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Only a whole, well-formed frame header of a kind the decoder reads goes on: the
            // decoder leaks a little on each malformed one it is handed.
            if (at + 2 + length > head.size()) break;
            const unsigned precision = static_cast<unsigned char>(head[at + 4]);
            const unsigned components = static_cast<unsigned char>(head[at + 9]);
            const bool decoderReads = marker <= 0xC2 || marker == 0xC9 || marker == 0xCA;
            // The fixed fields take 8 bytes and each component 3, so a three-component frame must
            // have length 17.
            if (!decoderReads || precision != 8 ||
                (components != 1 && components != 3 && components != 4) ||
                length != 8 + 3 * components) {
                *why = "JPEG frame header is malformed or of a kind not decoded";
                return std::nullopt;
            }
            // JPEG stores height before width.
            return ImageSize{bigEndian(head, at + 7, 2), bigEndian(head, at + 5, 2)};
        }
        at += 2 + length;
    }
    *why = "JPEG size not found in its first bytes";
    return std::nullopt;
}

}  // namespace

std::optional<ImageSize> readImageSize(std::string_view head, std::string* why) {
    std::string reason;
    if (!why) why = &reason;
    if (head.size() >= 8 && head.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8))
        return pngSize(head, why);
    if (head.size() >= 3 && head.substr(0, 3) == std::string_view("\xFF\xD8\xFF", 3))
        return jpegSize(head, why);
    *why = "not a PNG or JPEG file";
    return std::nullopt;
}

std::optional<ImageSize> readImageFileSize(const std::string& path, std::string* why) {
    std::string reason;
    if (!why) why = &reason;
    const auto head = FileUtils::instance().readFileHead(path, imageHeaderBytes, why);
    if (!head) return std::nullopt;
    return readImageSize(*head, why);
}

bool isDecodableSize(const ImageSize& size, std::string* why) {
    if (size.width <= 0 || size.height <= 0) {
        if (why) *why = "declares no pixels";
        return false;
    }
    // The sides are tested first, so the product is at most 8192 * 8192 and cannot overflow. 8192
    // x 2048 is exactly the pixel limit and passes; 8192 x 2049 is refused.
    if (size.width > maxImageSide || size.height > maxImageSide ||
        size.width * size.height > maxImagePixels) {
        if (why)
            *why = "is " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                   ", larger than the game decodes (" + std::to_string(maxImageSide) + " a side, " +
                   std::to_string(maxImagePixels) + " pixels)";
        return false;
    }
    return true;
}

}  // namespace engine
