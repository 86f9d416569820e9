#include "app/scenes/UserData.h"

#include <algorithm>
#include <limits>

#include "RecordKey.h"
#include "app/gallery/GalleryFillLogFile.h"
#include "app/painting/PaintingFiles.h"
#include "app/record/RecordFields.h"
#include "app/record/UserRecord.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/GameConfig.h"
#include "app/scenes/SDKData.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

using engine::toInteger;
using engine::toNumber;
using engine::toText;
using engine::Value;

// The shared instance, which SDKData writes to as well; it has no record until init has run.
UserData USER_DATA;

namespace {

constexpr std::string_view recordKey = TINTMOOR_RECORD_KEY;

// Adds without wrapping round. Overflow needs two operands of the same sign, so the sign of b
// tells which limit was passed: the maximum plus 1 stays the maximum.
long long addClamped(long long a, long long b) {
    long long sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
}

std::optional<Value> recordListener(const engine::StateEvent& event) {
    if (!event.errorCode.empty()) {
        engine::log("error");
        // The bare line above is all the console had; say which step failed and why, so a
        // first start (no record yet) does not read as a fault.
        if (event.name == "load" && event.errorCode == "fileNotFound")
            engine::log("player record: no data.dat yet, a new player starts");
        else
            engine::log("player record: " + event.name + " failed (" + event.errorCode + ")");
        return std::nullopt;
    }
    if (event.name == "save") return Value{{"data", encodeRecord(event.values)}};
    if (event.name == "load") {
        const Value data = event.values.value("data", Value());
        if (!data.is_string()) return std::nullopt;
        return decodeRecord(data.get_ref<const std::string&>());
    }
    return std::nullopt;
}

// Ties a screen name to its flag in the record and to the event sent on the first visit: "draw"
// sets first_draw and sends "newpaint". The flags must match the keys in getDefaultData.
struct FirstVisit {
    std::string_view name, flag, eventId;
};
constexpr FirstVisit firstVisits[] = {
    {"logo", "first_logo", "newlogo"},  {"main", "first_main", "newmain"},
    {"book", "first_book", "newbook"},  {"pic", "first_pic", "newpic"},
    {"draw", "first_draw", "newpaint"},
};

std::string reasonText(const Value& reason) {
    return reason.is_null() ? std::string(CoinAddType::unknown) : toText(reason);
}

}  // namespace

void UserData::init() {
    m_store.init(recordListener, "data.dat", std::string(recordKey));
    // Gallery images the record does not name (kept from a record that could not be read,
    // or from a sale that never reached it) are not written over: the counter starts above.
    m_runId = PaintingFiles::highestStorageRunId(MAX_RUN_ID);
    auto loaded = m_store.load();
    if (!loaded) {
        m_record = getDefaultData();
        // What the next start would build again when this write fails: changes that cannot
        // be saved fall back to it.
        m_onDisk = m_record;
        save();
        SDKData::recordSpecialMethod("newapp", Value(), 1);
        return;
    }
    m_record = std::move(*loaded);
    if (m_record.contains("storage_pics")) {
        Value& pics = m_record["storage_pics"];
        for (size_t i = pics.size(); i-- > 0;) {
            const long long runid = toInteger(pics[i]["runid"]);
            if (runid <= 0)
                pics.erase(i);
            else if (runid > m_runId)
                m_runId = runid;
        }
    }
    m_onDisk = m_record;
}

Value UserData::getDefaultData() {
    Value record = Value::object();
    for (const RecordField& field : recordFields())
        record[std::string(field.key)] = field.newRecord;
    SDKData::onReward(toInteger(record["coin"]), CoinAddType::firstRole);
    return record;
}

long long UserData::getCoin() const {
    return toInteger(readKey("coin"));
}

bool UserData::addCoin(const Value& num, const Value& reason) {
    const long long coins = toInteger(num);
    m_record["coin"] = addClamped(getCoin(), coins);
    // A gain that could not be kept is not reported.
    if (!save()) return false;
    SDKData::onReward(coins, reasonText(reason));
    return true;
}

// False means either too few coins or a failed save; in both cases the balance is as before and
// the host hears nothing. With 100 coins, taking 30 leaves 70 and taking 150 is refused.
bool UserData::subCoin(const Value& num, const Value& from) {
    const long long coins = toInteger(num);
    const long long balance = getCoin();
    if (balance < coins) return false;
    // The smallest long long has no positive counterpart, so negating it would overflow; the
    // largest value stands in for it.
    m_record["coin"] = addClamped(balance, coins == std::numeric_limits<long long>::min()
                                               ? std::numeric_limits<long long>::max()
                                               : -coins);
    if (!save()) return false;
    SDKData::onPurchase(coins, reasonText(from));
    return true;
}

