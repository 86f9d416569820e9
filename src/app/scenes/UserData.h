#pragma once
// The player record: coins, opened colour groups, last choices, sound switches, first-visit
// flags, the data version, the gallery and the share reward. One JSON object, kept in
// "data.dat" through the persistent-state store, enciphered with XXTEA under the record key
// (a build setting). `USER_DATA` is the one instance; start-up calls init() once, and every
// change rewrites the file at once, so callers never save. Every coin gain and spending is
// reported to the host.
//
// Arguments follow the to-number-or-0 rule where they are numbers; getters answer the
// defaults when a key is absent (keys of the wrong kind in a loaded file count as absent).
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
    // Adds coins (fractions are dropped) and reports the gain; reason "未知" when absent.
    void addCoin(const engine::Value& num, const engine::Value& reason = engine::Value());
    // Spends coins when the balance covers them: saves, reports, answers true. Otherwise
    // answers false and changes and reports nothing.
    bool subCoin(const engine::Value& num, const engine::Value& from = engine::Value());

    void setColorUnlock(const engine::Value& groupId);
    bool checkColorUnlock(const engine::Value& groupId) const;
    // "logo", "main", "book", "pic", "draw": sets the flag and sends its event once per record.
    void setFirstState(std::string_view name);

    void addSellPic();
    long long getSellPic() const;

    // Simple values; a setter without an argument stores the default.
    std::string getVersion() const;  // "0"
    void setVersion(const engine::Value& version = engine::Value());
    long long getBgMusic() const;  // 1
    void setBgMusic(const engine::Value& status = engine::Value());
    long long getEffMusic() const;  // 1
    void setEffMusic(const engine::Value& status = engine::Value());
    bool getGuideValue() const;  // false
    void setGuideValue(const engine::Value& value = engine::Value());
    long long getLastBook() const;  // 1
    void setLastBook(const engine::Value& value = engine::Value());
    long long getLastPic() const;  // 1
    void setLastPic(const engine::Value& value = engine::Value());

    // --- Gallery -------------------------------------------------------------------------
    // Stores a sold painting from its score record (fields score, price, storageWorth) and
    // answers its new run id, or 0 when the list is full.
    long long storage(const engine::Value& score);
    // The live entries: the record's own list, after dropping entries marked removed.
    const engine::Value& getStoragePics();
    // The entry with that run id, or an empty record.
    engine::Value getStoragePicByRunid(const engine::Value& runid) const;
    // Marks the entry -1, deletes "storage_<runid>.png" from the writable directory, saves.
    void removeStorage(const engine::Value& runid);
    bool checkStorageFull();
    long long getStorageMax() const;

    // The share reward for a completed share with the host's day stamp (compared as text):
    // SHARE_REWARD coins for the first SHARE_NUM_MAX shares of a day; posts Event.SHARE_OK
    // with the reward paid (100 or 0).
    void shareOK(const engine::Value& stamp);

    // The record as it stands in memory.
    const engine::Value& record() const { return m_record; }

private:
    engine::Value readKey(std::string_view key) const;
    void setIntegerKey(std::string_view key, const engine::Value& value, long long fallback);
    void dropRemovedEntries();
    void save();

    engine::StateStore m_store;
    engine::Value m_record = engine::Value::object();
    long long m_runId = 0;
};

extern UserData USER_DATA;
