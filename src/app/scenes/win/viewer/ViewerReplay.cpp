/*
 * Brings a gallery painting's replay from the worker to the viewer's buttons. start() keeps the
 * layout and begins the making; update() collects the result once and shows the buttons if there
 * is a replay. Playing and filming share that one replay object, so the guards in play() and
 * makeFilm() matter.
 */
#include "app/scenes/win/viewer/ViewerReplay.h"

#include "app/dialogs/Alert.h"
#include "app/scenes/win/ButtonHelpers.h"
#include "app/scenes/win/viewer/ReplayView.h"
#include "app/scenes/win/viewer/TextButton.h"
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
    m_runId = runId;
    m_making = GalleryReplay::start(m_workers, runId);
}

void ViewerReplay::update() {
#ifdef TINTMOOR_FILM
    // Stands before the early return below, which is taken on every frame once the replay has been
    // collected.
    m_film.update();
#endif
    if (!m_making.valid() ||
        m_making.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    // get() leaves m_making invalid, so the buttons are added only once.
    auto made = m_making.get();
    m_replay = GalleryReplay::finish(std::move(made));
    if (m_replay) showButtons();
}

void ViewerReplay::showButtons() {
    const auto root = m_root.lock();
    if (!root) return;
    const auto add = [&root](const char* name, const char* title, float x, ButtonListener pressed) {
        auto button = makeTextButton(name, title, {140, 72}, {214, 96, 80});
        button->setPosition(x, 80);
        root->addChild(button);
        registerButton(root, name, std::move(pressed));
    };
    // Centres 150 apart leave a gap of 10 between buttons 140 wide.
    add("button_play", "播放", 245, [this](auto*, auto) { play(); });
#ifdef TINTMOOR_FILM
    add("button_film", "动画", 395, [this](auto*, auto) { makeFilm(); });
#endif
}

#ifdef TINTMOOR_FILM
void ViewerReplay::makeFilm() {
    // Refused while a view is alive, since the view seeks the same replay the film would read.
    if (m_replay && !m_view.lock()) m_film.start(m_window.lock(), m_replay, m_runId);
}
#endif

void ViewerReplay::play() {
    const auto window = m_window.lock();
    // m_view is weak, so it empties when the view is gone and the button works again.
    if (!window || !m_replay || m_view.lock()) return;
    auto view = ReplayView::create(m_replay, m_centre, m_box);
    if (!view) return;
    m_view = view;
    window->addChild(view, replayZOrder);
}
