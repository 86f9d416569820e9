#include "app/scenes/win/BookScene.h"

#include <optional>

#include "app/ScreenMetrics.h"
#include "app/painting/ArtworkSaves.h"
#include "app/scenes/GameConfig.h"
#include "app/scenes/GameData.h"
#include "app/scenes/MusicMgr.h"
#include "app/scenes/UserData.h"
#include "app/scenes/WindowManager.h"
#include "app/scenes/win/ButtonHelpers.h"
#include "app/scenes/win/ChooserArt.h"
#include "app/scenes/win/book/BookCover.h"
#include "app/scenes/win/book/BookOpening.h"
#include "app/scenes/win/book/BookPages.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/PageView.h"

namespace {

// Reads an image file off the frame (after a write of it still under way, in that write's
// queue) and caches it under its full path, as loading it by name would; `done` runs in the
// first frame after the read is done, which never waits for it.
void loadOffTheFrame(const std::string& path,
                     std::function<void(std::shared_ptr<engine::Texture>)> done) {
    auto* director = engine::Director::getInstance();
    if (!director) return;
    std::function<std::optional<engine::Image>()> read = [path]() -> std::optional<engine::Image> {
        std::string error;  // a file that cannot be read opens without it
        return engine::Image::load(path, &error);
    };
    auto& cache = director->getTextureCache();
    if (ArtworkSaves::isPending(path))
        cache.addImageAsync(path, ArtworkSaves::readAfterWrites(path, std::move(read)),
                            std::move(done));
    else
        cache.addImageAsyncAhead(path, std::move(read), std::move(done));
}

}  // namespace

void BookScene::init(const engine::Value& parameter) {
    BaseWindow::init(parameter);
    m_preselected = engine::toInteger(parameter);
    m_returnButton =
        registerNodeButton(root, "button_return", [this](auto*, auto) { returnToMenu(); });
    m_okButton =
        registerNodeButton(root, "button_ok", [this](auto*, auto) { openBook(currentBook()); });
    m_pageView =
        std::dynamic_pointer_cast<engine::ui::PageView>(root->getChildByName("PageView_book"));
    if (m_pageView) m_pageView->setCustomScrollThreshold(scrollThreshold);
    setButtonShown(m_okButton, false);
    setButtonShown(m_returnButton, false);
    m_lineDown = root->getChildByName("line_down");
    m_title = root->getChildByName("title");
    for (const auto& node : {m_lineDown, m_title})
        if (node) node->setVisible(false);
}

void BookScene::onEnter() {
    BaseWindow::onEnter();
    USER_DATA.setFirstState("book");
    buildPages();
    loadOpeningImage();
    if (m_pageView && m_preselected > 0) {
        const auto& pages = m_pageView->getPages();
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i]->getTag() == m_preselected) {
                m_pageView->scrollToPage(i);  // its settle lights the dot
                break;
            }
    } else if (m_pageView) {
        onTurn();
    }
    runEntryAnimation();
}

void BookScene::onExit() {
    disableBackKey();
    BaseWindow::onExit();
}

void BookScene::buildPages() {
    if (!m_pageView) return;
    const engine::Size pageSize = m_pageView->getContentSize();
    auto addPage = [this](BookPage built) {
        if (built.frameSize) m_frameSize = *built.frameSize;
        m_pageView->addPage(built.page);
    };
    for (const auto& [id, book] : GameData::getBooks()) addPage(makeBookPage(pageSize, book));
    requestCovers();
    addPage(makeComingSoonPage(pageSize));

    const float rowY = m_pageView->getPositionY() - pageSize.height / 2 - dotRowGap;
    m_dots.build(*root, m_pageView->getPageCount(), float(MY_SCREEN_WIDTH / 2), rowY,
                 float(SCROLL_CIRCLE_DEL));
    // The view lives inside this window, so its listener never outlives the window; the lock
    // keeps the window whole while a turn closes it.
    std::weak_ptr<engine::Node> self = shared_from_this();
    m_pageView->setTurnListener([this, self](engine::ui::PageView*) {
        if (auto alive = self.lock()) onTurn();
    });
}

