/*
 * Prepares a painting's replay in the background and offers a play button once it is ready. start
 * launches the work, update polls it from the window's frame, and play puts the view over the
 * window. Window and root must be locked before use, and when they are gone nothing is shown.
 */
#include "app/scenes/win/ViewerReplay.h"

#include "app/scenes/Alert.h"
#include "app/scenes/ButtonHelpers.h"
#include "app/scenes/win/ReplayView.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace {

// Under an alert's z-order: a share result shows over a replay.
constexpr int replayZOrder = ALERT_Z_ORDER - 1;

}  // namespace

ViewerReplay::ViewerReplay() = default;
ViewerReplay::~ViewerReplay() = default;

void ViewerReplay::start(const std::shared_ptr<engine::Node>& window,
                         const std::shared_ptr<engine::Node>& root, long long runId,
                         engine::Vec2 centre, engine::Size box) {
    m_window = window;
    m_root = root;
    m_centre = centre;
    m_box = box;
    m_making = GalleryReplay::start(m_workers, runId);
}

// The zero wait keeps the frame from blocking. get() leaves the future invalid, so later calls
// stop at the first test and the button is made only once.
void ViewerReplay::update() {
    if (!m_making.valid() ||
        m_making.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    auto made = m_making.get();
    m_replay = GalleryReplay::finish(std::move(made));
    if (m_replay) showButtons();
}

void ViewerReplay::showButtons() {
    const auto root = m_root.lock();
    if (!root) return;
    auto button = engine::ui::Button::create("box_button.png");
    button->setName("button_play");
    button->setScale(0.4f);
    button->setTitleText("播放");
    button->setTitleFontSize(80);
    button->setPosition(290, 80);
    root->addChild(button);
    registerButton(root, "button_play", [this](auto*, auto) { play(); });
}

// m_view does not keep the view alive: a press during a replay does nothing, and once the view is
// gone the next press starts a new one.
void ViewerReplay::play() {
    const auto window = m_window.lock();
    if (!window || !m_replay || m_view.lock()) return;
    auto view = ReplayView::create(m_replay, m_centre, m_box);
    if (!view) return;
    m_view = view;
    window->addChild(view, replayZOrder);
}
