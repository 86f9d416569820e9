#pragma once
// The keys of the player record: each with its kind, its value in a new record, what the
// getters answer when a loaded record lacks it, and for numbers the range a loaded value is
// brought into. The new record, the getters and the codec all read this one table.
#include <limits>
#include <string_view>
#include <vector>

#include "engine/base/Value.h"

enum class RecordKind {
    integer,  // to-number-or-0; fractions dropped
    text,     // numbers become their text
    boolean,
    groupList,  // list of colour-group ids
    gallery,    // list of gallery entries
};

struct RecordField {
    std::string_view key;
    RecordKind kind;
    engine::Value newRecord;
    engine::Value whenAbsent;
    long long low = std::numeric_limits<long long>::min();
    long long high = std::numeric_limits<long long>::max();

    // `value` brought into [low, high].
    long long clamp(long long value) const;
};

// Gallery run ids: 1 to this. Far beyond what a player sells, and far from where a counter
// raised by 1 could overflow.
inline constexpr long long MAX_RUN_ID = std::numeric_limits<int>::max();

// Every key of the record, in the order a new record lists them.
const std::vector<RecordField>& recordFields();
// The field of `key`; a key outside the table has a null default and no range.
const RecordField& recordField(std::string_view key);
