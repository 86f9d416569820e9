/*
 * Finds the two buttons once, then mirrors the reported history state in them and in two flags.
 */
#include "app/scenes/win/game/HistoryButtons.h"

#include "app/scenes/win/ButtonHelpers.h"

void HistoryButtons::bind(const std::shared_ptr<engine::Node>& bar, std::function<void()> onUndo,
                          std::function<void()> onRedo) {
    const engine::Value silent = 0;
    m_undo = registerNodeButton(
        bar, "button_undo", [onUndo = std::move(onUndo)](auto*, auto) { onUndo(); }, silent);
    m_redo = registerNodeButton(
        bar, "button_redo", [onRedo = std::move(onRedo)](auto*, auto) { onRedo(); }, silent);
    show(false, false);
}

// The flags are kept even when a button is missing, so callers that ask canUndo() or canRedo()
// without a press still get the right answer.
void HistoryButtons::show(bool canUndo, bool canRedo) {
    m_canUndo = canUndo;
    m_canRedo = canRedo;
    if (m_undo) m_undo->setEnabled(canUndo);  // a disabled button shows its disabled image
    setButtonShown(m_redo, canRedo);
}