void BookScene::requestCovers() {
    // The page shown first gets its cover first, then the pages beside it, nearest first: a
    // first visit shows the covers a finger reaches as soon as the workers have them.
    const auto& pages = m_pageView->getPages();
    const auto count = static_cast<long long>(pages.size());
    long long first = 0;
    for (long long i = 0; i < count; ++i)
        if (pages[size_t(i)]->getTag() == m_preselected) first = i;
    auto request = [&](long long i) {
        if (i < 0 || i >= count) return;
        auto& page = *pages[size_t(i)];
        requestCoverPicture(page, page.getTag(), m_frameSize);
    };
    request(first);
    for (long long distance = 1; distance < count; ++distance) {
        request(first + distance);
        request(first - distance);
    }
}

long long BookScene::currentBook() const {
    if (!m_pageView) return 0;
    const auto page = m_pageView->getItem(m_pageView->getCurrentPageIndex());
    return page ? page->getTag() : 0;
}

void BookScene::onTurn() {
    const auto position = (long long)m_pageView->getCurrentPageIndex() + 1;
    // Only a finger that stayed put is a tap on the book; a swipe that settles back on the
    // page it started from changes nothing.
    const std::optional<float> travel = m_pageView->getSettleTouchTravel();
    const bool tapped = travel && *travel < tapSlop;
    const bool lit = m_dots.getLit() > 0;
    if (lit && tapped && position == USER_DATA.getLastBook()) {
        openBook(currentBook());
        return;
    }
    if (lit && travel && !tapped && size_t(position) == m_dots.getLit()) return;
    m_dots.light(size_t(position));
    play_effect(AllEffect::page);
    USER_DATA.setLastBook(currentBook());
}

void BookScene::loadOpeningImage() {
    const std::string image =
        engine::FileUtils::instance().fullPathForFilename(BookOpening::skeletonImage());
    if (image.empty()) return;
    std::weak_ptr<engine::Node> self = shared_from_this();
    loadOffTheFrame(image, [this, self](auto texture) {
        if (auto alive = self.lock()) m_openingImage = std::move(texture);
    });
}

void BookScene::openBook(long long bookId) {
    if (bookId <= 0 || !m_pageView || m_openingBook) return;
    auto page = m_pageView->getItem(m_pageView->getCurrentPageIndex());
    // The cover image is written once for good: it must not catch the page before its
    // picture has arrived.
    if (page && !bookCoverExists(bookId)) showCoverPictureNow(*page, bookId, m_frameSize);
    const bool rendered = page && renderBookCover(*page, m_frameSize, bookId);
    // The opening shows the cover from the cache: held here, thumbnails arriving meanwhile
    // cannot trim it away.
    if (rendered)
        if (auto* director = engine::Director::getInstance())
            m_openingCover = director->getTextureCache().getTextureForKey(bookCoverPath(bookId));
    auto open = [bookId] {
        USER_DATA.setLastBook(bookId);
        close_win(WIN_BOOK);
        open_win(WIN_PIC, {{"bookId", bookId}, {"act", 1}});
    };
    if (rendered) {
        scheduleOnce(open, openDelay, "open_book");  // keyed on the window: dropped if it closes
        return;
    }
    // A cover made on an earlier visit is read off the frame; the book opens when it is there.
    if (!engine::Director::getInstance()) return open();
    m_openingBook = true;
    std::weak_ptr<engine::Node> self = shared_from_this();
    loadOffTheFrame(bookCoverPath(bookId), [this, self, open](auto cover) {
        auto alive = self.lock();
        if (!alive || !isRunning()) return;
        m_openingBook = false;
        m_openingCover = std::move(cover);
        open();
    });
}

void BookScene::runEntryAnimation() {
    fadeInFromClear(root, fadeTime);
    if (m_pageView)
        if (auto page = m_pageView->getItem(m_pageView->getCurrentPageIndex()))
            fadeInFromClear(page->getChildByTag(bookNodeTag), fadeTime);
    addScreenBackdrop(*this);
    // Both steps are keyed on this window: a chooser closed before them is left alone.
    scheduleOnce(
        [this] {
            slideIntoPlace(m_returnButton, -slideDistance, slideTime);
            slideIntoPlace(m_lineDown, -slideDistance, slideTime);
            slideIntoPlace(m_title, slideDistance, slideTime);
        },
        slideDelay, "slide_in");
    scheduleOnce(
        [this] {
            setButtonShown(m_okButton, true);
            if (m_returnButton) m_returnButton->setEnabled(true);
            enableBackKey([this] { returnToMenu(); });
        },
        slideDelay + readyDelay, "ready");
}

void BookScene::returnToMenu() {
    open_win(WIN_MENU);
    close_win(WIN_BOOK);
}
