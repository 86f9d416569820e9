// The canvas's undo and redo. The painting keeps the history and answers what an undo or a
// redo repainted; the canvas uploads it, as it does for a fill, and tells the drawing screen
// what is left to undo and redo so that it can show its buttons.
#include "app/scenes/DrawLayer.h"
#include "app/scenes/EventManager.h"

void DrawLayer::registerHistoryEvents() {
    const auto self = std::static_pointer_cast<DrawLayer>(shared_from_this());
    addEvent(self, Event::PIC_UNDO, [this](const engine::Value&) { undo(); });
    addEvent(self, Event::PIC_REDO, [this](const engine::Value&) { redo(); });
    addEvent(self, Event::PIC_HISTORY_ASK, [this](const engine::Value&) { postHistory(); });
}

void DrawLayer::undo() {
    if (m_isOver || !m_painting || !m_painting->canUndo()) return;
    showChange(m_painting->undo());
}

void DrawLayer::redo() {
    if (m_isOver || !m_painting || !m_painting->canRedo()) return;
    showChange(m_painting->redo());
}

void DrawLayer::postHistory() {
    const bool canUndo = m_painting && m_painting->canUndo();
    const bool canRedo = m_painting && m_painting->canRedo();
    dispatcherEvent(Event::PIC_HISTORY, {{"undo", canUndo}, {"redo", canRedo}});
}
