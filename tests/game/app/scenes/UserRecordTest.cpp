// What the player record does with files it cannot fully trust: the previous good copy is
// used when there is one, the first-start path runs only when nothing can be read, the bad
// file is kept aside, and keys of the wrong kind read as their defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RecordKey.h"
#include "RecordingHost.h"
#include "app/record/RecordFields.h"
#include "app/record/UserRecord.h"
#include "engine/state/StateFrame.h"
#include "engine/state/Xxtea.h"

namespace fs = std::filesystem;
using engine::Value;

namespace {

// Builds a record file around any text: enciphered first, then framed, with the key the game reads
// with. Text that is not valid JSON can thus pass the outer checks and reach the parser.
std::string recordFile(const std::string& jsonText) {
    return engine::frameState(encipherRecordText(jsonText), TINTMOOR_RECORD_KEY);
}

class UserRecordTest : public GameTest {
protected:
    // The stream is a temporary, so the file is closed before the statement ends and a following
    // init() reads all of it. Binary mode keeps the bytes as given.
    void write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::vector<std::string> asideFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().filename().string().find(".broken-") != std::string::npos)
                names.push_back(entry.path().string());
        return names;
    }
    // Only a first start sends newapp, so this tells a loaded record from a new player's.
    bool sentNewapp() const { return !host->callsOf("onEvent(text:newapp").empty(); }
};

TEST_F(UserRecordTest, BadFilesNeverCrashAndNeverCostTheGoodCopy) {
    const std::string good = recordFile(R"({"coin":500,"unlock_colors":[2,4]})");
    std::string flipped = good;
    // Changes one bit in the middle and keeps the length, so a check of size alone would not
    // notice it.
    flipped[flipped.size() / 2] ^= 0x40;
    const std::string otherKey =
        engine::frameState(engine::xxteaEncrypt(R"({"coin":500})", "otherkey"), "otherkey");
    // Here the frame is made with the game's key and holds up; only deciphering the payload can
    // show that the key differs.
    const std::string otherKeySameFrame = engine::frameState(
        engine::xxteaEncrypt(R"({"coin":500})", "otherkey"), TINTMOOR_RECORD_KEY);
    // The cases fail at different depths: some in the frame, some in the cipher, and some only as
    // JSON. "coin=1000" deciphers but does not parse, and [1,2,3] parses but is no object.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"truncated", good.substr(0, good.size() - 5)},
        {"header only", good.substr(0, 16)},
        {"random bytes", "\x13\x37 random \xff\xfe bytes that are no record"},
        {"one bit altered", flipped},
        {"another key", otherKey},
        {"another key in our frame", otherKeySameFrame},
        {"cipher of non-JSON", recordFile("coin=1000")},
        {"JSON that is not an object", recordFile("[1,2,3]")},
        {"JSON text", recordFile("\"coin\"")},
        {"plain JSON", R"({"coin":500})"},
    };
    for (const bool withBackup : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withBackup ? " with backup" : " alone"));
            fs::remove_all(dir.path());
            fs::create_directories(dir.path());
            // sentNewapp() searches the whole log, so an event from the previous case would count
            // for this one.
            host->calls.clear();
            // 777 differs from the 500 in the damaged files and from a new player's 1000, so the
            // balance alone tells which source was used.
            const std::string backup = recordFile(R"({"coin":777})");
            if (withBackup) write(recordPath() + ".bak", backup);
            write(recordPath(), c.bytes);

            USER_DATA = UserData();
            USER_DATA.init();

            EXPECT_EQ(USER_DATA.getCoin(), withBackup ? 777 : 1000);
            EXPECT_EQ(sentNewapp(), !withBackup);
            // Stops the test here if no file was kept, since the next line reads the first name.
            // The kept file must hold the bad bytes unchanged, even when it is empty.
            ASSERT_EQ(asideFiles().size(), 1u);
            EXPECT_EQ(engine::FileUtils::instance().getContents(asideFiles()[0]), c.bytes);
            if (withBackup) {
                // Starting from the backup must leave the backup itself as it was.
                EXPECT_EQ(engine::FileUtils::instance().getContents(recordPath() + ".bak"), backup);
            }
            // The next start reads what this one left.
            USER_DATA.addCoin(1);
            // 777 + 1 = 778 from the backup and 1000 + 1 = 1001 for the new player; in both cases
            // this start finds a usable record and sends no newapp.
            restart();
            EXPECT_EQ(USER_DATA.getCoin(), withBackup ? 778 : 1001);
            EXPECT_FALSE(sentNewapp());
        }
    }
}

