/*
 * Checks the SDKData bridge in both directions against a recording host. Outbound calls are
 * compared with the text the host wrote down; inbound ones are made by entry point name and judged
 * by their return value, the posted events and USER_DATA. Each test starts as Android with a new
 * record, and installing the host again under another platform name switches the behaviour in the
 * middle of a test. Restarting on the same files separates what lasts for one run from what the
 * record keeps.
 */
#include <gtest/gtest.h>

#include "RecordingHost.h"
#include "app/scenes/SDKData.h"

using engine::Value;
using Calls = std::vector<std::string>;

namespace {

class SDKDataTest : public GameTest {
protected:
    // The base set-up comes first, since it installs the host and replaces USER_DATA. The call
    // list is cleared last, so that nothing sent while the record was being initialised can appear
    // in a test's expectations.
    void SetUp() override {
        GameTest::SetUp();
        USER_DATA.init();
        host->calls.clear();
    }
    // Builds a listener that writes each event as name and payload, such as "share:100", or
    // "update:null" for an event without data. It captures the fixture, which is fine because
    // TearDown removes the listeners before the fixture is destroyed.
    EventListener note(std::string what) {
        return
            [this, what](const Value& payload) { events.push_back(what + ":" + payload.dump()); };
    }
    std::vector<std::string> events;
    // Only its address matters: it is the owner under which the listeners are registered.
    int target = 0;
};

TEST_F(SDKDataTest, PairsTextJoinsKeyAndValue) {
    using SDKData::analyticsPair;
    EXPECT_EQ(SDKData::pairsText(Value::array({analyticsPair("picName", "basis_1")})),
              "picName::basis_1");
    EXPECT_EQ(SDKData::pairsText(Value::array({analyticsPair("a", "1"), analyticsPair("b", "2")})),
              "a::1&b::2");
    // A missing key or value is written as a single space, and an element that is no object at
    // all, like the 5 below, gets a space for both. Anything but an array gives empty text.
    EXPECT_EQ(SDKData::pairsText(Value::array({Value{{"key", "picName"}}})), "picName:: ");
    EXPECT_EQ(SDKData::pairsText(Value::array({Value{{"value", "v"}}, 5})), " ::v& :: ");
    EXPECT_EQ(SDKData::pairsText(Value::array()), "");
    EXPECT_EQ(SDKData::pairsText(Value{{"a", 1}}), "");
}

TEST_F(SDKDataTest, StepEventsGoOutOncePerRunOthersEveryTime) {
    const Value pairs = Value::array({SDKData::analyticsPair("picName", "basis_1")});
    // An id such as "step3" goes out on its first call only, while "pic" is sent both times.
    SDKData::recordSpecialMethod("step3", Value(), 1);
    SDKData::recordSpecialMethod("step3", Value(), 1);
    SDKData::recordSpecialMethod("pic", pairs, 1);
    SDKData::recordSpecialMethod("pic", pairs, 1);
    // An id that is not text and pairs that are not a list both become empty text, and the
    // left-out number becomes 0. The call is still made.
    SDKData::recordSpecialMethod(Value(), "not a list");
    EXPECT_EQ(host->calls, (Calls{"onEvent(text:step3, text:, int:1)",
                                  "onEvent(text:pic, text:picName::basis_1, int:1)",
                                  "onEvent(text:pic, text:picName::basis_1, int:1)",
                                  "onEvent(text:, text:, int:0)"}));
    // The sent marks belong to the run: restart() resets the bridge state, so step3 may go out
    // again. Of the five ids that follow, the second step2 is the one held back.
    restart();
    for (const char* id : {"step2", "step3", "step4", "step5", "step2"})
        SDKData::recordSpecialMethod(id, Value(), 1);
    EXPECT_EQ(host->callsOf("onEvent").size(), 4u);
}

TEST_F(SDKDataTest, CoinReportsCarryTypedArguments) {
    SDKData::onPurchase(1000, "颜色组3");
    // Arguments are converted to the type the host method takes, whichever way they come: the text
    // "12.5" becomes a double, the number 7 becomes text, and below the text "100" becomes an int.
    SDKData::onPurchase("12.5", 7);
    SDKData::onReward("100", "分享");
    EXPECT_EQ(host->calls,
              (Calls{"onPurchase(text:颜色组3, int:1, double:1000)",
                     "onPurchase(text:7, int:1, double:12.5)", "onReward(int:100, text:分享)"}));
}

TEST_F(SDKDataTest, IntegerCallsAnswerTheHostOrZeroWhenTheCallFails) {
    host->answers = {{"getSDFreeSize", 512}};
    EXPECT_EQ(SDKData::getSDFreeSize(), 512);
    // The recording host has no answer for this method, which stands for a failed call and gives
    // 0. The attempt is still written down. The fixed answers given without a host are different
    // ones: 100, 1 and -1.
    EXPECT_EQ(SDKData::getServiceShowStatus(), 0);
    EXPECT_EQ(SDKData::getMusicState(), 0);
    EXPECT_EQ(host->calls, (Calls{"getSDFreeSize()", "getServiceShowStatus()", "getMusicState()"}));
}

TEST_F(SDKDataTest, OutboundCallsOnAndroidNameTheHostMethods) {
    SDKData::share("/w/tintmoor_share_pic.png");
    SDKData::updateGame("3");
    std::vector<std::string> progress;
    SDKData::downLoad("http://x/a.png", "picture/a.png",
                      [&](const std::string& p) { progress.push_back(p); });
    SDKData::exitGame();
    EXPECT_EQ(host->calls,
              (Calls{"showShare(text:/w/tintmoor_share_pic.png)",
                     "initWriteablePath(text:" + dir.path() + ", text:3)",
                     "downloadPicture(text:http://x/a.png, text:picture/a.png, callback)",
                     "exitGame()"}));
    ASSERT_EQ(host->callbacks.size(), 1u);
    // The host keeps the callback and may call it many times; each progress text reaches the
    // caller unchanged.
    host->callbacks[0]("50");
    host->callbacks[0]("101");
    EXPECT_EQ(progress, (std::vector<std::string>{"50", "101"}));
    EXPECT_EQ(USER_DATA.getCoin(), 1000);  // no reward until the host reports the share done
}

TEST_F(SDKDataTest, OffAndroidEveryCallGivesItsFixedAnswerAtOnce) {
    // Only the platform name changes. The host object stays installed, so the empty call list at
    // the end proves that nothing was sent to it.
    SDKData::installHost(host, "linux");
    addEvent(&target, Event::SHARE_OK, note("share"));
    addEvent(&target, Event::UPDATE_OVER, note("update"));
    std::vector<std::string> progress;
    SDKData::share("/w/x.png");
    SDKData::updateGame("0");
    SDKData::downLoad("u", "p", [&](const std::string& p) { progress.push_back(p); });
    SDKData::exitGame();
    SDKData::onReward(1, "x");
    SDKData::recordSpecialMethod("step2");
    // The listeners have already run when the calls return; the share reports its 100 coins
    // without waiting for anyone.
    EXPECT_EQ(events, (std::vector<std::string>{"share:100", "update:null"}));
    EXPECT_EQ(progress, std::vector<std::string>{"-1"});
    EXPECT_EQ(SDKData::getSDFreeSize(), 100);
    EXPECT_EQ(SDKData::getServiceShowStatus(), 1);
    EXPECT_EQ(SDKData::getMusicState(), -1);
    EXPECT_TRUE(host->calls.empty());
    // The id was still marked as sent.
    SDKData::installHost(host, "android");
    // Switching platforms does not reset the bridge state, so the mark set by the unsent step2
    // above still holds it back here.
    SDKData::recordSpecialMethod("step2");
    EXPECT_TRUE(host->calls.empty());

    SDKData::installHost(nullptr, "android");  // no channel is no host either
    EXPECT_EQ(SDKData::getMusicState(), -1);
}

TEST_F(SDKDataTest, InABrowserTheShareAndDownloadsGoToThePageAndOnlyADoneSharePays) {
    SDKData::installHost(host, "web");
    addEvent(&target, Event::SHARE_OK, note("share"));
    // Two shares are started so that one can be cancelled and the other completed, each through
    // its own callback.
    SDKData::share("/w/tintmoor_share_pic.png");
    SDKData::share("/w/tintmoor_share_pic.png");
    std::vector<std::string> progress;
    SDKData::downLoad("picture/basis/basis_2.png", "picture/basis/",
                      [&](const std::string& p) { progress.push_back(p); });
    // In a browser the update, the reward report and the analytics event do not reach the host,
    // while exitGame does. The integer calls give their fixed answers without asking the page.
    SDKData::updateGame("0");
    SDKData::onReward(1, "x");
    SDKData::recordSpecialMethod("pic");
    SDKData::exitGame();
    EXPECT_EQ(SDKData::getSDFreeSize(), 100);
    EXPECT_EQ(SDKData::getMusicState(), -1);
    EXPECT_EQ(
        host->calls,
        (Calls{"showShare(text:/w/tintmoor_share_pic.png, callback)",
               "showShare(text:/w/tintmoor_share_pic.png, callback)",
               "downloadPicture(text:picture/basis/basis_2.png, text:picture/basis/, callback)",
               "exitGame()"}));
    EXPECT_TRUE(events.empty());  // nothing is paid before the page answers
    // Callbacks are kept in call order: 0 and 1 belong to the shares, 2 to the download. The
    // download is answered first to show that it pays nothing.
    ASSERT_EQ(host->callbacks.size(), 3u);
    host->callbacks[2]("101");
    EXPECT_EQ(progress, std::vector<std::string>{"101"});
    host->callbacks[0]("");  // cancelled in the share sheet
    EXPECT_EQ(USER_DATA.getCoin(), 1000);
    // Any text but the empty one is the page's word that the share was done; here it raises the
    // coins from 1000 to 1100.
    host->callbacks[1]("20261223");
    EXPECT_EQ(USER_DATA.getCoin(), 1100);
    EXPECT_EQ(events, std::vector<std::string>{"share:100"});
}

TEST_F(SDKDataTest, EntryPointsAreReachableByName) {
    // Before the host has set anything, the getters answer with defaults: "0", a single space and
    // false.
    EXPECT_EQ(SDKData::callEntryPoint("getChannelType"), Value("0"));
    EXPECT_EQ(SDKData::callEntryPoint("getUserId"), Value(" "));
    EXPECT_EQ(SDKData::callEntryPoint("getAssistState"), Value(false));
    EXPECT_EQ(SDKData::callEntryPoint("getSpecificFunction", "2"), Value(false));
    SDKData::callEntryPoint("setChannelType", "360");
    SDKData::callEntryPoint("setUserId", "u-1");
    SDKData::callEntryPoint("setAssistState", Value{{"x", 1}});
    SDKData::callEntryPoint("setSpecificFunction", "2");
    EXPECT_EQ(SDKData::callEntryPoint("getChannelType"), Value("360"));
    EXPECT_EQ(SDKData::callEntryPoint("getUserId"), Value("u-1"));
    EXPECT_EQ(SDKData::callEntryPoint("getAssistState"), (Value{{"x", 1}}));
    // The switch is kept for each id separately: setting "2" leaves "3" off.
    EXPECT_EQ(SDKData::callEntryPoint("getSpecificFunction", "2"), Value(true));
    EXPECT_EQ(SDKData::callEntryPoint("getSpecificFunction", "3"), Value(false));
    // An unknown name gives no value at all, whereas an entry point with nothing to return, like
    // checkUpdateOver below, gives a null Value.
    EXPECT_FALSE(SDKData::callEntryPoint("noSuchEntry").has_value());

    addEvent(&target, Event::UPDATE_OVER, note("update"));
    EXPECT_EQ(SDKData::callEntryPoint("checkUpdateOver"), Value());
    EXPECT_EQ(events, std::vector<std::string>{"update:null"});
}

TEST_F(SDKDataTest, SetVersionIgnoresACallWithoutArgument) {
    // The file time shows whether the record was written again, which the unchanged version number
    // alone could not. The record must exist at this point, as last_write_time throws for a
    // missing file.
    const auto before = std::filesystem::last_write_time(recordPath());
    SDKData::callEntryPoint("setVersion");
    EXPECT_EQ(USER_DATA.getVersion(), "0");
    EXPECT_EQ(std::filesystem::last_write_time(recordPath()), before);
    SDKData::callEntryPoint("setVersion", "1.0.3");
    EXPECT_EQ(USER_DATA.getVersion(), "1.0.3");
    restart();
    EXPECT_EQ(USER_DATA.getVersion(), "1.0.3");
}

TEST_F(SDKDataTest, ShareCompletePaysTheReward) {
    addEvent(&target, Event::SHARE_OK, note("share"));
    // One call from the host does three things: it adds 100 to the starting 1000 coins, posts the
    // amount to the listeners and reports the reward back to the host.
    SDKData::callEntryPoint("shareComplete", "20240101");
    EXPECT_EQ(events, std::vector<std::string>{"share:100"});
    EXPECT_EQ(USER_DATA.getCoin(), 1100);
    EXPECT_EQ(host->calls, Calls{"onReward(int:100, text:分享)"});
}

TEST_F(SDKDataTest, HostSoundSwitchSetsBothSwitchesAndPostsResume) {
    addEvent(&target, Event::RESUME, note("resume"));
    SDKData::callEntryPoint("onSDKSetMusic", "0");
    EXPECT_EQ(USER_DATA.getBgMusic(), 0);
    EXPECT_EQ(USER_DATA.getEffMusic(), 0);
    SDKData::callEntryPoint("onSDKSetMusic", "1");
    EXPECT_EQ(USER_DATA.getBgMusic(), 1);
    // Text that is not a number counts as off, so both switches go back to 0 after the "1" before
    // it.
    SDKData::callEntryPoint("onSDKSetMusic", "loud");
    EXPECT_EQ(USER_DATA.getEffMusic(), 0);
    SDKData::callEntryPoint("onSDKSetMusic");
    // Four calls but three events: the call without an argument is expected to change and post
    // nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"resume:null", "resume:null", "resume:null"}));
    restart();
    // The 0 left by "loud" was saved to the record and is read back by the next run.
    EXPECT_EQ(USER_DATA.getBgMusic(), 0);
}

}  // namespace
