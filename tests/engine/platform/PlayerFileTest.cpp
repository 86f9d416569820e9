// The player's files through FileUtils: appends that fail or were cut short never glue onto
// the next line, and nothing in the writable directory is read or written through a link,
// waited on as a pipe, or taken for a file when it is a folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/platform/FileUtils.h"
#include "support/ChildProcess.h"
#include "support/FullDisk.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class PlayerFileTest : public ::testing::Test {
protected:
    PlayerFileTest() { files.setWritablePath(dir.path()); }
    ~PlayerFileTest() override {
        files.setFaultPlan(std::nullopt);
        files.setWritablePath(previousWritable);
    }
    FileUtils& files = FileUtils::instance();
    const std::string previousWritable = files.getWritablePath();
    testsupport::ScratchDir dir;
    testsupport::ScratchDir outside;
};

TEST_F(PlayerFileTest, AnAppendThatRunsOutOfRoomTakesItsPartBack) {
    const std::string log = dir.file("basis_1_file.txt");
    const std::string lines = "100,150,30,200,40\n250,60,239,49,37\n";  // 36 bytes
    writeText(log, lines);
    // Room for 10 more bytes: the 18-byte line is cut by the full disk.
    const int answer = testsupport::exitStatusWithFileSizeLimit(lines.size() + 10, [&] {
        if (files.appendToFile(log, "857,1195,1,2,3,4\n")) return 1;
        return fs::file_size(log) == lines.size() ? 0 : 2;
    });
    EXPECT_EQ(answer, 0) << "1: reported written, 2: part of the line was left, 3: no limit";
    ASSERT_TRUE(files.appendToFile(log, "1500,1500,1,2,3\n"));
    EXPECT_EQ(contentsOf(log), lines + "1500,1500,1,2,3\n");
}

TEST_F(PlayerFileTest, APlannedTornAppendLeavesNothingAndTheNextOneIsWhole) {
    const std::string log = dir.file("basis_1_file.txt");
    writeText(log, "1,2,3,4,5\n");
    files.setFaultPlan(FileUtils::FaultPlan{1, FileUtils::Fault::Tear});
    EXPECT_FALSE(files.appendToFile(log, "6,7,8,9,10\n"));
    EXPECT_EQ(contentsOf(log), "1,2,3,4,5\n");
    EXPECT_TRUE(files.appendToFile(log, "11,12,13,14,15\n"));
    EXPECT_EQ(contentsOf(log), "1,2,3,4,5\n11,12,13,14,15\n");
    // Anything else the plan tears simply fails.
    files.setFaultPlan(FileUtils::FaultPlan{1, FileUtils::Fault::Tear});
    EXPECT_FALSE(files.writeFileAtomically(log, "x"));
    EXPECT_EQ(contentsOf(log), "1,2,3,4,5\n11,12,13,14,15\n");
}

// A process that ended during an append left a line without its end: what follows starts
// a line of its own instead of finishing that one.
TEST_F(PlayerFileTest, AnAppendAfterALineCutShortStartsALineOfItsOwn) {
    const std::string log = dir.file("basis_1_file.txt");
    writeText(log, "1,2,3,4,5\n1500,1500,17");
    ASSERT_TRUE(files.appendToFile(log, "857,1195,1,2,3\n"));
    EXPECT_EQ(contentsOf(log), "1,2,3,4,5\n1500,1500,17\n857,1195,1,2,3\n");
}