TEST_F(UserRecordTest, KeysOfTheWrongKindReadAsTheirDefaults) {
    write(recordPath(), recordFile(R"({
        "coin": "abc", "unlock_colors": "x", "last_book": true, "last_pic": [3],
        "music_bg": null, "is_guided": 1, "cur_version": {"v": 1}, "share_time": 20150827,
        "storage_max": "54", "storage_pics": [1, "a", null, {"runid": "9"}, {"runid": 4, "score": "x"}],
        "extra": {"kept": true}})"));
    USER_DATA.init();
    EXPECT_FALSE(sentNewapp());
    // A record that loads with an unusable balance has 0 coins, not the 1000 of a new player. In
    // the same way group 2 is not open when the list cannot be read.
    EXPECT_EQ(USER_DATA.getCoin(), 0);
    EXPECT_FALSE(USER_DATA.checkColorUnlock(2));
    EXPECT_EQ(USER_DATA.getLastBook(), 1);
    EXPECT_EQ(USER_DATA.getLastPic(), 1);
    EXPECT_EQ(USER_DATA.getBgMusic(), 1);
    EXPECT_FALSE(USER_DATA.getGuideValue());
    EXPECT_EQ(USER_DATA.getVersion(), "0");
    EXPECT_EQ(USER_DATA.getStorageMax(), 54);
    // The number, the text and the null in the list are dropped. The text id "9" becomes 9, the
    // score "x" becomes 0, and missing fields are filled with 0.
    EXPECT_EQ(USER_DATA.getStoragePics(),
              Value::array({Value{{"runid", 9}, {"score", 0}, {"price", 0}, {"storageWorth", 0}},
                            Value{{"runid", 4}, {"score", 0}, {"price", 0}, {"storageWorth", 0}}}));
    // A number where text is expected is turned into text, and a key outside the table is kept as
    // it is.
    EXPECT_EQ(USER_DATA.record()["share_time"], "20150827");
    EXPECT_EQ(USER_DATA.record()["extra"], (Value{{"kept", true}}));
    // The record works on from there.
    EXPECT_FALSE(USER_DATA.subCoin(1));
    USER_DATA.setColorUnlock(3);
    EXPECT_TRUE(USER_DATA.checkColorUnlock(3));
    // The highest id on record is 9, so the new entry gets 10.
    EXPECT_EQ(USER_DATA.storage(Value{{"score", 90}}), 10);
}

TEST_F(UserRecordTest, NumbersStoredAsTextAreReadAsNumbersAndWrittenBackAsNumbers) {
    write(recordPath(), recordFile(R"({
        "coin": "500", "music_bg": "0", "music_eff": " 0 ", "unlock_colors": ["2", "4"],
        "last_book": "5", "last_pic": "12", "share_num": "3", "first_logo": "1",
        "storage_max": "54", "storage_pics": [{"runid": "5", "score": "80", "price": "12.7"}]})"));
    USER_DATA.init();
    // Run twice: first on the values converted from text, then after a restart on what the save
    // wrote. The price "12.7" loses its fraction and reads as 12.
    const auto check = [&] {
        EXPECT_EQ(USER_DATA.getCoin(), 500);
        EXPECT_EQ(USER_DATA.getBgMusic(), 0);
        EXPECT_EQ(USER_DATA.getEffMusic(), 0);
        EXPECT_TRUE(USER_DATA.checkColorUnlock(4));
        EXPECT_EQ(USER_DATA.getLastBook(), 5);
        EXPECT_EQ(USER_DATA.getLastPic(), 12);
        EXPECT_EQ(USER_DATA.record()["share_num"], 3);
        EXPECT_EQ(USER_DATA.getStoragePics()[0],
                  (Value{{"runid", 5}, {"score", 80}, {"price", 12}, {"storageWorth", 0}}));
    };
    check();
    // The first-visit flag read as 1: no second "newlogo".
    USER_DATA.setFirstState("logo");
    EXPECT_TRUE(host->callsOf("onEvent(text:newlogo").empty());
    // The run-id counter took the text id.
    EXPECT_EQ(USER_DATA.storage(Value{{"score", 1}}), 6);
    restart();
    check();
    // What the next save wrote holds numbers, not text.
    const auto bytes = engine::FileUtils::instance().getContents(recordPath());
    ASSERT_TRUE(bytes);
    // The frame is taken off before the payload is deciphered, the reverse of recordFile(). Each
    // step is checked before its result is used.
    const auto payload = engine::unframeState(*bytes, TINTMOOR_RECORD_KEY, nullptr);
    ASSERT_TRUE(payload);
    const auto text = engine::xxteaDecrypt(*payload, TINTMOOR_RECORD_KEY);
    ASSERT_TRUE(text);
    const Value stored = Value::parse(*text);
    // The stored types are checked directly, because the getters also accept text and would hide a
    // number still saved as text.
    EXPECT_TRUE(stored["coin"].is_number_integer());
    EXPECT_TRUE(stored["music_bg"].is_number_integer());
    EXPECT_TRUE(stored["unlock_colors"][1].is_number_integer());
    EXPECT_TRUE(stored["storage_pics"][0]["runid"].is_number_integer());
}

