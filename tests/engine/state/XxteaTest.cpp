/*
 * Checks the cipher against stored reference vectors, then its own round trips, refusals and key
 * handling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/base/Value.h"
#include "engine/state/Xxtea.h"

namespace engine {
namespace {

// Takes two digits per byte, so "0aff" gives 0x0a and 0xff; a single digit left at the end is
// ignored.
std::string fromHex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

Value loadVectors() {
    // The directory macro must end in a slash, since the relative path is appended directly.
    std::ifstream in(std::string(TINTMOOR_SOURCE_DIR) + "tests/fixtures/xxtea-vectors.json");
    std::stringstream text;
    text << in.rdbuf();
    return Value::parse(text.str());
}

TEST(Xxtea, ReproducesEveryReferenceVectorBothWays) {
    const Value vectors = loadVectors()["vectors"];
    // Without this, an empty or shortened fixture would let the loop pass while checking little or
    // nothing.
    ASSERT_GE(vectors.size(), 20u);
    for (const auto& v : vectors) {
        const std::string key = v["key"];
        const std::string plain = v["plaintext_utf8"];
        const std::string cipher = fromHex(v["ciphertext_hex"]);
        SCOPED_TRACE(key + " / " + plain.substr(0, 20));
        EXPECT_EQ(xxteaEncrypt(plain, key), cipher);
        EXPECT_EQ(xxteaDecrypt(cipher, key), plain);
    }
}

TEST(Xxtea, RoundTripsEveryShortLengthIncludingEmptyAndZeroBytes) {
    std::string plain;
    for (int n = 0; n <= 40; ++n) {
        const std::string cipher = xxteaEncrypt(plain, "Tm8k#Q2z");
        // Data fills whole 4-byte words, at least one, plus one word for the length: 0 bytes give
        // 8, and 5 bytes give 4 × (2 + 1) = 12.
        EXPECT_EQ(cipher.size(), 4 * (std::max<size_t>(1, (plain.size() + 3) / 4) + 1));
        EXPECT_EQ(xxteaDecrypt(cipher, "Tm8k#Q2z"), plain) << n;
        // Every third byte is zero and the others have the high bit set, which would expose text
        // handling or sign errors.
        plain.push_back(static_cast<char>(n % 3 == 0 ? 0 : 0x80 + n));
    }
}

TEST(Xxtea, RefusesWhatItCannotHaveWritten) {
    const std::string cipher = xxteaEncrypt("{\"coin\":1000}", "abcdefgh");
    EXPECT_FALSE(xxteaDecrypt("", "abcdefgh"));
    // 19 bytes in place of 20 is no whole number of words.
    EXPECT_FALSE(xxteaDecrypt(cipher.substr(0, cipher.size() - 1), "abcdefgh"));
    // Under another key the recorded length comes out as noise and does not fit.
    EXPECT_FALSE(xxteaDecrypt(cipher, "12345678"));
    std::string altered = cipher;
    altered[3] ^= 0x01;
    const auto decoded = xxteaDecrypt(altered, "abcdefgh");
    // A refusal and a different text both pass, as the cipher itself has no checksum.
    EXPECT_NE(decoded, std::optional<std::string>("{\"coin\":1000}"));
}

TEST(Xxtea, KeyIsZeroPaddedToSixteenBytes) {
    const std::string withPadding("abcdefgh\0\0\0\0\0\0\0\0", 16);
    EXPECT_EQ(xxteaEncrypt("abc", "abcdefgh"), xxteaEncrypt("abc", withPadding));
    // Bytes after the sixteenth have no effect.
    EXPECT_EQ(xxteaEncrypt("abc", withPadding + "ignored"), xxteaEncrypt("abc", withPadding));
}

}  // namespace
}  // namespace engine
