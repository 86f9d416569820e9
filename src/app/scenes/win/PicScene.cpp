/*
 * Builds the chooser from the table rows of one book, an item per frame, and routes taps to
 * drawing, importing, downloading or deleting. onEnter gathers the rows, update creates the items,
 * and the entry ends in a delayed step that makes the first selection and enables the ways out.
 * m_selected and m_available decide what OK does; fillItem keeps availability up to date and runs
 * again when a download ends. Callbacks that can outlast the window hold it weakly and check it
 * before touching members.
 */
#include "app/scenes/win/PicScene.h"

#include <string>

#include "app/ScreenMetrics.h"
#include "app/dialogs/Alert.h"
#include "app/mine/ImportFlow.h"
#include "app/mine/MyPictures.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/GameConfig.h"
#include "app/scenes/GameData.h"
#include "app/scenes/MusicMgr.h"
#include "app/scenes/SDKData.h"
#include "app/scenes/UserData.h"
#include "app/scenes/WindowManager.h"
#include "app/scenes/win/ButtonHelpers.h"
#include "app/scenes/win/ChooserArt.h"
#include "app/scenes/win/book/BookOpening.h"
#include "app/scenes/win/pic/PicItem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"

namespace {

// The OK button's look for a picture that can be drawn, and for one to download.
constexpr ButtonPicPair okLook = ButtonPic::b_OK;
constexpr ButtonPicPair downloadLook{"button_downloadon.png", "button_downloadon (2).png"};

// Two reports that are not percentages. Completion is 101, so a report of 100 still only moves the
// bar.
constexpr double downloadFailed = -1;
constexpr double downloadComplete = 101;

}  // namespace

void PicScene::init(const engine::Value& parameter) {
    BaseWindow::init(parameter);
    // A parameter that is not an object is replaced by an empty one, so that the lookups below
    // have an object to read from.
    const engine::Value record = parameter.is_object() ? parameter : engine::Value::object();
    m_bookId = engine::toInteger(record.value("bookId", engine::Value()));
    m_act = engine::toNumber(record.value("act", engine::Value()));
    // A handler that may close this window keeps it alive until it returns.
    m_returnButton = registerNodeButton(root, "button_return", [this](auto*, auto) {
        auto alive = shared_from_this();
        returnToBooks();
    });
    m_okButton = registerNodeButton(root, "button_ok", [this](auto*, auto) {
        auto alive = shared_from_this();
        okAction();
    });
    setButtonShown(m_okButton, false);
    setButtonShown(m_returnButton, false);
    if (m_bookId == MyPictures::MY_BOOK_ID) addDeleteButton();
    m_lineDown = root->getChildByName("line_down");
    m_title = root->getChildByName("ProjectNode_title");
    for (const auto& node : {m_lineDown, m_title})
        if (node) node->setVisible(false);
}

void PicScene::onEnter() {
    BaseWindow::onEnter();
    USER_DATA.setFirstState("pic");
    // The book's index is keyed by the number of each row's ID: it runs in ascending id.
    m_rows.clear();
    // The player's own book opens with the "+" card that imports a picture.
    if (m_bookId == MyPictures::MY_BOOK_ID) m_rows.push_back(engine::Value{{"ID", addCardTag}});
    for (const auto& [id, row] : GameData::getPicsByBookId(m_bookId)) m_rows.push_back(row);
    m_grid = PicGrid::forScreen(float(MY_SCREEN_WIDTH), float(MY_SCREEN_HEIGHT));
    m_created = 0;
    // Exactly one path starts the slide: this one after the opening time, or createNextItem after
    // the last item when m_act is 0 or less.
    if (m_act > 0) startBookOpening();
    const auto& book = GameData::getBookById(m_bookId);
    SDKData::recordSpecialMethod("book",
                                 engine::Value::array({SDKData::analyticsPair(
                                     "bookName", book.value("book", engine::Value()))}),
                                 1);
}

