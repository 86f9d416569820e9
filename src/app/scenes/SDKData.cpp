/*
 * Joins the game to its host in both directions over one process-wide BridgeState. Outbound
 * functions first ask isAndroid or isWebHost and either call the channel or give a local answer,
 * which for the update check and the share means running the inbound function directly. Inbound
 * calls arrive by name in callEntryPoint, which looks them up in a table and runs them guarded;
 * they change the bridge state or USER_DATA, or dispatch an event to the screens.
 */
#include "app/scenes/SDKData.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include "app/ErrorTrace.h"
#include "app/painting/ArtworkSaves.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/GameConfig.h"
#include "app/scenes/MusicMgr.h"
#include "app/scenes/UserData.h"
#include "app/scenes/WindowManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

using engine::toNumber;
using engine::toText;
using engine::Value;

namespace SDKData {

namespace {

// The off-Android share stamp: the date 2015-08-27.
constexpr std::string_view fixedShareStamp = "20150827";

// A null Value here means the host has not set it, and the getters then supply their defaults.
// channel and platformName come from installHost and survive resetBridgeState, which clears the
// other fields.
struct BridgeState {
    std::shared_ptr<HostChannel> channel;
    std::string platformName;
    std::set<std::string> sentEventIds;
    Value channelType;
    Value userId;
    Value assistState;
    std::set<long long> featureIds;
};

BridgeState& bridge() {
    static BridgeState state;
    return state;
}

// Truncates toward zero, then clamps, because casting a double outside the int32_t range is
// undefined. So 2.9 gives 2, and 3000000000 gives 2147483647.
int32_t toInt32(const Value& value) {
    const double number = std::trunc(toNumber(value));
    return static_cast<int32_t>(std::clamp(number, double(std::numeric_limits<int32_t>::min()),
                                           double(std::numeric_limits<int32_t>::max())));
}

int askInteger(const char* method, int offAndroid) {
    if (!isAndroid()) return offAndroid;
    // Reaching this line means isAndroid was true, so the channel is not null; an empty answer
    // from the call becomes 0.
    return bridge().channel->callInt(method, {}).value_or(0);
}

bool isOncePerRun(const std::string& eventId) {
    return eventId == "step2" || eventId == "step3" || eventId == "step4" || eventId == "step5";
}

std::string textOrSpace(const Value& value) {
    return value.is_null() ? std::string(" ") : toText(value);
}

}  // namespace

void installHost(std::shared_ptr<HostChannel> channel, std::string platformName) {
    bridge().channel = std::move(channel);
    bridge().platformName = std::move(platformName);
}

// Requires the channel as well as the name, so callers may use the channel without a null check
// once this is true. isWebHost keeps the same rule.
bool isAndroid() {
    return bridge().channel && bridge().platformName == "android";
}

bool isWebHost() {
    return bridge().channel && bridge().platformName == "web";
}

void resetBridgeState() {
    auto& state = bridge();
    state.sentEventIds.clear();
    state.channelType = Value();
    state.userId = Value();
    state.assistState = Value();
    state.featureIds.clear();
}

void exitGame() {
    // In a browser the page leaves the game: back to where the player came from.
    if (isAndroid() || isWebHost()) bridge().channel->call("exitGame", {});
}

// On Android nothing is completed here: the reward waits until the host calls the shareComplete
// entry point. The other two routes reach shareComplete from this function, in a browser through
// the callback.
void share(const std::string& picPath) {
    if (isAndroid()) {
        bridge().channel->call("showShare", {picPath});
    } else if (isWebHost()) {
        // The page's share sheet reports back with the day's stamp, or "" when the player
        // cancelled: only a share that happened is rewarded.
        bridge().channel->call("showShare", {picPath, HostCallback([](const std::string& stamp) {
                                                 if (!stamp.empty()) shareComplete(stamp);
                                             })});
    } else {
        shareComplete(std::string(fixedShareStamp));
    }
}

void onReward(const Value& num, const Value& reason) {
    if (isAndroid()) bridge().channel->call("onReward", {toInt32(num), toText(reason)});
}

void onPurchase(const Value& num, const Value& item) {
    // The host takes the item first, then the count, then the coins, which is not the order of
    // this function's parameters.
    if (isAndroid())
        bridge().channel->call("onPurchase", {toText(item), int32_t{1}, toNumber(num)});
}

Value analyticsPair(std::string_view key, const Value& value) {
    return {{"key", key}, {"value", value}};
}

// An entry that is not a record still takes its place, with a space for key and value. A pair of
// "level" and "3" followed by a null entry gives "level::3& :: ".
std::string pairsText(const Value& pairs) {
    if (!pairs.is_array()) return {};
    std::string text;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const Value& pair = pairs[i];
        if (i > 0) text += "&";
        const Value key = pair.is_object() ? pair.value("key", Value()) : Value();
        const Value value = pair.is_object() ? pair.value("value", Value()) : Value();
        text += textOrSpace(key) + "::" + textOrSpace(value);
    }
    return text;
}

void recordSpecialMethod(const Value& eventId, const Value& pairs, const Value& infoState) {
    const std::string id = toText(eventId);
    auto& state = bridge();
    if (isOncePerRun(id) && state.sentEventIds.contains(id)) return;
    // The id is marked before the platform check, so a once-per-run id counts as sent even when no
    // host hears it. Other ids are stored too, but the test above lets them through again.
    state.sentEventIds.insert(id);
    if (!isAndroid()) return;
    state.channel->call("onEvent", {id, pairsText(pairs), toInt32(infoState)});
}

