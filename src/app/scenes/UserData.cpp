#include "app/scenes/UserData.h"

#include <algorithm>
#include <limits>

#include "RecordKey.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/GameConfig.h"
#include "app/scenes/GalleryFillLogFile.h"
#include "app/scenes/PaintingFiles.h"
#include "app/scenes/SDKData.h"
#include "app/scenes/UserRecord.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

using engine::toInteger;
using engine::toNumber;
using engine::toText;
using engine::Value;

UserData USER_DATA;

namespace {

constexpr std::string_view recordKey = TINTMOOR_RECORD_KEY;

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
    m_runId = 0;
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
    Value record = {
        {"cur_version", "0"},
        {"coin", 1000},
        {"is_guided", false},
        {"last_book", 1},
        {"last_pic", 1},
        {"unlock_colors", Value::array({2})},
        {"selled_num", 0},
        {"storage_max", MAX_STORAGE},
        {"storage_pics", Value::array()},
        {"music_bg", 1},
        {"music_eff", 1},
        {"first_logo", 0},
        {"first_main", 0},
        {"first_book", 0},
        {"first_pic", 0},
        {"first_draw", 0},
        {"share_time", ""},
        {"share_num", 0},
    };
    SDKData::onReward(1000, CoinAddType::firstRole);
    return record;
}

long long UserData::getCoin() const {
    return toInteger(readKey("coin"));
}

bool UserData::addCoin(const Value& num, const Value& reason) {
    const long long coins = toInteger(num);
    m_record["coin"] = addClamped(getCoin(), coins);
    SDKData::onReward(coins, reasonText(reason));
    return save();
}

bool UserData::subCoin(const Value& num, const Value& from) {
    const long long coins = toInteger(num);
    const long long balance = getCoin();
    if (balance < coins) return false;
    m_record["coin"] = addClamped(balance, coins == std::numeric_limits<long long>::min()
                                               ? std::numeric_limits<long long>::max()
                                               : -coins);
    if (!save()) return false;
    SDKData::onPurchase(coins, reasonText(from));
    return true;
}

UserData::Purchase UserData::buyColorGroup(const Value& groupId, const Value& price,
                                           const Value& from) {
    // An open group is not sold again.
    if (checkColorUnlock(groupId)) return Purchase::bought;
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

bool UserData::setColorUnlock(const Value& groupId) {
    if (checkColorUnlock(groupId)) return true;
    if (!m_record.contains("unlock_colors")) m_record["unlock_colors"] = Value::array();
    m_record["unlock_colors"].push_back(toInteger(groupId));
    return save();
}

bool UserData::checkColorUnlock(const Value& groupId) const {
    const Value groups = readKey("unlock_colors");
    if (!groups.is_array()) return false;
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
        SDKData::recordSpecialMethod(visit.eventId, Value(), 1);
        save();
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
    const Value version = readKey("cur_version");
    return version.is_null() ? "0" : toText(version);
}

bool UserData::setVersion(const Value& version) {
    m_record["cur_version"] = version.is_null() ? std::string("0") : toText(version);
    return save();
}

long long UserData::getBgMusic() const {
    const Value status = readKey("music_bg");
    return status.is_null() ? 1 : toInteger(status);
}

bool UserData::setBgMusic(const Value& status) {
    return setIntegerKey("music_bg", status, 1);
}

long long UserData::getEffMusic() const {
    const Value status = readKey("music_eff");
    return status.is_null() ? 1 : toInteger(status);
}

bool UserData::setEffMusic(const Value& status) {
    return setIntegerKey("music_eff", status, 1);
}

bool UserData::getGuideValue() const {
    const Value guided = readKey("is_guided");
    return guided.is_boolean() && guided.get<bool>();
}

bool UserData::setGuideValue(const Value& value) {
    m_record["is_guided"] = value.is_boolean() ? value.get<bool>() : toNumber(value) != 0;
    return save();
}

long long UserData::getLastBook() const {
    const Value book = readKey("last_book");
    return book.is_null() ? 1 : toInteger(book);
}

bool UserData::setLastBook(const Value& value) {
    return setIntegerKey("last_book", value, 1);
}

long long UserData::getLastPic() const {
    const Value pic = readKey("last_pic");
    return pic.is_null() ? 1 : toInteger(pic);
}

bool UserData::setLastPic(const Value& value) {
    return setIntegerKey("last_pic", value, 1);
}

long long UserData::storage(const Value& score) {
    if (!m_record["storage_pics"].is_array()) m_record["storage_pics"] = Value::array();
    Value& pics = m_record["storage_pics"];
    if (static_cast<long long>(pics.size()) >= getStorageMax()) return 0;
    pics.push_back(newEntry(score));
    if (!save()) return 0;
    return ++m_runId;
}

long long UserData::storeSale(const Value& score, const Value& work) {
    if (!m_record["storage_pics"].is_array()) m_record["storage_pics"] = Value::array();
    Value& pics = m_record["storage_pics"];
    if (static_cast<long long>(pics.size()) >= getStorageMax()) return 0;
    Value entry = newEntry(score);
    if (work.is_object())
        for (const auto& [key, value] : work.items())
            if (!entry.contains(key)) entry[key] = value;
    const long long price = entry["price"];
    pics.push_back(std::move(entry));
    m_record["coin"] = addClamped(getCoin(), price);
    if (!save()) return 0;
    SDKData::onReward(price, CoinAddType::sell);
    return ++m_runId;
}

Value UserData::newEntry(const Value& score) {
    const Value fields = score.is_object() ? score : Value::object();
    return {{"runid", m_runId + 1},
            {"score", toInteger(fields.value("score", Value()))},
            {"price", toInteger(fields.value("price", Value()))},
            {"storageWorth", toInteger(fields.value("storageWorth", Value()))}};
}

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
        const std::string image = PaintingFiles::storageImage(removed);
        engine::FileUtils::instance().removeFile(image);
        PaintingFiles::removeThumbnailsOf(image);
        removeGalleryFillLog(removed);
        return true;
    }
    return true;
}

bool UserData::checkStorageFull() {
    return static_cast<long long>(getStoragePics().size()) >= getStorageMax();
}

long long UserData::getStorageMax() const {
    const Value capacity = readKey("storage_max");
    return capacity.is_null() ? MAX_STORAGE : toInteger(capacity);
}

void UserData::shareOK(const Value& stamp) {
    long long shares = toInteger(readKey("share_num"));
    long long reward = 0;
    const std::string day = toText(stamp);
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
    dispatcherEvent(Event::SHARE_OK, reward);
}

Value UserData::readKey(std::string_view key) const {
    const auto found = m_record.find(std::string(key));
    return found == m_record.end() ? Value() : *found;
}

bool UserData::setIntegerKey(std::string_view key, const Value& value, long long fallback) {
    m_record[std::string(key)] = value.is_null() ? fallback : toInteger(value);
    return save();
}

void UserData::dropRemovedEntries() {
    Value& pics = m_record["storage_pics"];
    if (!pics.is_array()) pics = Value::array();
    for (size_t i = pics.size(); i-- > 0;)
        if (toInteger(pics[i]["runid"]) <= 0) pics.erase(i);
}

bool UserData::save() {
    if (m_store.save(m_record)) {
        m_onDisk = m_record;
        return true;
    }
    engine::log("player record: the change could not be saved and is undone");
    m_record = m_onDisk;
    return false;
}
