/*
 * Tests the viewer that shows one stored painting with its worth and shares it. A test stores a
 * painting, opens the viewer on its run id and lets time pass. A share runs in steps: the old
 * share image is deleted at once, the new one is written after 0.1 s and handed to the host after
 * 0.2 s, and the waits are chosen to fall between or after these steps. The result comes back
 * through a host entry point or an event and appears as an alert. The picture loads apart from all
 * this, so awaitImages must precede checks on it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/painting/PaintingFiles.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/RecordingHost.h"
#include "app/scenes/win/GalleryFixture.h"
#include "engine/scene/Sprite.h"

namespace {

// Adds viewer and share helpers to the gallery fixture. Without onAndroid() the recorder stays
// uninstalled, and a share is then answered without a host.
class StorageViewSceneTest : public GalleryTest {
protected:
    // The run id may be a number or a string. With withShare at 1 the share starts on opening; at
    // 0 it waits for the button.
    std::shared_ptr<StorageViewScene> openViewer(const engine::Value& runId, int withShare = 0) {
        open_win(WIN_PICVIEW, {{"id", runId}, {"withShare", withShare}});
        return viewer();
    }
    void onAndroid() { SDKData::installHost(host, "android"); }
    size_t hostShares() const { return host->callsOf("showShare").size(); }
    bool sharePicExists() const { return std::filesystem::exists(PaintingFiles::shareImage()); }
    std::string worthText() {
        auto text = std::dynamic_pointer_cast<engine::ui::Text>(
            viewer()->getRoot()->getChildByName("Text_1"));
        return text ? text->getString() : "?";
    }
    void pressShare() { run("tapnode button_share/Button_1"); }

    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
};

TEST_F(StorageViewSceneTest, FromTheGalleryNothingIsSharedUntilThePressWhichIsTakenAtOnce) {
    onAndroid();
    const long long id = addPainting();
    openViewer(id);
    // Far longer than the 0.2 s a share needs, so one started by the opening would show up here.
    wait(1);
    EXPECT_EQ(hostShares(), 0u);
    EXPECT_FALSE(sharePicExists());
    pressShare();
    wait(0.25);
    ASSERT_EQ(hostShares(), 1u);
    EXPECT_EQ(host->callsOf("showShare")[0], "showShare(text:" + PaintingFiles::shareImage() + ")");
    EXPECT_TRUE(sharePicExists());
    EXPECT_FALSE(alertOn(viewer())) << "no result before the host reports back";
    // Plays the host's part: the result alert appears when this entry point is called, not when
    // the image is handed over.
    SDKData::callEntryPoint("shareComplete", "20150827");
    EXPECT_EQ(alertText(viewer()), "分享成功！\n\n获得奖励：100金币");
}

TEST_F(StorageViewSceneTest, AfterASaleTheImageIsWrittenAtATenthAndHandedOverAtTwoTenths) {
    onAndroid();
    // A 600 × 600 painting whose top-left corner is transparent: the black backing shows.
    engine::Image image(600, 600, {30, 160, 90, 255});
    // This corner is read back at (2, 2) from the shared image, where it must have become opaque
    // black.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) image.setPixel(x, y, {0, 0, 0, 0});
    // Storing comes first because it gives the run id from which the image path is made.
    const long long id = USER_DATA.storage({{"score", 1}, {"price", 1}, {"storageWorth", 5}});
    ASSERT_TRUE(image.savePng(storageImagePath(id)));
    ASSERT_TRUE(
        engine::FileUtils::instance().writeFileAtomically(PaintingFiles::shareImage(), "old"));

    auto view = openViewer(id, 1);
    EXPECT_FALSE(sharePicExists()) << "the old share image is deleted at once";
    // The waits add up to 0.05, 0.12 and 0.22 s, so each check falls just before or just after one
    // of the two steps.
    wait(0.05);
    EXPECT_FALSE(sharePicExists());
    wait(0.07);
    EXPECT_TRUE(sharePicExists());
    EXPECT_EQ(hostShares(), 0u);
    wait(0.1);
    EXPECT_EQ(hostShares(), 1u);

    awaitImages();
    const auto& painting = view->getPainting();
    ASSERT_TRUE(painting);
    // The painting is drawn 660 points wide, and 660 / 600 = 1.1.
    EXPECT_FLOAT_EQ(painting->getScale(), 1.1f) << "given back after the render";
    EXPECT_EQ(painting->getPosition(), engine::Vec2(360, 660));
    EXPECT_EQ(painting->getChildrenCount(), 0u) << "the overlay is taken off again";

    auto shared = engine::Image::load(PaintingFiles::shareImage());
    ASSERT_TRUE(shared);
    // The shared image has the painting's own size and not the enlarged one on the screen.
    ASSERT_EQ(shared->getWidth(), 600);
    ASSERT_EQ(shared->getHeight(), 600);
    EXPECT_EQ(shared->getPixel(2, 2), engine::Color4B(0, 0, 0, 255));
    EXPECT_EQ(shared->getPixel(300, 100), engine::Color4B(30, 160, 90, 255));
    // The overlay sits in the lower-right corner: an opaque pixel of it shows as it is.
    auto overlay = engine::Image::load(std::string(TINTMOOR_SOURCE_DIR) + "res/code_2.png");
    ASSERT_TRUE(overlay);
    // Stays false if the overlay has no suitable pixel, so the test cannot pass without having
    // compared one.
    bool compared = false;
    for (int y = 0; y < overlay->getHeight() && !compared; ++y)
        for (int x = 0; x < overlay->getWidth() && !compared; ++x) {
            const engine::Color4B o = overlay->getPixel(x, y);
            // Skips pixels that are not fully opaque, which would blend with the painting, and
            // those of the painting's own colour, which would match even without an overlay.
            if (o.a != 255 || (o.r == 30 && o.g == 160 && o.b == 90)) continue;
            const engine::Color4B s =
                shared->getPixel(600 - overlay->getWidth() + x, 600 - overlay->getHeight() + y);
            // The three channel differences together may reach 6, which leaves room for small
            // rounding in the render.
            EXPECT_LE(std::abs(s.r - o.r) + std::abs(s.g - o.g) + std::abs(s.b - o.b), 6)
                << x << "," << y;
            compared = true;
        }
    EXPECT_TRUE(compared);
}

TEST_F(StorageViewSceneTest, ASecondPressWithinTwoSecondsIsIgnored) {
    onAndroid();
    openViewer(addPainting());
    // The presses fall at 0, 1 and about 2.1 s. The second is inside the two seconds and makes no
    // share; the third is past them and gives the second share.
    pressShare();
    wait(1);
    pressShare();
    wait(0.5);
    EXPECT_EQ(hostShares(), 1u);
    std::filesystem::remove(PaintingFiles::shareImage());
    wait(0.3);
    EXPECT_FALSE(sharePicExists()) << "the ignored press made no image";
    wait(0.3);  // more than 2 s after the first press
    pressShare();
    wait(0.25);
    EXPECT_EQ(hostShares(), 2u);
    EXPECT_TRUE(sharePicExists());
}

TEST_F(StorageViewSceneTest, TheWorthIsShownAndTheRowCentredForItsWidth) {
    // Two worths of different length give texts of different width, so a row with fixed positions
    // would fail one of the rounds.
    for (long long worth : {0LL, 1234LL}) {
        openViewer(addPainting(worth));
        EXPECT_EQ(worthText(), std::to_string(worth));
        const auto& root = viewer()->getRoot();
        const engine::Rect label = root->getChildByName("word_price")->getBoundingBox();
        const engine::Rect text = root->getChildByName("Text_1")->getBoundingBox();
        const engine::Rect tip = root->getChildByName("tip_gallery")->getBoundingBox();
        EXPECT_NEAR(text.getMinX() - label.getMaxX(), 15, 1e-3) << worth;
        EXPECT_NEAR(tip.getMinX() - text.getMaxX(), 15, 1e-3) << worth;
        // The middle between the label's left edge and the tip's right edge has to be the middle
        // of the screen.
        EXPECT_NEAR((label.getMinX() + tip.getMaxX()) / 2, 360, 1e-3) << worth;
        EXPECT_EQ(root->getChildByName("Text_1")->getPositionY(), 200)
            << "heights stay as the layout gives them";
    }
}

// Drawn from a thumbnail no larger than it is drawn (a small painting is its own thumbnail).
TEST_F(StorageViewSceneTest, ThePaintingIsFittedIntoTheScreenAndSmallOnesAreEnlarged) {
    // The picture fills a box 660 wide and 880 high as far as its shape allows: 40 × 16.5 = 660
    // and 1320 × 0.5 = 660 are bound by the width, 1760 × 0.5 = 880 by the height.
    const struct {
        int w, h;
        float scale;
    } table[] = {{600, 600, 1.1f}, {40, 40, 16.5f}, {1320, 440, 0.5f}, {300, 1760, 0.5f}};
    for (const auto& row : table) {
        SCOPED_TRACE(std::to_string(row.w) + "x" + std::to_string(row.h));
        auto view = openViewer(addPainting(1, row.w, row.h));
        awaitImages();
        ASSERT_TRUE(view->getPainting());
        const engine::Size shown = view->getPainting()->getContentSize();
        const float scale = view->getPainting()->getScale();
        // Content size and scale both depend on the thumbnail in use, so their product is
        // compared, with one point of tolerance for its rounded size.
        EXPECT_NEAR(shown.width * scale, row.w * row.scale, 1.0);
        EXPECT_NEAR(shown.height * scale, row.h * row.scale, 1.0);
        EXPECT_GE(scale, 1.0f - 1e-6f) << "never drawn smaller than its pixels";
        EXPECT_EQ(view->getPainting()->getPosition(), engine::Vec2(360, 660));
    }
}

// The painting's thumbnail is made or read on a worker: the frame that opens the viewer only
// asks for it, and a later frame shows it; the share does not wait for it.
TEST_F(StorageViewSceneTest, ThePaintingArrivesAfterTheOpeningFrame) {
    onAndroid();
    // Larger than the 660 points it is drawn at, so a smaller thumbnail has to be made for it.
    const long long id = addPainting(1, 1200, 1200);
    auto view = openViewer(id);
    EXPECT_FALSE(view->getPainting()) << "not decoded in the frame that opens the viewer";
    EXPECT_GT(director.getTextureCache().getPendingAsyncCount(), 0u);
    // Pressed while the picture is still pending, to show that the share works from the stored
    // painting by itself.
    pressShare();
    awaitImages();
    ASSERT_TRUE(view->getPainting());
    EXPECT_EQ(view->getPainting()->getName(), "painting");
    EXPECT_LE(view->getPainting()->getContentSize().width, 660) << "a thumbnail, not the file";
    wait(0.25);
    EXPECT_EQ(hostShares(), 1u);
    EXPECT_TRUE(sharePicExists());
}

TEST_F(StorageViewSceneTest, OffTheHostFiveSharesAreRewardedThenTheLimitIsShown) {
    // Four rewards of 100 bring the starting 1000 coins to 1400. The first press earns the fifth,
    // making 1500, and the second press adds nothing.
    for (int i = 0; i < 4; ++i) USER_DATA.shareOK("20150827");
    auto view = openViewer(addPainting());
    pressShare();
    wait(0.25);
    EXPECT_EQ(alertText(view), "分享成功！\n\n获得奖励：100金币");
    answerAlert(view, "Button_3");
    EXPECT_FALSE(alertOn(view));
    EXPECT_EQ(USER_DATA.getCoin(), 1500);
    // Lets the two seconds pass in which a further press would be ignored.
    wait(2);
    pressShare();
    wait(0.25);
    EXPECT_EQ(alertText(view), "分享成功！\n\n今日分享奖励次数已达上限");
    EXPECT_EQ(USER_DATA.getCoin(), 1500);
}

TEST_F(StorageViewSceneTest, ReturnAndTheBackKeyOpenTheGalleryWithThisPaintingPreselected) {
    addPaintings(3);
    for (const char* line : {"tapnode button_return/Button_1", "key press back"}) {
        // Painting 2 is not the gallery's default selection, so finding slot 2 selected proves
        // that the run id was passed on.
        openViewer(2);
        run(line);
        EXPECT_FALSE(check_win(WIN_PICVIEW)) << line;
        ASSERT_TRUE(gallery()) << line;
        // Covers the nine frames in which the page is filled, after which slot 1 would be selected
        // if nothing had been preselected.
        frames(12);
        EXPECT_EQ(gallery()->getSelectedSlot(), 2) << line;
        close_win(WIN_STORAGE);
    }
}

TEST_F(StorageViewSceneTest, AnUnknownRunIdShowsNothingAndItsShareOnlyDeletesTheOldImage) {
    onAndroid();
    ASSERT_TRUE(
        engine::FileUtils::instance().writeFileAtomically(PaintingFiles::shareImage(), "old"));
    // No painting was stored, so this run id matches none. The share deletes the old image and
    // then ends without a new one or a host call.
    auto view = openViewer("7", 1);
    EXPECT_FALSE(view->getPainting());
    EXPECT_EQ(worthText(), "0") << "the layout's text";
    EXPECT_FALSE(sharePicExists());
    wait(0.5);
    EXPECT_EQ(hostShares(), 0u);
    run("key press back");
    EXPECT_TRUE(check_win(WIN_STORAGE));
}

TEST_F(StorageViewSceneTest, AMissingImageStillShowsTheWorthAndListensForShareResults) {
    const long long id = addPainting(77);
    std::filesystem::remove(storageImagePath(id));
    auto view = openViewer(id);
    EXPECT_FALSE(view->getPainting());
    EXPECT_EQ(worthText(), "77");
    // An amount of 0 brings the message that the limit is reached. The event is heard although no
    // picture could be loaded.
    dispatcherEvent(Event::SHARE_OK, 0);
    EXPECT_EQ(alertText(view), "分享成功！\n\n今日分享奖励次数已达上限");
    run("key press back");
    EXPECT_TRUE(check_win(WIN_PICVIEW)) << "back closes the share result first";
    EXPECT_FALSE(view->getChildByName("alert"));
    run("key press back");
    EXPECT_TRUE(check_win(WIN_STORAGE));
}

TEST_F(StorageViewSceneTest, AViewerClosedBeforeItsDelayedStepsIsLeftAlone) {
    onAndroid();
    openViewer(addPainting(), 1);
    // Closes the viewer before the image is written at 0.1 s; the next wait then runs past both
    // delayed steps.
    wait(0.05);
    close_win(WIN_PICVIEW);
    wait(0.3);
    EXPECT_FALSE(sharePicExists());
    EXPECT_EQ(hostShares(), 0u);
    dispatcherEvent(Event::SHARE_OK, 100);  // a late host answer finds no viewer
    EXPECT_FALSE(check_win(WIN_PICVIEW));
}

}  // namespace
