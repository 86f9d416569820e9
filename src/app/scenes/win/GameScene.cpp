/*
 * Runs the controls laid over the canvas: init places the pencil box, recent row and buttons,
 * onEnter fills the pencil list and subscribes to the canvas's answers, and update runs the share
 * and reset timers. A pencil choice, from the list or the recent row, posts CHANGE_COLOR and moves
 * the row's highlight and the list's frame along with it. After layout m_isShowList is flipped in
 * onTouchPencilShow alone, which moves mask, list, button and box pencils together. The closed
 * positions are measured in init, so the layout must be finished before the first toggle.
 */
#include "app/scenes/win/GameScene.h"

#include <optional>
#include <sstream>
#include <string>

#include "app/ScreenMetrics.h"
#include "app/dialogs/Alert.h"
#include "app/dialogs/ModalLayer.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/GameConfig.h"
#include "app/scenes/GameData.h"
#include "app/scenes/MusicMgr.h"
#include "app/scenes/UserData.h"
#include "app/scenes/win/ButtonHelpers.h"
#include "app/scenes/win/game/GameSceneConstants.h"
#include "app/scenes/win/game/ReleaseHandler.h"
#include "engine/input/KeyListener.h"
#include "engine/schedule/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {

// Height of the top bar that the pencil frame starts under (the box button's height).
constexpr float TOP_BAR_HEIGHT = 185;
// The mask lies below the pencil box, so the open box can still be used while a press beside it
// lands on the mask. The guide stands above both.
constexpr int PENCIL_BOX_Z = 1000;
constexpr int BOX_MASK_Z = 200;
constexpr int GUIDE_Z = 2000;
// The payload of DRAW_SALE. It is independent of the dialog's button number 3 that onSale tests,
// although the two are equal.
constexpr double SELL_TYPE_GALLERY = 3;

// The stream's default format drops trailing zeros: 5.0 reads "5" and 2.5 reads "2.5", where
// std::to_string would print six decimals.
std::string numberText(double n) {
    std::ostringstream text;
    text << n;
    return text.str();
}

// Alpha is fixed at 255 whatever the row holds, so every choice is posted as an opaque colour.
engine::Value colorPayload(const engine::Value& row) {
    auto channel = [&row](const char* name) {
        return int(engine::toInteger(row.value(name, engine::Value())));
    };
    return ColorRGBA{channel("r"), channel("g"), channel("b"), 255}.toValue();
}

// An image from a file stretched over the visible screen, centred on the layout root.
std::shared_ptr<engine::ui::ImageView> screenImage(const std::string& file) {
    auto image = engine::ui::ImageView::create(file);
    image->setContentSize({float(MY_SCREEN_WIDTH), float(MY_SCREEN_HEIGHT)});
    image->setPosition(float(MY_SCREEN_WIDTH / 2), float(MY_SCREEN_HEIGHT / 2));
    return image;
}

}  // namespace

void GameScene::init(const engine::Value& parameter) {
    BaseWindow::init(parameter);
    // A negative tick means that no press is being timed; update and onCancelTouch both rely on
    // this.
    m_resetTick = -1;
    m_showReset = false;
    m_touchShareTick = SHARE_TICK_LIMIT;  // the first share is accepted at once

    layOutPencilBox();

    m_recent.bind(root->getChildByName("ProjectNode_pencel"),
                  [this](int slot) { onTouchPreColor(slot); });

    wireCancelButton();
    auto buttons = root->getChildByName("ProjectNode_button");
    registerNodeButton(buttons, "button_share", [this](auto*, auto) { onShare(); });
    registerNodeButton(buttons, "button_sell", [this](auto*, auto) { onSale(); });
    registerNodeButton(buttons, "button_return", [this](auto*, auto) { onBack(); });
    bindHistory();
}

