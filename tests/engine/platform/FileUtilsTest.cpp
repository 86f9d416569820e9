#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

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

TEST_F(WritableChoiceTest, TintmoorWritableWinsAndIsCreated) {
    EXPECT_EXIT(
        {
            fs::remove_all(base());
            ::setenv("TINTMOOR_WRITABLE", (base() + "/env/deep").c_str(), 1);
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
            ::unsetenv("TINTMOOR_WRITABLE");
            ::setenv("XDG_DATA_HOME", (base() + "/xdg/").c_str(), 1);
            const std::string& dir = FileUtils::instance().getWritablePath();
            const bool ok = dir == base() + "/xdg/tintmoor/" && fs::is_directory(dir);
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

}  // namespace
}  // namespace engine