// Off Android UPDATE_OVER is dispatched before this returns, so its listener must already be
// registered. On Android the event comes when the host calls the checkUpdateOver entry point.
void updateGame(const Value& version) {
    if (!isAndroid()) {
        checkUpdateOver();
        return;
    }
    bridge().channel->call("initWriteablePath",
                           {engine::FileUtils::instance().getWritablePath(), toText(version)});
}

void downLoad(const std::string& url, const std::string& path, HostCallback callback) {
    // The page fetches a picture the first download left out.
    if (!isAndroid() && !isWebHost()) {
        // An empty callback is tolerated here, so a caller without interest in the outcome may
        // pass none.
        if (callback) callback("-1");
        return;
    }
    bridge().channel->call("downloadPicture", {url, path, std::move(callback)});
}

int getSDFreeSize() {
    return askInteger("getSDFreeSize", 100);
}
int getServiceShowStatus() {
    return askInteger("getServiceShowStatus", 1);
}
int getMusicState() {
    return askInteger("getMusicState", -1);
}

void checkUpdateOver() {
    dispatcherEvent(Event::UPDATE_OVER);
}

void setVersion(const Value& version) {
    // A call without a version leaves the stored one untouched.
    if (version.is_null()) return;
    USER_DATA.setVersion(version);
}

void shareComplete(const Value& stamp) {
    USER_DATA.shareOK(stamp);
}

void onSDKSetMusic(const Value& isMusic) {
    if (isMusic.is_null()) return;
    // The host's argument may be text; as a number it can be compared with 1 below, so "1" counts
    // as on.
    const Value s = toNumber(isMusic);
    // Both switches are set before play_music because play_music obeys the music switch and would
    // stay silent while it was still 0. The open window then decides the track, and RESUME goes
    // out whether music starts or stops.
    USER_DATA.setBgMusic(s);
    USER_DATA.setEffMusic(s);
    if (s == 1)
        play_music(check_win(WIN_DRAW) ? AllMusic::draw : AllMusic::main);
    else
        stop_music();
    dispatcherEvent(Event::RESUME);
}

void setChannelType(const Value& type) {
    bridge().channelType = type;
}
std::string getChannelType() {
    return bridge().channelType.is_null() ? "0" : toText(bridge().channelType);
}

void setUserId(const Value& userId) {
    bridge().userId = userId;
}
std::string getUserId() {
    return bridge().userId.is_null() ? " " : toText(bridge().userId);
}

void setAssistState(const Value& state) {
    bridge().assistState = state;
}
Value getAssistState() {
    return bridge().assistState.is_null() ? Value(false) : bridge().assistState;
}

void setSpecificFunction(const Value& speId) {
    // Ids only accumulate: no call takes a single one back, and resetBridgeState clears them all.
    // Both functions convert with toInteger, so a text id and the same number match.
    bridge().featureIds.insert(engine::toInteger(speId));
}

bool getSpecificFunction(const Value& speId) {
    return bridge().featureIds.contains(engine::toInteger(speId));
}

void onPause() {
    // The save is requested before the wait; in the other order waitAll could return before this
    // picture's write had even begun.
    dispatcherEvent(Event::PIC_SAVE);
    // The artwork is written off the frame; a paused app may be ended before it is done.
    ArtworkSaves::waitAll();
}

std::optional<Value> callEntryPoint(std::string_view name, const Value& arg) {
    using Entry = std::function<Value(const Value&)>;
    // Wraps a function that answers nothing as an Entry returning null. The lambda keeps its own
    // copy of the function pointer, so the static table stays valid after this local is gone.
    const auto none = [](void (*entry)(const Value&)) {
        return Entry([entry](const Value& value) {
            entry(value);
            return Value();
        });
    };
    // Built once, on the first call. std::less<> lets find take the string_view without first
    // making a string of it.
    static const std::map<std::string, Entry, std::less<>> entries = {
        {"checkUpdateOver",
         [](const Value&) {
             checkUpdateOver();
             return Value();
         }},
        {"setVersion", none(setVersion)},
        {"shareComplete", none(shareComplete)},
        {"onSDKSetMusic", none(onSDKSetMusic)},
        {"setChannelType", none(setChannelType)},
        {"getChannelType", [](const Value&) { return Value(getChannelType()); }},
        {"setUserId", none(setUserId)},
        {"getUserId", [](const Value&) { return Value(getUserId()); }},
        {"setAssistState", none(setAssistState)},
        {"getAssistState", [](const Value&) { return getAssistState(); }},
        {"setSpecificFunction", none(setSpecificFunction)},
        {"getSpecificFunction", [](const Value& id) { return Value(getSpecificFunction(id)); }},
        {"onPause",
         [](const Value&) {
             onPause();
             return Value();
         }},
    };
    const auto found = entries.find(name);
    // An unknown name gives nullopt, which a caller can tell from the null Value of an entry that
    // ran without an answer.
    if (found == entries.end()) {
        engine::log("unknown host entry point: " + std::string(name));
        return std::nullopt;
    }
    // Declared outside the guarded call so that it is still null if the entry throws before the
    // assignment.
    Value result;
    runGuarded([&] { result = found->second(arg); });
    return result;
}

}  // namespace SDKData