// Each way to open a player's file, at a path where something other than a file stands.
TEST_F(PlayerFileTest, NothingIsReadOrWrittenThroughALinkAPipeOrAFolder) {
    const std::string secret = outside.file("secret.txt");
    writeText(secret, "secret\n");
    const struct Damage {
        const char* name;
        std::function<void(const std::string&)> make;
    } damages[] = {
        {"link out", [&](const std::string& p) { fs::create_symlink(secret, p); }},
        {"pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"folder",
         [](const std::string& p) {
             fs::create_directories(p);
             writeText(p + "/inside", "x");
         }},
    };
    const struct Open {
        const char* name;
        std::function<bool(const std::string&)> succeeds;  // whether it may succeed
        bool replaces;  // a success replaces what stood there (the atomic writer's rename)
    } opens[] = {
        {"getContents", [&](const std::string& p) { return files.getContents(p).has_value(); },
         false},
        {"readFile", [&](const std::string& p) { return files.readFile(p, 1 << 20).has_value(); },
         false},
        {"readFileHead",
         [&](const std::string& p) { return files.readFileHead(p, 16).has_value(); }, false},
        {"appendToFile", [&](const std::string& p) { return files.appendToFile(p, "1\n"); }, false},
        {"writeFileAtomically",
         [&](const std::string& p) { return files.writeFileAtomically(p, "new\n"); }, true},
    };
    for (const auto& damage : damages)
        for (const auto& open : opens) {
            SCOPED_TRACE(std::string(damage.name) + ", " + open.name);
            const std::string path = dir.file("data.dat");
            fs::remove_all(path);
            damage.make(path);
            const int answer = testsupport::exitStatusWithin(5, [&] {
                const bool done = open.succeeds(path);
                if (done && !open.replaces) return 1;
                return done ? 2 : 0;
            });
            // The atomic writer's rename replaces a link or a pipe (opening neither), never a
            // folder; every other open refuses them all.
            const bool folder = std::string(damage.name) == "folder";
            EXPECT_EQ(answer, open.replaces && !folder ? 2 : 0)
                << "-1: it waited, 1: it went through";
            EXPECT_EQ(contentsOf(secret), "secret\n") << "the file outside is untouched";
            if (answer == 2) {
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
                EXPECT_EQ(contentsOf(path), "new\n");
            }
        }
}

TEST_F(PlayerFileTest, AFileOverTheLimitIsRefusedUnreadWithItsSize) {
    const std::string record = dir.file("data.dat");
    { std::ofstream(record, std::ios::binary); }
    fs::resize_file(record, 8ull << 30);  // sparse: 8 GB that take no room
    std::string why;
    EXPECT_FALSE(files.readFile(record, 4 << 20, &why));
    EXPECT_EQ(why, "is 8589934592 bytes, larger than 4194304");
    EXPECT_FALSE(files.getContents(record, FileUtils::maxContentsBytes, &why));
    EXPECT_EQ(files.readFileHead(record, 4), std::string(4, '\0'));
}

TEST_F(PlayerFileTest, ADamagedFileIsSetAsideUnderANewNameWithOneLogLine) {
    const std::string record = dir.file("data.dat");
    fs::create_directories(record);
    testsupport::LogRecorder log;
    const std::string aside = files.setAside(record, "is a folder");
    ASSERT_FALSE(aside.empty());
    EXPECT_TRUE(fs::is_directory(aside));
    EXPECT_FALSE(fs::exists(record));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.contains("is a folder"));
    fs::create_directories(record);
    EXPECT_NE(files.setAside(record, "is a folder"), aside)
        << "a second one gets a name of its own";
    EXPECT_EQ(files.setAside(record, "gone"), "") << "nothing there, nothing to say";
}

// Why a write failed decides what the player is told: a full disk, or a place that cannot be
// written at all.
TEST_F(PlayerFileTest, AFailedWriteSaysWhy) {
    files.setFaultPlan(FileUtils::FaultPlan{1, FileUtils::Fault::Fail});
    EXPECT_FALSE(files.writeFileAtomically(dir.file("data.dat"), "x"));
    EXPECT_EQ(FileUtils::lastWriteProblem(), FileUtils::WriteProblem::DiskFull);
    files.setFaultPlan(std::nullopt);
    fs::create_directories(dir.file("art_new.png/inside"));
    EXPECT_FALSE(files.writeFileAtomically(dir.file("art_new.png"), "x"));
    EXPECT_EQ(FileUtils::lastWriteProblem(), FileUtils::WriteProblem::NotAFile);
    if (::geteuid() == 0) return;  // permissions do not hold the superuser back
    fs::create_directories(dir.file("locked"));
    fs::permissions(dir.file("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(files.writeFileAtomically(dir.file("locked/data.dat"), "x"));
    EXPECT_EQ(FileUtils::lastWriteProblem(), FileUtils::WriteProblem::NotWritable);
    fs::permissions(dir.file("locked"), fs::perms::owner_all);
}

}  // namespace
}  // namespace engine
