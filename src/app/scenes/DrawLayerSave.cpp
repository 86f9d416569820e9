// When the canvas saves and how it tells the player. The painting does the writing; the
// canvas flushes the fill log FILL_LOG_DELAY after each change (a game killed without warning
// loses at most that moment), saves on a key, the host's pause, sharing, selling and leaving
// (each brings the disk to the standing fills, whatever was saved before), and leaves only
// once the artwork write is over, without holding a frame meanwhile.
#include <chrono>

#include "app/dialogs/Alert.h"
#include "app/scenes/DrawLayer.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/WindowManager.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

bool DrawLayer::save() {
    // Once sold, the work files belong to the gallery or are deleted: a save from a key in
    // the moments before the canvas leaves must not bring them back.
    if (!m_painting || m_saleUnderWay) return true;
    const auto start = std::chrono::steady_clock::now();
    if (m_painting->save() == Painting::Save::LogFailed) {
        engine::log("DrawLayer: cannot write " + m_painting->files().fillLog);
        return false;
    }
    auto* director = engine::Director::getInstance();
    director->getSpriteFrameCache().removeUnusedSpriteFrames();
    director->getTextureCache().removeTextureForKey(m_picName + "_new.png");
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    engine::logf("save picture use time: %.0f ms", took.count());
    return true;
}

void DrawLayer::whenSaved(std::function<void(bool saved)> then) {
    // The write goes on on its worker; the frames go on meanwhile, checking once each.
    if (m_painting && m_painting->isArtworkWriting()) {
        scheduleOnce([this, then = std::move(then)]() mutable { whenSaved(std::move(then)); },
                     1.0f / 60, "save_wait");
        return;
    }
    then(!m_painting || m_painting->waitForArtwork());
}

void DrawLayer::tellWhenSaveFails() {
    whenSaved([this](bool saved) {
        if (!saved) tellSaveFailed();
    });
}

void DrawLayer::onSaveFromKey() {
    if (save())
        tellWhenSaveFails();
    else
        tellSaveFailed();
}

void DrawLayer::scheduleFillLogFlush() {
    if (m_flushScheduled) return;
    m_flushScheduled = true;
    const auto flush = [this] {
        m_flushScheduled = false;
        // A sale owns the work files from its start.
        if (m_saleUnderWay || !m_painting) return;
        if (m_painting->flushFillLog()) return;
        engine::log("DrawLayer: cannot write " + m_painting->files().fillLog);
        tellSaveFailed();
    };
    if constexpr (FILL_LOG_DELAY == 0)
        flush();  // in the fill's own task (a browser page may end before the next)
    else
        scheduleOnce(flush, FILL_LOG_DELAY, "fill_log");
}

void DrawLayer::tellSaveFailed() {
    if (m_saveFailedAlert.lock()) return;
    // Over the drawing screen's controls when it is up, as the sale's refusals are.
    const auto screen = get_win(WIN_DRAW);
    m_saveFailedAlert = showAlert(screen ? static_cast<engine::Node*>(screen.get()) : this,
                                  &AlertItem::saveFailedFor(engine::FileUtils::lastWriteProblem()));
}

void DrawLayer::onSaveAndQuit() {
    if (m_isOver || m_picName.empty()) return;
    open_win(WIN_MASK);
    m_isOver = true;
    scheduleOnce(
        [this] {
            if (save())
                whenSaved([this](bool saved) { leaveIfSaved(saved); });
            else
                leaveIfSaved(false);
        },
        0.02f, "quit");
}

void DrawLayer::leaveIfSaved(bool saved) {
    if (saved) {
        dispatcherEvent(Event::DRAW_RETURN);
        return;
    }
    // Leaving now would lose the painting: the canvas stays open to try again.
    close_win(WIN_MASK);
    m_isOver = false;
    tellSaveFailed();
}
