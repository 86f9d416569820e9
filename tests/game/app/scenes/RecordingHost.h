#pragma once
// A host that plays the Android activity for the tests: it writes down every call with its
// arguments as text ("onPurchase(text:颜色, int:1, double:1000)") and answers the integer
// calls from a table; a method without an answer fails.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/host/HostChannel.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/SDKData.h"
#include "app/scenes/UserData.h"
#include "engine/platform/FileUtils.h"
#include "support/TestSupport.h"

class RecordingHost : public HostChannel {
public:
    void call(const std::string& method, const HostArgs& args) override { note(method, args); }
    std::optional<int32_t> callInt(const std::string& method, const HostArgs& args) override {
        note(method, args);
        const auto found = answers.find(method);
        if (found == answers.end()) return std::nullopt;
        return found->second;
    }

    // Calls whose text starts with `prefix`.
    std::vector<std::string> callsOf(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& call : calls)
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        return found;
    }

    std::vector<std::string> calls;
    std::map<std::string, int32_t> answers;
    std::vector<HostCallback> callbacks;
    // Set before each call: whether "data.dat" existed in the writable directory then.
    std::vector<bool> recordExisted;

private:
    void note(const std::string& method, const HostArgs& args) {
        std::string text = method + "(";
        for (size_t i = 0; i < args.size(); ++i) {
            if (i) text += ", ";
            if (auto s = std::get_if<std::string>(&args[i])) text += "text:" + *s;
            if (auto n = std::get_if<int32_t>(&args[i])) text += "int:" + std::to_string(*n);
            if (auto d = std::get_if<double>(&args[i])) text += "double:" + engine::toText(*d);
            if (auto c = std::get_if<HostCallback>(&args[i])) {
                text += "callback";
                callbacks.push_back(*c);
            }
        }
        calls.push_back(text + ")");
        recordExisted.push_back(
            std::filesystem::exists(engine::FileUtils::instance().getWritablePath() + "data.dat"));
    }
};

// A fresh process as far as the game's globals go: an empty writable directory, no events,
// no bridge state, a new USER_DATA, and a recording Android host.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        removeAllEvent();
        SDKData::resetBridgeState();
        SDKData::installHost(host, "android");
        USER_DATA = UserData();
    }
    void TearDown() override {
        removeAllEvent();
        SDKData::installHost(nullptr, "");
    }
    // Starts the game again on the same files, as the next run would.
    void restart() {
        SDKData::resetBridgeState();
        host->calls.clear();
        USER_DATA = UserData();
        USER_DATA.init();
    }
    std::string recordPath() const { return dir.file("data.dat"); }

    testsupport::ScratchWritable dir;
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
};
