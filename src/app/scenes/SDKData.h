#pragma once
// The host bridge: the only place where the game talks to the host activity.
//
// Outbound calls go through the installed HostChannel only when the game runs on Android
// (a channel is installed and the platform name is "android"); everywhere else each call
// gives its fixed answer at once, so the whole game runs without a host. In a browser (the
// platform name "web" with the page's channel) the share alone goes to the page. Inbound, the host
// reaches the entry points by name through callEntryPoint. The bridge state (analytics ids
// sent in this run, the values the host keeps with the game) lives for the process.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/host/HostChannel.h"
#include "engine/base/Value.h"

namespace SDKData {

// Installs the host channel and the engine's platform name; a null channel means no host.
void installHost(std::shared_ptr<HostChannel> channel, std::string platformName);
bool isAndroid();
// A page's channel in a browser: it takes the share, the picture downloads and the leaving;
// every other call keeps its fixed answer.
bool isWebHost();
// Forgets the bridge state, as a new process starts with none.
void resetBridgeState();

// --- Outbound ---------------------------------------------------------------------------
// Leaves the game (Android, and a browser's page); elsewhere nothing happens.
void exitGame();
// Off Android completes at once: shareComplete("20150827") before returning. In a browser
// the page calls back with the stamp, or "" when the share was cancelled (no reward).
void share(const std::string& picPath);
// Coin gain: host `onReward` (coins: integer, reason: text).
void onReward(const engine::Value& num, const engine::Value& reason);
// Coin spending: host `onPurchase` (item: text, count: integer 1, coins: double).
void onPurchase(const engine::Value& num, const engine::Value& item);
// Analytics: host `onEvent` (event id, pairs text, info state). "step2" to "step5" go out
// once per run; every other id every time. `pairs` is a list of analyticsPair records.
void recordSpecialMethod(const engine::Value& eventId, const engine::Value& pairs = engine::Value(),
                         const engine::Value& infoState = engine::Value());
// One analytics pair as recordSpecialMethod takes it: {"key": key, "value": value}.
engine::Value analyticsPair(std::string_view key, const engine::Value& value);
// "k::v&k2::v2"; a missing key or value is written " "; not a list gives "".
std::string pairsText(const engine::Value& pairs);
// Start-up update check; off Android ends at once (checkUpdateOver inside the call).
void updateGame(const engine::Value& version);
// Off Android and the browser the callback hears "-1" (failed) before returning. Otherwise
// the host reports progress texts: "-1" failed, "101" complete, anything else percent.
void downLoad(const std::string& url, const std::string& path, HostCallback callback);
// Integer answers: a failed host call gives 0; off Android 100, 1 and -1 (no setting).
int getSDFreeSize();
int getServiceShowStatus();
int getMusicState();

// --- Inbound entry points (each takes at most one argument, as text) --------------------
void checkUpdateOver();
void setVersion(const engine::Value& version = engine::Value());
void shareComplete(const engine::Value& stamp = engine::Value());
void onSDKSetMusic(const engine::Value& isMusic = engine::Value());
void setChannelType(const engine::Value& type = engine::Value());
std::string getChannelType();  // "0" when none was set
void setUserId(const engine::Value& userId = engine::Value());
std::string getUserId();  // " " when none was set
void setAssistState(const engine::Value& state = engine::Value());
engine::Value getAssistState();  // false when none was set
void setSpecificFunction(const engine::Value& speId);
bool getSpecificFunction(const engine::Value& speId);
// The host activity pauses (its onPause): the system may end a paused app without another
// word, so the picture being painted is saved now, as leaving it would save it, and the
// call returns once the files are on disk.
void onPause();

// Calls the entry point `name` as the host does; answers its result (null for entries that
// answer nothing), or nothing for a name that is not an entry point. An exception escaping
// the entry is reported (ErrorTrace.h) and answered as null.
std::optional<engine::Value> callEntryPoint(std::string_view name,
                                            const engine::Value& arg = engine::Value());

}  // namespace SDKData
