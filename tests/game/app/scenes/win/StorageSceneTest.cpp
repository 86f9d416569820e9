/*
 * Tests the gallery of stored paintings: filling its pages, selecting, dragging, deleting, and
 * leaving for the viewer or the menu. Tests put paintings into the user record, open the gallery
 * and compare slots, page dots and the two action buttons with what the record holds. Slots are
 * numbered from 1 across all pages, nine to a page, while page indexes start at 0, so page index 1
 * begins at slot 10. A page gets its slots over several frames and pictures arrive later still, so
 * frames or turnTo must come before a slot is used, and awaitImages before its thumbnail is
 * compared.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RecordKey.h"
#include "app/painting/PaintingFiles.h"
#include "app/record/UserRecord.h"
#include "app/scenes/RecordingHost.h"
#include "app/scenes/win/ButtonHelpers.h"
#include "app/scenes/win/GalleryFixture.h"
#include "app/thumbnails/Thumbnail.h"
#include "engine/scene/Sprite.h"
#include "engine/state/StateFrame.h"
#include "engine/ui/PageView.h"

namespace {

// Adds slot, page and drag helpers to the gallery fixture. They ask for the gallery afresh on each
// call, so it must be open when they run.
class StorageSceneTest : public GalleryTest {
protected:
    // The image a slot shows; a thumbnail without the stamp of its source.
    std::string pictureOf(int slot) {
        // The slot is null while its page has not been filled; the result is then "?", which
        // matches neither a thumbnail nor the white square.
        const StorageSlot* item = gallery()->getSlot(slot);
        const std::string name =
            item && item->getPicture() ? item->getPicture()->getImageName() : "?";
        // Without a '#' find gives npos, and substr then returns the whole name, so
        // "point_solid.png" passes through unchanged.
        return name.substr(0, name.find('#'));
    }
    // The thumbnail a slot shows for the painting of `runId`.
    std::string thumbnailOf(long long runId) {
        // The thumbnail's path depends on its side length, so the scale is worked out from the
        // screen size just as for the gallery's items.
        const float scale = storageItemScale(float(MY_SCREEN_WIDTH), float(MY_SCREEN_HEIGHT));
        return PaintingFiles::thumbnail(storageImagePath(runId),
                                        thumbnailSide(StorageSlot::pictureBox * scale));
    }
    bool selected(int slot) {
        const StorageSlot* item = gallery()->getSlot(slot);
        return item && item->getSelectFrame()->isVisible();
    }
    // Counts the slots made so far on a page, which is 0 for a page that has not been shown.
    size_t itemsOnPage(size_t index) {
        return gallery()->getPageView()->getItem(index)->getChildrenCount();
    }
    bool viewAndDeleteShown() {
        auto g = gallery();
        return usable(rootButton(g, "Button_view")) && usable(rootButton(g, "Button_delete"));
    }
    // Not the plain opposite of viewAndDeleteShown: if just one of the buttons were shown, both
    // helpers would give false. Both buttons must exist in the layout, as they are dereferenced
    // unchecked.
    bool viewAndDeleteHidden() {
        auto g = gallery();
        auto view = rootButton(g, "Button_view");
        auto del = rootButton(g, "Button_delete");
        return !view->isVisible() && !view->isEnabled() && !del->isVisible() && !del->isEnabled();
    }
    // Takes a page index from 0 and waits until the scrolling has settled. The slots of a page
    // shown for the first time may need further frames after that.
    void turnTo(size_t page) {
        gallery()->getPageView()->scrollToPage(page);
        wait(engine::ui::PageView::settleSeconds);
    }
    // Finger down on the centre of slot `slot`, moved by (dx, dy) pixels, lifted there.
    void dragOn(int slot, int dx, int dy) {
        const engine::Rect box = gallery()->getSlot(slot)->getTouchArea()->getWorldBoundingBox();
        // The press and move lines take pixels while the box is in points, so the centre is
        // converted before the offset is added.
        const engine::Vec2 p = director.convertPointToPixel({box.getMidX(), box.getMidY()});
        const std::string from = std::to_string(p.x) + " " + std::to_string(p.y);
        const std::string to = std::to_string(p.x + dx) + " " + std::to_string(p.y + dy);
        run("press " + from);
        run("move " + to);
        run("release " + to);
    }
};

TEST_F(StorageSceneTest, AnEmptyGalleryHasSixPagesOfEmptySlotsWithTheFirstSelected) {
    auto g = openGallery();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->getPageView()->getPageCount(), 6u);
    EXPECT_EQ(g->getDots().getDots().size(), 6u);
    EXPECT_EQ(itemsOnPage(0), 9u);
    // Slot 1 is selected although it is empty; that is why the view and delete buttons are hidden
    // further down.
    for (int slot = 1; slot <= 9; ++slot) {
        EXPECT_EQ(pictureOf(slot), "point_solid.png") << slot;
        EXPECT_FALSE(g->holdsPainting(slot));
        EXPECT_EQ(selected(slot), slot == 1) << slot;
    }
    EXPECT_EQ(g->getSelectedSlot(), 1);
    EXPECT_TRUE(viewAndDeleteHidden());
    EXPECT_EQ(g->getDots().getLit(), 1);
    EXPECT_EQ(g->getDots().getDots()[0]->getImageName(), "point_on.png");
    EXPECT_EQ(g->getDots().getDots()[1]->getImageName(), "point_off.png");
    for (size_t page = 1; page < 6; ++page) EXPECT_EQ(itemsOnPage(page), 0u) << "made when shown";
}

TEST_F(StorageSceneTest, ThePageViewTheSlotsAndTheDotRowStandWhereTheScreenPutsThem) {
    // The one painting is twice as wide as high, so slot 1 shows a fitted picture and slot 2 the
    // white square.
    addPainting(10, 50, 25);
    auto g = openGallery();
    const auto& view = g->getPageView();
    EXPECT_EQ(view->getContentSize(), engine::Size(700, 820));
    EXPECT_EQ(view->getPosition(), engine::Vec2(10, 280));
    EXPECT_FLOAT_EQ(view->getCustomScrollThreshold(), 20);

    // Centres of a 3 × 3 grid on the 700 × 820 page: columns at 1/6, 1/2 and 5/6 of the width.
    // Heights grow upwards, so the first row is the one at 5/6 of 820, about 683.
    const engine::Vec2 expected[] = {
        {700.f / 6, 820.f * 5 / 6}, {350, 820.f * 5 / 6}, {700.f * 5 / 6, 820.f * 5 / 6},
        {700.f / 6, 410},           {350, 410},           {700.f * 5 / 6, 410},
        {700.f / 6, 820.f / 6},     {350, 820.f / 6},     {700.f * 5 / 6, 820.f / 6}};
    for (int slot = 1; slot <= 9; ++slot) {
        const auto& node = g->getSlot(slot)->getNode();
        EXPECT_NEAR(node->getPositionX(), expected[slot - 1].x, 1e-3) << slot;
        EXPECT_NEAR(node->getPositionY(), expected[slot - 1].y, 1e-3) << slot;
        EXPECT_EQ(node->getTag(), slot);
        EXPECT_FLOAT_EQ(node->getScale(), 1);
    }
    // A 50 × 25 painting fits 200 × 200 at scale 4; the white square (2 × 2) at 100.
    EXPECT_FLOAT_EQ(g->getSlot(1)->getPicture()->getScale(), 4);
    EXPECT_FLOAT_EQ(g->getSlot(2)->getPicture()->getScale(), 100);

    // Six pages: a line of 160 points and dots 30 apart centred on W/2, at height 270.
    const auto& line = g->getDots().getLine();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->getPosition(), engine::Vec2(360, 270));
    EXPECT_NEAR(line->getContentSize().width * line->getScaleX(), 160, 1e-3);
    const auto& dots = g->getDots().getDots();
    // Six dots span 5 × 30 = 150 points, so the first stands at 360 - 75 = 285 and the last at
    // 435.
    for (size_t i = 0; i < dots.size(); ++i)
        EXPECT_EQ(dots[i]->getPosition(), engine::Vec2(285 + 30 * float(i), 270)) << i;
}

TEST(StorageItemScale, ItemsShrinkOnShortScreensAndNeverGrow) {
    // The page leaves out 20 points of the screen's width and 460 of its height, and a third of
    // the rest is divided by 220. For 720 × 1280, 700 / 3 / 220 is about 1.06 and is capped at 1;
    // for 720 × 960 the height decides, 500 / 3 / 220, about 0.76; for 600 × 1280 the width does,
    // about 0.88.
    const struct {
        float w, h, scale;
    } table[] = {{720, 1280, 1},
                 {720, 1560, 1},
                 {720, 960, 500.f / 3 / 220},
                 {600, 1280, 1.f * 580 / 3 / 220}};
    for (const auto& row : table)
        EXPECT_FLOAT_EQ(storageItemScale(row.w, row.h), row.scale) << row.w << "x" << row.h;
}

TEST_F(StorageSceneTest, TenPaintingsFillPageOneAndTheFirstSlotOfPageTwo) {
    // Run ids count up from 1 in a new record, so here slot n shows the painting with run id n.
    addPaintings(10);
    auto g = openGallery();
    awaitImages();
    for (int slot = 1; slot <= 9; ++slot) {
        EXPECT_TRUE(g->holdsPainting(slot));
        EXPECT_EQ(pictureOf(slot), thumbnailOf(slot)) << slot;
    }
    EXPECT_TRUE(viewAndDeleteShown()) << "slot 1 holds a painting";
    EXPECT_EQ(rootButton(g, "Button_delete")->getImageName(), "gallery_delete.png");

    turnTo(1);
    // One frame for each of the page's nine slots. Slot 10 has to exist before awaitImages can
    // wait for its picture.
    frames(9);
    EXPECT_EQ(g->getDots().getLit(), 2);
    awaitImages();
    EXPECT_EQ(pictureOf(10), thumbnailOf(10));
    EXPECT_TRUE(g->holdsPainting(10));
    for (int slot = 11; slot <= 18; ++slot) EXPECT_EQ(pictureOf(slot), "point_solid.png");
    // Slot 54 is the last one of the six pages. Its page has not been shown, yet the question can
    // be asked.
    EXPECT_FALSE(g->holdsPainting(54));
    EXPECT_EQ(g->getSelectedSlot(), 10);
    EXPECT_FALSE(selected(1));
    EXPECT_TRUE(viewAndDeleteShown());
}

TEST_F(StorageSceneTest, ANewPageFillsOneItemAFrameAndAFilledPageIsSelectedAtOnce) {
    auto g = openGallery();
    g->getPageView()->scrollToPage(1);
    // Waits for the first slot of the new page; the bound of 30 frames ends the test with a
    // failure instead of a hang.
    for (int i = 0; i < 30 && itemsOnPage(1) == 0; ++i) frames(1);
    ASSERT_EQ(itemsOnPage(1), 1u);
    for (size_t made = 2; made <= 9; ++made) {
        frames(1);
        EXPECT_EQ(itemsOnPage(1), made);
        // While slots 2 to 8 of the page are being made, the selection stays on slot 1; the ninth
        // moves it to slot 10.
        EXPECT_EQ(g->getSelectedSlot(), made < 9 ? 1 : 10) << "selected when the page is full";
    }
    turnTo(0);
    EXPECT_EQ(g->getSelectedSlot(), 1) << "page 1 was full: selected with the turn";
    EXPECT_EQ(g->getDots().getLit(), 1);
}

TEST_F(StorageSceneTest, TheViewersRunIdScrollsToItsPageAndSelectsItInsteadOfTheFirstSlot) {
    addPaintings(15);
    // The run id is accepted as a number and as a string. With 15 paintings, 14 is in slot 14, on
    // page index (14 - 1) / 9 = 1.
    for (const engine::Value& preselect : {engine::Value(14), engine::Value("14")}) {
        open_win(WIN_STORAGE, preselect);
        auto g = gallery();
        // Stops at the first frame in which slot 14 exists, so the selection can be checked before
        // the rest of the page is made.
        for (int i = 0; i < 60 && !g->getSlot(14); ++i) {
            frames(1);
            EXPECT_NE(g->getSelectedSlot(), 10) << "page 2's first slot is never auto-selected";
        }
        ASSERT_TRUE(g->getSlot(14));
        EXPECT_EQ(g->getSelectedSlot(), 14) << "selected as soon as its item exists";
        // Lets slots 15 to 18 be made as well. A full page would normally select its first slot,
        // and this shows that the preselected one is kept.
        frames(10);
        EXPECT_EQ(g->getPageView()->getCurrentPageIndex(), 1u);
        EXPECT_EQ(g->getDots().getLit(), 2);
        EXPECT_EQ(g->getSelectedSlot(), 14);
        EXPECT_FALSE(selected(10));
        EXPECT_EQ(itemsOnPage(0), 0u) << "page 1 was never shown";
    }
}

TEST_F(StorageSceneTest, AnUnknownPreselectRunIdStartsOnPageOne) {
    addPaintings(3);
    auto g = openGallery(99);
    EXPECT_EQ(g->getPageView()->getCurrentPageIndex(), 0u);
    EXPECT_EQ(g->getSelectedSlot(), 1);
}

TEST_F(StorageSceneTest, ATouchMovingMoreThanTwoPointsSoundsButSelectsNothing) {
    addPaintings(3);
    // A move of (2, 2) still selects although it is about 2.8 long, so the limit of two applies to
    // each axis by itself and not to the distance.
    const struct {
        int dx, dy;
        bool selects;
    } table[] = {{3, 0, false}, {0, -3, false}, {2, 2, true}, {0, 0, true}};
    for (const auto& row : table) {
        auto g = openGallery();
        ASSERT_EQ(g->getSelectedSlot(), 1);
        audio.clearLog();
        pauseBetweenTaps();  // the gallery is new; the last row's touch was at the same slot
        dragOn(2, row.dx, row.dy);
        EXPECT_EQ(countAudio(effectBtn), 1) << row.dx << "," << row.dy;
        EXPECT_EQ(g->getSelectedSlot(), row.selects ? 2 : 1) << row.dx << "," << row.dy;
        EXPECT_EQ(selected(2), row.selects);
    }
}

TEST_F(StorageSceneTest, ASecondTapOnTheSelectedPaintingOpensTheViewer) {
    addPaintings(2);
    auto g = openGallery();
    // Slot 3 holds no painting: it can be selected, but tapping it again opens nothing.
    tap(*g->getSlot(3)->getTouchArea());  // an empty slot
    EXPECT_EQ(g->getSelectedSlot(), 3);
    EXPECT_TRUE(viewAndDeleteHidden());
    tap(*g->getSlot(3)->getTouchArea());  // again: nothing
    EXPECT_TRUE(check_win(WIN_STORAGE));
    EXPECT_FALSE(check_win(WIN_PICVIEW));

    // The selection is on slot 3, so this tap only moves it; the next tap on slot 2 counts as the
    // second one and opens the viewer.
    tap(*g->getSlot(2)->getTouchArea());
    EXPECT_EQ(g->getSelectedSlot(), 2);
    EXPECT_FALSE(selected(3));
    EXPECT_TRUE(viewAndDeleteShown());
    tap(*g->getSlot(2)->getTouchArea());
    EXPECT_FALSE(check_win(WIN_STORAGE));
    ASSERT_TRUE(viewer());
    EXPECT_EQ(viewer()->getRunId(), 2);
}

TEST_F(StorageSceneTest, TheViewButtonOpensTheViewerWithoutSharing) {
    // The recorder is installed so that a share started by the opening would leave a trace.
    auto host = std::make_shared<RecordingHost>();
    SDKData::installHost(host, "android");
    addPaintings(2);
    auto g = openGallery();
    run("tapnode Button_view");
    EXPECT_FALSE(check_win(WIN_STORAGE));
    ASSERT_TRUE(viewer());
    EXPECT_EQ(viewer()->getRunId(), 1);
    // Outlasts the two tenths of a second after which a viewer opened with sharing hands its image
    // to the host.
    wait(0.5);
    EXPECT_TRUE(host->callsOf("showShare").empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("tintmoor_share_pic.png")));
}

TEST_F(StorageSceneTest, DeleteAsksThenEmptiesTheSlotForTheRestOfTheVisit) {
    addPaintings(5);
    auto g = openGallery();
    tap(*g->getSlot(3)->getTouchArea());
    run("tapnode Button_delete");
    EXPECT_EQ(alertText(g), "图片将永久删除\n确定要这样做吗？");
    answerAlert(g, "Button_2");  // Cancel
    EXPECT_FALSE(alertOn(g));
    EXPECT_TRUE(g->holdsPainting(3));
    EXPECT_TRUE(std::filesystem::exists(storageImagePath(3)));

    run("tapnode Button_delete");
    answerAlert(g, "Button_1");  // OK
    EXPECT_FALSE(std::filesystem::exists(storageImagePath(3)));
    // The record entry stays in place with run id -1 instead of being erased. Slot 3 is entry 2,
    // as entries count from 0.
    EXPECT_EQ(USER_DATA.record()["storage_pics"][2]["runid"], -1);
    EXPECT_FALSE(g->holdsPainting(3));
    EXPECT_EQ(pictureOf(3), "point_solid.png");
    EXPECT_FLOAT_EQ(g->getSlot(3)->getPicture()->getScale(), 100);
    EXPECT_EQ(g->getSelectedSlot(), 3);
    EXPECT_TRUE(selected(3));
    // The emptied slot stays selected, but the buttons follow whether it holds a painting.
    EXPECT_TRUE(viewAndDeleteHidden());
    EXPECT_TRUE(check_win(WIN_STORAGE)) << "not taken as a second tap";
    awaitImages();
    EXPECT_EQ(pictureOf(4), thumbnailOf(4)) << "the other slots keep their places";
    EXPECT_EQ(pictureOf(5), thumbnailOf(5));

    g = openGallery();  // a new visit lists the four left without a gap
    awaitImages();
    // The entry marked -1 is skipped on opening, so paintings 4 and 5 move up to slots 3 and 4.
    const long long expected[] = {1, 2, 4, 5};
    for (int slot = 1; slot <= 4; ++slot)
        EXPECT_EQ(pictureOf(slot), thumbnailOf(expected[slot - 1])) << slot;
    EXPECT_FALSE(g->holdsPainting(5));
}

TEST_F(StorageSceneTest, APaintingWhoseImageIsMissingShowsTheWhiteSquareAndCanBeDeleted) {
    addPaintings(2);
    std::filesystem::remove(storageImagePath(2));
    auto g = openGallery();
    tap(*g->getSlot(2)->getTouchArea());
    EXPECT_EQ(pictureOf(2), "point_solid.png");
    // Whether a slot holds a painting is decided by the record and not by the image file, which
    // keeps the delete button available.
    EXPECT_TRUE(g->holdsPainting(2));
    EXPECT_TRUE(viewAndDeleteShown());
    run("tapnode Button_delete");
    answerAlert(g, "Button_1");
    EXPECT_FALSE(g->holdsPainting(2));
    EXPECT_EQ(USER_DATA.record()["storage_pics"][1]["runid"], -1);
}

// A record whose capacity was set below its paintings (-1) still shows, opens and deletes
// every one of them.
TEST_F(StorageSceneTest, ACapacityBelowThePaintingsKeptStillShowsEachOfThem) {
    // The paintings are stored while there is still room; the capacity is lowered afterwards.
    addPaintings(2);
    engine::Value record = USER_DATA.record();
    record["storage_max"] = -1;
    // The record is encoded and framed before it is written, so that init can read it back like a
    // saved one.
    ASSERT_TRUE(engine::FileUtils::instance().writeFileAtomically(
        dir.file("data.dat"), engine::frameState(encodeRecord(record), TINTMOOR_RECORD_KEY)));
    // Loads the changed record from disk; without this the gallery would go on using the one in
    // memory.
    USER_DATA = UserData();
    USER_DATA.init();
    auto g = openGallery();
    EXPECT_TRUE(g->holdsPainting(1));
    EXPECT_TRUE(g->holdsPainting(2));
    tap(*g->getSlot(2)->getTouchArea());
    EXPECT_TRUE(viewAndDeleteShown());
    run("tapnode Button_delete");
    answerAlert(g, "Button_1");
    EXPECT_FALSE(std::filesystem::exists(storageImagePath(2)));
    EXPECT_TRUE(std::filesystem::exists(storageImagePath(1)));
}

TEST_F(StorageSceneTest, ADragOfTwentyPointsTurnsThePageAShorterOneSettlesBack) {
    addPaintings(1);
    // The threshold of 20 is inclusive: 19 settles back to the first page, 20 turns it. A long
    // drag of 120 still turns just one page.
    const struct {
        int dx;
        size_t page;
    } table[] = {{-19, 0}, {-20, 1}, {-120, 1}};
    for (const auto& row : table) {
        auto g = openGallery();
        audio.clearLog();
        // Starts on an item: the page view still follows the finger.
        dragOn(5, row.dx, 0);
        wait(engine::ui::PageView::settleSeconds);
        EXPECT_EQ(g->getPageView()->getCurrentPageIndex(), row.page) << row.dx;
        // Enough for the nine slots of a newly shown page, since slot 10 is not selected until the
        // page is full.
        frames(10);
        EXPECT_EQ(g->getSelectedSlot(), row.page == 0 ? 1 : 10) << row.dx;
        // A move of 3 on an item still clicks, but by 19 the page view has taken the touch over,
        // even though the page settles back.
        EXPECT_EQ(countAudio(effectBtn), 0) << "the item lost the dragged touch";
    }
}

TEST_F(StorageSceneTest, ReturnAndTheBackKeyLeadToTheMenu) {
    // The button on the screen clicks and the back key is silent, though both lead to the same
    // window.
    const struct {
        const char* line;
        int clicks;
    } table[] = {{"tapnode button_return/Button_1", 1}, {"key press back", 0}};
    for (const auto& row : table) {
        openGallery();
        audio.clearLog();
        run(row.line);
        EXPECT_TRUE(check_win(WIN_MENU)) << row.line;
        EXPECT_FALSE(check_win(WIN_STORAGE)) << row.line;
        EXPECT_EQ(countAudio(effectBtn), row.clicks) << row.line;
        // Without this the menu of the first row would still be open and satisfy the check in the
        // second.
        close_win(WIN_MENU);
    }
}

}  // namespace
