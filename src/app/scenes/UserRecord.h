#pragma once
// The codec of the player record as it is kept in "data.dat": the record's JSON text,
// enciphered with XXTEA under the record key (a build setting that is never logged), and the
// check that turns whatever a file held into a record the getters can trust.
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Value.h"

// The cipher text of the record.
std::string encodeRecord(const engine::Value& record);
// The cipher text of any text under the record key.
std::string encipherRecordText(std::string_view text);
// The record a cipher text holds, normalised; nothing when it does not decipher, is not JSON
// or is not a JSON object.
std::optional<engine::Value> decodeRecord(std::string_view cipher);

// Drops what the getters could not use, so each known key reads as its default instead:
// numeric keys that are not numbers (whole numbers are kept, fractions dropped), text keys
// that are neither text nor numbers (numbers become their text), a non-boolean `is_guided`,
// `unlock_colors` and `storage_pics` that are not lists, group ids that are not numbers,
// gallery entries that are not records. A gallery entry's fields become whole numbers, a
// missing or unusable `runid` 0 (an entry start-up drops). Unknown keys stay as they are.
void normalizeRecord(engine::Value& record);
