/*
 * Runs the mask from opening to closing: init reads the keep-open flag, onEnter builds the bar,
 * update fills it and asks for the close, and onExit runs the work that was waiting. That work
 * sits in one list shared by the whole program, so it can be registered without a mask at hand.
 */
#include "app/scenes/win/LoadingScene.h"

#include <utility>
#include <vector>

#include "app/ScreenMetrics.h"
#include "app/scenes/WindowManager.h"
#include "engine/input/TouchListener.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"

namespace {

struct Finisher {
    std::weak_ptr<engine::Node> owner;
    std::function<void()> finish;
};

std::vector<Finisher>& finishers() {
    static std::vector<Finisher> waiting;
    return waiting;
}

// Makes a node take every touch that lands on the screen.
void swallowAllTouches(engine::Node& node) {
    auto listener = engine::TouchListener::create();
    listener->onTouchBegan = [](const engine::Touch&) { return true; };
    listener->setSwallowTouches(true);
    node.addTouchListener(listener);
}

}  // namespace

void LoadingScene::init(const engine::Value& parameter) {
    BaseWindow::init(parameter);
    swallowAllTouches(*this);
    swallowAllTouches(*root);
    // Accepts a boolean or a number: true or 1 keeps the mask open, while false, 0 or null lets it
    // close by itself.
    m_keepOpen = parameter.is_boolean() ? parameter.get<bool>()
                                        : !parameter.is_null() && engine::toNumber(parameter) != 0;
}

void LoadingScene::onEnter() {
    BaseWindow::onEnter();
    const engine::Vec2 centre{float(MY_SCREEN_WIDTH / 2), float(MY_SCREEN_HEIGHT / 2)};
    auto veil = engine::ui::ImageView::create("point_solid.png");
    veil->setPosition(centre);
    veil->setScale(float(MY_SCREEN_WIDTH / 2), float(MY_SCREEN_HEIGHT / 2));
    veil->setTouchEnabled(true);
    addChild(veil);
    auto background = engine::ui::ImageView::create("loading.png");
    background->setPosition(centre);
    background->setColor({188, 188, 188});
    addChild(background);
    m_bar = engine::ui::LoadingBar::create("loading_bar.png");
    m_bar->setPosition(centre);
    m_bar->setPercent(0);
    addChild(m_bar);
}

void LoadingScene::onExit() {
    // Taken first: a finisher may open or close windows.
    const auto waiting = std::exchange(finishers(), {});
    // Work registered by a finisher goes into the emptied shared list and waits for the next mask
    // to close.
    for (const auto& finisher : waiting)
        if (const auto alive = finisher.owner.lock()) finisher.finish();
    BaseWindow::onExit();
}

void LoadingScene::finishBeforeUncovering(std::weak_ptr<engine::Node> owner,
                                          std::function<void()> finish) {
    finishers().push_back({std::move(owner), std::move(finish)});
}

void LoadingScene::update(float) {
    if (!m_bar) return;
    // The bar goes from 0 to 100 in 20 calls, and the 21st passes this test and asks for the
    // close.
    if (m_bar->getPercent() < 100) {
        m_bar->setPercent(m_bar->getPercent() + 5);
        return;
    }
    // Without this, each further frame would schedule another close.
    unscheduleUpdate();
    // Scheduled on the window root and capturing nothing, so the callback does not depend on this
    // mask still existing.
    if (!m_keepOpen) win_root()->scheduleOnce([] { close_win(WIN_MASK); }, 0.01f);
}

float LoadingScene::getPercent() const {
    return m_bar ? m_bar->getPercent() : 0;
}
