#pragma once
// What the drawing screen shows while the cancel button (重置) is held: a bar on the button
// that fills over the hold time, and, after a press released too soon, a one-line hint that
// the button wants a long press. The button's own timing stays with the screen; this only
// shows it. The nodes are children of the button and belong to it.
#include <memory>
#include <optional>

namespace engine {
class Node;
}
namespace engine::ui {
class ImageView;
class LoadingBar;
class Text;
}  // namespace engine::ui

class ResetHold {
public:
    static constexpr const char* HINT_TEXT = "长按重置画作";
    // Seconds the hint stays fully shown, and then takes to fade.
    static constexpr float HINT_TIME = 1.2f;
    static constexpr float HINT_FADE = 0.3f;

    // Adds the bar and the hint to `button` (nothing when it is null).
    void bind(const std::shared_ptr<engine::Node>& button);
    // The part of the hold done, 0 to 1; none hides the bar.
    void showProgress(std::optional<double> done);
    // Shows the hint for a moment.
    void showHint();

    const std::shared_ptr<engine::ui::LoadingBar>& bar() const { return m_bar; }
    const std::shared_ptr<engine::ui::Text>& hint() const { return m_hint; }
    // The rounded panel the hint stands on; it shows and fades with the hint.
    const std::shared_ptr<engine::ui::ImageView>& hintPanel() const { return m_hintPanel; }

private:
    std::shared_ptr<engine::ui::LoadingBar> m_bar;
    std::shared_ptr<engine::ui::Text> m_hint;
    std::shared_ptr<engine::ui::ImageView> m_hintPanel;
};
