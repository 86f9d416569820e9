#pragma once
// The dynamic value of the game: event payloads, content rows, the player record, open
// parameters and host answers are all JSON values.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

using Value = nlohmann::json;

// The to-number-or-0 rule: a number gives itself, text that reads as a number
// (surrounding white space allowed; sign, fraction, exponent) gives that number, anything
// else (absent, null, boolean, text with other characters, lists, records) gives 0.
double toNumber(const Value& value);

// toNumber truncated towards zero and clamped into the range of long long.
long long toInteger(const Value& value);

// The text of a value, as it is sent to the host or compared as text: text gives itself,
// numbers their decimal form (a whole number without a fraction: 20150827 and 20150827.0
// both give "20150827"), booleans "true" / "false", absent and null "", lists and records
// their JSON text.
std::string toText(const Value& value);

}  // namespace engine