// A missing box or list node is replaced by an empty one, so later code moves them without a
// check. The button and the four pencils stay null when missing and are tested at each use.
void GameScene::layOutPencilBox() {
    m_pencilBox = root->getChildByName("ProjectNode_pencilbox");
    if (!m_pencilBox) m_pencilBox = engine::Node::create();  // a screen without its box
    m_pencilBox->setLocalZOrder(PENCIL_BOX_Z);

    m_listBackground = m_pencilBox->getChildByName("ProjectNode_pbox");
    if (!m_listBackground) m_listBackground = engine::Node::create();
    engine::Size frameSize;
    auto frame = m_listBackground->getChildByName("frame");
    if (frame) {
        frameSize = frame->getContentSize();
        // The frame takes up the screen's extra height less the top bar: on a screen 200 points
        // taller than CFG_HEIGHT it gains 200 − 185 = 15 points, and on one of exactly that height
        // it loses 185.
        frameSize.height += -TOP_BAR_HEIGHT + float(MY_SCREEN_HEIGHT - CFG_HEIGHT);
        frame->setContentSize(frameSize);
    }
    if (auto bg = m_listBackground->getChildByName("bg")) {
        bg->setContentSize(frameSize);
        // One step below the frame, so that the background is drawn behind it.
        bg->setLocalZOrder(frame ? frame->getLocalZOrder() - 1 : bg->getLocalZOrder());
    }

    // The mask is fully transparent: it is there to catch a press beside the open box and close
    // it.
    m_boxMask = screenImage("point_solid.png");
    m_boxMask->setName("box_mask");
    m_boxMask->setOpacity(0);
    m_boxMask->setVisible(false);
    // onTouchPencilShow toggles, so without the check a release that arrives once the box is
    // closed would open it again.
    setReleaseHandler(*m_boxMask, false, [this] {
        if (m_isShowList) onTouchPencilShow();
    });
    m_boxMask->setTouchEnabled(false);
    root->addChild(m_boxMask, BOX_MASK_Z);

    m_pencils.bind(
        m_listBackground, frameSize,
        [this](long long id) {
            onTouchItem(id);
            if (m_isShowList) onTouchPencilShow();
        },
        [this] { onTouchUnlockColor(); });

    for (int i = 0; i < BOX_PENCILS; ++i) {
        m_boxPencils[size_t(i)] = m_pencilBox->getChildByName("pencil" + std::to_string(i + 1));
        if (m_boxPencils[size_t(i)])
            m_boxPencilX[size_t(i)] = m_boxPencils[size_t(i)]->getPositionX();
    }

    m_boxButton =
        registerButton(m_pencilBox, "button", [this](auto*, auto) { onTouchPencilShow(); });
    if (m_boxButton) {
        m_boxButton->setPositionX(m_boxButton->getPositionX() + LOCK_WIDTH / 2);
        m_boxButton->setTouchAreaSize({420 + LOCK_WIDTH, TOP_BAR_HEIGHT});
        // Read after the shift above, because both slides are measured from here; the earlier
        // value would bring the button back LOCK_WIDTH / 2 too far left.
        m_buttonClosedPos = m_boxButton->getPosition();
    }

    // The list rests LOCK_WIDTH right of its layout place, so the way out includes that width.
    // With a frame 300 wide and a LOCK_WIDTH of 40, it rests at +40, moves 340 and stands open at
    // −300 from the layout place.
    m_moveDis = frameSize.width + LOCK_WIDTH;
    m_listClosedPos = m_listBackground->getPosition() + engine::Vec2(LOCK_WIDTH, 0);
    m_listBackground->setPosition(m_listClosedPos);
    m_isShowList = false;
}

// Listens to the raw touch phases, since a hold must be timed from the moment the press begins.
// Without the button no press starts the countdown and m_resetTick stays negative.
void GameScene::wireCancelButton() {
    auto cancel = findNodeButton(root->getChildByName("ProjectNode_button"), "button_canel");
    if (!cancel) return;
    m_resetHold.bind(cancel);
    cancel->addTouchEventListener(
        [this](engine::ui::Widget*, engine::ui::TouchEventType phase) { onCancelTouch(phase); });
}

// Tells a tap from a hold: the press starts the countdown that update runs, and a release before
// it ends counts as a tap and posts SCROLL_BACK.
void GameScene::onCancelTouch(engine::ui::TouchEventType phase) {
    using engine::ui::TouchEventType;
    if (phase == TouchEventType::Began) {
        m_resetTick = RESET_TOUCH_TIME;
        m_resetHold.showProgress(0);
    } else if (phase == TouchEventType::Ended) {
        play_effect();
        m_resetTick = -1;
        m_resetHold.showProgress(std::nullopt);
        // The hold has already brought up the reset dialog, so letting go must not scroll back as
        // well.
        if (m_showReset) return;
        m_resetHold.showHint();  // released too soon: say how a reset is made
        dispatcherEvent(Event::SCROLL_BACK);
    }
    // A press that slides off the button ends as cancelled and keeps timing.
}

// m_touchShareTick counts up from the last share, while m_resetTick counts down from
// RESET_TOUCH_TIME.
void GameScene::update(float dt) {
    m_touchShareTick += dt;
    if (m_showReset || m_resetTick < 0) return;
    m_resetTick -= dt;
    if (m_resetTick >= 0) {
        // The bar shows the part already held: with a quarter of the time left it stands at 0.75.
        m_resetHold.showProgress(1 - m_resetTick / RESET_TOUCH_TIME);
        return;
    }
    m_resetHold.showProgress(std::nullopt);
    // Set before the dialog opens, so that the release which follows finds it in onCancelTouch.
    // Any answer clears it, and only button 1 resets the picture.
    m_showReset = true;
    m_resetTick = -1;
    showAlert(this, &AlertItem::reset, [this](int button) {
        m_showReset = false;
        if (button == 1) dispatcherEvent(Event::PIC_RESET);
    });
}

