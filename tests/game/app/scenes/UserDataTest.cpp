/*
 * Drives the player record through the shared USER_DATA and checks what it answers, what it
 * reports to the host and what reaches the disk. A test calls init() first, which makes the
 * first-start record, then changes values and often calls restart() to read them back from the
 * file. The host's call log shows the reports in order and is cleared where the first-start ones
 * would get in the way. Whether a save took place is read from the record file's inode.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "RecordingHost.h"
#include "app/scenes/UserData.h"

using engine::Value;
using Calls = std::vector<std::string>;

namespace {

class UserDataTest : public GameTest {
protected:
    // The record file is replaced (a new inode) by every save.
    ino_t recordInode() const {
        // The word struct is needed because the function stat hides the type of the same name.
        struct stat info {};
        // Gives 0 when there is no record file.
        return ::stat(recordPath().c_str(), &info) == 0 ? info.st_ino : 0;
    }
};

TEST_F(UserDataTest, FirstStartReportsTheCoinsBeforeWritingAndNewappAfter) {
    USER_DATA.init();
    EXPECT_EQ(host->calls,
              (Calls{"onReward(int:1000, text:新玩家)", "onEvent(text:newapp, text:, int:1)"}));
    // One flag for each call above: the record file was not there at the reward report and was
    // there at newapp. A crash between the two therefore leaves no record, and the next start is a
    // first start again.
    EXPECT_EQ(host->recordExisted, (std::vector<bool>{false, true}));
    EXPECT_EQ(USER_DATA.getCoin(), 1000);
    EXPECT_EQ(USER_DATA.record()["unlock_colors"], Value::array({2}));
    EXPECT_TRUE(USER_DATA.checkColorUnlock(2));
    EXPECT_FALSE(USER_DATA.checkColorUnlock(3));
    EXPECT_EQ(USER_DATA.getVersion(), "0");
    EXPECT_EQ(USER_DATA.getStorageMax(), 54);
    EXPECT_FALSE(USER_DATA.getGuideValue());

    restart();
    EXPECT_TRUE(host->calls.empty());
    EXPECT_EQ(USER_DATA.getCoin(), 1000);
}

TEST_F(UserDataTest, SpendingNeedsTheBalance) {
    USER_DATA.init();
    host->calls.clear();
    // The whole balance may be spent: 1000 of 1000 leaves 0.
    EXPECT_TRUE(USER_DATA.subCoin(1000, "颜色组2"));
    EXPECT_EQ(USER_DATA.getCoin(), 0);
    const ino_t afterSpending = recordInode();
    EXPECT_FALSE(USER_DATA.subCoin(1));
    EXPECT_EQ(USER_DATA.getCoin(), 0);
    // A refused purchase neither writes the file nor reports anything.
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
    // A changed inode shows that the purchase was saved by the call itself.
    EXPECT_NE(recordInode(), before);
    EXPECT_EQ(host->calls, Calls{"onPurchase(text:购买第3组画笔, int:1, double:600)"});
    // An open group is not sold again; a group beyond the balance is not sold at all.
    const ino_t afterBuying = recordInode();
    // The answer is bought although nothing is taken: the balance stays at 1000 - 600 = 400, which
    // makes the 401 asked below one coin too many.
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
    ino_t before = recordInode();
    // Text that is no number adds 0, yet the gain is still reported and the record still saved.
    USER_DATA.addCoin("many", CoinAddType::sell);
    EXPECT_NE(recordInode(), before);
    USER_DATA.addCoin(" 25 ", CoinAddType::sell);
    // 1000 from the first start + 100 + 0 + 25; the spaces around 25 do no harm.
    EXPECT_EQ(USER_DATA.getCoin(), 1125);
    EXPECT_EQ(host->calls, (Calls{"onReward(int:100, text:未知)", "onReward(int:0, text:卖画)",
                                  "onReward(int:25, text:卖画)"}));
}

TEST_F(UserDataTest, OpeningAColourGroupTwiceStoresAndSavesItOnce) {
    USER_DATA.init();
    USER_DATA.setColorUnlock(3);
    const ino_t before = recordInode();
    // The text "3" counts as the number 3, so the group is found to be open already and nothing is
    // saved.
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
    // A name without a first-visit event changes nothing, so there is no save either.
    USER_DATA.setFirstState("other");
    EXPECT_EQ(recordInode(), before);
    EXPECT_EQ(host->calls, (Calls{"onEvent(text:newlogo, text:, int:1)",
                                  "onEvent(text:newpaint, text:, int:1)"}));
    restart();
    // The flag for logo came back from the file, so only main sends its event after the restart.
    USER_DATA.setFirstState("logo");
    USER_DATA.setFirstState("main");
    EXPECT_EQ(host->calls, Calls{"onEvent(text:newmain, text:, int:1)"});
}

TEST_F(UserDataTest, SimpleValuesStoreTheirDefaultWithoutArgument) {
    USER_DATA.init();
    USER_DATA.setBgMusic(0);
    USER_DATA.setEffMusic("0");
    USER_DATA.setLastBook("4");
    USER_DATA.setLastPic(27);
    USER_DATA.setGuideValue(true);
    // A version given as a number is read back as text.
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
    // Called without an argument, these setters put back the default, not the value stored before:
    // 1 for music and book, false for the guide, "0" for the version.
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

TEST_F(UserDataTest, TheRecordFileIsFramedCipherTextNotPlainJson) {
    USER_DATA.init();
    const std::string bytes = engine::FileUtils::instance().getContents(recordPath()).value();
    // The frame's tag stands in front of the enciphered text and is itself readable.
    EXPECT_EQ(bytes.substr(0, 4), "TMST");
    EXPECT_EQ(bytes.find("coin"), std::string::npos);
}

}  // namespace
