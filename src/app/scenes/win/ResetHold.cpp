/*
 * Builds a progress bar and a text hint as hidden children of a button, then only switches their
 * visibility, fill and opacity. bind comes first: without it both pointers are null and the other
 * methods return at once. The bar follows the values it is given, while the hint hides itself
 * through an action sequence.
 */
#include "app/scenes/win/ResetHold.h"

#include <algorithm>

#include "engine/schedule/Action.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace {

constexpr float BAR_HEIGHT = 10;
constexpr float BAR_INSET = 10;  // from the button's sides
constexpr float HINT_GAP = 34;   // from the button's top edge to the hint's centre
constexpr engine::Color3B BAR_COLOR{240, 120, 60};
constexpr engine::Color3B HINT_COLOR{94, 76, 70};
constexpr int ON_TOP = 10;

}  // namespace

void ResetHold::bind(const std::shared_ptr<engine::Node>& button) {
    if (!button) return;
    const engine::Size size = button->getContentSize();
    m_bar = engine::ui::LoadingBar::create("point_solid.png");
    m_bar->setName("reset_hold");
    // The inset comes off both sides: a button 200 wide gets a bar 180 wide.
    m_bar->setContentSize({size.width - 2 * BAR_INSET, BAR_HEIGHT});
    m_bar->setPosition(size.width / 2, BAR_INSET + BAR_HEIGHT / 2);
    m_bar->setColor(BAR_COLOR);
    m_bar->setVisible(false);
    button->addChild(m_bar, ON_TOP);

    m_hint = engine::ui::Text::create(HINT_TEXT, 30);
    m_hint->setName("reset_hint");
    m_hint->setColor(HINT_COLOR);
    m_hint->setPosition(size.width / 2, size.height + HINT_GAP);
    m_hint->setVisible(false);
    button->addChild(m_hint, ON_TOP);
}

void ResetHold::showProgress(std::optional<double> done) {
    if (!m_bar) return;
    m_bar->setVisible(done.has_value());
    // A fraction of 0.25 fills 25 percent. Values outside 0 to 1 are clamped, and no value empties
    // the bar.
    m_bar->setPercent(float(std::clamp(done.value_or(0.0), 0.0, 1.0) * 100));
}

void ResetHold::showHint() {
    if (!m_hint) return;
    // A running sequence would otherwise go on and hide the newly shown hint too early.
    m_hint->stopAllActions();
    m_hint->setVisible(true);
    m_hint->setOpacity(255);
    // The hint holds the action, so a strong capture would make the hint keep itself alive.
    std::weak_ptr<engine::Node> weakHint = m_hint;
    m_hint->runAction(engine::sequence(engine::delay(HINT_TIME), engine::fadeOut(HINT_FADE),
                                       engine::call([weakHint] {
                                           if (auto hint = weakHint.lock()) hint->setVisible(false);
                                       })));
}
