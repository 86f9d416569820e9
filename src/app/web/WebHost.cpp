// The browser's host: "showShare" hands the share image to the page, which offers it to the
// browser's share sheet as a file, or as a download where there is none; the page answers
// whether the share happened, and the callback hears the day's stamp (YYYYMMDD) for a share
// that did and "" for one that was cancelled or failed. The page has no other host service,
// so every other call is left to its fixed answer. A page hidden or closed is the host's
// pause (SDKData::onPause).
#include <emscripten.h>

#include <cstdio>
#include <ctime>
#include <map>

#include "app/ErrorTrace.h"
#include "app/PlatformHost.h"
#include "app/mine/ImportFlow.h"
#include "app/scenes/SDKData.h"
#include "engine/base/Log.h"

namespace {

std::map<int, HostCallback>& pendingShares() {
    static std::map<int, HostCallback> pending;
    return pending;
}

std::string todayStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return text;
}

class WebHost : public HostChannel {
public:
    void call(const std::string& method, const HostArgs& args) override {
        if (method != "showShare" || args.size() < 2) return;
        const auto* path = std::get_if<std::string>(&args[0]);
        const auto* done = std::get_if<HostCallback>(&args[1]);
        if (!path || !done) return;
        const int handle = ++m_lastHandle;
        pendingShares()[handle] = *done;
        EM_ASM({ Module.tintmoorShare(UTF8ToString($0), $1); }, path->c_str(), handle);
    }
    std::optional<int32_t> callInt(const std::string&, const HostArgs&) override {
        return std::nullopt;
    }

private:
    int m_lastHandle = 0;
};

}  // namespace

std::shared_ptr<HostChannel> createPlatformHost() {
    return std::make_shared<WebHost>();
}

// The page's answer to a share: `happened` is 0 when the player cancelled or it failed.
extern "C" EMSCRIPTEN_KEEPALIVE void tintmoor_web_share_done(int handle, int happened) {
    auto found = pendingShares().find(handle);
    if (found == pendingShares().end()) return;
    HostCallback done = std::move(found->second);
    pendingShares().erase(found);
    engine::log(happened ? "share: done" : "share: cancelled");
    runGuarded([&] { done(happened ? todayStamp() : std::string()); });
}

// The page was hidden or is being closed: a phone may end a hidden tab without another word,
// so the open picture is saved as leaving it would save it. Returns once the files are
// written; the page then stores them in IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE void tintmoor_web_pause() {
    SDKData::callEntryPoint("onPause");
}

// The page's file picker put the chosen picture at webImportFile: it is imported (read
// whole and checked at once) and the copy dropped.
extern "C" EMSCRIPTEN_KEEPALIVE void tintmoor_web_import() {
    static const char* const webImportFile = "/tmp/tintmoor-import";
    runGuarded([] { ImportFlow::beginWhenReady(webImportFile); });
    std::remove(webImportFile);
}
