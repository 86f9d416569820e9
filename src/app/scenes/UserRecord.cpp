/*
 * Turns the player record into cipher text and back. Encoding dumps the JSON as it stands and
 * enciphers it; decoding reverses those steps and then normalises, so repairs happen on loading,
 * not on saving. Normalisation changes the given record in place: single values first, then the
 * colour groups, then the gallery, with both lists rebuilt from their usable elements. Missing
 * keys stay missing, since the getters supply the defaults.
 */
#include "app/scenes/UserRecord.h"

#include <array>

#include "RecordKey.h"
#include "engine/base/Log.h"
#include "engine/state/Xxtea.h"

using engine::Value;

namespace {

constexpr std::string_view recordKey = TINTMOOR_RECORD_KEY;

constexpr std::array<std::string_view, 13> integerKeys = {
    "coin",       "last_book",  "last_pic",   "selled_num", "storage_max", "music_bg", "music_eff",
    "first_logo", "first_main", "first_book", "first_pic",  "first_draw",  "share_num"};
constexpr std::array<std::string_view, 2> textKeys = {"cur_version", "share_time"};
constexpr std::array<std::string_view, 4> entryFields = {"runid", "score", "price", "storageWorth"};

bool isNumber(const Value& value) {
    return value.is_number() && !value.is_boolean();
}

// Numbers and text are read by the to-number-or-0 rule ("500" is 500, "abc" is 0); other
// kinds (booleans, lists, records, null) cannot be meant as numbers.
bool readsAsNumber(const Value& value) {
    return isNumber(value) || value.is_string();
}

void dropKey(Value& record, std::string_view key) {
    engine::log("player record: " + std::string(key) + " is unusable, its default applies");
    record.erase(std::string(key));
}

void normalizeGallery(Value& record) {
    if (!record.contains("storage_pics")) return;
    Value& list = record["storage_pics"];
    // dropKey erases the value that `list` refers to, so the function has to return without
    // touching it again.
    if (!list.is_array()) return dropKey(record, "storage_pics");
    Value kept = Value::array();
    for (Value& entry : list) {
        if (!entry.is_object()) continue;
        for (const auto field : entryFields) {
            // A missing field comes back as null, which does not read as a number, so it gets 0
            // like a field of the wrong kind.
            const Value value = entry.value(field, Value());
            entry[std::string(field)] = readsAsNumber(value) ? engine::toInteger(value) : 0;
        }
        kept.push_back(std::move(entry));
    }
    // Moving an entry out leaves its slot in `list`, so the old size still counts every original
    // entry.
    if (kept.size() != list.size()) engine::log("player record: gallery entries dropped");
    list = std::move(kept);
}

}  // namespace

std::string encipherRecordText(std::string_view text) {
    return engine::xxteaEncrypt(text, recordKey);
}

std::string encodeRecord(const Value& record) {
    // Text from outside (a host's version or stamp) may hold bytes that are not UTF-8; they
    // are replaced rather than failing the save.
    return encipherRecordText(record.dump(-1, ' ', false, Value::error_handler_t::replace));
}

std::optional<Value> decodeRecord(std::string_view cipher) {
    const auto text = engine::xxteaDecrypt(cipher, recordKey);
    if (!text) return std::nullopt;
    // With exceptions switched off, broken JSON gives a discarded value, which the object check
    // below also turns away.
    Value record = Value::parse(*text, nullptr, false);
    if (!record.is_object()) return std::nullopt;
    normalizeRecord(record);
    return record;
}

void normalizeRecord(Value& record) {
    if (!record.is_object()) {
        record = Value::object();
        return;
    }
    for (const auto key : integerKeys) {
        const auto found = record.find(std::string(key));
        if (found == record.end()) continue;
        // Text that is no number is kept as 0, while a wrong kind is erased: a "coin" of "abc"
        // becomes 0 coins, but a "coin" of true leaves the key out and the getter's default
        // applies.
        if (readsAsNumber(*found))
            *found = engine::toInteger(*found);
        else
            dropKey(record, key);
    }
    for (const auto key : textKeys) {
        const auto found = record.find(std::string(key));
        if (found == record.end() || found->is_string()) continue;
        if (isNumber(*found))
            *found = engine::toText(*found);
        else
            dropKey(record, key);
    }
    if (record.contains("is_guided") && !record["is_guided"].is_boolean())
        dropKey(record, "is_guided");
    if (record.contains("unlock_colors")) {
        Value& groups = record["unlock_colors"];
        if (!groups.is_array()) {
            dropKey(record, "unlock_colors");
        } else {
            Value kept = Value::array();
            // A list of "3", true and 5 becomes 3 and 5; order and duplicates are kept.
            for (const Value& group : groups)
                if (readsAsNumber(group)) kept.push_back(engine::toInteger(group));
            groups = std::move(kept);
        }
    }
    normalizeGallery(record);
}
