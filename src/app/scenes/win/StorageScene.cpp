/*
 * Builds the gallery pages and keeps one slot selected. onEnter fetches the run ids and scrolls to
 * the first page; that scroll's turn event reaches onTurn, which either starts a fill that update
 * carries out one slot a frame or, for a full page, goes straight to autoSelect. Taps, automatic
 * choices and deletions all end in selectSlot, which moves the highlight and shows or hides the
 * two buttons. Slots and pages count from 1, with 0 for none, while the page view and m_runIds
 * count from 0.
 */
#include "app/scenes/win/StorageScene.h"

#include <algorithm>
#include <cmath>

#include "app/ScreenMetrics.h"
#include "app/dialogs/Alert.h"
#include "app/scenes/GameConfig.h"
#include "app/scenes/MusicMgr.h"
#include "app/scenes/UserData.h"
#include "app/scenes/WindowManager.h"
#include "app/scenes/win/ButtonHelpers.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"

namespace {

constexpr const char* deleteQuestion = "图片将永久删除\n确定要这样做吗？";

// Wraps a handler of `window` so that the window stays alive for the length of the call: a
// handler that closes its own window (view, return) must not be left running on a dead one.
template <class Handler>
auto keepingAlive(engine::Node& window, Handler handler) {
    // The window must already be owned by a shared_ptr here, or the weak pointer is empty and the
    // handler never runs. Holding it weakly also keeps a button's handler from owning the window
    // that owns the button.
    return [weak = window.weak_from_this(), handler](auto&&... args) {
        if (auto alive = weak.lock()) handler(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace

void StorageScene::init(const engine::Value& parameter) {
    BaseWindow::init(parameter);
    m_preselectRunId = engine::toInteger(parameter);

    registerNodeButton(root, "button_return",
                       keepingAlive(*this, [this](auto*, auto) { returnToMenu(); }));
    m_viewButton = registerButton(root, "Button_view",
                                  keepingAlive(*this, [this](auto*, auto) { viewSelected(); }));
    m_deleteButton = registerButton(root, "Button_delete",
                                    keepingAlive(*this, [this](auto*, auto) { deleteSelected(); }));

    const float w = float(MY_SCREEN_WIDTH);
    const float h = float(MY_SCREEN_HEIGHT);
    // With the anchor at the lower-left corner this leaves 10 points at each side, 180 above and
    // 280 below. A 640 × 1136 screen gives a view of 620 × 676 at (10, 280).
    const engine::Size viewSize{w - 20, h - 460};
    m_pageView = engine::ui::PageView::create();
    m_pageView->setName("PageView_gallery");
    m_pageView->setAnchorPoint({0, 0});
    m_pageView->setContentSize(viewSize);
    m_pageView->setPosition(w / 2 - viewSize.width / 2, h - 180 - viewSize.height);
    m_pageView->setCustomScrollThreshold(scrollThreshold);
    root->addChild(m_pageView);
    m_itemScale = storageItemScale(w, h);

    // Hidden until selectSlot lands on a slot with a painting.
    setButtonShown(m_viewButton, false);
    setButtonShown(m_deleteButton, false);
}

void StorageScene::onEnter() {
    BaseWindow::onEnter();
    buildPages();
    enableBackKey(keepingAlive(*this, [this] { returnToMenu(); }));
}

void StorageScene::onExit() {
    disableBackKey();
    BaseWindow::onExit();
}

// Makes one item a frame while a page is being filled. After position 9 m_fillNext becomes 10, the
// fill ends and the automatic selection runs, so it sees a complete page.
void StorageScene::update(float dt) {
    BaseWindow::update(dt);
    if (m_fillPage == 0) return;
    createItem(m_fillPage, m_fillNext);
    if (++m_fillNext <= slotsPerPage) return;
    m_fillPage = 0;
    autoSelect();
}

const StorageSlot* StorageScene::getSlot(int slot) const {
    const auto found = m_items.find(slot);
    return found == m_items.end() ? nullptr : found->second.get();
}

StorageSlot* StorageScene::item(int slot) {
    const auto found = m_items.find(slot);
    return found == m_items.end() ? nullptr : found->second.get();
}

// Empty, deleted and out-of-range slots all answer false, because runIdOf gives 0 for them.
bool StorageScene::holdsPainting(int slot) const {
    return runIdOf(slot) > 0;
}

// Starts the visit from scratch: drops the old items and selection, fetches the run ids, and makes
// pages that stay empty until they are turned to.
void StorageScene::buildPages() {
    m_items.clear();
    m_selected = 0;
    // Pages count from 1, so 0 lets the first turn event through even when it is for page 1.
    m_handledPage = 0;
    m_fillPage = 0;
    m_runIds.clear();
    // An entry without a run id goes in as 0: it shows as an empty slot and the entries after it
    // keep their places.
    for (const auto& entry : USER_DATA.getStoragePics())
        m_runIds.push_back(engine::toInteger(entry.value("runid", engine::Value())));
    // Every painting kept has a slot, even under a smaller capacity, up to what the pages hold.
    m_capacity = int(std::clamp<long long>(
        std::max<long long>(USER_DATA.getStorageMax(), (long long)m_runIds.size()), 0,
        MAX_STORAGE));

    m_pageView->removeAllPages();
    for (int i = 0; i < pageCount(); ++i) m_pageView->addPage(engine::ui::Widget::create());
    // Set before the scroll below, whose turn event it has to catch.
    m_pageView->setTurnListener(keepingAlive(*this, [this](auto*) { onTurn(); }));
    m_dots.build(*root, pageCount(), float(MY_SCREEN_WIDTH / 2), m_pageView->getPositionY() - 10);

    int startPage = 0;
    // A painting at index 12 becomes slot 13 and opens page index (13 - 1) / 9 = 1, the second
    // page. The suspension stops autoSelect from replacing it with the page's first slot. A run id
    // that is not in the list leaves the first page and the usual choice.
    if (m_preselectRunId > 0) {
        const auto found = std::find(m_runIds.begin(), m_runIds.end(), m_preselectRunId);
        if (found != m_runIds.end()) {
            m_preselectSlot = int(found - m_runIds.begin()) + 1;
            m_autoChooseSuspended = true;
            startPage = (m_preselectSlot - 1) / slotsPerPage;
        }
    }
    // The turn event of this scroll starts the first page.
    m_pageView->scrollToPage(size_t(startPage));
}

// Handles a page once per arrival: further events for the page already handled are dropped, so
// they cannot restart a fill or move the selection.
void StorageScene::onTurn() {
    const int page = int(m_pageView->getCurrentPageIndex()) + 1;
    if (page == m_handledPage) return;
    m_handledPage = page;
    m_dots.light(page);
    const auto pageNode = m_pageView->getItem(size_t(page - 1));
    // Items are added in order of position, so the child count tells where an interrupted fill
    // resumes: with 4 children it goes on at position 5. A missing page counts as full, as there
    // is nothing to fill.
    const int made = pageNode ? int(pageNode->getChildrenCount()) : slotsPerPage;
    if (made < slotsPerPage) {
        m_fillPage = page;
        m_fillNext = made + 1;
    } else {
        autoSelect();
    }
}

// Page 2, position 4 is slot 9 + 4 = 13. On the last page, positions beyond the capacity get an
// item too, without a painting.
void StorageScene::createItem(int page, int position) {
    const int slot = (page - 1) * slotsPerPage + position;
    const auto pageNode = m_pageView->getItem(size_t(page - 1));
    if (!pageNode || m_items.count(slot)) return;
    auto item = std::make_unique<StorageSlot>(slot);
    item->getNode()->setPosition(storageSlotPosition(position, m_pageView->getContentSize()));
    item->getNode()->setScale(m_itemScale);
    pageNode->addChild(item->getNode(), 0, slot);
    if (holdsPainting(slot)) item->showPainting(storageImagePath(runIdOf(slot)));
    if (const auto& touchArea = item->getTouchArea()) {
        touchArea->addTouchEventListener(keepingAlive(
            *this, [this, slot](engine::ui::Widget* sender, engine::ui::TouchEventType type) {
                if (type != engine::ui::TouchEventType::Ended) return;
                play_effect();
                // A release 1.5 points across and 2 up from the press still selects; 2.1 on one
                // axis does not.
                const engine::Vec2 from = sender->getTouchBeganPosition();
                const engine::Vec2 to = sender->getTouchEndPosition();
                if (std::fabs(to.x - from.x) > tapSlop || std::fabs(to.y - from.y) > tapSlop)
                    return;
                selectSlot(slot, false);
            }));
    }
    // Stored before the selection below, which looks the item up in m_items to highlight it.
    m_items[slot] = std::move(item);
    // The preselected painting is chosen as soon as its item exists, without waiting for the rest
    // of the page. Clearing the slot number leaves nothing for autoSelect to choose when the fill
    // ends, so the selection stays.
    if (slot == m_preselectSlot) {
        m_preselectSlot = 0;
        selectSlot(slot, true);
    }
}

// Runs once the page looked at is complete. Normally it picks the page's first slot, which is 19
// on page 3.
void StorageScene::autoSelect() {
    if (!m_autoChooseSuspended) {
        const int first = (currentPage() - 1) * slotsPerPage + 1;
        if (getSlot(first)) selectSlot(first, true);
        return;
    }
    // The suspension covers one call only; the next page turn selects the first slot again.
    m_autoChooseSuspended = false;
    if (m_preselectSlot > 0 && getSlot(m_preselectSlot)) {
        const int slot = m_preselectSlot;
        m_preselectSlot = 0;
        selectSlot(slot, true);
    }
}

// An empty slot can be selected as well; the view and delete buttons are then hidden.
void StorageScene::selectSlot(int slot, bool automatic) {
    if (m_selected != 0) {
        if (m_selected == slot) {
            if (!automatic) viewSelected();
            return;
        }
        if (auto* old = item(m_selected)) old->setSelected(false);
    }
    m_selected = slot;
    if (auto* chosen = item(slot)) chosen->setSelected(true);
    const bool painting = holdsPainting(slot);
    setButtonShown(m_viewButton, painting);
    setButtonShown(m_deleteButton, painting);
    if (painting && m_deleteButton)
        m_deleteButton->loadTextures("gallery_delete.png", "gallery_delete_down.png",
                                     "gallery_delete_down.png");
}

// Passes withShare as 0, so the viewer opens without sharing at once.
void StorageScene::viewSelected() {
    if (!holdsPainting(m_selected)) return;
    open_win(WIN_PICVIEW, {{"id", runIdOf(m_selected)}, {"withShare", 0}});
    close_win(WIN_STORAGE);
}

void StorageScene::deleteSelected() {
    if (!holdsPainting(m_selected)) return;
    // The slot the player confirmed, even if an automatic selection moves on meanwhile.
    const int slot = m_selected;
    // Only button 1 deletes. The handler is wrapped because the answer comes later, when the
    // window may be gone.
    showAlert(this, &AlertItem::common,
              keepingAlive(*this,
                           [this, slot](int button) {
                               if (button == 1) removeSlotPainting(slot);
                           }),
              deleteQuestion);
}

void StorageScene::removeSlotPainting(int slot) {
    // Read before the entry is zeroed, since the store and the texture key both need it. A slot
    // that is already empty ends here.
    const long long runId = runIdOf(slot);
    if (runId <= 0) return;
    USER_DATA.removeStorage(runId);
    // Zeroed, not erased: after slot 3 is deleted, slot 4 still reads index 3.
    m_runIds[size_t(slot - 1)] = 0;
    if (auto* emptied = item(slot)) emptied->showEmpty();
    // The file is gone; nothing shows its texture any more.
    if (auto* director = engine::Director::getInstance())
        director->getTextureCache().removeTextureForKey(storageImagePath(runId));
    // The selection is dropped first. Otherwise selectSlot would take the call for a second tap on
    // the selected slot and return before hiding the buttons.
    if (auto* old = item(m_selected)) old->setSelected(false);
    m_selected = 0;
    selectSlot(slot, false);
}

void StorageScene::returnToMenu() {
    open_win(WIN_MENU);
    close_win(WIN_STORAGE);
}

// Both bounds count: the list can be shorter than the capacity, and longer when the store holds
// more than MAX_STORAGE. Slot 0, no selection, gives 0 too, so callers need no check of their own.
long long StorageScene::runIdOf(int slot) const {
    if (slot < 1 || slot > int(m_runIds.size()) || slot > m_capacity) return 0;
    return m_runIds[size_t(slot - 1)];
}

// Rounds up: 9 slots make 1 page, 10 make 2, and 0 make none.
int StorageScene::pageCount() const {
    return (m_capacity + slotsPerPage - 1) / slotsPerPage;
}
