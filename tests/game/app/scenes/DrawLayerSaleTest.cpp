// Selling the painting on the canvas: the refusals, and a sale from the save to the return.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/StartupFiles.h"
#include "app/gallery/GalleryFillLogFile.h"
#include "app/painting/ArtworkSaves.h"
#include "app/scenes/CanvasFixture.h"
#include "app/scenes/UserData.h"

namespace {

// The texts of the alert dialogs shown on `node`.
std::vector<std::string> alertTexts(const engine::Node& node) {
    std::vector<std::string> texts;
    std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
        // A node's own text comes before those of its children, so the first entry is the first
        // text met from the top of the dialog.
        if (!n.getDisplayedText().empty()) texts.push_back(n.getDisplayedText());
        for (const auto& child : n.getChildren()) walk(*child);
    };
    for (const auto& child : node.getChildren())
        if (child->getName() == "alert") walk(*child);
    return texts;
}

class SaleTest : public CanvasTest {
protected:
    SaleTest() {
        addEvent(this, Event::SELL_OK, [this](const engine::Value& v) { sold.push_back(v); });
        addEvent(this, Event::STORAGE_LIMIT, [this](const engine::Value&) { ++storageLimits; });
        addEvent(this, Event::DRAW_RETURN,
                 [this](const engine::Value& v) { returns.push_back(v); });
    }
    ~SaleTest() override { removeEventByTarget(this); }

    // Both regions filled: nothing white is left.
    void paintAll() {
        openCanvas();
        pickColor(239, 49, 37);  // rank 1
        tapImage(inLeft);
        pickColor(172, 6, 52);  // rank 2
        tapImage(inRight);
    }
    void expectNothingSold(long long coins) {
        EXPECT_TRUE(takesTaps()) << "the player may paint on or leave";
        EXPECT_TRUE(sold.empty());
        EXPECT_EQ(USER_DATA.getCoin(), coins);
        ArtworkSaves::waitAll();
        EXPECT_TRUE(std::filesystem::exists(file("_new.png"))) << "the save's files stay";
        EXPECT_TRUE(std::filesystem::exists(file("_file.txt")));
    }

    // Both regions painted and sold, the result closed and the canvas gone.
    void sellAll() {
        paintAll();
        dispatcherEvent(Event::DRAW_SALE, 3);
        awaitArtworkWrite();
        wait(0.02);
        dispatcherEvent(Event::SELL_CALL_BACK);
        wait(0.03);
        closeCanvas();
    }

    // The sale goes on in the first frame after the save's artwork write is over.
    void awaitArtworkWrite() {
        // Blocking on the worker runs no frames; the sale needs one afterwards to see that the
        // write is over.
        ArtworkSaves::waitAll();
        frames(1);
    }

    std::vector<engine::Value> sold;
    std::vector<engine::Value> returns;
    int storageLimits = 0;
};

TEST_F(SaleTest, ATooWhitePaintingIsRefusedWithTheWhiteAlert) {
    openCanvas();
    pickColor(239, 49, 37);
    tapImage(inRight);  // the smaller region: more than 40 percent stays white
    const long long coins = USER_DATA.getCoin();
    testsupport::LogRecorder log;
    dispatcherEvent(Event::DRAW_SALE, 3);
    awaitArtworkWrite();
    frames(2);
    EXPECT_TRUE(log.contains("whitePercent="));
    const auto texts = alertTexts(*canvas);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], AlertItem::sell_limit_white.txtStr);
    expectNothingSold(coins);
    EXPECT_TRUE(USER_DATA.getStoragePics().empty());
}

TEST_F(SaleTest, AFullGalleryIsReportedAndNothingIsStoredOrPaid) {
    paintAll();
    for (int i = 0; i < USER_DATA.getStorageMax(); ++i)
        USER_DATA.storage({{"score", 1}, {"price", 1}, {"storageWorth", 1}});
    // Read after the gallery has been filled, so only the refused sale could change the amount.
    const long long coins = USER_DATA.getCoin();
    dispatcherEvent(Event::DRAW_SALE, 3);
    awaitArtworkWrite();
    frames(2);
    // A full gallery is told to the rest of the game by an event, with no dialog on the canvas,
    // unlike the white alert.
    EXPECT_EQ(storageLimits, 1);
    EXPECT_TRUE(alertTexts(*canvas).empty());
    expectNothingSold(coins);
    EXPECT_EQ(USER_DATA.getStoragePics().size(), size_t(USER_DATA.getStorageMax()));
}

