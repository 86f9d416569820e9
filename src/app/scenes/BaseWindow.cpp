/*
 * Builds a window's node tree, carries it through its life in the scene and empties it on exit.
 * build has to come first: it attaches root, schedules the update and calls init, which decides
 * whether the open listener is kept. onExit hands callBackData to that listener while the children
 * are still in place, and only then removes them. The back key is separate, switched on and off on
 * request.
 */
#include "app/scenes/BaseWindow.h"

#include "app/ScreenMetrics.h"
#include "app/dialogs/Alert.h"
#include "app/dialogs/ModalLayer.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/GameConfig.h"
#include "engine/input/KeyListener.h"
#include "engine/ui/LayoutLoader.h"

void BaseWindow::build(int windowId, const std::string& layoutFile, const engine::Value& parameter,
                       WindowListener openListener) {
    window_id = windowId;
    if (!layoutFile.empty()) root = engine::ui::LayoutLoader::load(layoutFile);
    if (!root) root = engine::Node::create();
    addChild(root);
    root->setPosition(float(MY_OFF_SET_X), float(MY_OFF_SET_Y));
    // Top-level elements keep their relative place between the bottom and the top edge (and
    // the sides) while keeping their size.
    const double sx = MY_SCREEN_WIDTH / CFG_WIDTH;
    const double sy = MY_SCREEN_HEIGHT / CFG_HEIGHT;
    for (const auto& child : root->getChildren())
        child->setPosition(float(child->getPositionX() * sx), float(child->getPositionY() * sy));
    scheduleUpdate();
    // Parked before init runs, because the virtual init receives only the parameter; an override
    // that skips the base leaves the listener uncalled.
    m_openListener = std::move(openListener);
    init(parameter);
}

void BaseWindow::init(const engine::Value& parameter) {
    listener = parameter.is_object() ? std::move(m_openListener) : WindowListener();
    // A moved-from function has no specified state, so it is emptied explicitly; this also drops a
    // listener that came with a parameter that is not a record.
    m_openListener = {};
    callBackData = engine::Value::object();
}

void BaseWindow::update(float) {}

void BaseWindow::onEnter() {
    engine::Layer::onEnter();
}

void BaseWindow::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    enterTransitionFinish();
}

void BaseWindow::onExit() {
    if (listener) {
        WindowListener call = std::move(listener);  // called once, even if it closes windows
        listener = {};
        call(callBackData);
    }
    stopAllActions();
    unscheduleUpdate();
    removeEventByTarget(this);
    removeAllChildren(true);
    engine::Layer::onExit();
}

void BaseWindow::cleanup() {
    engine::Layer::cleanup();
}

void BaseWindow::showStorageLimit() {
    showAlert(this, &AlertItem::sell_limit_storage);
}

void BaseWindow::enableBackKey(std::function<void()> onBack) {
    // The earlier listener is switched off first, so that one press does not run two handlers.
    disableBackKey();
    m_backKey = engine::KeyListener::create();
    m_backKey->onKeyReleased = [this, onBack = std::move(onBack)](engine::KeyCode key) {
        if (key != engine::KeyCode::Back) return;
        // A dialog or panel open on the screen is closed first; only then does back leave.
        if (closeTopModalLayer(*this)) return;
        if (onBack) onBack();
    };
    addKeyListener(m_backKey);
}

void BaseWindow::disableBackKey() {
    if (!m_backKey) return;
    m_backKey->setEnabled(false);
    m_backKey.reset();
}
