#pragma once
// The player record: coins, opened colour groups, last choices, sound switches, first-visit
// flags, the data version, the gallery and the share reward. One JSON object, kept in
// "data.dat" through the persistent-state store, enciphered with XXTEA under the record key
// (a build setting). `USER_DATA` is the one instance; start-up calls init() once, and every
// change rewrites the file at once, so callers never save. Every coin gain and spending is
// reported to the host.
//
// Arguments follow the to-number-or-0 rule where they are numbers; getters answer the
// defaults of the record table (RecordFields.h) when a key is absent (keys of the wrong kind
// in a loaded file count as absent).
//
// A change answers whether it reached the disk. One that did not is undone in memory as well,
// so the record in memory is always the one the next start reads; steps that belong together
// (a sale's entry and price, a purchase's coins and group) are one change and one write.
#include <string>
#include <string_view>

#include "engine/base/Value.h"
#include "engine/state/StateStore.h"

// The reason texts of coin gains.
namespace CoinAddType {
inline constexpr std::string_view firstRole = "新玩家";  // the starting coins of a new record
inline constexpr std::string_view sell = "卖画";         // the sale price of a painting
inline constexpr std::string_view share = "分享";        // the share reward
inline constexpr std::string_view unknown = "未知";      // a gain given without a reason
}  // namespace CoinAddType

class UserData {
public:
    // Sets up the store ("data.dat" in the writable directory) and loads the record, or
    // creates the first-start record (reports the starting coins, saves, sends "newapp").
    void init();
    // A new record; reports the 1000 starting coins with reason "新玩家".
    engine::Value getDefaultData();

    long long getCoin() const;
    // Adds coins (fractions are dropped) and reports the gain once it is saved; reason "未知"
    // when absent.
    bool addCoin(const engine::Value& num, const engine::Value& reason = engine::Value());
    // Spends coins when the balance covers them and the record is saved: reports, answers
    // true. Otherwise answers false and changes and reports nothing.
    bool subCoin(const engine::Value& num, const engine::Value& from = engine::Value());

    // Buying a colour group: the price taken and the group opened in one write; the spending
    // is reported once it is on disk. A group already open costs nothing.
    enum class Purchase { bought, tooFewCoins, notSaved };
    Purchase buyColorGroup(const engine::Value& groupId, const engine::Value& price,
                           const engine::Value& from = engine::Value());

    bool setColorUnlock(const engine::Value& groupId);
    bool checkColorUnlock(const engine::Value& groupId) const;
    // "logo", "main", "book", "pic", "draw": sets the flag and sends its event once per record.
    void setFirstState(std::string_view name);

    bool addSellPic();
    long long getSellPic() const;

    // Simple values; a setter without an argument stores the default.
    std::string getVersion() const;  // "0"
    bool setVersion(const engine::Value& version = engine::Value());
    long long getBgMusic() const;  // 1
    bool setBgMusic(const engine::Value& status = engine::Value());
    long long getEffMusic() const;  // 1
    bool setEffMusic(const engine::Value& status = engine::Value());
    bool getGuideValue() const;  // false
    bool setGuideValue(const engine::Value& value = engine::Value());
    long long getLastBook() const;  // 1
    bool setLastBook(const engine::Value& value = engine::Value());
    long long getLastPic() const;  // 1
    bool setLastPic(const engine::Value& value = engine::Value());

    // --- Gallery -------------------------------------------------------------------------
    // Stores a sold painting from its score record (fields score, price, storageWorth) and
    // answers its new run id, or 0 when the list is full.
    long long storage(const engine::Value& score);
    // The run id the next stored painting takes: one above every id given and every gallery
    // image on disk, or once MAX_RUN_ID is reached the lowest id no entry and no image holds.
    long long nextRunId() const;
    // A sale in one write: the gallery entry `runId` (from nextRunId()) of `score`, as
    // storage() makes it plus the fields of `work`, which name the canvas work it came from,
    // and its price added to the coins. Answers `runId`, or 0 when the gallery is full, the
    // id is taken or out of range, or the record could not be saved (then nothing changed).
    // The gain is reported once it is on disk.
    long long storeSale(long long runId, const engine::Value& score, const engine::Value& work);
    // The live entries: the record's own list, after dropping entries marked removed.
    const engine::Value& getStoragePics();
    // The entry with that run id, or an empty record.
    engine::Value getStoragePicByRunid(const engine::Value& runid) const;
    // Marks the entry -1, saves, then deletes "storage_<runid>.png" from the writable
    // directory (kept when the record could not be saved, then false, or while another entry
    // names the same id).
    bool removeStorage(const engine::Value& runid);
    bool checkStorageFull();
    long long getStorageMax() const;

    // The share reward for a completed share with the host's day stamp (compared as text):
    // SHARE_REWARD coins for the first SHARE_NUM_MAX shares of a day; posts Event.SHARE_OK
    // with the reward paid (100 or 0).
    void shareOK(const engine::Value& stamp);

    // The record as it stands in memory.
    const engine::Value& record() const { return m_record; }

private:
    // The key's value, or what the getters answer when it is absent.
    engine::Value readKey(std::string_view key) const;
    // Stores the key's new-record value when `value` is null.
    bool setIntegerKey(std::string_view key, const engine::Value& value);
    bool holdsRunId(long long runId) const;
    void dropRemovedEntries();
    // Writes the record; when that fails, the record goes back to what the disk holds.
    bool save();
    engine::Value newEntry(long long runId, const engine::Value& score);

    engine::StateStore m_store;
    engine::Value m_record = engine::Value::object();
    // The record as last written or read (on a first start, the new record).
    engine::Value m_onDisk = engine::Value::object();
    long long m_runId = 0;
};

extern UserData USER_DATA;
