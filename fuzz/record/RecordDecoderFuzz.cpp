// Feeds arbitrary bytes to the player-record decoder three ways: as the whole "data.dat"
// file, as the cipher text inside it, and as the JSON text that is enciphered. Whatever
// decodes must be a normalised record that survives another round unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "RecordKey.h"
#include "app/record/UserRecord.h"
#include "engine/state/StateFrame.h"

namespace {

void checkDecoded(const std::optional<engine::Value>& record) {
    if (!record) return;
    if (!record->is_object()) __builtin_trap();
    engine::Value again = *record;
    normalizeRecord(again);
    if (again != *record) __builtin_trap();
    if (decodeRecord(encodeRecord(*record)) != record) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto payload = engine::unframeState(bytes, TINTMOOR_RECORD_KEY))
        checkDecoded(decodeRecord(*payload));
    checkDecoded(decodeRecord(bytes));
    checkDecoded(decodeRecord(encipherRecordText(bytes)));
    return 0;
}
