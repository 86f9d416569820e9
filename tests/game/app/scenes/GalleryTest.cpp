/*
 * Puts the player's gallery and share rewards through USER_DATA, with its files in a test
 * directory. A sale adds an entry and returns its run id, or 0 when refused. A removal deletes the
 * files at once but only overwrites the entry's id with -1; the marked entry leaves the list
 * later, at the next start at the latest. The tests look at the record, the images and the fill
 * logs at these stages. Rewards arrive as SHARE_OK events, which the fixture collects in order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RecordKey.h"
#include "RecordingHost.h"
#include "app/StartupFiles.h"
#include "app/gallery/GalleryFillLogFile.h"
#include "app/record/UserRecord.h"
#include "app/scenes/GameConfig.h"
#include "engine/state/StateFrame.h"
#include "fill/FillImage.h"

namespace fs = std::filesystem;
using engine::Value;

namespace {

class GalleryTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        USER_DATA.init();
        addEvent(&listener, Event::SHARE_OK,
                 [this](const Value& reward) { rewards.push_back(reward); });
    }
    // Returns what storage returns: the new run id, or 0 when the gallery takes no more. The
    // "extra" field is there to show that unknown fields are not kept.
    long long sell(int score = 80) {
        return USER_DATA.storage(
            Value{{"score", score}, {"price", 120}, {"storageWorth", 300}, {"extra", 1}});
    }
    // The content is no real picture; the tests using it only ask whether the file exists.
    void writeImage(long long runid) {
        std::ofstream(dir.file("storage_" + std::to_string(runid) + ".png")) << "png";
    }
    // Reads the raw list, so entries marked -1 show up here until they are dropped.
    std::vector<long long> runids() const {
        std::vector<long long> ids;
        for (const Value& entry : USER_DATA.record()["storage_pics"]) ids.push_back(entry["runid"]);
        return ids;
    }

    // Only its address matters: it identifies this fixture as the target of the listener.
    int listener = 0;
    std::vector<Value> rewards;
};

TEST_F(GalleryTest, PaintingsTakeRisingRunIdsAndKeepTheirFields) {
    EXPECT_EQ(sell(80), 1);
    EXPECT_EQ(sell(90), 2);
    EXPECT_EQ(sell(70), 3);
    EXPECT_EQ(USER_DATA.getStoragePicByRunid(2),
              (Value{{"runid", 2}, {"score", 90}, {"price", 120}, {"storageWorth", 300}}));
    // An id given as text finds the same entry as the number, and an unknown id gives an empty
    // object rather than an error.
    EXPECT_EQ(USER_DATA.getStoragePicByRunid("2"), USER_DATA.getStoragePicByRunid(2));
    EXPECT_EQ(USER_DATA.getStoragePicByRunid(9), Value::object());
}

TEST_F(GalleryTest, AFullGalleryRefusesUntilAMarkedEntryIsDropped) {
    for (int i = 0; i < MAX_STORAGE; ++i) ASSERT_EQ(sell(), i + 1);
    EXPECT_TRUE(USER_DATA.checkStorageFull());
    EXPECT_EQ(sell(), 0);

    writeImage(20);
    USER_DATA.removeStorage("20");
    EXPECT_FALSE(fs::exists(dir.file("storage_20.png")));
    const Value& list = USER_DATA.record()["storage_pics"];
    ASSERT_EQ(list.size(), 54u);
    // Ids start at 1, so entry 20 sits at index 19. The list keeps its 54 places, with only the id
    // changed.
    EXPECT_EQ(list[19]["runid"], -1);
    EXPECT_EQ(sell(), 0);  // the marked entry still takes its place
    EXPECT_FALSE(USER_DATA.checkStorageFull());
    EXPECT_EQ(USER_DATA.getStoragePics().size(), 53u);
    // 54 was the last id given: the refused sales used none up, and the freed 20 is not handed out
    // again.
    EXPECT_EQ(sell(), 55);
}

TEST_F(GalleryTest, RemovalIsSavedAndTheHighestIdIsGivenAgainAfterARestart) {
    sell();
    sell();
    sell();
    writeImage(3);
    USER_DATA.removeStorage(3);  // the image file is deleted with its entry
    USER_DATA.removeStorage(2);  // an image that is already gone is no error
    // No entry has this id, so the call leaves the list as it is.
    USER_DATA.removeStorage(99);
    EXPECT_EQ(runids(), (std::vector<long long>{1, -1, -1}));
    EXPECT_FALSE(fs::exists(dir.file("storage_3.png")));
    restart();
    EXPECT_EQ(runids(), (std::vector<long long>{1}));
    // The counter resumes from the highest id left on record. With 2 and 3 gone that is 1, so the
    // next sale gets 2 again.
    EXPECT_EQ(sell(), 2);
}

TEST_F(GalleryTest, AnEntrysFillLogGoesWithItAndStartUpRemovesLogsNoEntryHolds) {
    for (int i = 0; i < 3; ++i) writeGalleryFillLog(sell(), "basis_1", FillImage(nullptr, 0, 0));
    std::ofstream(dir.file("storage_9_file.txt")) << "a sale that ended before its record";
    std::ofstream(dir.file("storage_x_file.txt")) << "not a gallery log";
    USER_DATA.removeStorage(2);
    EXPECT_FALSE(fs::exists(galleryFillLogPath(2)));
    EXPECT_TRUE(fs::exists(galleryFillLogPath(1)));
    // A fresh UserData followed by loadPlayerFiles plays a new start, in which logs without an
    // entry are removed. Log 9 goes; storage_x_file.txt stays, as its name holds no run id.
    USER_DATA = UserData();
    loadPlayerFiles();
    EXPECT_TRUE(fs::exists(galleryFillLogPath(1)));
    EXPECT_TRUE(fs::exists(galleryFillLogPath(3)));
    EXPECT_FALSE(fs::exists(galleryFillLogPath(9)));
    EXPECT_TRUE(fs::exists(dir.file("storage_x_file.txt")));
    const auto log = readGalleryFillLog(3);
    ASSERT_TRUE(log);
    EXPECT_EQ(log->picture, "basis_1");
    EXPECT_FALSE(readGalleryFillLog(2)) << "none";
    // One appended line that does not belong makes the whole log unreadable, not just that line.
    std::ofstream(galleryFillLogPath(3), std::ios::app) << "1,2,3,4,5\n";
    EXPECT_FALSE(readGalleryFillLog(3)) << "damaged";
}

TEST_F(GalleryTest, ALoadedGalleryDropsMarkedEntriesAndResumesTheCounter) {
    // Writes the save as a start expects it: the JSON is enciphered first, then framed. Ids -1 and
    // 0 are both dropped on loading, and the highest left, 7, makes the next sale 8.
    std::ofstream(dir.file("data.dat"), std::ios::binary) << engine::frameState(
        encipherRecordText(
            R"({"coin":5,"storage_pics":[{"runid":-1},{"runid":3},{"runid":7},{"runid":0}]})"),
        TINTMOOR_RECORD_KEY);
    restart();
    EXPECT_EQ(runids(), (std::vector<long long>{3, 7}));
    EXPECT_EQ(sell(), 8);
}

TEST_F(GalleryTest, FiveRewardedSharesADay) {
    for (int i = 0; i < 6; ++i) USER_DATA.shareOK("20150827");
    EXPECT_EQ(rewards, (std::vector<Value>{100, 100, 100, 100, 100, 0}));
    // Five paid shares of 100 on top of the 1000 coins of a new record; the sixth adds nothing. A
    // new day stamp starts the count again at 1.
    EXPECT_EQ(USER_DATA.getCoin(), 1500);
    USER_DATA.shareOK("20150828");
    EXPECT_EQ(rewards.back(), 100);
    EXPECT_EQ(USER_DATA.record()["share_num"], 1);
    EXPECT_EQ(USER_DATA.getCoin(), 1600);
}

TEST_F(GalleryTest, ANumberStampIsTheSameDayAsItsText) {
    USER_DATA.shareOK("20150827");
    // One share with a text stamp and four with a number make five on the same day, so the next
    // one pays 0.
    for (int i = 0; i < 4; ++i) USER_DATA.shareOK(20150827);
    USER_DATA.shareOK(20150827);
    EXPECT_EQ(rewards, (std::vector<Value>{100, 100, 100, 100, 100, 0}));
    restart();  // the day's count is part of the record
    USER_DATA.shareOK("20150827");
    EXPECT_EQ(rewards.back(), 0);
}

TEST_F(GalleryTest, OffAndroidOnlyTheFirstFiveSharesEverPay) {
    SDKData::installHost(nullptr, "");
    for (int i = 0; i < 7; ++i) SDKData::share(dir.file("tintmoor_share_pic.png"));
    EXPECT_EQ(rewards, (std::vector<Value>{100, 100, 100, 100, 100, 0, 0}));
}

}  // namespace
