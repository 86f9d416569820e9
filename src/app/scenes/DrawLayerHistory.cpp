// The canvas's undo and redo. The fill image keeps the history (its fill log, each fill with
// the colour its region had before, and the fills taken back); the canvas uploads what an
// undo or redo repaints, as it does for a fill, and tells the drawing screen what is left to
// undo and redo so that it can show its buttons. The fill log on disk follows as after a
// fill: a redo is appended, an undo rewrites the log whole.
#include "app/scenes/DrawLayer.h"
#include "app/scenes/EventManager.h"

void DrawLayer::registerHistoryEvents() {
    const auto self = std::static_pointer_cast<DrawLayer>(shared_from_this());
    addEvent(self, Event::PIC_UNDO, [this](const engine::Value&) { undo(); });
    addEvent(self, Event::PIC_REDO, [this](const engine::Value&) { redo(); });
    addEvent(self, Event::PIC_HISTORY_ASK, [this](const engine::Value&) { postHistory(); });
}

void DrawLayer::undo() {
    if (m_isOver || !m_image || !m_image->canUndo()) return;
    reloadPic(m_image->undo());
    scheduleFillLogFlush();
    postHistory();
}

void DrawLayer::redo() {
    if (m_isOver || !m_image || !m_image->canRedo()) return;
    reloadPic(m_image->redo());
    scheduleFillLogFlush();
    postHistory();
}

void DrawLayer::postHistory() {
    const bool canUndo = m_image && m_image->canUndo();
    const bool canRedo = m_image && m_image->canRedo();
    dispatcherEvent(Event::PIC_HISTORY, {{"undo", canUndo}, {"redo", canRedo}});
}
