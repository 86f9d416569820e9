#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

void writeText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The writable directory is chosen once per process, so each choice runs in a process of
// its own (the death-test machinery re-runs just this test in a fresh child).
class WritableChoiceTest : public ::testing::Test {
protected:
    // The place is chosen by the parent and handed to the child through the environment, so
    // both compute the same path and parallel runs of the suite do not share it.
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        const fs::path place =
            fs::temp_directory_path() / ("tintmoor-writable-choice-" + std::to_string(::getpid()));
        ::setenv("TINTMOOR_TEST_CHOICE_BASE", place.c_str(), 0);
    }
    static std::string base() { return std::getenv("TINTMOOR_TEST_CHOICE_BASE"); }
};

// The engine knows no program's names: the described program's environment prefix and folder
// are the ones used, and no other program's variable counts.
TEST_F(WritableChoiceTest, TheDescribedProgramsVariableWinsAndIsCreated) {
    EXPECT_EXIT(
        {
            fs::remove_all(base());
            FileUtils::instance().describeApp("demo-game", "DEMO_GAME");
            ::setenv("ENGINE_WRITABLE", (base() + "/engine").c_str(), 1);
            ::setenv("DEMO_GAME_WRITABLE", (base() + "/env/deep").c_str(), 1);
            ::setenv("XDG_DATA_HOME", (base() + "/xdg").c_str(), 1);
            const std::string& dir = FileUtils::instance().getWritablePath();
            const bool ok = dir == base() + "/env/deep/" && fs::is_directory(dir);
            fs::remove_all(base());
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(WritableChoiceTest, XdgDataHomeNextWithAFolderOfOurOwn) {
    EXPECT_EXIT(
        {
            fs::remove_all(base());
            FileUtils::instance().describeApp("demo-game", "DEMO_GAME");
            ::unsetenv("DEMO_GAME_WRITABLE");
            ::setenv("XDG_DATA_HOME", (base() + "/xdg/").c_str(), 1);
            const std::string& dir = FileUtils::instance().getWritablePath();
            const bool ok = dir == base() + "/xdg/demo-game/" && fs::is_directory(dir);
            fs::remove_all(base());
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(FileUtils, SetWritablePathCreatesAndEndsWithSeparator) {
    testsupport::ScratchDir scratch;
    auto& files = FileUtils::instance();
    ASSERT_TRUE(files.setWritablePath(scratch.file("a/b")));
    EXPECT_EQ(files.getWritablePath(), scratch.file("a/b/"));
    EXPECT_TRUE(fs::is_directory(scratch.file("a/b")));
    // A path under a regular file cannot be created and leaves the choice as it was.
    writeText(scratch.file("plain"), "x");
    EXPECT_FALSE(files.setWritablePath(scratch.file("plain/sub")));
    EXPECT_EQ(files.getWritablePath(), scratch.file("a/b/"));
}

// A relative directory (--writable w1) is fixed to an absolute one at once: every file of the
// game is formed from it, and a relative one would be resolved against the package root by
// the search order but against the working directory by the writers.
TEST(FileUtils, RelativeWritablePathBecomesAbsolute) {
    testsupport::ScratchDir scratch;
    const fs::path before = fs::current_path();
    fs::current_path(scratch.file(""));
    auto& files = FileUtils::instance();
    const bool set = files.setWritablePath("w1");
    fs::current_path(before);
    ASSERT_TRUE(set);
    EXPECT_EQ(files.getWritablePath(), scratch.file("w1/"));
    writeText(files.getWritablePath() + "data.dat", "x");
    EXPECT_EQ(files.fullPathForFilename("data.dat"), "") << "not in the search order";
    files.addSearchPath(files.getWritablePath(), true);
    EXPECT_EQ(files.fullPathForFilename("data.dat"), scratch.file("w1/data.dat"));
    files.setSearchPaths({files.getPackageRoot()});
}

// A file of the same relative name in the writable directory and under res/ resolves to the
// writable one; without it, the packaged one is found.
TEST(FileUtils, WritableDirectoryComesFirstInTheSearchOrder) {
    testsupport::ScratchDir root;
    testsupport::ScratchWritable writable;
    auto& files = FileUtils::instance();
    const std::string previousRoot = files.getPackageRoot();
    const std::vector<std::string> previousPaths = files.getSearchPaths();

    writeText(root.file("res/picture/basis/basis_1.png"), "packaged");
    writeText(writable.file("picture/basis/basis_1.png"), "fetched");
    files.setPackageRoot(root.path());
    files.setSearchPaths({root.path()});
    files.addSearchPath(files.getWritablePath(), true);
    files.addSearchPath("res/");
    files.addSearchPath("res/ccs/");

    EXPECT_EQ(files.fullPathForFilename("picture/basis/basis_1.png"),
              writable.file("picture/basis/basis_1.png"));
    EXPECT_EQ(files.getContents("picture/basis/basis_1.png"), "fetched");
    fs::remove(writable.file("picture/basis/basis_1.png"));
    EXPECT_EQ(files.getContents("picture/basis/basis_1.png"), "packaged");
    EXPECT_EQ(files.fullPathForFilename("missing.png"), "");
    EXPECT_FALSE(files.getContents("missing.png").has_value());
    EXPECT_FALSE(files.isFileExist(""));

    files.setPackageRoot(previousRoot);
    files.setSearchPaths(previousPaths);
}

TEST(FileUtils, AtomicWriteReplacesWholeAndLeavesNoTemporaryFile) {
    testsupport::ScratchDir dir;
    auto& files = FileUtils::instance();
    const std::string target = dir.file("data.dat");
    ASSERT_TRUE(files.writeFileAtomically(target, "old"));
    ASSERT_TRUE(files.writeFileAtomically(target, std::string("new\0bytes", 9)));
    EXPECT_EQ(files.getContents(target), std::string("new\0bytes", 9));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1);
    // A folder that does not exist cannot be written into; nothing is left behind.
    EXPECT_FALSE(files.writeFileAtomically(dir.file("no/such/data.dat"), "x"));
}

TEST(FileUtils, RemoveAndRename) {
    testsupport::ScratchDir dir;
    auto& files = FileUtils::instance();
    writeText(dir.file("a.png"), "A");
    ASSERT_TRUE(files.renameFile(dir.file("a.png"), dir.file("storage_1.png")));
    EXPECT_FALSE(fs::exists(dir.file("a.png")));
    EXPECT_EQ(files.getContents(dir.file("storage_1.png")), "A");
    EXPECT_FALSE(files.renameFile(dir.file("a.png"), dir.file("b.png")));
    EXPECT_TRUE(files.removeFile(dir.file("storage_1.png")));
    EXPECT_FALSE(files.removeFile(dir.file("storage_1.png")));
    EXPECT_FALSE(files.isFileExist(dir.file("storage_1.png")));
}

TEST(FileUtils, AppendAddsAtTheEndAndCreatesTheFile) {
    testsupport::ScratchDir dir;
    auto& files = FileUtils::instance();
    const std::string log = dir.file("basis_1_file.txt");
    ASSERT_TRUE(files.appendToFile(log, "1,2,3,4,5\n"));
    ASSERT_TRUE(files.appendToFile(log, "6,7,8,9,10\n"));
    EXPECT_EQ(files.getContents(log), "1,2,3,4,5\n6,7,8,9,10\n");
    EXPECT_FALSE(files.appendToFile(dir.file("no/such/log.txt"), "x"));
}

TEST(FileUtils, StaleTemporariesOfTheWritersPatternAreRemovedAndNothingElse) {
    testsupport::ScratchDir dir;
    auto& files = FileUtils::instance();
    struct Case {
        const char* name;
        bool stale;
    } cases[] = {
        {".data.dat.Ab3xYz", true},
        {".basis_1_new.png.q1W2e3", true},
        {".storage_12.png.000000", true},
        {"data.dat", false},
        {"data.dat.bak", false},
        {"data.dat.broken-1766500000", false},
        {".data.dat.Ab3x", false},
        {".data.dat.Ab3x-z", false},
        {".hidden", false},
        {"basis_1_file.txt", false},
    };
    for (const auto& c : cases) writeText(dir.file(c.name), "x");
    fs::create_directory(dir.file(".folder.Ab3xYz"));
    // A temporary that an atomic write leaves when it stops before its rename.
    files.setFaultPlan(FileUtils::FaultPlan{2, FileUtils::Fault::Stop});
    EXPECT_FALSE(files.writeFileAtomically(dir.file("storage_3.png"), "png"));
    files.setFaultPlan(std::nullopt);
    ASSERT_EQ(testsupport::hiddenFiles(dir.path()).size(), 8u);

    EXPECT_EQ(files.removeStaleTemporaries(dir.path()), 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs::exists(dir.file(c.name)), !c.stale);
    }
    EXPECT_TRUE(fs::is_directory(dir.file(".folder.Ab3xYz")));
    EXPECT_FALSE(fs::exists(dir.file("storage_3.png")));
}

// The seam counts writes (a temporary or an append), renames and removes from 1. Fail makes
// one of them fail as a full disk would; Stop leaves it and all later ones undone.
TEST(FileUtils, FaultPlansFailOrStopTheNthOperation) {
    testsupport::ScratchDir dir;
    auto& files = FileUtils::instance();
    const std::string a = dir.file("a.txt"), b = dir.file("b.txt");
    // write a (2 operations), append to a, rename a to b, remove b: 5 operations.
    const auto act = [&] {
        return std::vector<bool>{files.writeFileAtomically(a, "1"), files.appendToFile(a, "2"),
                                 files.renameFile(a, b), files.removeFile(b)};
    };
    struct Case {
        FileUtils::Fault fault;
        long at;
        std::vector<bool> results;
        bool aLeft, bLeft;
    } cases[] = {
        {FileUtils::Fault::Fail, 1, {false, true, true, true}, false, false},
        {FileUtils::Fault::Fail, 2, {false, true, true, true}, false, false},
        {FileUtils::Fault::Fail, 3, {true, false, true, true}, false, false},
        {FileUtils::Fault::Fail, 4, {true, true, false, false}, true, false},
        {FileUtils::Fault::Fail, 5, {true, true, true, false}, false, true},
        {FileUtils::Fault::Stop, 1, {false, false, false, false}, false, false},
        {FileUtils::Fault::Stop, 3, {true, false, false, false}, true, false},
        {FileUtils::Fault::Stop, 5, {true, true, true, false}, false, true},
        {FileUtils::Fault::Stop, 6, {true, true, true, true}, false, false},
    };
    files.setFaultPlan(std::nullopt);
    act();
    EXPECT_EQ(files.operationCount(), 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fault == FileUtils::Fault::Fail ? "fail " : "stop ") +
                     std::to_string(c.at));
        fs::remove(a);
        fs::remove(b);
        files.setFaultPlan(FileUtils::FaultPlan{c.at, c.fault});
        EXPECT_EQ(act(), c.results);
        files.setFaultPlan(std::nullopt);
        EXPECT_EQ(fs::exists(a), c.aLeft);
        EXPECT_EQ(fs::exists(b), c.bLeft);
    }
}

}  // namespace
}  // namespace engine