// Payment and unlocking share one save, so the coins can't go without the group opening, nor the
// group open unpaid. The result keeps a refused price apart from a failed write.
UserData::Purchase UserData::buyColorGroup(const Value& groupId, const Value& price,
                                           const Value& from) {
    // An open group is not sold again.
    if (checkColorUnlock(groupId)) return Purchase::bought;
    // A negative price counts as 0, so buying can't add coins. With coins between 0 and the
    // balance, the subtraction below can't overflow or go negative.
    const long long coins = std::max(0LL, toInteger(price));
    const long long balance = getCoin();
    if (balance < coins) return Purchase::tooFewCoins;
    m_record["coin"] = balance - coins;
    if (!m_record.contains("unlock_colors")) m_record["unlock_colors"] = Value::array();
    m_record["unlock_colors"].push_back(toInteger(groupId));
    if (!save()) return Purchase::notSaved;
    SDKData::onPurchase(coins, reasonText(from));
    return Purchase::bought;
}

// Opens the group without payment. One that is already open counts as success and causes no write,
// which also keeps duplicates out of the list.
bool UserData::setColorUnlock(const Value& groupId) {
    if (checkColorUnlock(groupId)) return true;
    if (!m_record.contains("unlock_colors")) m_record["unlock_colors"] = Value::array();
    m_record["unlock_colors"].push_back(toInteger(groupId));
    return save();
}

bool UserData::checkColorUnlock(const Value& groupId) const {
    const Value groups = readKey("unlock_colors");
    if (!groups.is_array()) return false;
    // Both sides are compared as integers, so a group id given as text matches the number stored.
    const long long wanted = toInteger(groupId);
    for (const Value& group : groups)
        if (toInteger(group) == wanted) return true;
    return false;
}

void UserData::setFirstState(std::string_view name) {
    for (const auto& visit : firstVisits) {
        if (visit.name != name) continue;
        if (toInteger(readKey(visit.flag)) != 0) return;
        m_record[std::string(visit.flag)] = 1;
        // A flag that could not be saved is set again, and its event sent, at the next visit.
        if (save()) SDKData::recordSpecialMethod(visit.eventId, Value(), 1);
        return;
    }
}

bool UserData::addSellPic() {
    m_record["selled_num"] = addClamped(getSellPic(), 1);
    return save();
}

long long UserData::getSellPic() const {
    return toInteger(readKey("selled_num"));
}

std::string UserData::getVersion() const {
    return toText(readKey("cur_version"));
}

bool UserData::setVersion(const Value& version) {
    m_record["cur_version"] =
        toText(version.is_null() ? recordField("cur_version").newRecord : version);
    return save();
}

long long UserData::getBgMusic() const {
    return toInteger(readKey("music_bg"));
}

bool UserData::setBgMusic(const Value& status) {
    return setIntegerKey("music_bg", status);
}

long long UserData::getEffMusic() const {
    return toInteger(readKey("music_eff"));
}

bool UserData::setEffMusic(const Value& status) {
    return setIntegerKey("music_eff", status);
}

// Only a real boolean true counts; a number in its place reads as not guided. setGuideValue
// therefore turns what it gets into a boolean before storing it.
bool UserData::getGuideValue() const {
    const Value guided = readKey("is_guided");
    return guided.is_boolean() && guided.get<bool>();
}

bool UserData::setGuideValue(const Value& value) {
    const Value& stored = value.is_null() ? recordField("is_guided").newRecord : value;
    m_record["is_guided"] = stored.is_boolean() ? stored.get<bool>() : toNumber(stored) != 0;
    return save();
}

long long UserData::getLastBook() const {
    return toInteger(readKey("last_book"));
}

bool UserData::setLastBook(const Value& value) {
    return setIntegerKey("last_book", value);
}

long long UserData::getLastPic() const {
    return toInteger(readKey("last_pic"));
}

bool UserData::setLastPic(const Value& value) {
    return setIntegerKey("last_pic", value);
}

long long UserData::storage(const Value& score) {
    if (!m_record["storage_pics"].is_array()) m_record["storage_pics"] = Value::array();
    Value& pics = m_record["storage_pics"];
    if (static_cast<long long>(pics.size()) >= getStorageMax()) return 0;
    const long long runId = nextRunId();
    if (runId <= 0) return 0;
    pics.push_back(newEntry(runId, score));
    if (!save()) return 0;
    m_runId = std::max(m_runId, runId);
    return runId;
}

long long UserData::nextRunId() const {
    if (m_runId < MAX_RUN_ID) return m_runId + 1;
    // Every id up to the last has been given: the lowest one no entry and no image holds.
    for (long long runId = 1; runId <= MAX_RUN_ID; ++runId)
        if (!holdsRunId(runId) &&
            !engine::FileUtils::instance().isFileExist(PaintingFiles::storageImage(runId)))
            return runId;
    return 0;
}

bool UserData::holdsRunId(long long runId) const {
    const Value pics = readKey("storage_pics");
    if (pics.is_array())
        for (const Value& entry : pics)
            if (toInteger(entry.value("runid", Value())) == runId) return true;
    return false;
}

