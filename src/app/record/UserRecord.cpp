#include "app/record/UserRecord.h"

#include <set>

#include "RecordKey.h"
#include "app/record/RecordFields.h"
#include "engine/base/Log.h"
#include "engine/state/Xxtea.h"

using engine::Value;

namespace {

constexpr std::string_view recordKey = TINTMOOR_RECORD_KEY;

constexpr std::string_view entryFields[] = {"runid", "score", "price", "storageWorth"};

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

// Run ids name gallery images and count up from the largest: one outside 1 to MAX_RUN_ID, or
// one an earlier entry already has, becomes 0, which start-up drops, so no two entries share
// an image and the counter cannot overflow. Entries marked removed (-1) stay as they are.
void checkRunIds(Value& list) {
    std::set<long long> seen;
    for (Value& entry : list) {
        const long long runid = entry["runid"].get<long long>();
        if (runid <= 0) continue;
        if (runid <= MAX_RUN_ID && seen.insert(runid).second) continue;
        engine::log("player record: gallery entry with run id " + std::to_string(runid) +
                    (runid > MAX_RUN_ID ? " out of range" : " given twice") + " dropped");
        entry["runid"] = 0;
    }
}

void normalizeGallery(Value& record, std::string_view key) {
    Value& list = record[std::string(key)];
    if (!list.is_array()) return dropKey(record, key);
    Value kept = Value::array();
    for (Value& entry : list) {
        if (!entry.is_object()) continue;
        for (const auto field : entryFields) {
            const Value value = entry.value(field, Value());
            entry[std::string(field)] = readsAsNumber(value) ? engine::toInteger(value) : 0;
        }
        kept.push_back(std::move(entry));
    }
    if (kept.size() != list.size()) engine::log("player record: gallery entries dropped");
    checkRunIds(kept);
    list = std::move(kept);
}

void normalizeGroups(Value& record, std::string_view key) {
    Value& groups = record[std::string(key)];
    if (!groups.is_array()) return dropKey(record, key);
    Value kept = Value::array();
    for (const Value& group : groups)
        if (readsAsNumber(group)) kept.push_back(engine::toInteger(group));
    groups = std::move(kept);
}

void normalizeField(Value& record, const RecordField& field) {
    Value& value = record[std::string(field.key)];
    switch (field.kind) {
        case RecordKind::integer:
            if (!readsAsNumber(value)) return dropKey(record, field.key);
            value = field.clamp(engine::toInteger(value));
            return;
        case RecordKind::text:
            if (isNumber(value)) value = engine::toText(value);
            if (!value.is_string()) dropKey(record, field.key);
            return;
        case RecordKind::boolean:
            if (!value.is_boolean()) dropKey(record, field.key);
            return;
        case RecordKind::groupList:
            return normalizeGroups(record, field.key);
        case RecordKind::gallery:
            return normalizeGallery(record, field.key);
    }
}

// JSON text parsed with values nested deeper than this dropped: the record nests three
// levels, and the recursive steps that follow a parse (copy, compare, dump) must not run out
// of stack on a file nested 100,000 levels deep.
constexpr int maxNesting = 32;

Value parseBounded(std::string_view text) {
    bool dropped = false;
    Value parsed = Value::parse(
        text,
        [&dropped](int depth, Value::parse_event_t, Value&) {
            if (depth <= maxNesting) return true;
            dropped = true;
            return false;
        },
        false);
    if (dropped)
        engine::log("player record: values nested deeper than " + std::to_string(maxNesting) +
                    " levels dropped");
    return parsed;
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
    Value record = parseBounded(*text);
    if (!record.is_object()) return std::nullopt;
    normalizeRecord(record);
    return record;
}

void normalizeRecord(Value& record) {
    if (!record.is_object()) {
        record = Value::object();
        return;
    }
    for (const RecordField& field : recordFields())
        if (record.contains(std::string(field.key))) normalizeField(record, field);
}