void PicScene::update(float dt) {
    BaseWindow::update(dt);
    // One item per frame spreads the image loading over the entry instead of stalling a single
    // frame.
    if (m_created < m_rows.size()) createNextItem();
}

void PicScene::onExit() {
    // The items hang under root, so they are taken out of the tree as well as out of the list; the
    // extra pointers are dropped too, since they would keep removed items alive.
    for (const auto& item : m_items) item->removeFromParent(true);
    m_items.clear();
    m_firstItem.reset();
    m_lastChosenItem.reset();
    m_selected.reset();
    disableBackKey();
    BaseWindow::onExit();
}

std::shared_ptr<engine::Node> PicScene::getItem(long long picId) const {
    // Items are created over several frames, so a picture of this book can still give null early
    // in a visit.
    for (const auto& item : m_items)
        if (item->getTag() == picId) return item;
    return nullptr;
}

bool PicScene::isAvailable(long long picId) const {
    // Uses find because operator[] would insert an entry; an id not filled yet counts as
    // unavailable.
    const auto found = m_available.find(picId);
    return found != m_available.end() && found->second;
}

void PicScene::createNextItem() {
    // The index counts from 1, as cellCentre and the first-item test use it, hence the index - 1
    // for the row.
    const size_t index = ++m_created;
    const engine::Value& row = m_rows[index - 1];
    auto item = loadPicItem();
    root->addChild(item);
    item->setScale(m_grid.scale);
    item->setPosition(m_grid.cellCentre(index));
    m_items.push_back(item);
    fillItem(item, row);
    // In a browser the pictures come over the network: a chooser page fetches its own at once.
    if (SDKData::isWebHost() && !m_available[item->getTag()]) download(item);
    if (index == 1) m_firstItem = item;
    // Stays unset when the last picture belongs to another book; startSlideIn then falls back to
    // the first item.
    if (engine::toInteger(row.value("ID", engine::Value())) == USER_DATA.getLastPic())
        m_lastChosenItem = item;
    if (index == m_rows.size() && m_act <= 0) startSlideIn();
}

void PicScene::fillItem(const std::shared_ptr<engine::Node>& item, const engine::Value& row) {
    const bool isAddCard = engine::toInteger(row.value("ID", engine::Value())) == addCardTag;
    if (isAddCard) fillAddCard(*item);
    const bool available = isAddCard || fillPicItem(*item, row);
    // The tag is read after filling, because fillPicItem is what sets it from the row.
    m_available[item->getTag()] = available;
    if (auto area = touchAreaOf(*item)) {
        area->setTouchEnabled(true);
        area->setTag(item->getTag());
        // The item owns the touch area and so this listener; a strong pointer here would keep the
        // item alive through itself.
        std::weak_ptr<engine::Node> weakItem = item;
        area->addTouchEventListener([this, weakItem](auto*, engine::ui::TouchEventType type) {
            if (type != engine::ui::TouchEventType::Ended) return;
            auto alive = shared_from_this();
            auto tapped = weakItem.lock();
            if (!tapped) return;
            play_effect(AllEffect::btn);
            selectItem(tapped);
        });
    }
    // Filling has hidden the selection frame and may have changed the availability, so the
    // selection is made again to restore the frame and give OK the right look.
    if (item == m_selected) selectAfresh(item);
}

void PicScene::selectItem(const std::shared_ptr<engine::Node>& item) {
    // A tap on the selected item acts as OK. Code that wants to select without this effect must go
    // through selectAfresh.
    if (m_selected == item) {
        okAction();
        return;
    }
    if (m_selected) showSelectFrame(*m_selected, false);
    m_selected = item;
    // The add card is not a picture, so its tag is kept out of the record.
    if (item->getTag() != addCardTag) USER_DATA.setLastPic(item->getTag());
    showSelectFrame(*item, true);
    setButtonShown(m_okButton, true);
    setButtonShown(m_deleteButton, MyPictures::isMine(item->getTag()));
    if (m_okButton) {
        const ButtonPicPair& look = isAvailable(item->getTag()) ? okLook : downloadLook;
        m_okButton->loadTextures(std::string(look.normal), std::string(look.pressed),
                                 std::string(look.pressed));
    }
}

