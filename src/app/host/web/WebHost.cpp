// The browser's host: "showShare" hands the share image to the page, which offers it to the
// browser's share sheet as a file, or as a download where there is none; the page answers
// whether the share happened, and the callback hears the day's stamp (YYYYMMDD) for a share
// that did and "" for one that was cancelled or failed. "downloadPicture" asks the page for
// a picture the first download left out; the page reports its progress as the Android host
// does ("0".."100", "101" once it is in the file system, "-1" when the fetch failed).
// "exitGame" (the back key on the title) has the page go back to where the player came
// from. The page has no other host service, so every other call is left to its fixed answer. A page
// hidden or closed is the host's pause (SDKData::onPause).
#include <emscripten.h>

#include <ctime>
#include <map>
#include <string>

#include "app/ErrorTrace.h"
#include "app/host/PlatformHost.h"
#include "app/mine/ImportFlow.h"
#include "app/scenes/MusicMgr.h"
#include "app/scenes/SDKData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

namespace {

std::map<int, HostCallback>& pendingShares() {
    static std::map<int, HostCallback> pending;
    return pending;
}
std::map<int, HostCallback>& pendingDownloads() {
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
        if (method == "showShare" && args.size() >= 2) {
            const auto* path = std::get_if<std::string>(&args[0]);
            const auto* done = std::get_if<HostCallback>(&args[1]);
            if (!path || !done) return;
            const int handle = ++m_lastHandle;
            pendingShares()[handle] = *done;
            EM_ASM({ Module.tintmoorShare(UTF8ToString($0), $1); }, path->c_str(), handle);
        } else if (method == "exitGame") {
            EM_ASM({ Module.tintmoorLeave(); });
        } else if (method == "downloadPicture" && args.size() >= 3) {
            // The picture's name is taken from the package root, where the page puts it.
            const auto* name = std::get_if<std::string>(&args[0]);
            const auto* progress = std::get_if<HostCallback>(&args[2]);
            if (!name || !progress) return;
            const int handle = ++m_lastHandle;
            pendingDownloads()[handle] = *progress;
            const std::string path = "/res/" + *name;
            EM_ASM({ Module.tintmoorDownload(UTF8ToString($0), $1); }, path.c_str(), handle);
        }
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

// The page's report on a download: 0..100 percent, 101 done, -1 failed (both final).
extern "C" EMSCRIPTEN_KEEPALIVE void tintmoor_web_download_progress(int handle, int progress) {
    auto found = pendingDownloads().find(handle);
    if (found == pendingDownloads().end()) return;
    HostCallback report = found->second;
    if (progress < 0 || progress > 100) pendingDownloads().erase(found);
    runGuarded([&] { report(std::to_string(progress)); });
}

// The page put a file it fetched in the background into the file system: music asked for
// before it came starts now.
extern "C" EMSCRIPTEN_KEEPALIVE void tintmoor_web_file_arrived() {
    if (auto* audio = getAudioEngine()) audio->playWaitingMusic();
}

// The page was hidden or is being closed: a phone may end a hidden tab without another word,
// so the open picture is saved as leaving it would save it. Returns once the files are
// written; the page then stores them in IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE void tintmoor_web_pause() {
    SDKData::callEntryPoint("onPause");
}

// The page's file picker put a copy of the chosen picture at "/tmp/tintmoor-import-<number>":
// it is imported, and the copy removed once read.
extern "C" EMSCRIPTEN_KEEPALIVE void tintmoor_web_import(int number) {
    const std::string copy = "/tmp/tintmoor-import-" + std::to_string(number);
    runGuarded([&] { ImportFlow::beginWhenReady(copy, ImportFlow::FileAfterReading::Remove); });
}
