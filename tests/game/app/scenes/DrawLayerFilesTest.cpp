// The canvas's files: saving the fill log and the working artwork, reopening, resetting,
// saving and quitting, and the share image.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/painting/ArtworkSaves.h"
#include "app/painting/PaintingFiles.h"
#include "app/scenes/CanvasFixture.h"
#include "app/scenes/UserData.h"
#include "engine/render/TextureCache.h"

namespace {

// Drives a live canvas through dispatcher events and checks what reaches the disk: the fill log
// "_file.txt", the flattened artwork "_new.png" and the share image. A save event writes the log
// before it returns, but hands the artwork to a worker, so the tests call ArtworkSaves::waitAll()
// before they load the PNG. Closing and reopening the canvas shows which state comes from the
// files rather than from memory. Quitting and sharing run over several frames, so those tests step
// time with wait() and frames() and check the state in between.
const engine::Color4B green{141, 199, 63, 255};
const engine::Color4B white{255, 255, 255, 255};
const engine::Color4B black{0, 0, 0, 255};

// An unreadable file gives a marker text instead of an empty string, so a failed comparison tells
// a missing file from an empty one.
std::string contents(const std::string& path) {
    return engine::FileUtils::instance().getContents(path).value_or("<missing>");
}

// Counts posts of one event while it lives.
struct EventCounter {
    // The handler captures `this` and is registered under `this` as its target. A counter must
    // therefore stay at one address while it lives, and the destructor must remove it by that same
    // target.
    explicit EventCounter(std::string_view name) {
        addEvent(this, name, [this](const engine::Value& v) { payloads.push_back(v); });
    }
    ~EventCounter() { removeEventByTarget(this); }
    std::vector<engine::Value> payloads;
};

TEST_F(CanvasTest, SavingWritesTheLogAndTheArtworkAtOneToOneAndPutsTheZoomBack) {
    openCanvas();
    pickColor(green.r, green.g, green.b);
    tapImage(inLeft);
    // The zoom and position differ from those the canvas opens with. A save that captured the
    // picture as zoomed would fail the size checks, and one that left it at one to one would fail
    // the checks on scale and position.
    picture().setScale(2.5f);
    picture().setPosition(400, 700);
    testsupport::LogRecorder log;
    dispatcherEvent(Event::PIC_SAVE);
    EXPECT_TRUE(log.contains("save picture use time: "));
    ArtworkSaves::waitAll();  // the PNG is written on a worker
    EXPECT_EQ(picture().getScale(), 2.5f);
    EXPECT_EQ(picture().getPosition(), engine::Vec2(400, 700));
    EXPECT_EQ(canvas->getPosition(), engine::Vec2(0, 0));  // MY_OFF_SET_X and _Y on this screen

    EXPECT_EQ(fill::parseFillLog(contents(file("_file.txt"))).size(), 1u);
    const auto artwork = engine::Image::load(file("_new.png"));
    ASSERT_TRUE(artwork);
    EXPECT_EQ(artwork->getWidth(), artWidth);
    EXPECT_EQ(artwork->getHeight(), artHeight);
    EXPECT_EQ(artwork->getPixel(inLeft.x, inLeft.y), green);
    EXPECT_EQ(artwork->getPixel(inRight.x, inRight.y), white);
    EXPECT_EQ(artwork->getPixel(inPatch.x, inPatch.y), black) << "black where transparent";
}

TEST_F(CanvasTest, SavingDropsTheWorkingArtworkFromTheTextureCache) {
    openCanvas();
    pickColor(green.r, green.g, green.b);
    // Nothing has been filled yet, but this first save must still produce a file, because
    // addImage() has to load it below.
    dispatcherEvent(Event::PIC_SAVE);
    ArtworkSaves::waitAll();
    auto& cache = director.getTextureCache();
    auto before = cache.addImage(picName + "_new.png");
    ASSERT_TRUE(before);
    // The fill makes the picture differ from the last save. Without it the next save would write
    // nothing and there would be no new file to load.
    tapImage(inLeft);
    dispatcherEvent(Event::PIC_SAVE);
    // There is no waitAll() before this check: the key must be gone as soon as the save event
    // returns.
    EXPECT_FALSE(cache.getTextureForKey(picName + "_new.png"));
    auto after = cache.addImage(picName + "_new.png");
    EXPECT_NE(after, before) << "a screen loads the new file";
}

// A save with nothing new since the last one leaves the files alone; a fill makes the next
// save write again.
TEST_F(CanvasTest, ASecondSaveOfAnUnchangedPictureWritesNothing) {
    openCanvas();
    pickColor(green.r, green.g, green.b);
    tapImage(inLeft);
    dispatcherEvent(Event::PIC_SAVE);
    ASSERT_TRUE(ArtworkSaves::waitAll());
    // Marks on both files that a write would wipe out.
    ASSERT_TRUE(engine::Image(4, 4, {1, 2, 3, 255}).savePng(file("_new.png")));
    ASSERT_TRUE(engine::FileUtils::instance().writeFileAtomically(file("_file.txt"), "mark"));

    testsupport::LogRecorder log;
    dispatcherEvent(Event::PIC_SAVE);
    EXPECT_TRUE(log.contains("save picture use time: ")) << "the wait is still reported";
    ASSERT_TRUE(ArtworkSaves::waitAll());
    // Width 4 is the mark. A real write would have put back an image artWidth wide.
    EXPECT_EQ(engine::Image::load(file("_new.png"))->getWidth(), 4);
    EXPECT_EQ(contents(file("_file.txt")), "mark");

    tapImage(inRight);
    dispatcherEvent(Event::PIC_SAVE);
    ASSERT_TRUE(ArtworkSaves::waitAll());
    EXPECT_EQ(engine::Image::load(file("_new.png"))->getPixel(inRight.x, inRight.y), green);
    // The log is rewritten whole from the fills in memory, so the mark is gone and both fills are
    // there, not just the newest.
    EXPECT_EQ(fill::parseFillLog(contents(file("_file.txt"))).size(), 2u);
}

// A save that fails or stops at any of its file operations (a full disk, a process ending
// there) leaves an artwork that loads whole: the painting saved before, or the new one.
TEST_F(CanvasTest, ASaveInterruptedAnywhereLeavesAReadableArtwork) {
    auto& files = engine::FileUtils::instance();
    long operations = 0;
    // Round 0 runs without a fault and counts the save's file operations; the later rounds break
    // them one at a time. If the count is 3, `at` goes through 0, 1, 2 and 3, and each value runs
    // once per kind of fault, which makes 8 saves under test.
    for (long at = 0; at == 0 || at <= operations; ++at) {
        for (const auto fault : {engine::FileUtils::Fault::Fail, engine::FileUtils::Fault::Stop}) {
            SCOPED_TRACE("operation " + std::to_string(at) +
                         (fault == engine::FileUtils::Fault::Fail ? " fails" : " stops"));
            openCanvas();
            pickColor(green.r, green.g, green.b);
            tapImage(inLeft);
            dispatcherEvent(Event::PIC_SAVE);
            ASSERT_TRUE(ArtworkSaves::waitAll());
            tapImage(inRight);
            // The plan is set only after the first save has finished, so the fault hits the second
            // save and an older artwork is there to fall back on.
            if (at == 0)  // the walk's length: a save without a fault
                files.setFaultPlan(std::nullopt);
            else
                files.setFaultPlan(engine::FileUtils::FaultPlan{at, fault});
            dispatcherEvent(Event::PIC_SAVE);
            // The result is ignored here, unlike after the first save, because a write that meets
            // the fault may well fail.
            ArtworkSaves::waitAll();
            if (at == 0) operations = std::max(operations, files.operationCount());
            // The plan is cleared before the artwork is checked, so that the next round's first
            // save also runs without a fault.
            files.setFaultPlan(std::nullopt);
            const auto artwork = engine::Image::load(file("_new.png"));
            ASSERT_TRUE(artwork);
            EXPECT_EQ(artwork->getPixel(inLeft.x, inLeft.y), green);
            const engine::Color4B right = artwork->getPixel(inRight.x, inRight.y);
            EXPECT_TRUE(right == green || right == white) << "the old painting or the new";
            if (at == 0) {
                EXPECT_EQ(right, green) << "without a fault the new one";
            }
            closeCanvas();
            // Both files go, or the next round's openCanvas() would replay the old log and the tap
            // on the left region would find it green already.
            std::filesystem::remove(file("_file.txt"));
            std::filesystem::remove(file("_new.png"));
        }
    }
    EXPECT_GE(operations, 2) << "the artwork's temporary file and its rename at least";
}

TEST_F(CanvasTest, AReopenedPictureReplaysItsFillLog) {
    openCanvas();
    pickColor(green.r, green.g, green.b);
    tapImage(inRight);
    dispatcherEvent(Event::PIC_SAVE);
    closeCanvas();
    openCanvas();
    EXPECT_EQ(imagePixel(inRight), green);
    EXPECT_EQ(shownPixel(inRight), green);
    EXPECT_EQ(image().fillLog().size(), 1u);
    // Saving straight after a replay must neither lose the replayed fill nor log it twice, so the
    // count stays at 1.
    dispatcherEvent(Event::PIC_SAVE);
    EXPECT_EQ(fill::parseFillLog(contents(file("_file.txt"))).size(), 1u)
        << "later saves keep the replay";
}

TEST_F(CanvasTest, AResetThenSaveWritesALogWithoutTheEarlierFills) {
    openCanvas();
    pickColor(green.r, green.g, green.b);
    tapImage(inLeft);
    dispatcherEvent(Event::PIC_SAVE);
    // A reset changes only the picture in memory. The log on disk keeps its one line until the
    // save further down.
    dispatcherEvent(Event::PIC_RESET);
    EXPECT_EQ(imagePixel(inLeft), white);
    EXPECT_EQ(shownPixel(inLeft), white);
    EXPECT_EQ(fill::parseFillLog(contents(file("_file.txt"))).size(), 1u)
        << "files change at the next save";
    dispatcherEvent(Event::PIC_SAVE);
    EXPECT_TRUE(fill::parseFillLog(contents(file("_file.txt"))).empty());
    closeCanvas();
    openCanvas();
    EXPECT_EQ(imagePixel(inLeft), white) << "reopens bare";
}

TEST_F(CanvasTest, TwoQuickQuitsSaveOnceAndReturnOnce) {
    openCanvas();
    pickColor(green.r, green.g, green.b);
    tapImage(inLeft);
    EventCounter returns(Event::DRAW_RETURN);
    testsupport::LogRecorder log;
    dispatcherEvent(Event::DRAW_QUIT);
    EXPECT_TRUE(check_win(WIN_MASK));
    EXPECT_FALSE(takesTaps());
    // The first quit is still under way, so this one must be dropped. Otherwise there would be a
    // second save line and a second DRAW_RETURN.
    dispatcherEvent(Event::DRAW_QUIT);
    frames(1);
    EXPECT_TRUE(returns.payloads.empty()) << "the save waits 0.02 s behind the mask";
    // The first wait passes the 0.02 s delay so that the save starts, waitAll() lets the worker
    // finish, and the second wait gives the canvas the frames in which it leaves.
    wait(0.05);
    ArtworkSaves::waitAll();  // leaving goes on in the frame after the artwork's write
    wait(0.05);
    ASSERT_EQ(returns.payloads.size(), 1u);
    EXPECT_TRUE(returns.payloads[0].is_null());
    int saves = 0;
    // rfind() with position 0 can match only at the start of the line, so this adds 1 for each
    // line that begins with the text.
    for (const auto& line : log.lines) saves += line.rfind("save picture use time", 0) == 0;
    EXPECT_EQ(saves, 1);
    ArtworkSaves::waitAll();
    EXPECT_TRUE(std::filesystem::exists(file("_new.png")));
}

TEST_F(CanvasTest, SharingSavesWritesTheShareImageThenCallsShare) {
    openCanvas();
    pickColor(green.r, green.g, green.b);
    tapImage(inLeft);
    picture().setScale(3);
    const std::string shareFile = PaintingFiles::shareImage();
    // An old share image is planted so that its disappearance can be seen. Once it is gone, a file
    // found at this path can only be the new one.
    ASSERT_TRUE(engine::FileUtils::instance().writeFileAtomically(shareFile, "old"));
    EventCounter shared(Event::SHARE_OK);
    const long long coins = USER_DATA.getCoin();

    dispatcherEvent(Event::SHARE_PIC);
    // The worker may finish at any moment, so the artwork is either still pending or already on
    // disk. Both show that the save was started.
    EXPECT_TRUE(ArtworkSaves::isPending(file("_new.png")) ||
                std::filesystem::exists(file("_new.png")))
        << "it saves first";
    EXPECT_FALSE(std::filesystem::exists(shareFile));
    // The two waits separate two steps: after the first the image exists but SHARE_OK has not been
    // posted, and after the second the event and the coins have arrived.
    wait(0.1);
    ASSERT_TRUE(std::filesystem::exists(shareFile));
    EXPECT_TRUE(shared.payloads.empty());
    EXPECT_EQ(picture().getScale(), 3.0f);
    wait(0.1);
    ASSERT_EQ(shared.payloads.size(), 1u);
    EXPECT_EQ(shared.payloads[0], 100);
    EXPECT_EQ(USER_DATA.getCoin(), coins + 100);

    const auto image = engine::Image::load(shareFile);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getWidth(), artWidth);
    EXPECT_EQ(image->getHeight(), artHeight);
    EXPECT_EQ(image->getPixel(inLeft.x, inLeft.y), green);
    // How the badge is drawn on it is the painting's (PaintingDiskTest).
}

}  // namespace
