/*
 * Puts a 16-byte header in front of a payload and takes it off again. Writing and reading share
 * the word helpers and the checksum, so a change to one of them also changes what counts as valid
 * in files already written. Reading checks size and magic, version, length and then checksum, and
 * the first check that fails supplies the reason.
 */
#include "engine/state/StateFrame.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {

constexpr std::string_view magic = "TMST";
constexpr uint32_t formatVersion = 1;
// Four magic bytes and three words, 4 + 3 * 4 = 16, which puts the words at offsets 4, 8 and 12.
constexpr size_t headerSize = 16;

const std::array<uint32_t, 256>& crcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

uint32_t crcUpdate(uint32_t crc, std::string_view bytes) {
    const auto& table = crcTable();
    for (const char ch : bytes)
        crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
    return crc;
}

// Carrying the CRC state from the secret into the payload gives the CRC of the two joined, without
// building the joined string.
uint32_t checksum(std::string_view secret, std::string_view payload) {
    return crcUpdate(crcUpdate(0xFFFFFFFFu, secret), payload) ^ 0xFFFFFFFFu;
}

void putWord(std::string& out, uint32_t word) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((word >> (8 * i)) & 0xFF));
}

uint32_t getWord(std::string_view bytes, size_t at) {
    uint32_t word = 0;
    // Without the unsigned char step a byte such as 0xFF could sign-extend and set the higher
    // bytes too.
    for (int i = 0; i < 4; ++i)
        word |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return word;
}

std::optional<std::string> refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return std::nullopt;
}

}  // namespace

std::string frameState(std::string_view payload, std::string_view secret) {
    std::string out(magic);
    putWord(out, formatVersion);
    putWord(out, static_cast<uint32_t>(payload.size()));
    putWord(out, checksum(secret, payload));
    out.append(payload);
    return out;
}

std::optional<std::string> unframeState(std::string_view file, std::string_view secret,
                                        std::string* why) {
    // The size test comes first, so the getWord calls below stay inside the header.
    if (file.size() < headerSize || file.substr(0, magic.size()) != magic)
        return refuse(why, "not a state file");
    if (getWord(file, 4) != formatVersion) return refuse(why, "unknown format version");
    const std::string_view payload = file.substr(headerSize);
    if (getWord(file, 8) != payload.size()) return refuse(why, "truncated or padded");
    if (getWord(file, 12) != checksum(secret, payload)) return refuse(why, "checksum mismatch");
    return std::string(payload);
}

}  // namespace engine