void GameScene::onEnter() {
    BaseWindow::onEnter();
    USER_DATA.setFirstState("draw");
    // The list must exist before the loop below, because onTouchItem moves its frame. Each id in
    // turn becomes the most recent, so with five slots and all rows present pencil 5 is the colour
    // the canvas is left with.
    m_pencils.createPenList();
    for (long long id = 1; id <= RecentPencils::SLOTS; ++id) onTouchItem(id);
    installKeys();
    showGuide();
    addEvent(this, Event::SELL_OK, [this](const engine::Value& text) { onSellOk(text); });
    addEvent(this, Event::SHARE_OK, [this](const engine::Value& reward) { onShareOk(reward); });
    addEvent(this, Event::STORAGE_LIMIT, [this](const engine::Value&) { showStorageLimit(); });
    followHistory();
}

void GameScene::onExit() {
    // The handlers hold a bare `this`, so the listener is silenced before the window is torn down.
    if (m_keys) m_keys->setEnabled(false);
    m_keys.reset();
    BaseWindow::onExit();
}

void GameScene::installKeys() {
    // Both handlers stay in force, in this order: every key of the three saves first, and
    // the back key then leaves (which saves once more). Back first closes an open dialog,
    // or else the open pencil box, and only with nothing open saves and leaves.
    m_keys = engine::KeyListener::create();
    m_keys->onKeyReleased = [this](engine::KeyCode key) {
        using engine::KeyCode;
        if (key != KeyCode::Back && key != KeyCode::Menu && key != KeyCode::Home) return;
        if (key == KeyCode::Back && closeOpenLayer()) return;
        dispatcherEvent(Event::PIC_SAVE);
        if (key == KeyCode::Back) onBack();
    };
    m_keys->onKeyPressed = [this](const engine::KeyEvent& key) { onShortcutKey(key); };
    addKeyListener(m_keys);
}

// Closes one layer for each press: the guide, then the top dialog, then the box. With a dialog
// over the open box, the first back closes the dialog, the second the box, and the third saves and
// leaves.
bool GameScene::closeOpenLayer() {
    if (auto guide = root->getChildByName("guide")) {
        guide->removeFromParent(true);
        return true;
    }
    if (closeTopModalLayer(*this)) return true;
    if (!m_isShowList) return false;
    onTouchPencilShow();
    return true;
}

void GameScene::onTouchItem(long long colorId) {
    const engine::Value& color = GameData::getColorById(colorId);
    // An id without a colour row changes nothing: no event, no highlight, no place in the row.
    if (color.empty()) return;
    dispatcherEvent(Event::CHANGE_COLOR, colorPayload(color));
    m_recent.highlight(1, colorId);
    // The frame follows every choice, also one of the colour slot 1 already holds: after a
    // recent dot was chosen, the frame may stand on another pencil.
    m_pencils.moveFrameTo(colorId);
    // Already the most recent: colour, highlight and frame are set above, and the row needs no new
    // order.
    if (m_recent.idAt(1) == colorId) return;
    m_recent.moveToFront(colorId);
}

void GameScene::onTouchPreColor(int slot) {
    const long long id = m_recent.idAt(slot);
    // An id of 0 or less is taken as a slot without a pencil.
    if (id <= 0) return;
    m_recent.highlight(slot, id);
    const engine::Value& color = GameData::getColorById(id);
    if (color.empty()) return;
    dispatcherEvent(Event::CHANGE_COLOR, colorPayload(color));
    m_pencils.moveFrameTo(id);
}

void GameScene::onTouchPencilShow() {
    // A second press may come in mid-slide. The running moves are dropped, and the new targets are
    // absolute, counted from the closed positions, so repeated presses cannot make the box drift.
    m_listBackground->stopAllActions();
    if (m_boxButton) m_boxButton->stopAllActions();
    m_isShowList = !m_isShowList;
    m_boxMask->setVisible(m_isShowList);
    m_boxMask->setTouchEnabled(m_isShowList);
    const engine::Vec2 shift(m_isShowList ? -m_moveDis : 0, 0);
    m_listBackground->runAction(engine::moveTo(BOX_SLIDE_TIME, m_listClosedPos + shift));
    if (m_boxButton)
        m_boxButton->runAction(engine::moveTo(BOX_SLIDE_TIME, m_buttonClosedPos + shift));
    for (int i = 0; i < BOX_PENCILS; ++i) {
        const auto& pencil = m_boxPencils[size_t(i)];
        if (!pencil) continue;
        // Open, the box pencils gather at x = 0 of their parent; closed, each returns to the x
        // remembered in layout.
        const float x = m_isShowList ? 0 : m_boxPencilX[size_t(i)];
        pencil->runAction(engine::moveTo(BOX_SLIDE_TIME, {x, pencil->getPositionY()}));
    }
}

