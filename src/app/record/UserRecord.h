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

// Brings a loaded record to the kinds the getters use, so the next save writes it back so.
// Numeric keys, group ids and gallery entry fields follow the to-number-or-0 rule when they
// are numbers or text ("500" is 500, "abc" is 0; fractions are dropped); a numeric key of
// another kind (boolean, list, record, null) is dropped and reads as its default, such a group
// id is dropped, such an entry field is 0. Text keys that are numbers become their text, other
// kinds are dropped; so are a non-boolean `is_guided`, `unlock_colors` and `storage_pics` that
// are not lists, and gallery entries that are not records. A missing or unusable `runid` is 0
// (an entry start-up drops). Unknown keys stay as they are.
void normalizeRecord(engine::Value& record);
