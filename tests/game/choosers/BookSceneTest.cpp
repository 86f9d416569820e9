#include <gtest/gtest.h>

#include <filesystem>

#include "ChooserFixture.h"
#include "app/painting/ArtworkSaves.h"
#include "app/painting/PaintingFiles.h"
#include "app/scenes/win/book/BookPages.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/PageView.h"
#include "support/TestSupport.h"

namespace {

class BookSceneTest : public ChooserTest {
protected:
    // Opens the book chooser as the menu does, with `book` preselected.
    std::shared_ptr<BookScene> openBooks(const engine::Value& book) {
        open_win(WIN_BOOK, book);
        return bookScene();
    }
    // Counts from 0, while book ids and lit dots count from 1: book 3 is page 2 and dot 3.
    size_t currentPage() { return bookScene()->getPageView()->getCurrentPageIndex(); }
    engine::Vec2 pageCentre() {
        const auto box = bookScene()->getPageView()->getWorldBoundingBox();
        return {box.getMidX(), box.getMidY()};
    }
    // Sends a press, four moves of no distance and a release, so the tap goes through the page
    // view's own touch handling and not through the OK button.
    void tapPage() { drag(pageCentre(), pageCentre()); }
    void swipeToNext() {
        // The finger travels 300 points to the left, which brings in the page on the right.
        drag(pageCentre() + engine::Vec2(150, 0), pageCentre() - engine::Vec2(150, 0));
    }
    // A book whose cover exists opens once the cover has been read off the frame.
    void awaitPictureChooser() {
        // The limit of 600 frames ends the loop if the chooser never opens; the caller's
        // expectPicturesOf then reports it. Each round lets the background work finish before the
        // frame in which the scene can act on it.
        for (int frame = 0; frame < 600 && !check_win(WIN_PIC); ++frame) {
            ArtworkSaves::waitAll();
            frames(1);
        }
    }
    // The picture chooser was opened for `book` with the book-opening animation.
    void expectPicturesOf(long long book) {
        auto pictures = picScene();
        // A failed ASSERT leaves only this helper, which protects the dereferences below; the
        // calling test carries on.
        ASSERT_TRUE(pictures) << "the picture chooser is open";
        EXPECT_FALSE(check_win(WIN_BOOK));
        EXPECT_EQ(pictures->getBookId(), book);
        EXPECT_EQ(USER_DATA.getLastBook(), book);
        EXPECT_TRUE(pictures->getChildByName("book_opening")) << "act 1 plays the opening";
    }
};

TEST_F(BookSceneTest, PagesAreTheNineBooksInIdOrderThenTheComingSoonPage) {
    auto books = openBooks(1);
    awaitImages();
    const auto& pages = books->getPageView()->getPages();
    ASSERT_EQ(pages.size(), 10u);
    // The tag is the book id: index 0 has tag 1, index 8 has tag 9, and the last page has tag 0,
    // the value stored as last book while that page is current.
    for (size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i]->getTag(), i < 9 ? int(i) + 1 : 0);
    EXPECT_EQ(books->getFrameSize(), engine::Size(632, 632));

    auto bookNode = pages[0]->getChildByTag(bookNodeTag);
    ASSERT_TRUE(bookNode);
    // Half of the 632-point frame on both axes, so the book sits in the middle of its page.
    EXPECT_EQ(bookNode->getPosition(), engine::Vec2(316, 316));
    EXPECT_EQ(bookNode->getChildByName("frame")->getImageName(), "bluebg.png");
    EXPECT_EQ(bookNode->getChildByName("tag")->getImageName(), "bluetag.png");
    EXPECT_EQ(bookNode->getChildByName("totems1")->getImageName(), "bookname/basics.png");
    auto cover = bookNode->getChildByName("book");
    // The first picture made small: at least as big as the page draws it and as the book's
    // opening renders it (700 pixels for the 632-point frame).
    const std::string picture =
        engine::FileUtils::instance().fullPathForFilename("picture/basis/basis_1.png");
    // rfind from position 0 tests for a prefix, so the image name may carry more text after the
    // thumbnail's path.
    EXPECT_EQ(cover->getImageName().rfind(PaintingFiles::thumbnail(picture, 664), 0), 0u)
        << cover->getImageName();
    const engine::Size coverSize = cover->getContentSize();
    EXPECT_EQ(coverSize, engine::Size(664, 664));
    // The smaller ratio keeps the whole cover inside 599 points: 599 / 664 is about 0.902.
    EXPECT_FLOAT_EQ(cover->getScale(), std::min(599 / coverSize.width, 599 / coverSize.height));
    auto backing = cover->getChildByName(whiteBackingName);
    ASSERT_TRUE(backing);
    EXPECT_EQ(backing->getLocalZOrder(), -1);
    // The backing image is 2 points wide, so a 664-point cover needs a scale of 332. Below, a
    // scale of 300 gives 600 points in the same way.
    EXPECT_FLOAT_EQ(backing->getScaleX() * 2, coverSize.width);
    for (int star = 1; star <= 5; ++star)
        EXPECT_FALSE(bookNode->getChildByName("star" + std::to_string(star))->isVisible());