TEST_F(UserRecordTest, TextThatIsNoNumberReadsAsZero) {
    write(recordPath(), recordFile(R"({"coin": "lots", "music_bg": "on", "unlock_colors": ["x", 3],
        "storage_pics": [{"runid": "first"}, {"runid": 2}]})"));
    USER_DATA.init();
    EXPECT_EQ(USER_DATA.getCoin(), 0);
    // Text that is no number gives 0, whereas a null for the same key gives the default 1.
    EXPECT_EQ(USER_DATA.getBgMusic(), 0);
    EXPECT_TRUE(USER_DATA.checkColorUnlock(3));
    // The id "first" reads as 0, which is no valid run id, so that entry is dropped and only the
    // one with id 2 stays.
    EXPECT_EQ(USER_DATA.getStoragePics().size(), 1u);
}

TEST_F(UserRecordTest, ALoadedRecordWithoutAKeyAnswersItsDefault) {
    write(recordPath(), recordFile(R"({"coin":10})"));
    USER_DATA.init();
    EXPECT_EQ(USER_DATA.getLastBook(), 1);
    EXPECT_EQ(USER_DATA.getBgMusic(), 1);
    EXPECT_EQ(USER_DATA.getStorageMax(), 54);
    // Group 2 is open from the start only in a new player's record; a loaded one without the list
    // has no group open.
    EXPECT_FALSE(USER_DATA.checkColorUnlock(2));
    EXPECT_TRUE(USER_DATA.getStoragePics().empty());
    // An id that is not in the gallery answers an empty object, not null.
    EXPECT_EQ(USER_DATA.getStoragePicByRunid(1), Value::object());
}

