// The player's own pictures on disk: stored line art with its record and region settings, in
// the content lookup as book 10; an import or a deletion stopped at any file operation (the
// process killed there) or failing there (a full disk) leaves either all of it or none, and
// what was there before stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "app/mine/MyPictures.h"
#include "app/scenes/GameData.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"

namespace {

using engine::FileUtils;

// A small page: a black frame on white.
importing::GreyImage page() {
    importing::GreyImage art(64, 64, 255);
    // Row 10 and column 10 are painted over all 64 pixels, which is why (10, 30) is expected black
    // and (30, 30) white once stored.
    for (int i = 0; i < 64; ++i)
        art.grey[std::size_t(10 * 64 + i)] = art.grey[std::size_t(i * 64 + 10)] = 0;
    return art;
}

class MyPicturesTest : public ::testing::Test {
protected:
    // The tables come first because load() puts the player's pictures into the same content
    // lookup. The member `dir` is built before this runs.
    void SetUp() override {
        GameData::initTable();
        MyPictures::load();
    }
    // The fault plan sits in the FileUtils singleton and would outlive a test that a failed ASSERT
    // ended early, breaking the file work of the next one.
    void TearDown() override { FileUtils::instance().setFaultPlan(std::nullopt); }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir.file(name)); }
    // Every file of the player's pictures in the writable directory, hidden ones included.
    std::vector<std::string> mineFiles() const {
        std::vector<std::string> names;
        for (const std::string& folder : {dir.path(), dir.file("mine/")}) {
            // With an error_code a folder that does not exist gives an empty iteration instead of
            // an exception, so mine/ may still be missing before the first import.
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(folder, error))
                if (entry.path().filename().string().find("mine_") != std::string::npos)
                    names.push_back(entry.path().filename().string());
        }
        // Directory order is unspecified; sorting lets two listings be compared with ==.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Stores one page() and gives its id, or nothing on failure; the reason is dropped, so tests
    // that check it call MyPictures::add() directly.
    std::optional<long long> add() {
        std::string why;
        return MyPictures::add(page(), why);
    }

    testsupport::ScratchWritable dir;
};

TEST_F(MyPicturesTest, AStoredPictureIsBookTenWithItsLineArtAndRegionSettings) {
    const auto id = add();
    ASSERT_TRUE(id);
    // One number serves both names: picture n has the id FIRST_PIC_ID + n and the file mine_n.png.
    EXPECT_EQ(*id, MyPictures::FIRST_PIC_ID + 1);
    const auto& row = GameData::getPicById(*id);
    EXPECT_EQ(row.value("pic", ""), "mine_1");
    EXPECT_EQ(row.value("path", ""), "mine/");
    EXPECT_EQ(row.value("book", ""), "10");
    EXPECT_EQ(GameData::getBookById(10).value("book", ""), "我的图画");
    EXPECT_EQ(MyPictures::regionSettingsOf(row), fill::importedPictureRegions);
    EXPECT_EQ(MyPictures::regionSettingsOf(GameData::getPicById(1)), fill::RegionSettings{});
    const auto art = engine::Image::load(dir.file("mine/mine_1.png"));
    ASSERT_TRUE(art);
    EXPECT_EQ(art->getPixel(10, 30), (engine::Color4B{0, 0, 0, 255}));
    EXPECT_EQ(art->getPixel(30, 30), (engine::Color4B{255, 255, 255, 255}));
    // A restart finds it again; numbers are not given twice.
    MyPictures::load();
    EXPECT_TRUE(MyPictures::isMine(*id));
    EXPECT_EQ(add(), MyPictures::FIRST_PIC_ID + 2);
}

TEST_F(MyPicturesTest, AnImportStoppedAtAnyStepLeavesAllOrNothing) {
    ASSERT_TRUE(add());  // a picture that was there before
    // `at` names the file operation to stop at. No upper limit is written down, because the loop
    // ends itself once the plan lies beyond the work done: if an import took 5 operations, rounds
    // 1 to 5 are stopped and round 6 runs through, must succeed and breaks.
    for (long at = 1;; ++at) {
        SCOPED_TRACE(at);
        FileUtils::instance().setFaultPlan(FileUtils::FaultPlan{at, FileUtils::Fault::Stop});
        const auto id = add();
        // Read straight after the import, so that the count does not take in the file work of
        // load() below.
        const long operations = FileUtils::instance().operationCount();
        FileUtils::instance().setFaultPlan(std::nullopt);
        MyPictures::load();  // the next start
        EXPECT_TRUE(MyPictures::isMine(MyPictures::FIRST_PIC_ID + 1))
            << "the earlier picture stays";
        // Both outcomes are allowed, as a late stop may come when the picture is already recorded.
        // What must hold is that record and file agree and no hidden file is left.
        const bool second = MyPictures::isMine(MyPictures::FIRST_PIC_ID + 2);
        EXPECT_EQ(second, exists("mine/mine_2.png")) << "recorded exactly when its file is there";
        EXPECT_TRUE(testsupport::hiddenFiles(dir.file("mine/")).empty());
        // Puts the state back to the one earlier picture, so each round starts alike and the book
        // does not fill up.
        if (second) MyPictures::remove(MyPictures::FIRST_PIC_ID + 2);
        if (at > operations) {
            EXPECT_TRUE(id) << "not stopped: stored";
            break;
        }
    }
}

