#pragma once
// The frame around the bytes the persistent-state store keeps in its file, so that a torn,
// truncated or altered file is recognised before anyone tries to decipher it.
//
// Layout, all numbers little-endian 32-bit:
//   "TMST"  magic
//   1       format version
//   n       payload length in bytes
//   c       CRC-32 over the store's secret followed by the payload
//   payload (n bytes)
// Mixing the secret into the checksum also refuses a file written under another secret.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string frameState(std::string_view payload, std::string_view secret);

// The payload of a well-formed frame; nothing otherwise, with the reason in `why` when given
// ("not a state file", "unknown format version", "truncated or padded", "checksum mismatch").
std::optional<std::string> unframeState(std::string_view file, std::string_view secret,
                                        std::string* why = nullptr);

}  // namespace engine