// Records that decipher and pass the checksum but hold what no game wrote. Each start must
// reach a usable record, keep every gallery image on disk, give the next sale a run id that
// is free and stays on record, pay it once, and never delete one entry's image with another.
TEST_F(UserRecordTest, TamperedRecordsCannotCrashOrPayTwice) {
    // The brackets are balanced, so the text is valid JSON and only its depth is unusual. Code
    // that handles each level by recursion could run out of stack.
    const std::string deep =
        R"({"coin":500,"deep":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    struct Case {
        const char* what;
        std::string json;  // empty: both record files unreadable
        // Images present before the start. With both record files unreadable, images 1 to 3 alone
        // must push the next id to 4, or a sale would overwrite one of them.
        std::vector<long long> imagesOnDisk;
        long long storageMax;
        // The ids left after loading: of two entries with id 5 one stays, and an id of
        // 9223372036854775807 is dropped as out of range.
        std::vector<long long> liveIds;
        // Usually one above the highest id in use, as 5 and 6 lead to 7. After 2147483647 there is
        // no higher id, so the lowest free one, 1, is taken. A storage_max of -1 with one painting
        // reads as 1, so that gallery is full.
        long long nextId;  // 0: the gallery is full
    } cases[] = {
        {"a key nested 100,000 levels deep", deep, {}, 54, {}, 1},
        {"a run id near 2^63",
         R"({"coin":100005,"storage_pics":[{"runid":9223372036854775807}]})",
         {},
         54,
         {},
         1},
        {"a run id at the top of the range",
         R"({"storage_pics":[{"runid":2147483647}]})",
         {2147483647},
         54,
         {2147483647},
         1},
        {"a run id given twice",
         R"({"storage_pics":[{"runid":5},{"runid":5},{"runid":6}]})",
         {5, 6},
         54,
         {5, 6},
         7},
        {"storage_max 1e8", R"({"storage_max":1e8})", {}, 54, {}, 1},
        {"storage_max 2147483647", R"({"storage_max":2147483647})", {}, 54, {}, 1},
        {"storage_max -1 with a painting",
         R"({"storage_max":-1,"storage_pics":[{"runid":1}]})",
         {1},
         1,
         {1},
         0},
        {"both record files unreadable, old images on disk", "", {1, 2, 3}, 54, {}, 4},
    };
    const auto image = [&](long long id) {
        return dir.file("storage_" + std::to_string(id) + ".png");
    };
    const auto liveIds = [] {
        std::vector<long long> ids;
        for (const Value& entry : USER_DATA.getStoragePics()) ids.push_back(entry["runid"]);
        return ids;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        // Each image holds its own id as text, so an overwritten or exchanged file is noticed
        // below.
        for (const long long id : c.imagesOnDisk) write(image(id), "old " + std::to_string(id));
        if (c.json.empty()) {
            // The backup is spoiled too, since a good one would be loaded instead.
            write(recordPath(), "unreadable");
            write(recordPath() + ".bak", "unreadable too");
        } else {
            write(recordPath(), recordFile(c.json));
        }
        USER_DATA = UserData();
        USER_DATA.init();
        EXPECT_EQ(USER_DATA.getStorageMax(), c.storageMax);
        EXPECT_EQ(liveIds(), c.liveIds);

        // A sale as the canvas makes it: the image first, then the entry and the price.
        const long long coins = USER_DATA.getCoin();
        // The full check comes first; 0 stands for no sale, and the steps below then skip the
        // image, the entry and the payment.
        const long long runId = USER_DATA.checkStorageFull() ? 0 : USER_DATA.nextRunId();
        EXPECT_EQ(runId, c.nextId);
        if (runId > 0) {
            write(image(runId), "sold");
            EXPECT_EQ(USER_DATA.storeSale(runId, Value{{"price", 8}}, Value::object()), runId);
        }
        restart();
        // The entry and its price must both survive the restart, with the price of 8 added exactly
        // once.
        EXPECT_EQ(USER_DATA.getCoin(), coins + (runId > 0 ? 8 : 0)) << "paid once";
        if (runId > 0) {
            EXPECT_FALSE(USER_DATA.getStoragePicByRunid(runId).empty());
        }
        for (const long long id : c.imagesOnDisk)
            EXPECT_EQ(engine::FileUtils::instance().getContents(image(id)),
                      "old " + std::to_string(id));

        // Deleting one painting leaves every other entry its image.
        const auto ids = liveIds();
        // Guards ids[0], which must not be read from an empty list.
        if (ids.empty()) continue;
        EXPECT_TRUE(USER_DATA.removeStorage(ids[0]));
        for (const Value& entry : USER_DATA.getStoragePics())
            EXPECT_TRUE(fs::exists(image(entry["runid"].get<long long>())));
    }
}

// Every key of the record table is read by its kind: a record where none of them can be meant
// is read as one without them, and unknown keys stay as they are.
TEST(UserRecordCodec, EveryKeyOfTheTableOfTheWrongKindIsDropped) {
    Value record = {{"extra", {{"kept", true}}}};
    // An object fits none of the kinds in the table, so every key must go. Looping over
    // recordFields() also covers keys added to the table later.
    for (const RecordField& field : recordFields()) record[std::string(field.key)] = {{"x", 1}};
    const auto decoded = decodeRecord(encodeRecord(record));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, (Value{{"extra", {{"kept", true}}}}));
}

TEST(UserRecordCodec, RoundTripsAndSurvivesTextThatIsNotUtf8) {
    // The byte FF never occurs in UTF-8. Encoding replaces it with the character U+FFFD, whose
    // three bytes are EF BF BD, so the rest of the text and the other keys survive.
    const Value record = {{"coin", 3}, {"cur_version", "v\xff"}};
    const auto decoded = decodeRecord(encodeRecord(record));
    ASSERT_TRUE(decoded);
    EXPECT_EQ((*decoded)["coin"], 3);
    EXPECT_EQ((*decoded)["cur_version"], "v\xEF\xBF\xBD");  // replaced, not lost
    // The codec works on the payload without a frame. Empty input and JSON cut off in the middle
    // both answer no record instead of an empty one.
    EXPECT_FALSE(decodeRecord(""));
    EXPECT_FALSE(decodeRecord(encipherRecordText("{\"a\":")));
}

}  // namespace