TEST_F(SaleTest, ASaleStoresPaysReportsAndAfterTheResultLeavesForTheViewer) {
    paintAll();
    const long long coins = USER_DATA.getCoin();
    std::srand(42);
    const int scoreDraw = std::rand() % 11 + 1;
    const int priceDraw = std::rand() % 21 + 1;
    std::srand(42);
    dispatcherEvent(Event::DRAW_SALE, "3");
    EXPECT_FALSE(takesTaps());
    EXPECT_TRUE(sold.empty()) << "stored and paid 0.01 s later";
    dispatcherEvent(Event::DRAW_QUIT);  // ignored while the sale runs
    awaitArtworkWrite();
    wait(0.02);
    ASSERT_EQ(sold.size(), 1u);
    // No white left, two colours of rank 1 and 2 on a picture of rank 10.
    const long long score = 72 + scoreDraw - 6;
    const long long price = (long long)std::ceil(13 * ((100.0 + priceDraw - 11) / 100));
    EXPECT_EQ(sold[0], "评分：" + std::to_string(score) + "\n售价：" + std::to_string(price) +
                           "\n\n出售成功！");
    EXPECT_EQ(USER_DATA.getCoin(), coins + price);
    const engine::Value entry = USER_DATA.getStoragePicByRunid(1);
    EXPECT_EQ(entry["score"], score);
    EXPECT_EQ(entry["price"], price);
    EXPECT_GE(entry["storageWorth"].get<long long>(), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.file("storage_1.png")));
    EXPECT_FALSE(std::filesystem::exists(file("_new.png")))
        << "the artwork became the gallery image";
    const auto log = readGalleryFillLog(1);
    ASSERT_TRUE(log) << "the painting keeps its fills";
    EXPECT_EQ(log->picture, picName);
    EXPECT_EQ(log->width, image().width());
    EXPECT_EQ(log->fills, image().fillLog());
    EXPECT_TRUE(returns.empty());

    dispatcherEvent(Event::SELL_CALL_BACK);
    EXPECT_FALSE(std::filesystem::exists(file("_file.txt")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("storage_1.png")));
    EXPECT_TRUE(check_win(WIN_MASK));
    frames(1);
    EXPECT_TRUE(returns.empty());
    wait(0.03);
    ASSERT_EQ(returns.size(), 1u);
    EXPECT_EQ(returns[0], 1);
    const auto stored = engine::Image::load(dir.file("storage_1.png"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->getPixel(inLeft.x, inLeft.y), engine::Color4B(239, 49, 37, 255));
}

TEST_F(SaleTest, ASaveFromAKeyAfterTheSaleWritesNoWorkFilesBack) {
    paintAll();
    dispatcherEvent(Event::DRAW_SALE, 3);
    awaitArtworkWrite();
    wait(0.02);
    dispatcherEvent(Event::PIC_SAVE);  // the menu key while the result shows
    // The sale has turned this file into the gallery image; a save that ran now would bring a sold
    // painting back as work in progress.
    EXPECT_FALSE(std::filesystem::exists(file("_new.png")));
    dispatcherEvent(Event::SELL_CALL_BACK);
    dispatcherEvent(Event::PIC_SAVE);  // and in the moment before the canvas leaves
    EXPECT_FALSE(std::filesystem::exists(file("_new.png")));
    EXPECT_FALSE(std::filesystem::exists(file("_file.txt")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("storage_1.png")));
}

TEST_F(SaleTest, ASoldPictureOpensBareTheNextTime) {
    sellAll();
    openCanvas();
    EXPECT_EQ(imagePixel(inLeft), engine::Color4B(255, 255, 255, 255));
    EXPECT_TRUE(image().fillLog().empty());
}

// The same taps again after a sale make the same fill log as the painting sold: that painting
// is the player's new work, not the sold one, and neither the next start nor the next open of
// the picture removes it.
TEST_F(SaleTest, TheSameTapsPaintedAgainAfterASaleAreKept) {
    sellAll();
    close_win(WIN_MASK);  // the root scene's way to the viewer, which leaves it
    paintAll();
    dispatcherEvent(Event::DRAW_QUIT);
    ArtworkSaves::waitAll();
    wait(0.05);
    closeCanvas();
    const auto log = engine::FileUtils::instance().getContents(file("_file.txt"));
    ASSERT_TRUE(log);
    ASSERT_EQ(std::count(log->begin(), log->end(), '\n'), 2);

    USER_DATA = UserData();
    loadPlayerFiles();
    EXPECT_EQ(engine::FileUtils::instance().getContents(file("_file.txt")), log);
    EXPECT_TRUE(std::filesystem::exists(file("_new.png")));
    openCanvas();
    EXPECT_EQ(imagePixel(inLeft), engine::Color4B(239, 49, 37, 255));
    EXPECT_EQ(image().fillLog().size(), 2u);
}

}  // namespace
