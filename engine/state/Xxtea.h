#pragma once
// XXTEA (corrected block TEA) over byte strings, as the player record is enciphered.
//
// The key is taken as 16 bytes: shorter keys are padded with zero bytes, longer ones cut.
// The plaintext is padded with zero bytes to whole little-endian 32-bit words (at least one)
// and its byte length is appended as one more word before enciphering, so the cipher text
// is 4 * (max(1, ceil(n / 4)) + 1) bytes and deciphering gives back exactly the original.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string xxteaEncrypt(std::string_view plaintext, std::string_view key);

// Nothing when `ciphertext` cannot have come from xxteaEncrypt under `key`: a length that is
// not a whole number of words (at least two), or a recorded length that does not fit.
std::optional<std::string> xxteaDecrypt(std::string_view ciphertext, std::string_view key);

}  // namespace engine