long long UserData::storeSale(long long runId, const Value& score, const Value& work) {
    if (runId <= 0 || runId > MAX_RUN_ID || holdsRunId(runId)) return 0;
    if (!m_record["storage_pics"].is_array()) m_record["storage_pics"] = Value::array();
    Value& pics = m_record["storage_pics"];
    if (static_cast<long long>(pics.size()) >= getStorageMax()) return 0;
    Value entry = newEntry(runId, score);
    if (work.is_object())
        for (const auto& [key, value] : work.items())
            if (!entry.contains(key)) entry[key] = value;
    const long long price = entry["price"];
    pics.push_back(std::move(entry));
    m_record["coin"] = addClamped(getCoin(), price);
    if (!save()) return 0;
    SDKData::onReward(price, CoinAddType::sell);
    m_runId = std::max(m_runId, runId);
    return runId;
}

Value UserData::newEntry(long long runId, const Value& score) {
    const Value fields = score.is_object() ? score : Value::object();
    return {{"runid", runId},
            {"score", toInteger(fields.value("score", Value()))},
            {"price", toInteger(fields.value("price", Value()))},
            {"storageWorth", toInteger(fields.value("storageWorth", Value()))}};
}

// The reference points into m_record, which a later change or a failed save can replace, so it
// should not be held across either. Dropping the marked entries happens in memory and is not saved
// here.
const Value& UserData::getStoragePics() {
    dropRemovedEntries();
    return m_record["storage_pics"];
}

Value UserData::getStoragePicByRunid(const Value& runid) const {
    const Value pics = readKey("storage_pics");
    const double wanted = toNumber(runid);
    if (pics.is_array())
        for (const Value& entry : pics)
            if (toNumber(entry.value("runid", Value())) == wanted) return entry;
    // An empty object, not null, tells the caller that no entry has this number.
    return Value::object();
}

bool UserData::removeStorage(const Value& runid) {
    if (!m_record.contains("storage_pics")) return true;
    const double wanted = toNumber(runid);
    for (Value& entry : m_record["storage_pics"]) {
        if (toNumber(entry.value("runid", Value())) != wanted) continue;
        const long long removed = toInteger(entry["runid"]);
        entry["runid"] = -1;
        // The image goes only once the record no longer lists it: a crash in between leaves
        // a file nothing shows, never an entry without its image.
        if (!save()) return false;
        // An image another entry still names (two entries with one id) stays for it.
        if (holdsRunId(removed)) return true;
        const std::string image = PaintingFiles::storageImage(removed);
        engine::FileUtils::instance().removeFile(image);
        PaintingFiles::removeThumbnailsOf(image);
        removeGalleryFillLog(removed);
        return true;
    }
    return true;
}

// Counts through getStoragePics, so entries marked as removed no longer take up room.
bool UserData::checkStorageFull() {
    return static_cast<long long>(getStoragePics().size()) >= getStorageMax();
}

long long UserData::getStorageMax() const {
    return recordField("storage_max").clamp(toInteger(readKey("storage_max")));
}

void UserData::shareOK(const Value& stamp) {
    long long shares = toInteger(readKey("share_num"));
    long long reward = 0;
    const std::string day = toText(stamp);
    // Another stamp than the stored one starts a new day with the count at 0. The stamps are only
    // compared for equality, so an earlier date also counts as new.
    if (toText(readKey("share_time")) != day) {
        m_record["share_time"] = day;
        shares = 0;
    }
    m_record["share_num"] = shares;
    if (shares >= SHARE_NUM_MAX) {
        engine::log("分享奖励次数已经达到上限：" + std::to_string(shares));
    } else {
        m_record["share_num"] = ++shares;
        engine::log("今日第--- " + std::to_string(shares) + " ---次分享");
        // A reward that could not be saved is not announced as paid.
        if (addCoin(SHARE_REWARD, CoinAddType::share)) reward = SHARE_REWARD;
    }
    // Sent in every case; a reward of 0 tells the listeners that nothing was paid.
    dispatcherEvent(Event::SHARE_OK, reward);
}

Value UserData::readKey(std::string_view key) const {
    const auto found = m_record.find(std::string(key));
    return found == m_record.end() ? recordField(key).whenAbsent : *found;
}

bool UserData::setIntegerKey(std::string_view key, const Value& value) {
    m_record[std::string(key)] = toInteger(value.is_null() ? recordField(key).newRecord : value);
    return save();
}

// Also puts an empty list in place of a missing or malformed one, which lets getStoragePics always
// return a list.
void UserData::dropRemovedEntries() {
    Value& pics = m_record["storage_pics"];
    if (!pics.is_array()) pics = Value::array();
    for (size_t i = pics.size(); i-- > 0;)
        if (toInteger(pics[i]["runid"]) <= 0) pics.erase(i);
}

// Writes the whole record. On failure it undoes everything changed since the last successful save,
// not just the latest key, so a method should make all its related changes first and save once.
// References into m_record are no longer valid after a failure.
bool UserData::save() {
    if (m_store.save(m_record)) {
        m_onDisk = m_record;
        return true;
    }
    engine::log("player record: the change could not be saved and is undone");
    m_record = m_onDisk;
    return false;
}
