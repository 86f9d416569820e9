// The canvas and the disk: fills reach the fill log within a second as appended lines, a
// killed game's artwork is remade from its newer log, and a save that cannot be written is
// never taken for success.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "app/painting/ArtworkSaves.h"
#include "app/scenes/CanvasFixture.h"
#include "app/scenes/UserData.h"
#include "fill/FillLog.h"

namespace {

using engine::FileUtils;

const engine::Color4B green{141, 199, 63, 255};
const engine::Color4B red{239, 49, 37, 255};

// Drives the canvas by taps and events, then compares what is on disk with what the canvas
// reported. Both counters start at zero for each test.
class CanvasDiskTest : public CanvasTest {
protected:
    CanvasDiskTest() {
        addEvent(this, Event::DRAW_RETURN, [this](const engine::Value&) { ++returns; });
        addEvent(this, Event::SELL_OK, [this](const engine::Value&) { ++sales; });
    }
    // The fault plan sits in the FileUtils singleton and outlives the fixture, so a test that
    // stops early at an ASSERT would leave the disk failing for the next one. The listeners
    // capture this and must go before the object does.
    ~CanvasDiskTest() override {
        FileUtils::instance().setFaultPlan(std::nullopt);
        removeEventByTarget(this);
    }
    // Zero stands for a missing file as well as for a log without fills.
    size_t logLines() const {
        const auto text = FileUtils::instance().getContents(file("_file.txt"));
        return text ? fill::parseFillLog(*text).size() : 0;
    }
    // Tells an append from a rewrite: appending keeps the file's inode, while a new file renamed
    // over the old one brings its own. Zero when stat fails.
    ino_t inode(const std::string& path) const {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }
    // Dialogs on the canvas that say a save failed.
    int saveFailedDialogs() const {
        std::function<bool(const engine::Node&)> says = [&](const engine::Node& node) {
            if (node.getDisplayedText() == AlertItem::save_failed.txtStr) return true;
            for (const auto& child : node.getChildren())
                if (says(*child)) return true;
            return false;
        };
        int n = 0;
        // Looks only at the canvas's own children named alert and adds one for each that holds the
        // text at any depth, so a dialog counts once however often the text occurs in it.
        for (const auto& child : canvas->getChildren())
            n += child->getName() == "alert" && says(*child);
        return n;
    }
    // The fault strikes at the first file operation, and the plan stays set until std::nullopt
    // replaces it, so a test must clear it before it expects a write to succeed.
    static void diskFull() {
        FileUtils::instance().setFaultPlan(FileUtils::FaultPlan{1, FileUtils::Fault::Stop});
    }
    int returns = 0;
    int sales = 0;
};

TEST_F(CanvasDiskTest, FillsReachTheLogWithinASecondAsAppendedLines) {
    openCanvas();
    pickColor(green.r, green.g, green.b);
    tapImage(inLeft);
    EXPECT_FALSE(std::filesystem::exists(file("_file.txt"))) << "not in the tap itself";
    wait(DrawLayer::FILL_LOG_DELAY);
    EXPECT_EQ(logLines(), 1u);
    const ino_t written = inode(file("_file.txt"));
    pickColor(red.r, red.g, red.b);
    tapImage(inRight);
    tapImage(inLeft);
    wait(DrawLayer::FILL_LOG_DELAY);
    // One line from before and two new ones: the second fill of the left region gets its own line
    // and does not replace the green one.
    EXPECT_EQ(logLines(), 3u);
    EXPECT_EQ(inode(file("_file.txt")), written) << "appended, not rewritten";
    // A reset no longer continues the log on disk: it is written whole.
    dispatcherEvent(Event::PIC_RESET);
    wait(DrawLayer::FILL_LOG_DELAY);
    EXPECT_EQ(logLines(), 0u);
    tapImage(inRight);
    wait(DrawLayer::FILL_LOG_DELAY);
    EXPECT_EQ(logLines(), 1u);
}

TEST_F(CanvasDiskTest, AKilledGamesArtworkIsRemadeFromItsNewerLog) {
    openCanvas();
    pickColor(green.r, green.g, green.b);
    tapImage(inLeft);
    dispatcherEvent(Event::PIC_SAVE);
    pickColor(red.r, red.g, red.b);
    tapImage(inRight);
    // Long enough for the red fill to reach the log, while the saved artwork still holds only the
    // green one: two fills against one.
    wait(DrawLayer::FILL_LOG_DELAY);
    closeCanvas();  // killed: nothing saved on the way out
    testsupport::LogRecorder log;
    openCanvas();
    EXPECT_TRUE(log.contains("the working artwork of basis_1 is behind its fill log"));
    const auto artwork = engine::Image::load(file("_new.png"));
    ASSERT_TRUE(artwork);
    EXPECT_EQ(artwork->getPixel(inLeft.x, inLeft.y), green);
    EXPECT_EQ(artwork->getPixel(inRight.x, inRight.y), red) << "the fill of the last second";
    // An artwork as new as its log is left alone.
    closeCanvas();
    // Needs a recorder of its own, as the first one still holds the message of the earlier
    // opening.
    testsupport::LogRecorder again;
    openCanvas();
    EXPECT_FALSE(again.contains("behind its fill log"));
}

TEST_F(CanvasDiskTest, LeavingWithAFullDiskKeepsTheCanvasOpenAndSaysSoOnce) {
    openCanvas();
    pickColor(green.r, green.g, green.b);
    tapImage(inLeft);
    dispatcherEvent(Event::PIC_SAVE);
    ArtworkSaves::waitAll();  // the artwork is written on a worker
    const auto before = FileUtils::instance().getContents(file("_new.png"));
    pickColor(red.r, red.g, red.b);
    tapImage(inRight);
    diskFull();
    dispatcherEvent(Event::PIC_SAVE);  // the menu key's save
    dispatcherEvent(Event::DRAW_QUIT);
    wait(DrawLayer::FILL_LOG_DELAY + 0.1);  // and the fill log's own try
    EXPECT_EQ(returns, 0) << "leaving now would lose the painting";
    EXPECT_TRUE(takesTaps());
    EXPECT_FALSE(check_win(WIN_MASK));
    EXPECT_EQ(saveFailedDialogs(), 1);
    EXPECT_EQ(FileUtils::instance().getContents(file("_new.png")), before) << "nothing replaced";
    EXPECT_EQ(logLines(), 1u);

    FileUtils::instance().setFaultPlan(std::nullopt);
    dispatcherEvent(Event::DRAW_QUIT);
    wait(0.05);
    EXPECT_TRUE(check_win(WIN_MASK)) << "leaving waits behind the mask for the artwork's write";
    ArtworkSaves::waitAll();
    wait(0.05);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(logLines(), 2u);
}

// A player who closed the dialog and paints on is told again when the next save fails.
TEST_F(CanvasDiskTest, EverySaveThatFailsIsToldNotOnlyTheFirst) {
    openCanvas();
    diskFull();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        const engine::Color4B pencil = attempt % 2 ? green : red;
        pickColor(pencil.r, pencil.g, pencil.b);
        tapImage(inLeft);
        wait(DrawLayer::FILL_LOG_DELAY + 0.1);
        EXPECT_EQ(saveFailedDialogs(), 1);
        for (const auto& child : std::vector(canvas->getChildren()))
            if (child->getName() == "alert") child->removeFromParent(true);  // closed
    }
}