    auto soon = pages[9]->getChildByTag(bookNodeTag);
    EXPECT_EQ(soon->getChildByName("frame")->getImageName(), "bg.png");
    EXPECT_EQ(soon->getChildByName("frame")->getColor(), engine::Color3B(150, 150, 150));
    EXPECT_FALSE(soon->getChildByName("tag")->isVisible());
    EXPECT_FALSE(soon->getChildByName("totems1")->isVisible());
    EXPECT_EQ(soon->getChildByName("book")->getImageName(), "jingqingqidai.png");
    EXPECT_FLOAT_EQ(soon->getChildByName("book")->getChildByName(whiteBackingName)->getScale(),
                    300);
}

TEST_F(BookSceneTest, TheDotRowSpans280PointsUnderThePageView) {
    auto books = openBooks(1);
    const auto& dots = books->getDots().getDots();
    ASSERT_EQ(dots.size(), 10u);
    // 316 is half the frame height, which puts the row 40 points below the frame's lower edge.
    const float rowY = books->getPageView()->getPositionY() - 316 - 40;
    for (size_t i = 0; i < dots.size(); ++i) {
        // The first dot is at 195 + 30 = 225 and the tenth at 195 + 300 = 495, so the row is
        // centred on 360 and its dots are 30 points apart.
        EXPECT_FLOAT_EQ(dots[i]->getPositionX(), 360 - 150 - 15 + 30 * float(i + 1));
        EXPECT_FLOAT_EQ(dots[i]->getPositionY(), rowY);
    }
    auto line = books->getRoot()->getChildByName("dot_line");
    ASSERT_TRUE(line);
    // Content width times scale is the drawn width, so the check holds for a line image of another
    // size.
    EXPECT_FLOAT_EQ(line->getContentSize().width * line->getScaleX(), 280);
    EXPECT_FLOAT_EQ(line->getPositionY(), rowY);
}

TEST_F(BookSceneTest, OpenedWithBookThreeItScrollsThereLightsDotThreeAndSoundsOnce) {
    openBooks(3);
    EXPECT_EQ(bookScene()->getDots().getLit(), 0u) << "lit when the scroll settles";
    // Page, dot, sound and stored book are checked after the scroll has had time to settle.
    wait(0.4);
    EXPECT_EQ(currentPage(), 2u);
    EXPECT_EQ(bookScene()->getDots().getLit(), 3u);
    EXPECT_EQ(bookScene()->getDots().getDots()[2]->getImageName(), "point_on.png");
    EXPECT_EQ(countAudio(effectPage), 1);
    EXPECT_EQ(USER_DATA.getLastBook(), 3);
}

TEST_F(BookSceneTest, OpenedWithZeroPageOneIsCurrentAndBookOneIsStored) {
    USER_DATA.setLastBook(0);  // left on the coming-soon page
    openBooks(USER_DATA.getLastBook());
    // The first page needs no scroll, so its dot, sound and stored id are there without a wait,
    // unlike in the test for book three.
    EXPECT_EQ(currentPage(), 0u);
    EXPECT_EQ(bookScene()->getDots().getLit(), 1u);
    EXPECT_EQ(countAudio(effectPage), 1);
    EXPECT_EQ(USER_DATA.getLastBook(), 1);
}

TEST_F(BookSceneTest, ControlsAndTheBackKeyWorkFromTheEndOfTheEntry) {
    openBooks(2);
    auto ok = nodeButton(WIN_BOOK, "button_ok");
    auto back = nodeButton(WIN_BOOK, "button_return");
    EXPECT_FALSE(ok->isVisible());
    EXPECT_FALSE(back->isVisible());
    EXPECT_EQ(bookScene()->getRoot()->getOpacity(), 0);
    // The waits add up to 0.1, 0.6 and 0.65 s: first the return button is sliding in but disabled,
    // then the back key is still ignored, and at last both buttons work.
    wait(0.1);
    EXPECT_TRUE(back->isVisible());
    EXPECT_FALSE(back->isEnabled());
    EXPECT_LT(back->getPositionY(), -BookScene::slideDistance / 2) << "sliding in";
    wait(0.5);
    EXPECT_FALSE(ok->isVisible());
    run("key press back");
    EXPECT_TRUE(check_win(WIN_BOOK)) << "back does nothing before 0.65 s";
    wait(0.05);
    EXPECT_TRUE(usable(ok));
    EXPECT_TRUE(usable(back));
    EXPECT_FLOAT_EQ(back->getPositionY(), 0);
    EXPECT_EQ(bookScene()->getRoot()->getOpacity(), 255);
    run("key press back");
    EXPECT_TRUE(check_win(WIN_MENU));
    EXPECT_FALSE(check_win(WIN_BOOK));

    openBooks(2);
    wait(0.7);
    // Drops the sounds logged so far, so the count of one belongs to this tap.
    audio.clearLog();
    tap(*nodeButton(WIN_BOOK, "button_return"));
    EXPECT_TRUE(check_win(WIN_MENU));
    EXPECT_EQ(countAudio(effectBtn), 1);
}

