// Crash walks: each file operation of a sale, a purchase, a settings change and leaving a
// drawing is in turn the point where the process ends (Stop: it and all later operations are
// never done) or the one that fails as on a full disk (Fail; Tear: an append that fails
// after writing part of its bytes). The next start must then find
// one of the consistent states, and a failure must never have been reported as success.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>

#include "app/StartupFiles.h"
#include "app/gallery/GalleryFillLogFile.h"
#include "app/painting/ArtworkSaves.h"
#include "app/scenes/CanvasFixture.h"
#include "app/scenes/UserData.h"

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

const engine::Color4B white{255, 255, 255, 255}, green{30, 200, 40, 255}, red{239, 49, 37, 255},
    blue{20, 40, 220, 255};

class CrashWalkTest : public CanvasTest {
protected:
    CrashWalkTest() {
        addEvent(this, Event::SELL_OK, [this](const engine::Value& v) { sold.push_back(v); });
        addEvent(this, Event::DRAW_RETURN, [this](const engine::Value&) { ++returns; });
    }
    ~CrashWalkTest() override {
        FileUtils::instance().setFaultPlan(std::nullopt);
        removeEventByTarget(this);
    }

    // A first start on an empty writable directory (the test's line art stays).
    void freshStart() {
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().filename() != "picture") fs::remove_all(entry.path());
        restartGame();
    }
    // The next process on what the disk holds: nothing of memory survives.
    void restartGame() {
        FileUtils::instance().setFaultPlan(std::nullopt);
        if (canvas) closeCanvas();
        close_win_all();
        sold.clear();
        returns = 0;
        USER_DATA = UserData();
        loadPlayerFiles();
        pauseBetweenTaps();  // a new process: the last run's taps are not a double tap's first
    }
    bool alertShows(std::string_view text) const { return canvas && showsText(*canvas, text); }

    struct Walk {
        std::function<void()> prepare;
        std::function<bool()> act;  // whether the game reported the change as done
        // After the restart: the state found, or "" with failures added when inconsistent.
        std::function<std::string()> check;
        // The state that a change reported as done must have left (asked after the change).
        std::function<std::string()> doneState;
    };

    // The artwork of a save is written on a worker: the walk counts operations from the end
    // of `prepare`, so none of its writes may still be under way then.
    static void prepare(const Walk& walk) {
        walk.prepare();
        ArtworkSaves::waitAll();
    }

    // Walks every operation of `walk.act` with both faults; answers how many it walked.
    long walkAll(const std::string& name, const Walk& walk) {
        auto& files = FileUtils::instance();
        freshStart();
        prepare(walk);
        files.setFaultPlan(std::nullopt);
        EXPECT_TRUE(walk.act());
        ArtworkSaves::waitAll();
        const long operations = files.operationCount();
        const std::string expected = walk.doneState();
        restartGame();
        EXPECT_EQ(walk.check(), expected) << "without a fault";

        std::map<std::string, int> states;
        for (const auto fault :
             {FileUtils::Fault::Stop, FileUtils::Fault::Fail, FileUtils::Fault::Tear}) {
            const std::string faultName = fault == FileUtils::Fault::Stop   ? "stop"
                                          : fault == FileUtils::Fault::Fail ? "fail"
                                                                            : "tear";
            for (long at = 1; at <= operations; ++at) {
                SCOPED_TRACE(name + ": " + faultName + " at operation " + std::to_string(at));
                freshStart();
                prepare(walk);
                files.setFaultPlan(FileUtils::FaultPlan{at, fault});
                const bool done = walk.act();
                ArtworkSaves::waitAll();
                const std::string expected = walk.doneState();
                restartGame();
                EXPECT_TRUE(testsupport::hiddenFiles(dir.path()).empty())
                    << "start-up leaves no temporary";
                const std::string state = walk.check();
                EXPECT_FALSE(state.empty());
                if (done) {
                    EXPECT_EQ(state, expected) << "reported done";
                }
                ++states[faultName + " -> " + state];
            }
        }
        std::cout << name << ": " << operations << " file operations walked;";
        for (const auto& [state, count] : states) std::cout << " " << state << " " << count << ";";
        std::cout << std::endl;
        return operations;
    }

    std::vector<engine::Value> sold;
    int returns = 0;
};

