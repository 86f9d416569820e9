/*
 * Drives the picture chooser through its whole life in a running window root: the entry that
 * builds items frame by frame, selection and drawing, thumbnails, downloads through a recorded
 * host, the way back to the books, and the book-opening animation. Tests set up files, the host
 * and the stored picture first, since the chooser reads them as it opens, then advance frames or
 * time to a chosen moment of the entry. Results are read from node names, visibility and
 * positions, from stored user data, and from the recorded events and host calls.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ChooserFixture.h"
#include "app/painting/PaintingFiles.h"
#include "app/scenes/win/ChooserArt.h"
#include "app/scenes/win/book/BookOpening.h"
#include "app/scenes/win/pic/PicItem.h"
#include "app/thumbnails/Thumbnail.h"
#include "engine/render/Image.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"

namespace {

// The skeleton's slot that shows the book's cover.
const engine::skeleton::SlotData& coverSlot(const engine::skeleton::SkeletonAnimation& book) {
    for (const auto& slot : book.getData().slots)
        if (slot.name == BookOpening::COVER_SLOT) return slot;
    // The result is a reference, so the fallback has to outlive the call. The failure is not
    // fatal: the caller goes on with an empty slot and the test still ends as failed.
    static const engine::skeleton::SlotData none;
    ADD_FAILURE() << "no cover slot";
    return none;
}

// Adds shorthand for one picture item at a time. The helpers ask for the open chooser on every
// call, so after a reopening they speak of the new one. Those that look inside an item dereference
// it unchecked, so its frame must have passed first.
class PicSceneTest : public ChooserTest {
protected:
    // With act 0 the key is left out and the chooser enters plainly; 1 asks for the book opening.
    // It returns before the items have appeared, so callers step frames themselves.
    std::shared_ptr<PicScene> openPictures(long long book, int act = 0) {
        engine::Value parameter = {{"bookId", book}};
        if (act) parameter["act"] = act;
        open_win(WIN_PIC, parameter);
        return picScene();
    }
    // Opens plainly and waits until the entry is over (items, slide-in, selection).
    std::shared_ptr<PicScene> openPicturesAndSettle(long long book) {
        auto pictures = openPictures(book);
        // Ten frames cover a full grid of nine items, one per frame. The slide-in starts with the
        // last item and the selection follows about half a second later, which the wait covers.
        // Thumbnails arrive separately, hence the wait for images.
        frames(10);
        wait(0.6);
        awaitImages();
        return pictures;
    }
    std::shared_ptr<engine::Node> item(long long picId) { return picScene()->getItem(picId); }
    void tapItem(long long picId) { tap(*item(picId)->getChildByName("frame_pic")); }
    // An item's tag is its picture id; 0 stands for no selection.
    long long selectedId() {
        auto selected = picScene()->getSelectedItem();
        return selected ? selected->getTag() : 0;
    }
    bool shown(long long picId, const char* part) {
        return item(picId)->getChildByName(part)->isVisible();
    }
    // The thumbnail side of an item: the pixels its picture is drawn at.
    int itemSide(long long picId) {
        // The item's own scale counts too, so the expected thumbnail name follows the grid when a
        // short screen shrinks the items.
        return thumbnailSide(picThumbnailFit * item(picId)->getScaleX());
    }
    static std::string fullPath(const std::string& file) {
        return engine::FileUtils::instance().fullPathForFilename(file);
    }
    // The OK button's image tells the state of the selected picture: ok_on.png when it can be
    // drawn, button_downloadon.png when it has to be fetched first.
    std::string okLook() { return nodeButton(WIN_PIC, "button_ok")->getImageName(); }
    // A plain image of w × h written as the working artwork of `pic`.
    void writeArtwork(const std::string& pic, int w, int h) {
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(engine::Image(w, h, {200, 30, 30, 255}).savePng(dir.file(pic + "_new.png")));
    }
    // Installed before the chooser opens, because the visit is reported during opening. The test
    // keeps the pointer to change answers, read calls and fire callbacks.
    std::shared_ptr<RecordingHost> androidHost() {
        auto host = std::make_shared<RecordingHost>();
        SDKData::installHost(host, "android");
        return host;
    }
};

TEST_F(PicSceneTest, ItemsAppearOnePerFrameInAscendingIdOnTheGrid) {
    const struct {
        long long book;
        long long firstId;
        // Book 3 fills the grid with ids 15 to 23; book 6 stops after five, 42 to 46.
        size_t count;
    } books[] = {{3, 15, 9}, {6, 42, 5}};
    for (const auto& book : books) {
        SCOPED_TRACE(book.book);
        auto pictures = openPictures(book.book);
        const PicGrid& grid = pictures->getGrid();
        for (size_t n = 1; n <= book.count; ++n) {
            frames(1);
            // Cells count from 1 while the first id belongs to cell 1, hence the minus one: in
            // book 6 the fifth cell holds 42 + 5 - 1 = 46.
            const long long id = book.firstId + static_cast<long long>(n) - 1;
            ASSERT_TRUE(item(id)) << "item " << n << " after " << n << " frames";
            EXPECT_FALSE(item(id + 1)) << "one item per frame";
            EXPECT_EQ(item(id)->getPosition(), grid.cellCentre(n));
            EXPECT_FLOAT_EQ(item(id)->getScale(), 1);
            EXPECT_EQ(item(id)->getChildByName("frame_pic")->getTag(), id);
        }
        // Further frames must add nothing once the book's last picture is there.
        frames(3);
        EXPECT_FALSE(item(book.firstId + static_cast<long long>(book.count)));
    }
    // Book 6: one full row and two cells of the second.
    EXPECT_EQ(item(45)->getPositionY(), item(46)->getPositionY());
    // The y axis points up, so the second row has the smaller y.
    EXPECT_LT(item(45)->getPositionY(), item(44)->getPositionY());
}

TEST_F(PicSceneTest, TheLastChosenPictureIsSelectedAtTheEndOfTheEntryElseTheFirst) {
    // Book 2 holds pictures 7 to 14, so 12 is one of its own and can be restored.
    USER_DATA.setLastPic(12);
    openPictures(2);
    frames(8);  // the eighth item starts the slide-in
    auto back = nodeButton(WIN_PIC, "button_return");
    EXPECT_TRUE(back->isVisible());
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(nodeButton(WIN_PIC, "button_ok")->isVisible());
    tapItem(9);  // a tap during the entry selects, but the end of the entry replaces it
    EXPECT_EQ(selectedId(), 9);
    // Stops just short of the selection, which falls between 0.45 and 0.55 s after the slide-in
    // starts. Until then the back key has to be ignored.
    wait(0.45);
    run("key press back");
    ASSERT_TRUE(check_win(WIN_PIC)) << "back waits for the selection";
    wait(0.1);
    EXPECT_EQ(selectedId(), 12);
    EXPECT_TRUE(shown(12, "selectframe"));
    EXPECT_FALSE(shown(9, "selectframe"));
    EXPECT_TRUE(usable(back));
    EXPECT_TRUE(drawStarts.empty()) << "the fresh selection is not a second tap";

    // 30 lies outside 7 to 14, so the choice falls back to the first picture, and that one is
    // stored in its place.
    USER_DATA.setLastPic(30);  // a picture of another book
    openPicturesAndSettle(2);
    EXPECT_EQ(selectedId(), 7);
    EXPECT_EQ(USER_DATA.getLastPic(), 7);
}

TEST_F(PicSceneTest, ASecondTapOrOkDrawsTheSelectedPicture) {
    openPicturesAndSettle(2);
    audio.clearLog();
    // The entry has left picture 7 selected, so this first tap on 8 only moves the selection and
    // stores it; the next tap on the same item posts the drawing event.
    tapItem(8);
    EXPECT_EQ(selectedId(), 8);
    EXPECT_EQ(USER_DATA.getLastPic(), 8);
    EXPECT_EQ(countAudio(effectBtn), 1);
    EXPECT_TRUE(shown(8, "selectframe"));
    EXPECT_FALSE(shown(7, "selectframe"));
    EXPECT_EQ(okLook(), "ok_on.png");
    EXPECT_TRUE(drawStarts.empty());
    tapItem(8);
    ASSERT_EQ(drawStarts.size(), 1u);
    EXPECT_EQ(drawStarts[0], engine::Value({{"pic", 8}}));
    tap(*nodeButton(WIN_PIC, "button_ok"));
    EXPECT_EQ(drawStarts.size(), 2u);
}

TEST_F(PicSceneTest, TooLittleFreeStorageRefusesToDrawWithoutAMessage) {
    auto host = androidHost();
    host->answers["getSDFreeSize"] = 0;
    auto pictures = openPicturesAndSettle(1);
    tap(*nodeButton(WIN_PIC, "button_ok"));
    EXPECT_TRUE(drawStarts.empty());
    EXPECT_FALSE(pictures->getChildByName("alert"));
    // The answer changes while the same chooser stays open, so free storage must be asked for at
    // each press and not remembered from the opening.
    host->answers["getSDFreeSize"] = 1;
    tap(*nodeButton(WIN_PIC, "button_ok"));
    EXPECT_EQ(drawStarts.size(), 1u);
}

TEST_F(PicSceneTest, ThumbnailsShowTheWorkingArtworkReadAfreshElseTheLineArt) {
    // The file has to exist before opening, because the item picks its source when it is made.
    writeArtwork("flower_1", 40, 20);
    openPicturesAndSettle(2);
    auto pic = item(7)->getChildByName("pic");
    // A find anchored at position 0 tests the beginning of the name only; what follows the
    // thumbnail name is left open.
    EXPECT_EQ(pic->getImageName().rfind(
                  PaintingFiles::thumbnail(dir.file("flower_1_new.png"), itemSide(7)), 0),
              0u)
        << pic->getImageName();
    EXPECT_EQ(pic->getContentSize(), engine::Size(40, 20)) << "never enlarged";
    // The tighter side decides: min(200 / 40, 200 / 20) = min(5, 10) = 5.
    EXPECT_FLOAT_EQ(pic->getScale(), 5) << "fitted into 200 × 200";
    auto backing = pic->getChildByName(whiteBackingName);
    ASSERT_TRUE(backing);
    EXPECT_EQ(backing->getLocalZOrder(), -1);
    // The backing's scale is half the picture's size, 20 × 10 for 40 × 20, as its own image is 2
    // points wide and high. As a child of the picture it grows with it.
    EXPECT_EQ(backing->getScaleX(), 20);
    EXPECT_EQ(backing->getScaleY(), 10);
    EXPECT_FALSE(shown(7, "download"));
    EXPECT_EQ(
        item(8)->getChildByName("pic")->getImageName().rfind(
            PaintingFiles::thumbnail(fullPath("picture/flower1/flower_2.png"), itemSide(8)), 0),
        0u);
    EXPECT_EQ(item(8)->getChildByName("pic")->getContentSize(),
              engine::Size(float(itemSide(8)), float(itemSide(8))))
        << "the line art made as small as it is drawn";

    writeArtwork("flower_1", 10, 10);  // drawing again changed the file
    openPicturesAndSettle(2);
    // The path is the same as before, so a thumbnail kept under the old content would still
    // measure 40 × 20 here.
    EXPECT_EQ(item(7)->getChildByName("pic")->getContentSize(), engine::Size(10, 10));

    std::filesystem::remove(dir.file("flower_1_new.png"));  // sold: the work has gone
    openPicturesAndSettle(2);
    EXPECT_EQ(
        item(7)->getChildByName("pic")->getImageName().rfind(
            PaintingFiles::thumbnail(fullPath("picture/flower1/flower_1.png"), itemSide(7)), 0),
        0u);
}

TEST_F(PicSceneTest, EveryEntrySendsTheBookNameAndTheFirstVisitOnce) {
    auto host = androidHost();
    openPictures(2);
    openPictures(2);
    EXPECT_EQ(host->callsOf("onEvent(text:newpic").size(), 1u);
    // Two openings give two book reports but a single first-visit report, so only the latter
    // depends on what is already recorded.
    EXPECT_EQ(host->callsOf("onEvent(text:book, text:bookName::花卉1, int:1)").size(), 2u);
}

TEST_F(PicSceneTest, OffTheHostAMissingPictureFailsToDownloadAtOnce) {
    // The search order must change before opening, or the items would find the packaged picture.
    hidePackagedFile("picture/basis/basis_1.png");
    openPicturesAndSettle(1);
    ASSERT_EQ(selectedId(), 1);
    EXPECT_FALSE(picScene()->isAvailable(1));
    EXPECT_TRUE(picScene()->isAvailable(2));
    EXPECT_TRUE(shown(1, "download"));
    EXPECT_FALSE(shown(2, "download"));
    auto pic = item(1)->getChildByName("pic");
    EXPECT_EQ(pic->getImageName(), "point_solid.png");
    EXPECT_FLOAT_EQ(pic->getScale(), 100) << "a white square";
    EXPECT_EQ(okLook(), "button_downloadon.png");

    tap(*nodeButton(WIN_PIC, "button_ok"));
    // Without a host the attempt fails inside the tap itself, so the item is back to its download
    // look by the time the tap returns.
    EXPECT_FALSE(shown(1, "LoadingBarbg")) << "the bar never shows";
    EXPECT_FALSE(picScene()->isAvailable(1));
    EXPECT_EQ(selectedId(), 1);
    EXPECT_EQ(okLook(), "button_downloadon.png");
    tapItem(1);  // a second tap retries the download
    EXPECT_TRUE(drawStarts.empty());

    // Availability needs either the line art or the working artwork; the packaged picture is still
    // hidden here.
    writeArtwork("basis_1", 30, 30);  // the working artwork alone is enough
    openPicturesAndSettle(1);
    EXPECT_TRUE(picScene()->isAvailable(1));
    EXPECT_EQ(okLook(), "ok_on.png");
}

TEST_F(PicSceneTest, InABrowserTheChooserFetchesItsMissingPicturesAtOnce) {
    auto host = std::make_shared<RecordingHost>();
    // On this platform the fetch starts with the chooser and needs no tap, so both the host and
    // the hidden file have to be in place first.
    SDKData::installHost(host, "web");
    hidePackagedFile("picture/basis/basis_1.png");
    openPicturesAndSettle(1);
    ASSERT_EQ(host->callsOf("downloadPicture").size(), 1u) << "only the missing picture";
    EXPECT_EQ(host->callsOf("downloadPicture")[0],
              "downloadPicture(text:picture/basis/basis_1.png, text:picture/basis/, callback)");
    EXPECT_TRUE(shown(1, "LoadingBarbg"));
    // The host reports in text: a percentage while loading, "101" when the file is there, "-1" on
    // failure. A failure must not start another fetch by itself, or a picture that cannot be had
    // would be requested endlessly.
    host->callbacks.back()("-1");  // failed: marked for download again, no second fetch
    EXPECT_TRUE(shown(1, "download"));
    EXPECT_EQ(host->callsOf("downloadPicture").size(), 1u);
}

TEST_F(PicSceneTest, AHostDownloadShowsItsProgressAndMakesThePictureAvailable) {
    auto host = androidHost();
    hidePackagedFile("picture/basis/basis_1.png");
    openPicturesAndSettle(1);
    tap(*nodeButton(WIN_PIC, "button_ok"));
    ASSERT_EQ(host->callsOf("downloadPicture").size(), 1u);
    EXPECT_EQ(host->callsOf("downloadPicture")[0],
              "downloadPicture(text:picture/basis/basis_1.png, text:picture/basis/, callback)");
    // A copy of the callback, so that the test can still report after the chooser has closed.
    const HostCallback report = host->callbacks.back();
    EXPECT_TRUE(shown(1, "LoadingBarbg"));
    report("40");
    auto bar = std::dynamic_pointer_cast<engine::ui::LoadingBar>(
        item(1)->getChildByName("LoadingBarbg")->getChildByName("LoadingBar"));
    EXPECT_FLOAT_EQ(bar->getPercent(), 40);

    // The host puts the picture into the writable directory, found before the package.
    std::filesystem::create_directories(dir.file("picture/basis"));
    // The file is put in place before "101" is reported, because that report makes the chooser
    // load the image.
    std::filesystem::copy_file(std::string(TINTMOOR_SOURCE_DIR) + "res/picture/basis/basis_1.png",
                               dir.file("picture/basis/basis_1.png"));
    report("101");
    EXPECT_FALSE(picScene()->isAvailable(1)) << "available once the image has loaded";
    // Loading takes a varying number of frames; the limit of 30 turns a load that never ends into
    // a failure instead of a hang.
    for (int i = 0; i < 30 && !picScene()->isAvailable(1); ++i) frames(1);
    EXPECT_TRUE(picScene()->isAvailable(1));
    EXPECT_FALSE(shown(1, "download"));
    EXPECT_FALSE(shown(1, "LoadingBarbg"));
    EXPECT_EQ(selectedId(), 1);
    EXPECT_EQ(okLook(), "ok_on.png");
    EXPECT_TRUE(drawStarts.empty()) << "the refreshed selection is not a second tap";

    // Drawn like any other; a report after closing is ignored.
    host->answers["getSDFreeSize"] = 100;
    // Picture 1 is already selected, so going to 2 first makes the next tap on 1 a fresh selection
    // and the one after it the drawing tap: three taps, one event.
    tapItem(2);
    tapItem(1);
    tapItem(1);
    EXPECT_EQ(drawStarts.size(), 1u);
    close_win_all();
    // The callback outlives the chooser that handed it out, so late progress and failure reports
    // must not reach for its items.
    report("50");
    report("-1");
    frames(2);
}

TEST_F(PicSceneTest, AFailedHostDownloadHidesTheBarAndKeepsTheDownloadLook) {
    auto host = androidHost();
    hidePackagedFile("picture/basis/basis_1.png");
    openPicturesAndSettle(1);
    tap(*nodeButton(WIN_PIC, "button_ok"));
    // Progress comes first so that the bar is really on screen when the failure has to hide it.
    host->callbacks.back()("20");
    EXPECT_TRUE(shown(1, "LoadingBarbg"));
    host->callbacks.back()("-1");
    EXPECT_FALSE(shown(1, "LoadingBarbg"));
    EXPECT_TRUE(shown(1, "download"));
    EXPECT_EQ(okLook(), "button_downloadon.png");
}

TEST_F(PicSceneTest, ReturnOpensTheBookChooserOnThisBook) {
    openPicturesAndSettle(5);
    audio.clearLog();
    tap(*nodeButton(WIN_PIC, "button_return"));
    EXPECT_EQ(countAudio(effectBtn), 1);
    EXPECT_FALSE(check_win(WIN_PIC));
    ASSERT_TRUE(bookScene());
    // The book chooser scrolls to its page and lights the dot when it settles. Book 5 is on page
    // index 4, as pages count from 0, and lights dot 5, as dots count from 1.
    wait(0.4);
    EXPECT_EQ(bookScene()->getPageView()->getCurrentPageIndex(), 4u);
    EXPECT_EQ(bookScene()->getDots().getLit(), 5u);

    openPicturesAndSettle(6);
    audio.clearLog();
    run("key press back");
    EXPECT_EQ(countAudio(effectBtn), 0) << "the back key is silent";
    ASSERT_TRUE(bookScene());
    wait(0.4);
    EXPECT_EQ(bookScene()->getPageView()->getCurrentPageIndex(), 5u);
}

TEST_F(PicSceneTest, TheOpeningBookStaysOnTheScreenFromStartToEnd) {
    // A plain cover of the size the book chooser writes, saved before opening so that the skeleton
    // has one to show.
    ASSERT_TRUE(engine::Image(700, 700, {10, 200, 10, 255}).savePng(coverPath(2)));
    auto pictures = openPictures(2, 1);
    auto book = std::dynamic_pointer_cast<engine::skeleton::SkeletonAnimation>(
        pictures->getChildByName("book_opening"));
    ASSERT_TRUE(book);
    const auto& data = book->getData();
    // Runs until the chooser removes the skeleton itself; the assertion below keeps a skeleton
    // that stays from looping for good.
    for (int frame = 0; pictures->getChildByName("book_opening"); ++frame) {
        ASSERT_LT(frame, 200) << "the skeleton goes at the end of the entry";
        // Every corner of every slot's page, in screen points.
        for (const auto& slot : data.slots) {
            // A slot whose region is not in the data has no size to measure.
            const auto region = data.regions.find(slot.region);
            if (region == data.regions.end()) continue;
            const engine::Size size = region->second.size;
            // The slot's offset is in its bone's space: the bone transform takes it into the
            // skeleton, and the skeleton's node takes it to the screen. Both move during play, so
            // this is worked out anew each frame.
            const engine::Affine bone = book->getBoneTransform(data.bones[size_t(slot.bone)].name);
            for (float cx : {-0.5f, 0.5f}) {
                const engine::Vec2 corner = book->convertToWorldSpace(
                    bone.apply({slot.x + cx * size.width, slot.y + cx * size.height}));
                // Only the horizontal edges of the 720-point screen are checked, with half a point
                // allowed for rounding.
                EXPECT_GE(corner.x, -0.5f) << slot.name << " at frame " << frame;
                EXPECT_LE(corner.x, 720.5f) << slot.name << " at frame " << frame;
            }
        }
        frames(1);
    }
}

TEST_F(PicSceneTest, TheBookOpeningPlaysTheCoverWhileThePicturesAppear) {
    ASSERT_TRUE(engine::Image(700, 700, {10, 200, 10, 255}).savePng(coverPath(2)));
    auto pictures = openPictures(2, 1);
    auto book = std::dynamic_pointer_cast<engine::skeleton::SkeletonAnimation>(
        pictures->getChildByName("book_opening"));
    ASSERT_TRUE(book);
    EXPECT_EQ(book->getLocalZOrder(), BookOpening::skeletonZ);
    // The cover is 700 pixels wide and the book's frame 632 points, so this scale of about 0.9
    // makes the opening start at the size the book had.
    EXPECT_FLOAT_EQ(book->getScale(), 632.0f / 700);
    // The cover starts on the book chooser's book: the middle of its page view (360, 720).
    const engine::Vec2 cover = book->convertToWorldSpace(
        book->getBoneTransform("cover").apply({coverSlot(*book).x, coverSlot(*book).y}));
    EXPECT_NEAR(cover.x, 360, 0.01);
    EXPECT_NEAR(cover.y, 720, 0.01);
    EXPECT_FLOAT_EQ(book->getTimeScale(), 1.5f);
    EXPECT_EQ(book->getAnimationName(), "animation");
    EXPECT_FALSE(book->isLooping());
    // The root with the chooser's own controls starts transparent; the skeleton, the backdrop and
    // the leaving copies are looked up on the scene itself and so stay visible.
    EXPECT_EQ(pictures->getRoot()->getOpacity(), 0);
    EXPECT_EQ(pictures->getChildByName("backdrop")->getLocalZOrder(), -1);
    for (const char* copy :
         {"leaving_button_return", "leaving_line_down", "leaving_ProjectNode_title"})
        EXPECT_TRUE(pictures->getChildByName(copy)) << copy;
    // Taken before any time passes, as the starting point for the 200-point slide upwards.
    const float titleY = pictures->getChildByName("leaving_ProjectNode_title")->getPositionY();

    // Eight frames bring in pictures 7 to 14. In a plain entry the eighth would start the
    // slide-in; here it has to wait for the 1 s step.
    frames(9);
    EXPECT_TRUE(item(14)) << "items appear meanwhile";
    EXPECT_FALSE(nodeButton(WIN_PIC, "button_return")->isVisible()) << "no slide yet";
    wait(0.5);
    EXPECT_FLOAT_EQ(pictures->getChildByName("leaving_ProjectNode_title")->getPositionY(),
                    titleY + 200);
    // The nine frames above count towards the second as well, so 0.5 + 0.4 s is enough to pass it.
    wait(0.4);
    EXPECT_FALSE(pictures->getChildByName("leaving_button_return")) << "gone at 1 s";
    EXPECT_TRUE(nodeButton(WIN_PIC, "button_return")->isVisible());
    EXPECT_EQ(pictures->getRoot()->getOpacity(), 255);
    EXPECT_EQ(selectedId(), 0);
    // The selection keeps its distance of 0.55 s from the slide-in, which gives 1 + 0.55 = 1.55 s
    // in all.
    wait(0.55);
    EXPECT_EQ(selectedId(), 7);
    EXPECT_FALSE(pictures->getChildByName("book_opening")) << "gone at 1.55 s";
    EXPECT_TRUE(usable(nodeButton(WIN_PIC, "button_return")));
}

TEST_F(PicSceneTest, WithoutItsSkeletonTheOpeningStillFadesSlidesAndSelects) {
    // The writable directory is searched before the package, so an unreadable file here hides the
    // packaged skeleton.
    std::filesystem::create_directories(dir.file("act/book"));
    writeLayout("act/book/skeleton.json", "not json");
    auto pictures = openPictures(3, 1);
    EXPECT_FALSE(pictures->getChildByName("book_opening"));
    EXPECT_TRUE(pictures->getChildByName("leaving_line_down"));
    // The steps run on their own times and not on the end of the animation, so 1.6 s is past the
    // last one even with no skeleton to play.
    wait(1.6);
    EXPECT_EQ(selectedId(), 15);
    EXPECT_TRUE(usable(nodeButton(WIN_PIC, "button_return")));
}

// The screen height goes to the fixture's constructor because the window root is sized there,
// before any chooser opens.
class ShortScreenPicSceneTest : public ChooserTest {
protected:
    ShortScreenPicSceneTest() : ChooserTest(720, 960) {}
};

TEST_F(ShortScreenPicSceneTest, ItemsShrinkByTheRowStep) {
    open_win(WIN_PIC, {{"bookId", 4}});
    // One frame for each of book 4's pictures, 24 to 32.
    frames(9);
    auto pictures = picScene();
    // The 180 points above and 280 below the grid leave 500; a third of that over 220 is about
    // 0.76.
    const float scale = (960.0f - 460) / 3 / 220;
    EXPECT_FLOAT_EQ(pictures->getGrid().scale, scale);
    EXPECT_FLOAT_EQ(pictures->getItem(24)->getScale(), scale);
    // Picture 32 is the ninth, in the third row: 780 - 83.33 - 333.33 = 363.33, half a row step
    // above the band's lower edge at 280.
    EXPECT_FLOAT_EQ(pictures->getItem(32)->getPositionY(), 960 - 180 - 500.0f / 6 - 2 * 500.0f / 3);
}

}  // namespace
