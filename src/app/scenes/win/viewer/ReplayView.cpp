/*
 * Plays a replay by keeping one texture in step with it. build() uploads the whole first frame;
 * after that update() turns the elapsed time into a frame number, and show() seeks there and
 * uploads only the changed rectangles. Touches and the back key act through setPaused() and
 * stop(), and stop() is also how the end of the film is handled.
 */
#include "app/scenes/win/viewer/ReplayView.h"

#include <algorithm>
#include <cmath>

#include "app/dialogs/ModalLayer.h"
#include "app/scenes/GameConfig.h"
#include "app/scenes/MusicMgr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

std::shared_ptr<ReplayView> ReplayView::create(std::shared_ptr<replay::Replay> replay,
                                               engine::Vec2 centre, engine::Size box) {
    // The view must be held by a shared_ptr, because stop() calls shared_from_this().
    auto view = std::make_shared<ReplayView>();
    view->m_replay = std::move(replay);
    if (!view->m_replay || !view->build(centre, box)) return nullptr;
    return view;
}

bool ReplayView::build(engine::Vec2 centre, engine::Size box) {
    setName("replay_view");
    auto* director = engine::Director::getInstance();
    if (!director || !director->getRenderer()) return false;
    // Must come before the texture is made: show() uploads only differences, so the texture has to
    // start from the replay's own first frame.
    m_replay->seek(0);
    m_texture = engine::Texture::createFromPixels(director->getRenderer()->getSdlRenderer(),
                                                  m_replay->data(), m_replay->width(),
                                                  m_replay->height(), int(m_replay->stride()));
    m_picture = m_texture ? engine::Sprite::createWithTexture(m_texture) : nullptr;
    if (!m_picture) return false;

    // A veil over the viewer takes every touch: a tap pauses or goes on.
    auto veil = makeScreenVeil({255, 255, 255}, 235);
    veil->setName("replay_veil");
    veil->addTouchEventListener([this](engine::ui::Widget*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::Ended) setPaused(!m_paused);
    });
    addChild(veil, 0);

    // White paper under the picture: its clear pixels show paper, as on the canvas.
    const float w = float(m_replay->width()), h = float(m_replay->height());
    // The smaller ratio keeps the whole picture inside the box: 1000 x 800 in a box of 500 x 600
    // gives min(0.5, 0.75) = 0.5, drawn at 500 x 400.
    const float scale = std::min(box.width / w, box.height / h);
    auto paper = engine::Sprite::create("point_solid.png");
    if (paper) {
        paper->setScale(w * scale / 2, h * scale / 2);
        paper->setPosition(centre);
        addChild(paper, 1);
    }
    m_picture->setName("replay");
    m_picture->setScale(scale);
    m_picture->setPosition(centre);
    m_picture->setTag(0);
    addChild(m_picture, 2);
    setBackAction([this] { stop(); });
    return true;
}

void ReplayView::onEnter() {
    ModalLayer::onEnter();
    play_music(AllMusic::draw);
    scheduleUpdate();
}

void ReplayView::onExit() {
    unscheduleUpdate();
    ModalLayer::onExit();
}

void ReplayView::update(float dt) {
    ModalLayer::update(dt);
    // Returning before the time is added keeps a pause out of the clock, so play goes on from the
    // same frame.
    if (m_paused || m_stopped) return;
    m_elapsed += dt;
    const int last = m_replay->frameCount() - 1;
    // Half a second gives frame 30. The small addition keeps a product that rounding left just
    // under 30 from falling to 29, and min() holds a late update on the last frame.
    const int frame = std::min(static_cast<int>(std::floor(m_elapsed * 60 + 1e-6)), last);
    if (frame != m_replay->frame()) show(frame);
    // The last frame gets its full sixtieth: of 120 frames, number 119 is due at 119/60 s and the
    // stop at 2 s. This stays the last step, since stop() may drop the view's last owner.
    if (m_elapsed * 60 >= m_replay->frameCount()) stop();
}

void ReplayView::show(int frame) {
    m_replay->seek(frame);
    // The rectangles belong to the seek just made; skipping their upload would leave old pixels in
    // the texture.
    for (const auto& changed : m_replay->changedRects())
        m_texture->updateRegion(m_replay->data(), int(m_replay->stride()), changed.x, changed.y,
                                changed.width, changed.height);
    m_picture->setTag(frame);
}

void ReplayView::setPaused(bool paused) {
    // An unchanged state leaves the music alone, and after stop() a late tap cannot pause the
    // music that follows.
    if (m_paused == paused || m_stopped) return;
    m_paused = paused;
    paused ? pause_music() : resume_music();
}

void ReplayView::stop() {
    if (m_stopped) return;
    // Set first, so a second call, say from the back key after the end, does nothing.
    m_stopped = true;
    m_replay->release();  // played or stopped: its shown pixels go until it plays again
    play_music(m_musicAfter.empty() ? std::string_view(AllMusic::main) : m_musicAfter);
    // The layer may be the last owner of this view: keep it alive for the removal.
    auto self = shared_from_this();
    removeFromParent(true);
}