// Leaving at once after going back to an earlier save's fills: the disk must still follow,
// whatever was saved before (the earlier save is not what is on disk any more).
TEST_F(CanvasDiskTest, LeavingAtOnceAfterUndoOrRedoKeepsTheStandingFills) {
    const struct {
        const char* name;
        // f: a fill on the right, u: undo, r: redo, w: the fill log's flush
        const char* afterSave;
        size_t standing;
    } cases[] = {
        {"fill, save, fill, flush, undo, leave", "fwu", 1},
        {"fill, fill, save, undo, flush, redo, leave", "uwr", 2},
        {"fill, save, fill, flush, undo, undo, redo, leave", "fwuur", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file("_file.txt"));
        std::filesystem::remove(file("_new.png"));
        openCanvas();
        pickColor(green.r, green.g, green.b);
        tapImage(inLeft);
        pickColor(red.r, red.g, red.b);
        if (std::string(c.afterSave) == "uwr") tapImage(inRight);
        dispatcherEvent(Event::PIC_SAVE);
        for (const char* step = c.afterSave; *step; ++step) {
            if (*step == 'f') tapImage(inRight);
            if (*step == 'u') dispatcherEvent(Event::PIC_UNDO);
            if (*step == 'r') dispatcherEvent(Event::PIC_REDO);
            if (*step == 'w') wait(DrawLayer::FILL_LOG_DELAY + 0.1);
        }
        returns = 0;
        dispatcherEvent(Event::DRAW_QUIT);  // within the fill log's half second
        wait(0.05);
        ArtworkSaves::waitAll();
        wait(0.05);
        ASSERT_EQ(returns, 1);
        EXPECT_EQ(logLines(), c.standing);
        closeCanvas();
        close_win(WIN_MASK);
        openCanvas();
        EXPECT_EQ(image().fillLog().size(), c.standing);
        EXPECT_EQ(shownPixel(inRight), c.standing == 2 ? red : engine::Color4B(255, 255, 255, 255));
        const auto artwork = engine::Image::load(file("_new.png"));
        ASSERT_TRUE(artwork);
        EXPECT_EQ(artwork->getPixel(inRight.x, inRight.y),
                  c.standing == 2 ? red : engine::Color4B(255, 255, 255, 255))
            << "the artwork agrees";
        closeCanvas();
    }
}

TEST_F(CanvasDiskTest, ASaleOnAFullDiskIsNotReportedAndDestroysNothing) {
    openCanvas();
    pickColor(239, 49, 37);
    tapImage(inLeft);
    pickColor(172, 6, 52);
    tapImage(inRight);
    dispatcherEvent(Event::PIC_SAVE);
    ArtworkSaves::waitAll();  // the artwork is written on a worker: on disk before the disk fills
    const auto art = FileUtils::instance().getContents(file("_new.png"));
    const auto log = FileUtils::instance().getContents(file("_file.txt"));
    const long long coins = USER_DATA.getCoin();
    diskFull();
    dispatcherEvent(Event::DRAW_SALE, 3);
    wait(0.05);
    FileUtils::instance().setFaultPlan(std::nullopt);
    EXPECT_EQ(sales, 0) << "never reported sold";
    EXPECT_EQ(saveFailedDialogs(), 1);
    EXPECT_TRUE(takesTaps()) << "the player may paint on, try again or leave";
    EXPECT_EQ(FileUtils::instance().getContents(file("_new.png")), art);
    EXPECT_EQ(FileUtils::instance().getContents(file("_file.txt")), log);
    USER_DATA = UserData();
    USER_DATA.init();
    EXPECT_EQ(USER_DATA.getCoin(), coins);
    EXPECT_TRUE(USER_DATA.getStoragePics().empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("storage_1.png")));
}

}  // namespace
