/*
 * Drives the player record through its public calls and checks the values read back, the calls
 * that reached the recording host, and whether the record file was rewritten. Tests usually begin
 * with init(), and several then clear the host's log so that only the calls under test remain in
 * it. A later restart() shows that a value came from disk and not from memory. An inode that stays
 * equal across a call means the call saved nothing. The rollback test runs a table of changes,
 * each first with a write fault set and then without it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "RecordingHost.h"
#include "app/scenes/UserData.h"

using engine::Value;
using Calls = std::vector<std::string>;

namespace {

class UserDataTest : public GameTest {
protected:
    // The record file is replaced (a new inode) by every save.
    ino_t recordInode() const {
        // A missing file answers 0, so two readings without a file compare equal. File systems may
        // reuse a freed inode number, so compare readings taken around one call, not across a long
        // series of saves.
        struct stat info {};
        return ::stat(recordPath().c_str(), &info) == 0 ? info.st_ino : 0;
    }
};

TEST_F(UserDataTest, FirstStartReportsTheCoinsBeforeWritingAndNewappAfter) {
    USER_DATA.init();
    EXPECT_EQ(host->calls,
              (Calls{"onReward(int:1000, text:新玩家)", "onEvent(text:newapp, text:, int:1)"}));
    // One entry per host call, telling whether the record file was there at that moment: not yet
    // for the reward, already for newapp.
    EXPECT_EQ(host->recordExisted, (std::vector<bool>{false, true}));
    EXPECT_EQ(USER_DATA.getCoin(), 1000);
    EXPECT_EQ(USER_DATA.record()["unlock_colors"], Value::array({2}));
    EXPECT_TRUE(USER_DATA.checkColorUnlock(2));
    EXPECT_FALSE(USER_DATA.checkColorUnlock(3));
    EXPECT_EQ(USER_DATA.getVersion(), "0");
    EXPECT_EQ(USER_DATA.getStorageMax(), 54);
    EXPECT_FALSE(USER_DATA.getGuideValue());

    // The second start finds the record, so it neither reports nor grants the starting coins
    // again: the balance stays 1000, not 2000.
    restart();
    EXPECT_TRUE(host->calls.empty());
    EXPECT_EQ(USER_DATA.getCoin(), 1000);
}

TEST_F(UserDataTest, SpendingNeedsTheBalance) {
    USER_DATA.init();
    host->calls.clear();
    // The price may equal the whole balance: 1000 - 1000 leaves 0 and the purchase succeeds.
    EXPECT_TRUE(USER_DATA.subCoin(1000, "颜色组2"));
    EXPECT_EQ(USER_DATA.getCoin(), 0);
    const ino_t afterSpending = recordInode();
    // One coin more than the balance of 0 is refused. A refusal neither writes the file nor
    // reports a purchase, so the inode stays and the log keeps its single entry.
    EXPECT_FALSE(USER_DATA.subCoin(1));
    EXPECT_EQ(USER_DATA.getCoin(), 0);
    EXPECT_EQ(recordInode(), afterSpending);
    EXPECT_EQ(host->calls, Calls{"onPurchase(text:颜色组2, int:1, double:1000)"});
    restart();
    EXPECT_EQ(USER_DATA.getCoin(), 0);
}

TEST_F(UserDataTest, BuyingAGroupTakesThePriceAndOpensItInOneWrite) {
    USER_DATA.init();
    host->calls.clear();
    const ino_t before = recordInode();
    EXPECT_EQ(USER_DATA.buyColorGroup(3, 600, "购买第3组画笔"), UserData::Purchase::bought);
    EXPECT_NE(recordInode(), before);
    EXPECT_EQ(host->calls, Calls{"onPurchase(text:购买第3组画笔, int:1, double:600)"});
    // An open group is not sold again; a group beyond the balance is not sold at all.
    const ino_t afterBuying = recordInode();
    // The repeated purchase answers bought but takes no coins. After 1000 - 600 = 400 coins are
    // left, so a price of 401 is the smallest one that must be refused.
    EXPECT_EQ(USER_DATA.buyColorGroup(3, 600), UserData::Purchase::bought);
    EXPECT_EQ(USER_DATA.buyColorGroup(4, 401), UserData::Purchase::tooFewCoins);
    EXPECT_EQ(recordInode(), afterBuying);
    EXPECT_EQ(host->calls.size(), 1u);
    restart();
    EXPECT_EQ(USER_DATA.getCoin(), 400);
    EXPECT_TRUE(USER_DATA.checkColorUnlock(3));
    EXPECT_FALSE(USER_DATA.checkColorUnlock(4));
}

TEST_F(UserDataTest, GainsAreReportedAndSavedEvenWhenNothingIsAdded) {
    USER_DATA.init();
    host->calls.clear();
    USER_DATA.addCoin(100);
    // Read after the gain of 100, so that a new inode below can only come from the gain of
    // nothing.
    ino_t before = recordInode();
    // Text that is no number counts as 0, yet the call still saves and reports int:0.
    USER_DATA.addCoin("many", CoinAddType::sell);
    EXPECT_NE(recordInode(), before);
    // Blanks around the digits are ignored, which gives 1000 + 100 + 0 + 25 = 1125.
    USER_DATA.addCoin(" 25 ", CoinAddType::sell);
    EXPECT_EQ(USER_DATA.getCoin(), 1125);
    EXPECT_EQ(host->calls, (Calls{"onReward(int:100, text:未知)", "onReward(int:0, text:卖画)",
                                  "onReward(int:25, text:卖画)"}));
}

TEST_F(UserDataTest, OpeningAColourGroupTwiceStoresAndSavesItOnce) {
    USER_DATA.init();
    USER_DATA.setColorUnlock(3);
    const ino_t before = recordInode();
    // The text "3" names the same group as the number 3, so the list stays {2, 3} and nothing is
    // written.
    USER_DATA.setColorUnlock("3");
    EXPECT_EQ(recordInode(), before);
    EXPECT_EQ(USER_DATA.record()["unlock_colors"], Value::array({2, 3}));
    restart();
    EXPECT_TRUE(USER_DATA.checkColorUnlock(3));
}

TEST_F(UserDataTest, FirstVisitEventsGoOutOncePerRecord) {
    USER_DATA.init();
    host->calls.clear();
    USER_DATA.setFirstState("logo");
    USER_DATA.setFirstState("logo");
    USER_DATA.setFirstState("draw");
    const ino_t before = recordInode();
    // A name without a first-visit event is ignored: no write and no report. Note that "draw"
    // above is reported as newpaint, so event names do not simply follow the state names.
    USER_DATA.setFirstState("other");
    EXPECT_EQ(recordInode(), before);
    EXPECT_EQ(host->calls, (Calls{"onEvent(text:newlogo, text:, int:1)",
                                  "onEvent(text:newpaint, text:, int:1)"}));
    // The flag for "logo" is read back from disk, which leaves newmain as the only event after the
    // restart.
    restart();
    USER_DATA.setFirstState("logo");
    USER_DATA.setFirstState("main");
    EXPECT_EQ(host->calls, Calls{"onEvent(text:newmain, text:, int:1)"});
}

TEST_F(UserDataTest, SimpleValuesStoreTheirDefaultWithoutArgument) {
    USER_DATA.init();
    // The values with a default are moved away from it first, so the calls without an argument
    // further down have something to reset. Text such as "0" and "4" is read back as a number,
    // while the version given as 3 is read back as text.
    USER_DATA.setBgMusic(0);
    USER_DATA.setEffMusic("0");
    USER_DATA.setLastBook("4");
    USER_DATA.setLastPic(27);
    USER_DATA.setGuideValue(true);
    USER_DATA.setVersion(3);
    USER_DATA.addSellPic();
    restart();
    EXPECT_EQ(USER_DATA.getBgMusic(), 0);
    EXPECT_EQ(USER_DATA.getEffMusic(), 0);
    EXPECT_EQ(USER_DATA.getLastBook(), 4);
    EXPECT_EQ(USER_DATA.getLastPic(), 27);
    EXPECT_TRUE(USER_DATA.getGuideValue());
    EXPECT_EQ(USER_DATA.getVersion(), "3");
    EXPECT_EQ(USER_DATA.getSellPic(), 1);
    USER_DATA.setBgMusic();
    USER_DATA.setEffMusic();
    USER_DATA.setLastBook();
    USER_DATA.setGuideValue();
    USER_DATA.setVersion();
    EXPECT_EQ(USER_DATA.getBgMusic(), 1);
    EXPECT_EQ(USER_DATA.getEffMusic(), 1);
    EXPECT_EQ(USER_DATA.getLastBook(), 1);
    EXPECT_FALSE(USER_DATA.getGuideValue());
    EXPECT_EQ(USER_DATA.getVersion(), "0");
}

// A change whose record write fails is undone in memory too: the record stays the one on disk,
// the change answers so, nothing is reported to the host, and the next change starts from it.
TEST_F(UserDataTest, AChangeThatCannotBeSavedIsRolledBack) {
    struct Case {
        const char* what;
        std::function<bool()> change;  // answers whether it reports success
    } cases[] = {
        {"addCoin", [] { return USER_DATA.addCoin(5); }},
        {"subCoin", [] { return USER_DATA.subCoin(5); }},
        {"buyColorGroup",
         [] { return USER_DATA.buyColorGroup(4, 300) == UserData::Purchase::bought; }},
        {"setColorUnlock", [] { return USER_DATA.setColorUnlock(5); }},
        {"setFirstState",
         [] {
             // Success is judged by the flag in the record, which goes back to 0 when the save
             // fails.
             USER_DATA.setFirstState("book");
             return USER_DATA.record()["first_book"] != 0;
         }},
        {"setBgMusic", [] { return USER_DATA.setBgMusic(0); }},
        {"setVersion", [] { return USER_DATA.setVersion("7"); }},
        {"setGuideValue", [] { return USER_DATA.setGuideValue(true); }},
        {"setLastBook", [] { return USER_DATA.setLastBook(3); }},
        {"addSellPic", [] { return USER_DATA.addSellPic(); }},
        {"storage",
         [] {
             return USER_DATA.storage(Value{{"score", 80}}) > 0;
         }},
        {"storeSale",
         [] {
             // The id is asked for inside the change, so the second attempt takes whatever id is
             // free then.
             return USER_DATA.storeSale(USER_DATA.nextRunId(), Value{{"price", 9}}, Value()) > 0;
         }},
        {"removeStorage", [] { return USER_DATA.removeStorage(1); }},
        {"shareOK",
         [] {
             USER_DATA.shareOK("20260101");
             return USER_DATA.record()["share_num"] != 0;
         }},
    };
    auto& files = engine::FileUtils::instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets an empty directory and a fresh UserData, so nothing from the previous
        // change can decide the result.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        USER_DATA = UserData();
        USER_DATA.init();
        // Gives removeStorage(1) an entry to remove; the first run id in an empty gallery is 1.
        ASSERT_EQ(USER_DATA.storage(Value{{"score", 1}}), 1);
        const Value before = USER_DATA.record();
        const long long nextId = USER_DATA.nextRunId();
        host->calls.clear();

        // The fault is set only around the first attempt, after the setup has been saved, and
        // lifted before the same change is tried again.
        files.setFaultPlan(engine::FileUtils::FaultPlan{1, engine::FileUtils::Fault::Stop});
        EXPECT_FALSE(c.change());
        files.setFaultPlan(std::nullopt);

        EXPECT_EQ(USER_DATA.record(), before);
        // A failed sale must not use up a run id either.
        EXPECT_EQ(USER_DATA.nextRunId(), nextId);
        EXPECT_TRUE(host->calls.empty());
        // The change can be made once the disk takes it, and a start reads it back.
        EXPECT_TRUE(c.change());
        USER_DATA.getStoragePics();  // drops the entry a removal marked, as a start does
        const Value after = USER_DATA.record();
        restart();
        EXPECT_EQ(USER_DATA.record(), after);
    }
}

TEST_F(UserDataTest, TheRecordFileIsFramedCipherTextNotPlainJson) {
    USER_DATA.init();
    const std::string bytes = engine::FileUtils::instance().getContents(recordPath()).value();
    EXPECT_EQ(bytes.substr(0, 4), "TMST");
    // Plain JSON would show the key name, since a new record holds coins.
    EXPECT_EQ(bytes.find("coin"), std::string::npos);
}

// The record listener prints a bare "error" for a failed step; the line after it says which
// step failed and why, and a first start reads as one.
TEST_F(UserDataTest, AFailedStepIsNamedOnTheLineAfterTheBareError) {
    struct Case {
        const char* record;  // the file's contents, or null for none
        const char* explained;
    };
    for (Case c : {Case{nullptr, "player record: no data.dat yet, a new player starts"},
                   Case{"not a record", "player record: load failed (invalidFile)"}}) {
        SCOPED_TRACE(c.explained);
        // The first case can leave a new player's files behind, and those would affect what the
        // second case loads.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(entry.path());
        if (c.record) std::ofstream(recordPath(), std::ios::binary) << c.record;
        // Must exist before the restart, whose lines it collects.
        testsupport::LogRecorder log;
        restart();
        const auto error = std::find(log.lines.begin(), log.lines.end(), "error");
        // These two checks keep the iterator inside the list: the next line may be read only if
        // "error" was found and is not the last line.
        ASSERT_NE(error, log.lines.end());
        ASSERT_NE(error + 1, log.lines.end());
        EXPECT_EQ(*(error + 1), c.explained);
    }
}

}  // namespace
