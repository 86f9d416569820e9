/*
 * Enciphers a byte string as 32-bit words, with its length in the last word, and reverses this.
 * Both directions pack bytes with toWords, derive the key with makeKey and unpack with toBytes, so
 * they agree on byte order. Decipher runs the steps of encipher backwards and relies on the same
 * mix, round count and constant.
 */
#include "engine/state/Xxtea.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

constexpr uint32_t delta = 0x9E3779B9u;

using Key = std::array<uint32_t, 4>;

Key makeKey(std::string_view key) {
    std::array<unsigned char, 16> bytes{};
    for (size_t i = 0; i < bytes.size() && i < key.size(); ++i)
        bytes[i] = static_cast<unsigned char>(key[i]);
    Key words{};
    for (size_t i = 0; i < 4; ++i)
        words[i] = bytes[4 * i] | (bytes[4 * i + 1] << 8) | (bytes[4 * i + 2] << 16) |
                   (static_cast<uint32_t>(bytes[4 * i + 3]) << 24);
    return words;
}

// wordCount must cover all the bytes; words beyond them stay zero. Five bytes with wordCount 3
// fill word 0 and the low byte of word 1, leaving word 2 free for the length.
std::vector<uint32_t> toWords(std::string_view bytes, size_t wordCount) {
    std::vector<uint32_t> words(wordCount, 0);
    for (size_t i = 0; i < bytes.size(); ++i)
        words[i / 4] |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i]))
                        << (8 * (i % 4));
    return words;
}

std::string toBytes(const std::vector<uint32_t>& words, size_t byteCount) {
    std::string bytes(byteCount, '\0');
    for (size_t i = 0; i < byteCount; ++i)
        bytes[i] = static_cast<char>((words[i / 4] >> (8 * (i % 4))) & 0xFF);
    return bytes;
}

// Rounds up to whole words, with one as the minimum: 0 bytes need 1 word, 4 need 1 and 5 need 2.
size_t dataWordsFor(size_t length) {
    return std::max<size_t>(1, (length + 3) / 4);
}

uint32_t mix(uint32_t y, uint32_t z, uint32_t sum, size_t p, uint32_t e, const Key& k) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

// Both need n >= 2 (with one word the cipher cannot be undone); at least one data word
// plus the length word guarantee it.
void encipher(std::vector<uint32_t>& v, const Key& k) {
    const size_t n = v.size();
    // Short inputs get more rounds: 2 words give 6 + 26 = 32, and more than 52 words give 6.
    uint32_t rounds = 6 + 52 / static_cast<uint32_t>(n);
    uint32_t sum = 0;
    uint32_t z = v[n - 1];
    while (rounds-- > 0) {
        sum += delta;
        const uint32_t e = (sum >> 2) & 3;
        for (size_t p = 0; p < n; ++p) {
            // For the last word the next one wraps round to v[0], which this round has already
            // changed.
            const uint32_t y = v[(p + 1) % n];
            z = v[p] += mix(y, z, sum, p, e, k);
        }
    }
}

void decipher(std::vector<uint32_t>& v, const Key& k) {
    const size_t n = v.size();
    const uint32_t rounds = 6 + 52 / static_cast<uint32_t>(n);
    // Starts from the sum encipher ended with; unsigned multiplication wraps just as its repeated
    // additions did.
    uint32_t sum = rounds * delta;
    uint32_t y = v[0];
    for (uint32_t r = 0; r < rounds; ++r) {
        const uint32_t e = (sum >> 2) & 3;
        // Goes from n - 1 down to 0, undoing the latest change first. The test precedes the
        // decrement, so the unsigned index does not wrap inside the body.
        for (size_t p = n; p-- > 0;) {
            const uint32_t z = v[(p + n - 1) % n];
            y = v[p] -= mix(y, z, sum, p, e, k);
        }
        sum -= delta;
    }
}

}  // namespace

std::string xxteaEncrypt(std::string_view plaintext, std::string_view key) {
    const size_t dataWords = dataWordsFor(plaintext.size());
    std::vector<uint32_t> words = toWords(plaintext, dataWords + 1);
    words[dataWords] = static_cast<uint32_t>(plaintext.size());
    encipher(words, makeKey(key));
    return toBytes(words, words.size() * 4);
}

std::optional<std::string> xxteaDecrypt(std::string_view ciphertext, std::string_view key) {
    // Eight bytes are two words, the least that encipher produces and that decipher needs.
    if (ciphertext.size() < 8 || ciphertext.size() % 4 != 0) return std::nullopt;
    std::vector<uint32_t> words = toWords(ciphertext, ciphertext.size() / 4);
    decipher(words, makeKey(key));
    const size_t length = words.back();
    // The recorded length must need exactly the data words present.
    if (dataWordsFor(length) != words.size() - 1) return std::nullopt;
    // Cutting to the recorded length drops the zero padding: 5 bytes come back from 2 data words,
    // not 8.
    return toBytes(words, length);
}

}  // namespace engine