TEST_F(BookSceneTest, ATapOnTheCurrentBookOpensItAndRendersItsCoverOnce) {
    openBooks(4);
    wait(0.7);
    // Without a cover on disk the tap has to render one. The picture chooser then opens within a
    // frame and does not wait for the file.
    ASSERT_FALSE(std::filesystem::exists(coverPath(4)));
    tap(*nodeButton(WIN_BOOK, "button_ok"));
    frames(1);
    expectPicturesOf(4);
    // The file must be complete before it is loaded, since the writing goes on outside the frame.
    ASSERT_TRUE(ArtworkSaves::waitFor(coverPath(4))) << "the cover is written off the frame";
    auto cover = engine::Image::load(coverPath(4));
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->getWidth(), 700);
    EXPECT_EQ(cover->getHeight(), 700);
    EXPECT_EQ(cover->getPixel(350, 350).a, 255) << "the book fills the square";

    // The second time the cover exists: nothing is written, and the chooser opens as soon as
    // the cover has been read off the frame.
    const auto written = std::filesystem::last_write_time(coverPath(4));
    close_win_all();
    openBooks(4);
    wait(0.7);
    tapPage();
    EXPECT_TRUE(check_win(WIN_BOOK)) << "the cover is not read inside the tap's frame";
    awaitPictureChooser();
    expectPicturesOf(4);
    // An unchanged modification time shows that the second opening did not write the cover again.
    EXPECT_EQ(std::filesystem::last_write_time(coverPath(4)), written);
}

// A thumbnail arriving in the frame of the tap pushes the cache over its budget: the cover
// just made is held for the opening and not trimmed away, so the book opens with it and
// nothing reads its file while the write may still be under way.
TEST_F(BookSceneTest, ACoverJustMadeIsHeldUntilTheOpeningShowsIt) {
    openBooks(4);
    wait(0.7);
    ASSERT_FALSE(std::filesystem::exists(coverPath(4)));
    auto& cache = director.getTextureCache();
    const size_t budget = cache.getBudget();
    const engine::Rect box = nodeButton(WIN_BOOK, "button_ok")->getWorldBoundingBox();
    const engine::Vec2 p = director.convertPointToPixel({box.getMidX(), box.getMidY()});
    const std::string at = std::to_string(p.x) + " " + std::to_string(p.y);
    testsupport::LogRecorder log;
    run("press " + at);
    cache.setBudget(1);
    std::shared_ptr<engine::Texture> arrived;
    cache.addImageAsync(
        "an arriving thumbnail",
        [] {
            return std::optional<engine::Image>(engine::Image(64, 64, {1, 2, 3, 255}));
        },
        [&arrived](std::shared_ptr<engine::Texture> t) { arrived = std::move(t); });
    frames(1);  // due in the next frame: the release's, which makes the cover and opens the book
    run("release " + at);
    frames(1);
    cache.setBudget(budget);
    expectPicturesOf(4);
    EXPECT_FALSE(log.contains("skeleton: cannot read")) << "the opening has its cover";
}

TEST_F(BookSceneTest, ADragThatSettlesBackOpensTheBookOnlyWhenItWasATap) {
    // A positive dx moves the finger to the left. The border lies between 7 and 8 points: 7 still
    // counts as a tap in both directions, 8 does not.
    const struct {
        float dx;
        bool opens;
    } table[] = {{7, true}, {-7, true}, {8, false}, {15, false}, {-19, false}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.dx);
        // Every row starts from a newly opened chooser, but the cover written by the first row
        // stays on disk.
        close_win_all();
        openBooks(1);
        wait(0.4);
        drag(pageCentre(), pageCentre() - engine::Vec2(row.dx, 0));
        frames(20);
        if (row.opens) {
            awaitPictureChooser();  // from the second row on, the cover is read first
            expectPicturesOf(1);
            continue;
        }
        EXPECT_TRUE(check_win(WIN_BOOK)) << "a swipe, not a tap";
        EXPECT_EQ(currentPage(), 0u);
        EXPECT_EQ(bookScene()->getDots().getLit(), 1u);
    }
}

