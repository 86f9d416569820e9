/*
 * Puts a layer of buttons over the window and starts whatever the player picks from it. The replay
 * and the film share one Replay object, built at the first need and kept in m_replay. Window and
 * view are held weakly, so an expired view is how update() learns that playing has ended and the
 * replay can go.
 */
#include "app/scenes/win/game/DrawShareChoice.h"

#include "app/ScreenMetrics.h"
#include "app/dialogs/Alert.h"
#include "app/dialogs/ModalLayer.h"
#include "app/scenes/MusicMgr.h"
#include "app/scenes/win/ButtonHelpers.h"
#include "app/scenes/win/viewer/ReplayView.h"
#include "app/scenes/win/viewer/TextButton.h"
#include "engine/ui/ImageView.h"
#include "fill/FillImage.h"

namespace {

// One below the alerts, so an alert raised meanwhile still covers the choice and the replay.
constexpr int choiceZOrder = ALERT_Z_ORDER - 1;

}  // namespace

void DrawShareChoice::offer(const std::shared_ptr<engine::Node>& window, const FillImage& image,
                            std::string filmName, std::function<void()> shareImage) {
    // Refuses a second choice while one is open or while a replay is still on screen, which also
    // keeps m_window and m_filmName unchanged during that time.
    if (!window || m_view.lock() || window->getChildByName("share_choice")) return;
    m_window = window;
    m_filmName = std::move(filmName);
    const float W = float(MY_SCREEN_WIDTH), H = float(MY_SCREEN_HEIGHT);
    auto layer = ModalLayer::create();
    layer->setName("share_choice");
    layer->addChild(makeScreenVeil({0, 0, 0}, 120), 0);
    // The layer owns the buttons, so a strong pointer in their handlers could keep the layer alive
    // through itself.
    const std::weak_ptr<ModalLayer> weakLayer = layer;
    // Each choice closes the layer first: what it starts shows over the screen.
    const auto add = [&](const char* name, const char* title, float y, auto chosen) {
        auto button = makeTextButton(name, title, {240, 80}, {214, 96, 80});
        button->setPosition(W / 2, y);
        layer->addChild(button, 1);
        registerButton(layer, name, [weakLayer, chosen](auto*, auto) {
            if (auto open = weakLayer.lock()) open->removeFromParent(true);
            chosen();
        });
    };
    add("button_share_image", "图片", H / 2 + 120, std::move(shareImage));
    add("button_share_replay", "播放", H / 2, [this, &image] { play(image); });
#ifdef TINTMOOR_FILM
    add("button_share_film", "动画", H / 2 - 120, [this, &image] { makeFilm(image); });
#endif
    window->addChild(layer, choiceZOrder);
}

std::shared_ptr<replay::Replay> DrawShareChoice::makeReplay(const FillImage& image) {
    // A second pick before update() lets go reuses the same object, and the image passed then is
    // not read again.
    if (!m_replay) m_replay = std::make_shared<replay::Replay>(image, image.fillLog());
    return m_replay;
}

void DrawShareChoice::play(const FillImage& image) {
    const auto window = m_window.lock();
    if (!window) return;
    const float W = float(MY_SCREEN_WIDTH), H = float(MY_SCREEN_HEIGHT);
    auto view = ReplayView::create(makeReplay(image), {W / 2, H / 2}, {W, W});
    if (!view) return;
    view->setMusicAfter(AllMusic::draw);
    // This must be set before the next update(), which would otherwise take the replay for unused
    // and drop it.
    m_view = view;
    window->addChild(view, choiceZOrder);
}

void DrawShareChoice::makeFilm(const FillImage& image) {
#ifdef TINTMOOR_FILM
    m_film.start(m_window.lock(), makeReplay(image), m_filmName);
#else
    (void)image;
#endif
}

void DrawShareChoice::update() {
#ifdef TINTMOOR_FILM
    m_film.update();
    // The film reads the same replay without any view on screen, so the view test below must not
    // be reached while it runs.
    if (m_film.isRunning()) return;
#endif
    // A replay takes as much memory as the picture twice over: it goes once it has ended.
    if (m_replay && !m_view.lock()) m_replay.reset();
}
