/*
 * Saves and loads small records through a StateStore on real files in a scratch directory, then
 * damages or removes those files to see what the store falls back to. The store passes each record
 * through a listener, which turns it into text on save and back on load, and which also receives
 * the error codes. The tests read the frames directly to check which record sits in the main file
 * and which in the backup.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/state/StateFrame.h"
#include "engine/state/StateStore.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// A store whose listener keeps records as plain JSON text and notes every error code.
class StateStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        store.init(
            [this](const StateEvent& event) -> std::optional<Value> {
                // Error events come first because they carry no record; without the early return
                // they would reach the load branch below.
                if (!event.errorCode.empty()) {
                    errors.push_back(event.errorCode);
                    return std::nullopt;
                }
                if (event.name == "save") return Value{{"data", event.values.dump()}};
                // Exceptions are off for this parse, so bad text gives a value that is not an
                // object and is refused below. Valid JSON of another kind, such as an array, is
                // refused the same way.
                Value record =
                    Value::parse(event.values["data"].get<std::string>(), nullptr, false);
                if (!record.is_object()) return std::nullopt;
                return record;
            },
            "data.dat", "secret");
    }

    // Gives a marker text for an unreadable file, so a comparison fails visibly and does not
    // throw.
    std::string read(const std::string& path) {
        return FileUtils::instance().getContents(path).value_or("<none>");
    }
    void write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Sorted because a directory listing has no fixed order.
    std::vector<std::string> asideFiles() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().filename().string().find(".broken-") != std::string::npos)
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    testsupport::ScratchWritable dir;
    testsupport::LogRecorder logs;
    StateStore store;
    std::vector<std::string> errors;
};

TEST_F(StateStoreTest, MissingFileIsReportedAsAnError) {
    EXPECT_FALSE(store.load());
    EXPECT_EQ(errors, std::vector<std::string>{"fileNotFound"});
}

TEST_F(StateStoreTest, SaveFramesTheFileAndLoadGivesTheRecordBack) {
    ASSERT_TRUE(store.save({{"coin", 1000}}));
    EXPECT_EQ(store.filePath(), dir.file("data.dat"));
    // The payload is the listener's "data" text as it stands, framed with the secret given to
    // init.
    EXPECT_EQ(unframeState(read(store.filePath()), "secret"), "{\"coin\":1000}");
    EXPECT_EQ(store.load(), (Value{{"coin", 1000}}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(StateStoreTest, EachSaveKeepsThePreviousGoodFileAsBackup) {
    store.save({{"coin", 1}});
    // The first save has no earlier file to keep.
    EXPECT_FALSE(fs::exists(store.backupPath()));
    store.save({{"coin", 2}});
    store.save({{"coin", 3}});
    // After the third save the backup holds 2, the record just before; 1 is gone.
    EXPECT_EQ(unframeState(read(store.backupPath()), "secret"), "{\"coin\":2}");
    EXPECT_EQ(unframeState(read(store.filePath()), "secret"), "{\"coin\":3}");
}

TEST_F(StateStoreTest, DamagedFileFallsBackToTheBackupAndIsKeptAside) {
    store.save({{"coin", 1}});
    store.save({{"coin", 2}});
    const std::string good = read(store.filePath());
    // Three bytes short, so the frame's length no longer fits.
    write(store.filePath(), good.substr(0, good.size() - 3));

    EXPECT_EQ(store.load(), (Value{{"coin", 1}}));
    // A load rescued by the backup counts as a success and reports no error.
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(asideFiles().size(), 1u);
    EXPECT_EQ(read(dir.file(asideFiles()[0])), good.substr(0, good.size() - 3));
    // The file is restored from the backup, so the next start needs no fallback.
    EXPECT_EQ(store.load(), (Value{{"coin", 1}}));
    // Still one file aside: the second load found a good main file.
    EXPECT_EQ(asideFiles().size(), 1u);
}

TEST_F(StateStoreTest, FileMissingBesideItsBackupLoadsTheBackup) {
    store.save({{"coin", 1}});
    store.save({{"coin", 2}});
    fs::remove(store.filePath());  // as if the process died between the two steps of a save
    EXPECT_EQ(store.load(), (Value{{"coin", 1}}));
}

TEST_F(StateStoreTest, BothUnusableGivesNothingAndKeepsBothAside) {
    store.save({{"coin", 1}});
    store.save({{"coin", 2}});
    // The two files fail in different ways: the main one has no valid frame, while the backup is
    // framed correctly but holds text the listener cannot parse. Even so, only one error is
    // reported.
    write(store.filePath(), "random bytes");
    write(store.backupPath(), frameState("not json", "secret"));

    EXPECT_FALSE(store.load());
    EXPECT_EQ(errors, std::vector<std::string>{"invalidFile"});
    EXPECT_EQ(asideFiles().size(), 2u);
    EXPECT_FALSE(fs::exists(store.filePath()));
    EXPECT_FALSE(fs::exists(store.backupPath()));
}

TEST_F(StateStoreTest, RefusedContentsAreReportedAsInvalidContents) {
    // The frame is good but an array is not a record, so the code differs from the "invalidFile"
    // of a bad frame.
    write(store.filePath(), frameState("[1,2]", "secret"));
    EXPECT_FALSE(store.load());
    EXPECT_EQ(errors, std::vector<std::string>{"invalidContents"});
}

TEST_F(StateStoreTest, ADamagedFileNeverPushesOutTheGoodBackup) {
    store.save({{"coin", 1}});
    store.save({{"coin", 2}});
    // The next save must check this file before keeping it as the backup. Moving it blindly would
    // replace the last good record, 1, with "torn".
    write(store.filePath(), "torn");
    store.save({{"coin", 3}});
    EXPECT_EQ(unframeState(read(store.backupPath()), "secret"), "{\"coin\":1}");
    EXPECT_EQ(store.load(), (Value{{"coin", 3}}));
}

TEST_F(StateStoreTest, ListenerAnswerWithoutDataIsNotWritten) {
    StateStore refusing;
    std::vector<std::string> codes;
    refusing.init(
        [&](const StateEvent& event) -> std::optional<Value> {
            if (!event.errorCode.empty()) codes.push_back(event.errorCode);
            // "data" has to be a string; the number 5 makes the save fail before anything is
            // written.
            return Value{{"data", 5}};
        },
        "data.dat", "secret");
    EXPECT_FALSE(refusing.save({{"coin", 1}}));
    EXPECT_EQ(codes, std::vector<std::string>{"invalidValues"});
    EXPECT_FALSE(fs::exists(refusing.filePath()));
}

}  // namespace
}  // namespace engine