void GameScene::onTouchUnlockColor() {
    const int group = m_pencils.getUnlockGroup();
    // No dialog when the list offers no closed group or the player owns it already.
    if (group <= 0 || USER_DATA.checkColorUnlock(group)) return;
    const long long price =
        engine::toInteger(GameData::getGroupById(group).value("price", engine::Value()));
    showAlert(
        this, &AlertItem::common, [this, group](int button) { onAlertBuyCallBack(button, group); },
        "解锁画笔将花费\n" + std::to_string(price) + "金币");
}

void GameScene::onAlertBuyCallBack(int button, int group) {
    if (button != 1) return;
    // Looked up again from the group's id, as the dialog's callback carries only the group.
    const long long price =
        engine::toInteger(GameData::getGroupById(group).value("price", engine::Value()));
    // Coins and the opened group are one write: never charged without the group.
    const auto bought =
        USER_DATA.buyColorGroup(group, price, "购买第" + std::to_string(group) + "组画笔");
    if (bought == UserData::Purchase::tooFewCoins) {
        // The group stays closed and nothing is taken; the player is told what is missing.
        showAlert(this, &AlertItem::error_unknown, {},
                  "金币不足！\n\n解锁画笔需要" + std::to_string(price) + "金币");
        return;
    }
    if (bought == UserData::Purchase::notSaved) {
        showAlert(this, &AlertItem::saveFailedFor(engine::FileUtils::lastWriteProblem()));
        return;
    }
    // The list is rebuilt to show the group as open. The frame then goes back to the highlighted
    // pencil, which need not be the one in slot 1.
    m_pencils.removePencils();
    m_pencils.createPenList();
    m_pencils.moveFrameTo(m_recent.highlightId());
}

void GameScene::onShare() {
    if (m_touchShareTick < SHARE_TICK_LIMIT) return;
    // The wait starts with the request, not with SHARE_OK; a press within SHARE_TICK_LIMIT is
    // dropped silently.
    m_touchShareTick = 0;
    dispatcherEvent(Event::SHARE_PIC);
}

// A reward of 20 reads "获得奖励：20金币"; 0 or less shows the text for the daily limit.
void GameScene::onShareOk(const engine::Value& reward) {
    const double n = engine::toNumber(reward);
    const std::string result =
        n > 0 ? "获得奖励：" + numberText(n) + "金币" : std::string("今日分享奖励次数已达上限");
    showAlert(this, &AlertItem::error_unknown, {}, "分享成功！\n\n" + result);
}

void GameScene::onBack() {
    dispatcherEvent(Event::DRAW_QUIT);
}

void GameScene::onSale() {
    showAlert(this, &AlertItem::sell, [](int button) {
        if (button == 3) dispatcherEvent(Event::DRAW_SALE, SELL_TYPE_GALLERY);
    });
}

void GameScene::onSellOk(const engine::Value& text) {
    std::optional<std::string> shown;
    // A payload that is not a string leaves `shown` empty, and the dialog is opened without a text
    // of its own. SELL_CALL_BACK follows whichever button is pressed.
    if (text.is_string()) shown = text.get<std::string>();
    showAlert(
        this, &AlertItem::sell_ok, [](int) { dispatcherEvent(Event::SELL_CALL_BACK); }, shown);
}

// An open pencil box does not count as a cover here.
bool GameScene::isCovered() const {
    return (root && root->getChildByName("guide")) || topModalLayer(*this);
}

void GameScene::showGuide() {
    if (USER_DATA.getGuideValue()) return;
    // Marked as seen before it is shown, so the guide does not return even if the player leaves
    // without closing it.
    USER_DATA.setGuideValue(true);
    auto guide = screenImage("yindao.png");
    guide->setName("guide");
    // The handler belongs to the guide itself; a shared pointer in it would keep the guide alive
    // through its own handler.
    std::weak_ptr<engine::Node> weakGuide = guide;
    setReleaseHandler(*guide, false, [weakGuide] {
        if (auto shown = weakGuide.lock()) shown->removeFromParent(true);
    });
    root->addChild(guide, GUIDE_Z);
}