TEST_F(MyPicturesTest, AFullDiskSaysSoAndKeepsWhatWasThere) {
    ASSERT_TRUE(add());
    const auto before = mineFiles();
    // Each of the first three file operations fails in turn. Unlike a stop, the call lives on and
    // has to give the reason itself.
    for (long at = 1; at <= 3; ++at) {
        SCOPED_TRACE(at);
        FileUtils::instance().setFaultPlan(FileUtils::FaultPlan{at, FileUtils::Fault::Fail});
        std::string why;
        EXPECT_FALSE(MyPictures::add(page(), why));
        EXPECT_NE(why.find("存储空间不足"), std::string::npos) << why;
        FileUtils::instance().setFaultPlan(std::nullopt);
        // Compared before load(), so it is add() that must have cleared its partial files, not the
        // next start.
        EXPECT_EQ(mineFiles(), before);
        MyPictures::load();
        EXPECT_TRUE(MyPictures::isMine(MyPictures::FIRST_PIC_ID + 1));
        EXPECT_FALSE(MyPictures::isMine(MyPictures::FIRST_PIC_ID + 2));
    }
}

TEST_F(MyPicturesTest, DeletingRemovesThePictureAndItsWorkButAFailedRecordKeepsAll) {
    const auto id = add();
    ASSERT_TRUE(id);
    // The work files lie in the writable directory itself, not in mine/, and belong to the picture
    // by their mine_1 prefix.
    for (const char* work : {"mine_1_file.txt", "mine_1_new.png"})
        std::ofstream(dir.file(work)) << "x";
    // Fails the very first operation of the removal. All three files must survive it, so nothing
    // may be deleted until that operation has succeeded.
    FileUtils::instance().setFaultPlan(FileUtils::FaultPlan{1, FileUtils::Fault::Fail});
    EXPECT_FALSE(MyPictures::remove(*id));
    FileUtils::instance().setFaultPlan(std::nullopt);
    EXPECT_TRUE(MyPictures::isMine(*id));
    EXPECT_TRUE(exists("mine/mine_1.png") && exists("mine_1_file.txt") && exists("mine_1_new.png"));

    EXPECT_TRUE(MyPictures::remove(*id));
    EXPECT_FALSE(MyPictures::isMine(*id));
    EXPECT_TRUE(GameData::getPicById(*id).empty());
    EXPECT_EQ(mineFiles(), std::vector<std::string>{});
    EXPECT_FALSE(MyPictures::remove(1)) << "a shipped picture is not the player's to delete";
}

TEST_F(MyPicturesTest, AStartRemovesFilesNoRecordHolds) {
    ASSERT_TRUE(add());
    // The copy is a perfectly readable picture, which shows that the record decides what stays,
    // not whether the image can be loaded.
    std::filesystem::copy_file(dir.file("mine/mine_1.png"), dir.file("mine/mine_7.png"));
    for (const char* stray : {"mine_7_file.txt", "mine_7_new.png"})
        std::ofstream(dir.file(stray)) << "x";
    MyPictures::load();
    EXPECT_EQ(mineFiles(), std::vector<std::string>{"mine_1.png"});
}

TEST_F(MyPicturesTest, EightPicturesFillTheBook) {
    for (int i = 0; i < MyPictures::MAX_MY_PICTURES; ++i) ASSERT_TRUE(add());
    std::string why;
    // One picture beyond the limit: it must be refused with a reason, and the book's row count
    // below must not have grown.
    EXPECT_FALSE(MyPictures::add(page(), why));
    EXPECT_NE(why.find("已满"), std::string::npos);
    EXPECT_EQ(GameData::getPicsByBookId(10).size(), std::size_t(MyPictures::MAX_MY_PICTURES));
}

}  // namespace