TEST_F(BookSceneTest, ATapDuringTheFadeStillWritesAWholeCover) {
    // Opening with 0 makes the first page current without a scroll, so the tap can follow at once.
    openBooks(0);
    tapPage();  // the first frames of the 0.3 s fade
    frames(2);
    expectPicturesOf(1);
    ASSERT_TRUE(ArtworkSaves::waitFor(coverPath(1)));
    auto cover = engine::Image::load(coverPath(1));
    ASSERT_TRUE(cover);
    // Full alpha in the middle shows that the half-faded window did not make the saved cover
    // translucent.
    EXPECT_EQ(cover->getPixel(350, 350).a, 255);
    // The cover is written for good, so it must show the picture even though the tap came
    // before its thumbnail arrived from the worker: the middle holds the picture's dark lines,
    // not only the white backing.
    int dark = 0;
    // Looks at 300 × 300 pixels in the middle of the 700-pixel cover. The white backing alone
    // would give no dark pixel.
    for (int y = 200; y < 500; ++y)
        for (int x = 200; x < 500; ++x)
            if (cover->getPixel(x, y).r < 100) ++dark;
    EXPECT_GT(dark, 100) << "the cover shows its picture";
}

TEST_F(BookSceneTest, ASwipeLightsTheNextDotAndStoresItsBookWhichATapThenOpens) {
    openBooks(3);
    wait(0.7);
    swipeToNext();
    wait(0.4);
    EXPECT_EQ(currentPage(), 3u);
    EXPECT_EQ(bookScene()->getDots().getLit(), 4u);
    EXPECT_EQ(bookScene()->getDots().getDots()[2]->getImageName(), "point_off.png");
    EXPECT_EQ(USER_DATA.getLastBook(), 4);
    // One sound for arriving at book three on entry and one for the swipe.
    EXPECT_EQ(countAudio(effectPage), 2);
    tapPage();
    frames(2);
    expectPicturesOf(4);
}

TEST_F(BookSceneTest, TheComingSoonPageOpensNothingAndIsLeftForTheFirstBook) {
    // Starts on the ninth book, as one swipe from there reaches the last page, index 9.
    openBooks(9);
    wait(0.7);
    swipeToNext();
    wait(0.4);
    EXPECT_EQ(currentPage(), 9u);
    EXPECT_EQ(USER_DATA.getLastBook(), 0);
    tap(*nodeButton(WIN_BOOK, "button_ok"));
    frames(2);
    EXPECT_TRUE(check_win(WIN_BOOK)) << "OK does nothing on the coming-soon page";
    audio.clearLog();
    tapPage();
    wait(0.1);
    EXPECT_TRUE(check_win(WIN_BOOK));
    EXPECT_EQ(countAudio(effectPage), 1) << "a tap only sounds the page again";
    // Dots count pages and the record holds book ids, so dot 10 is lit while the stored value
    // stays 0.
    EXPECT_EQ(bookScene()->getDots().getLit(), 10u);
    EXPECT_EQ(USER_DATA.getLastBook(), 0);
    EXPECT_FALSE(std::filesystem::exists(coverPath(0)));

    // Back on the menu and in again: the record's 0 shows the first book.
    wait(0.1);
    run("key press back");
    ASSERT_TRUE(check_win(WIN_MENU));
    openBooks(USER_DATA.getLastBook());
    EXPECT_EQ(currentPage(), 0u);
    EXPECT_EQ(USER_DATA.getLastBook(), 1);
}

TEST_F(BookSceneTest, TheFirstVisitIsReportedOnce) {
    auto host = std::make_shared<RecordingHost>();
    SDKData::installHost(host, "android");
    // The host is installed before the first opening, as that is the one that reports. The second
    // must add nothing.
    openBooks(1);
    openBooks(1);
    EXPECT_EQ(host->callsOf("onEvent(text:newbook").size(), 1u);
}

TEST_F(BookSceneTest, AChooserClosedBeforeItsDelayedStepsIsLeftAlone) {
    openBooks(0);
    // The tap comes right after opening, while the delayed steps of the book chooser are still
    // pending.
    tapPage();
    frames(2);
    ASSERT_TRUE(check_win(WIN_PIC));
    wait(1);  // the 0.1 s and 0.65 s steps of the closed chooser do not run
    EXPECT_FALSE(check_win(WIN_BOOK));
    EXPECT_FALSE(check_win(WIN_MENU));
}

}  // namespace
