#include "app/scenes/win/game/ResetHold.h"

#include <algorithm>

#include "engine/schedule/Action.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace {

constexpr float BAR_HEIGHT = 10;
constexpr float BAR_INSET = 10;  // from the button's sides
constexpr float HINT_GAP = 34;   // from the button's top edge to the hint's centre
constexpr engine::Color3B BAR_COLOR{240, 120, 60};
constexpr engine::Color3B HINT_COLOR{94, 76, 70};
constexpr int ON_TOP = 10;
// The hint's backing: the skin's rounded white card with its light border, stretched in nine
// slices around the text (its lower edge is a little thicker, so the text sits a little
// above the middle).
constexpr const char* HINT_PANEL = "pic_card.png";
constexpr engine::ui::SliceInsets HINT_PANEL_INSETS{32, 32, 32, 34};
constexpr float HINT_PADDING_X = 30;
constexpr float HINT_PADDING_Y = 16;
constexpr float HINT_SHADOW_LIFT = 2;
constexpr float HINT_PANEL_MIN_HEIGHT = 76;  // room for the corners above and below

}  // namespace

void ResetHold::bind(const std::shared_ptr<engine::Node>& button) {
    if (!button) return;
    const engine::Size size = button->getContentSize();
    m_bar = engine::ui::LoadingBar::create("point_solid.png");
    m_bar->setName("reset_hold");
    m_bar->setContentSize({size.width - 2 * BAR_INSET, BAR_HEIGHT});
    m_bar->setPosition(size.width / 2, BAR_INSET + BAR_HEIGHT / 2);
    m_bar->setColor(BAR_COLOR);
    m_bar->setVisible(false);
    button->addChild(m_bar, ON_TOP);

    // The dark text stands on a light rounded panel, so it reads over any fill beneath it.
    m_hint = engine::ui::Text::create(HINT_TEXT, 30);
    m_hint->setName("reset_hint");
    m_hint->setColor(HINT_COLOR);
    m_hint->setVisible(false);
    const engine::Size text = m_hint->getContentSize();
    m_hintPanel = engine::ui::ImageView::create(HINT_PANEL, engine::ui::TextureResType::Plist);
    m_hintPanel->setName("reset_hint_panel");
    m_hintPanel->setSliceInsets(HINT_PANEL_INSETS);
    m_hintPanel->setContentSize(
        {text.width + 2 * HINT_PADDING_X,
         std::max(text.height + 2 * HINT_PADDING_Y, HINT_PANEL_MIN_HEIGHT)});
    const engine::Size panel = m_hintPanel->getContentSize();
    m_hint->setPosition(panel.width / 2, panel.height / 2 + HINT_SHADOW_LIFT);
    m_hintPanel->addChild(m_hint);
    m_hintPanel->setPosition(size.width / 2, size.height + HINT_GAP);
    m_hintPanel->setVisible(false);
    button->addChild(m_hintPanel, ON_TOP);
}

void ResetHold::showProgress(std::optional<double> done) {
    if (!m_bar) return;
    m_bar->setVisible(done.has_value());
    m_bar->setPercent(float(std::clamp(done.value_or(0.0), 0.0, 1.0) * 100));
}

void ResetHold::showHint() {
    if (!m_hint || !m_hintPanel) return;
    m_hintPanel->stopAllActions();
    m_hint->setVisible(true);
    m_hintPanel->setVisible(true);
    m_hintPanel->setOpacity(255);
    // The panel fades with its text (opacity passes down to it).
    std::weak_ptr<engine::Node> weakHint = m_hint;
    std::weak_ptr<engine::Node> weakPanel = m_hintPanel;
    m_hintPanel->runAction(engine::sequence(
        engine::delay(HINT_TIME), engine::fadeOut(HINT_FADE), engine::call([weakHint, weakPanel] {
            for (const auto& node : {weakHint.lock(), weakPanel.lock()})
                if (node) node->setVisible(false);
        })));
}