void PicScene::selectAfresh(const std::shared_ptr<engine::Node>& item) {
    if (m_selected) showSelectFrame(*m_selected, false);
    // Clearing the selection first is what stops selectItem from taking the same item for a second
    // tap and starting a drawing or a download.
    m_selected.reset();
    if (item) selectItem(item);
}

void PicScene::okAction() {
    if (!m_selected) return;
    const long long picId = m_selected->getTag();
    // The card has no table row to draw or download, so it is dealt with before the availability
    // test.
    if (picId == addCardTag && m_bookId == MyPictures::MY_BOOK_ID) {
        ImportFlow::pickFile();
        return;
    }
    if (isAvailable(picId))
        startDraw(picId);
    else
        download(m_selected);
}

void PicScene::startDraw(long long picId) {
    if (SDKData::getSDFreeSize() < 1) return;  // too little storage: refused without a word
    // An id whose row has no "pic" column starts nothing.
    if (GameData::getPicById(picId).contains("pic"))
        dispatcherEvent(Event::DRAW_START, {{"pic", picId}});
}

void PicScene::download(const std::shared_ptr<engine::Node>& item) {
    const engine::Value row = GameData::getPicById(item->getTag());
    // The empty bar appears before the host's first report, so the tap has a visible effect at
    // once.
    showDownloadBar(*item, true, 0);
    // The host may report after this chooser has closed: such reports find it gone.
    std::weak_ptr<engine::Node> self = shared_from_this();
    std::weak_ptr<engine::Node> weakItem = item;
    const engine::Value path = row.value("path", engine::Value(""));
    // The table carries no download address: the host is asked for the picture's own name.
    SDKData::downLoad(pictureImagePath(row), path.is_string() ? path.get<std::string>() : "",
                      [this, self, weakItem, row](const std::string& progress) {
                          auto alive = self.lock();
                          auto target = weakItem.lock();
                          // Being alive is not enough: something else may still hold a closed
                          // chooser, so it must also be running. Holding alive keeps the captured
                          // this valid during the call below.
                          if (!alive || !alive->isRunning() || !target) return;
                          onDownloadProgress(target, row,
                                             engine::toNumber(engine::Value(progress)));
                      });
}

void PicScene::onDownloadProgress(const std::shared_ptr<engine::Node>& item,
                                  const engine::Value& row, double progress) {
    if (progress == downloadFailed) {
        // A refill hides the bar and, with no image, shows the download mark again. It does not
        // ask the host again; that takes another press of OK.
        fillItem(item, row);
    } else if (progress == downloadComplete) {
        auto* director = engine::Director::getInstance();
        if (!director) return;
        std::weak_ptr<engine::Node> self = shared_from_this();
        std::weak_ptr<engine::Node> weakItem = item;
        // Loading ahead under the path that loadThumbnail later asks for lets the refill find the
        // texture in the cache instead of decoding it during a frame.
        director->getTextureCache().addImageAsync(
            pictureImagePath(row), [this, self, weakItem, row](std::shared_ptr<engine::Texture>) {
                if (auto alive = self.lock(); !alive || !alive->isRunning()) return;
                scheduleOnce(
                    [this, weakItem, row] {
                        if (auto target = weakItem.lock()) fillItem(target, row);
                    },
                    refillDelay, "refill_" + engine::toText(row.value("ID", engine::Value())));
            });
    } else {
        // Reports other than the two special values are taken as the percentage: "42" sets the bar
        // to 42.
        showDownloadBar(*item, true, float(progress));
    }
}

