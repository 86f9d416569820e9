#pragma once
// The drawing screen's undo and redo buttons, "button_undo" and "button_redo" in the bottom
// bar ("ProjectNode_button"), between the return and reset buttons. Undo is drawn disabled
// while there is nothing to undo; redo shows only while an undone fill can be put back. What
// can be done comes from the canvas (PIC_HISTORY); the screen decides whether a press counts.
// The nodes belong to the layout; this only looks them up.
#include <functional>
#include <memory>

namespace engine {
class Node;
}
namespace engine::ui {
class Button;
}

class HistoryButtons {
public:
    // Looks the buttons up under `bar` (a missing one is skipped) and shows both unusable, as
    // for a picture with no fills. A release on a usable button calls its function; the
    // button sound is left to it.
    void bind(const std::shared_ptr<engine::Node>& bar, std::function<void()> onUndo,
              std::function<void()> onRedo);
    void show(bool canUndo, bool canRedo);

    bool canUndo() const { return m_canUndo; }
    bool canRedo() const { return m_canRedo; }

private:
    std::shared_ptr<engine::ui::Button> m_undo;
    std::shared_ptr<engine::ui::Button> m_redo;
    bool m_canUndo = false;
    bool m_canRedo = false;
};
