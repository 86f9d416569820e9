/*
 * Holds the table of the player record's keys, each with its kind, its two default values and,
 * where needed, its bounds. Lookups return references into tables built on first use and kept
 * until the program ends, so callers may hold on to them.
 */
#include "app/record/RecordFields.h"

#include <algorithm>

#include "app/scenes/GameConfig.h"

using engine::Value;

// std::clamp needs low to be no greater than high. With storage_max's bounds, a stored 0 becomes
// 1.
long long RecordField::clamp(long long value) const {
    return std::clamp(value, low, high);
}

const std::vector<RecordField>& recordFields() {
    using K = RecordKind;
    // The coins of a new player are the starting gift; a record without the key has none.
    // The gallery can show MAX_STORAGE slots; a capacity outside 1 to that is not usable.
    static const std::vector<RecordField> fields = {
        {"cur_version", K::text, "0", "0"},
        {"coin", K::integer, 1000, 0},
        {"is_guided", K::boolean, false, false},
        {"last_book", K::integer, 1, 1},
        {"last_pic", K::integer, 1, 1},
        {"unlock_colors", K::groupList, Value::array({2}), Value::array()},
        {"selled_num", K::integer, 0, 0},
        {"storage_max", K::integer, MAX_STORAGE, MAX_STORAGE, 1, MAX_STORAGE},
        {"storage_pics", K::gallery, Value::array(), Value::array()},
        {"music_bg", K::integer, 1, 1},
        {"music_eff", K::integer, 1, 1},
        {"first_logo", K::integer, 0, 0},
        {"first_main", K::integer, 0, 0},
        {"first_book", K::integer, 0, 0},
        {"first_pic", K::integer, 0, 0},
        {"first_draw", K::integer, 0, 0},
        {"share_time", K::text, "", ""},
        {"share_num", K::integer, 0, 0},
    };
    return fields;
}

// An unlisted key gets a shared placeholder whose own key is empty, so the reference is valid
// either way and a caller can tell a miss by that empty key.
const RecordField& recordField(std::string_view key) {
    static const RecordField unknown{"", RecordKind::text, Value(), Value()};
    const auto& fields = recordFields();
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [key](const RecordField& f) { return f.key == key; });
    return found == fields.end() ? unknown : *found;
}