void PicScene::startBookOpening() {
    // The fade works on root; the backdrop is added to the window itself, so it is not a child of
    // what fades.
    fadeInFromClear(root, openingTime);
    addScreenBackdrop(*this);
    m_leavingCopies = BookOpening::addLeavingCopies(*this, *root);
    // Keyed on this window, as every delayed step of the entry: a closed chooser is left alone.
    scheduleOnce(
        [this] {
            // The copies last as long as the fade, 1 s, and leave just before the slide starts;
            // the opening skeleton stays until endEntry.
            for (const auto& copy : m_leavingCopies) copy->removeFromParent(true);
            m_leavingCopies.clear();
            startSlideIn();
        },
        openingTime, "opening_done");
    m_opening = BookOpening::addOpeningSkeleton(*this, m_bookId);
}

void PicScene::startSlideIn() {
    slideIntoPlace(m_returnButton, -slideDistance, slideTime);
    slideIntoPlace(m_lineDown, -slideDistance, slideTime);
    slideIntoPlace(m_title, slideDistance, slideTime);
    scheduleOnce(
        [this] {
            // The player can tap an item before this step runs. selectAfresh keeps that from
            // counting as a second tap when the item is the same one.
            selectAfresh(m_lastChosenItem ? m_lastChosenItem : m_firstItem);
            endEntry();
        },
        selectDelay, "entry_select");
}

void PicScene::endEntry() {
    if (m_returnButton) m_returnButton->setEnabled(true);
    enableBackKey([this] {
        auto alive = shared_from_this();
        returnToBooks();
    });
    // m_opening is null after a plain entry, which had no skeleton to remove.
    if (m_opening) m_opening->removeFromParent(true);
    m_opening.reset();
}

void PicScene::addDeleteButton() {
    m_deleteButton = engine::ui::Button::create("gallery_delete.png", "gallery_delete_down.png",
                                                "gallery_delete_down.png");
    if (!m_deleteButton) return;
    m_deleteButton->setName("button_delete");
    // Across from the return button, clear of OK in the middle.
    const auto back = root->getChildByName("button_return");
    m_deleteButton->setScale(0.8f);
    // On a screen 720 wide x is 590; the height is copied from the return button, or 80 when the
    // layout has none.
    m_deleteButton->setPosition(float(MY_SCREEN_WIDTH) - 130, back ? back->getPositionY() : 80);
    root->addChild(m_deleteButton, 1);
    setButtonShown(m_deleteButton, false);
    m_deleteButton->addTouchEventListener([this](auto*, engine::ui::TouchEventType type) {
        if (type != engine::ui::TouchEventType::Ended || !m_selected) return;
        auto alive = shared_from_this();
        play_effect(AllEffect::btn);
        // The id is passed on rather than the item, so the question stays about this picture even
        // if the selection changes.
        askToDelete(m_selected->getTag());
    });
}

void PicScene::askToDelete(long long picId) {
    std::weak_ptr<engine::Node> self = shared_from_this();
    showAlert(this, &AlertItem::delete_picture, [self, picId](int button) {
        // Answers other than 1 leave the picture alone, as does a chooser that has gone by the
        // time of the answer.
        if (button != 1 || !self.lock()) return;
        if (!MyPictures::remove(picId)) {
            showAlert(win_root().get(), &AlertItem::save_failed);
            return;
        }
        // The grid is laid out once a visit: the chooser opens again without the picture.
        close_win(WIN_PIC);
        // Both calls name the same window id, so the old chooser closes before the new one opens,
        // the reverse of returnToBooks. No act is passed, so the book opening is not asked for
        // again.
        open_win(WIN_PIC, engine::Value{{"bookId", MyPictures::MY_BOOK_ID}});
    });
}

void PicScene::returnToBooks() {
    // Closing comes last and may release this window, which is why the callers hold a shared
    // pointer across the call.
    open_win(WIN_BOOK, m_bookId);
    close_win(WIN_PIC);
}