TEST_F(CrashWalkTest, ASaleIsEitherWhollyDoneOrNotAtAll) {
    long long coins = 0;
    const Walk walk{
        [&] {
            openCanvas();
            pickColor(red.r, red.g, red.b);
            tapImage(inLeft);
            pickColor(172, 6, 52);
            tapImage(inRight);
            dispatcherEvent(Event::PIC_SAVE);
            coins = USER_DATA.getCoin();
        },
        [&] {
            dispatcherEvent(Event::DRAW_SALE, 3);
            wait(0.05);
            if (sold.empty()) {
                EXPECT_TRUE(takesTaps()) << "a sale that failed leaves the canvas open";
                EXPECT_TRUE(alertShows(AlertItem::save_failed.txtStr));
                return false;
            }
            dispatcherEvent(Event::SELL_CALL_BACK);
            wait(0.05);
            return true;
        },
        [&]() -> std::string {
            const auto& entries = USER_DATA.getStoragePics();
            if (entries.size() > 1) {
                ADD_FAILURE() << "sold twice";
                return "";
            }
            int galleryLogs = 0;
            for (const auto& file : fs::directory_iterator(dir.path()))
                galleryLogs += file.path().filename().string().rfind("storage_", 0) == 0 &&
                               file.path().filename().string().ends_with("_file.txt");
            EXPECT_EQ(galleryLogs, int(entries.size())) << "a fill log exactly for each entry";
            if (entries.empty()) {
                EXPECT_EQ(USER_DATA.getCoin(), coins) << "unsold, unpaid";
                openCanvas();
                EXPECT_EQ(imagePixel(inLeft), red) << "the work is intact";
                EXPECT_NE(imagePixel(inRight), white);
                return "unsold";
            }
            const engine::Value entry = entries[0];
            EXPECT_EQ(USER_DATA.getCoin(), coins + entry["price"].get<long long>()) << "paid";
            const auto image =
                engine::Image::load(dir.file("storage_" + engine::toText(entry["runid"]) + ".png"));
            EXPECT_TRUE(image && image->getPixel(inLeft.x, inLeft.y) == red) << "with its image";
            const auto log = readGalleryFillLog(entry["runid"].get<long long>());
            EXPECT_TRUE(log && log->fills.size() == 2 && log->fills[0].r == red.r)
                << "with its fill log";
            EXPECT_FALSE(fs::exists(file("_file.txt"))) << "never sellable twice";
            EXPECT_FALSE(fs::exists(file("_new.png")));
            return "sold";
        },
        [] { return std::string("sold"); }};
    EXPECT_GT(walkAll("sale", walk), 5);
}

TEST_F(CrashWalkTest, APurchaseNeverChargesWithoutTheGroup) {
    const Walk walk{[] {},
                    [] {
                        return USER_DATA.buyColorGroup(3, 300, "购买第3组画笔") ==
                               UserData::Purchase::bought;
                    },
                    []() -> std::string {
                        const bool open = USER_DATA.checkColorUnlock(3);
                        EXPECT_EQ(USER_DATA.getCoin(), open ? 700 : 1000);
                        EXPECT_TRUE(USER_DATA.checkColorUnlock(2)) << "never a fresh record";
                        return open ? "bought" : "not bought";
                    },
                    [] { return std::string("bought"); }};
    EXPECT_GE(walkAll("purchase", walk), 3);
}

TEST_F(CrashWalkTest, ASettingsChangeKeepsTheRestOfTheRecord) {
    const Walk walk{[] { USER_DATA.addCoin(234); }, [] { return USER_DATA.setBgMusic(0); },
                    []() -> std::string {
                        EXPECT_EQ(USER_DATA.getCoin(), 1234) << "never a fresh record";
                        return USER_DATA.getBgMusic() == 0 ? "off" : "on";
                    },
                    [] { return std::string("off"); }};
    EXPECT_GE(walkAll("settings change", walk), 3);
}

// The paintings leaving a drawing may leave: the one saved before, that one with the fill
// appended a moment later, and the one on the canvas when it left.
std::string paintingState(const FillImage::Color& left, const FillImage::Color& right) {
    if (left == green && right == white) return "as saved before";
    if (left == green && right == red) return "up to the last second";
    if (left == blue && right == red) return "as left";
    ADD_FAILURE() << "a painting that never was";
    return "";
}

TEST_F(CrashWalkTest, LeavingADrawingKeepsTheOldOrTheNewPainting) {
    const Walk walk{
        [&] {
            openCanvas();
            pickColor(green.r, green.g, green.b);
            tapImage(inLeft);
            dispatcherEvent(Event::PIC_SAVE);
        },
        [&] {
            pickColor(red.r, red.g, red.b);
            tapImage(inRight);
            wait(DrawLayer::FILL_LOG_DELAY + 0.05);  // the fill's line is appended
            pickColor(blue.r, blue.g, blue.b);
            tapImage(inLeft);
            dispatcherEvent(Event::DRAW_QUIT);
            wait(0.05);
            ArtworkSaves::waitAll();  // leaving goes on in the frame after the artwork's write
            wait(0.05);
            if (returns == 0) {
                EXPECT_TRUE(takesTaps()) << "the canvas stays open to try again";
                EXPECT_TRUE(alertShows(AlertItem::save_failed.txtStr));
            }
            return returns == 1;
        },
        [&]() -> std::string {
            openCanvas();
            const auto left = imagePixel(inLeft), right = imagePixel(inRight);
            // The working artwork shows what the log replays (remade when it was behind).
            const auto artwork = engine::Image::load(file("_new.png"));
            EXPECT_TRUE(artwork && left == artwork->getPixel(inLeft.x, inLeft.y) &&
                        right == artwork->getPixel(inRight.x, inRight.y));
            return paintingState(left, right);
        },
        // What the canvas held when it left (a dialog over it may have taken the last tap).
        [&] { return paintingState(imagePixel(inLeft), imagePixel(inRight)); }};
    // The last fill appended, then the artwork written whole.
    EXPECT_GE(walkAll("leaving a drawing", walk), 4);
}

}  // namespace
