// The drawing screen's undo and redo: the two buttons of the bottom bar and the desktop
// shortcuts. The canvas keeps the history and says after every change what can be undone
// and redone; the screen asks once on entering, since the canvas was there first.
#include "app/scenes/EventManager.h"
#include "app/scenes/MusicMgr.h"
#include "app/scenes/win/GameScene.h"
#include "engine/input/KeyEvent.h"

void GameScene::bindHistory() {
    m_history.bind(
        root->getChildByName("ProjectNode_button"), [this] { onUndo(); }, [this] { onRedo(); });
}

void GameScene::followHistory() {
    addEvent(this, Event::PIC_HISTORY, [this](const engine::Value& state) {
        const auto flag = [&state](const char* key) {
            return state.is_object() && state.value(key, engine::Value()) == true;
        };
        m_history.show(flag("undo"), flag("redo"));
    });
    dispatcherEvent(Event::PIC_HISTORY_ASK);
}

bool GameScene::isBusy() const {
    if (m_isShowList || isCovered()) return true;
    for (const auto& child : getChildren())
        if (child->getName() == "alert") return true;
    return false;
}

void GameScene::onUndo() {
    if (isBusy() || !m_history.canUndo()) return;
    play_effect();
    dispatcherEvent(Event::PIC_UNDO);
}

void GameScene::onRedo() {
    if (isBusy() || !m_history.canRedo()) return;
    play_effect();
    dispatcherEvent(Event::PIC_REDO);
}

void GameScene::onShortcutKey(const engine::KeyEvent& key) {
    if (!key.modifiers.ctrl || key.modifiers.alt) return;
    if (key == engine::KeyCode::Z && !key.modifiers.shift)
        onUndo();
    else if (key == engine::KeyCode::Y || key == engine::KeyCode::Z)
        onRedo();
}
