// The canvas's hands: taps fill, one finger drags, two fingers zoom, and the picture springs
// back to its zoom limits and inside its edges.
#include <algorithm>
#include <cmath>

#include "app/ScreenMetrics.h"
#include "app/scenes/DrawLayer.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Sprite.h"
#include "engine/schedule/Action.h"

namespace {

// Positions closer than this are the same: a finished move lands within float rounding.
constexpr float samePositionTolerance = 0.001f;

}  // namespace

void DrawLayer::installTouch() {
    // The picture claims every touch that reaches the canvas (the drawing screen's controls
    // above it take theirs first) without swallowing it, so the pinch listener sees it too.
    m_pictureTouch = engine::TouchListener::create();
    m_pictureTouch->onTouchBegan = [this](const engine::Touch& t) { return onTouchBegan(t); };
    m_pictureTouch->onTouchMoved = [this](const engine::Touch& t) { onTouchMoved(t); };
    m_pictureTouch->onTouchEnded = [this](const engine::Touch& t) { onTouchEnded(t); };
    m_pictureTouch->onTouchCancelled = [this](const engine::Touch&) {
        m_beginPos.reset();
        m_moved = false;
    };
    m_picture->addTouchListener(m_pictureTouch);

    m_pinch = engine::AllTouchesListener::create();
    m_pinch->onTouchesBegan = [this](const std::vector<engine::Touch>& t) {
        m_fingersDown += int(t.size());
        if (m_fingersDown >= 2) m_twoFingerGesture = true;
    };
    m_pinch->onTouchesMoved = [this](const std::vector<engine::Touch>& t) { onTouchesMoved(t); };
    m_pinch->onTouchesEnded = [this](const std::vector<engine::Touch>& t) { onTouchesEnded(t); };
    m_pinch->onTouchesCancelled = [this](const std::vector<engine::Touch>& t) {
        onTouchesEnded(t);
    };
    addAllTouchesListener(m_pinch);
}

bool DrawLayer::isPictureTouchEnabled() const {
    return m_pictureTouch && m_pictureTouch->isEnabled();
}

void DrawLayer::setPictureTouchEnabled(bool on) {
    if (m_pictureTouch) m_pictureTouch->setEnabled(on);
}

bool DrawLayer::onTouchBegan(const engine::Touch& touch) {
    m_beginPos = touch.location;
    return true;
}

void DrawLayer::onTouchMoved(const engine::Touch& touch) {
    // The engine hands a move to this handler before the pinch listener; with two fingers
    // down the move is the pinch's, as if the pinch listener had marked it first.
    if (!isPictureTouchEnabled() || m_moveScaleBegin || m_fingersDown >= 2 || !m_beginPos) return;
    const engine::Vec2 d = *m_beginPos - touch.location;
    if (std::abs(d.x) < DRAG_THRESHOLD && std::abs(d.y) < DRAG_THRESHOLD) return;
    m_picture->setPosition(m_picture->getPosition() - d);
    m_beginPos = touch.location;
    m_moved = true;
}

void DrawLayer::onTouchEnded(const engine::Touch& touch) {
    if (!isPictureTouchEnabled()) {
        // A finger lifted while the picture settles ends its drag or pinch all the same;
        // otherwise the next tap would be taken for the end of a drag and not fill.
        m_moved = false;
        return;
    }
    if (m_moveScaleBegin) return;
    if (m_moved) {
        m_moved = false;
        checkEdge();
        return;
    }
    // A finger that was down with another, however briefly, was part of a gesture: no fill.
    if (!m_color || m_twoFingerGesture) return;
    const FillImage::Pos p = mapToImage(touch.location);
    drawPixel(p.x, p.y, *m_color);
}

void DrawLayer::onTouchesMoved(const std::vector<engine::Touch>& touches) {
    if (!isPictureTouchEnabled() || touches.size() < 2) return;
    m_moveScaleBegin = true;
    // The pinch keeps the pair of fingers it began with until one of them lifts: a finger
    // added later neither zooms nor moves the picture.
    if (!m_pinchPair) m_pinchPair = {touches[0].id, touches[1].id};
    const auto fingerOf = [&touches](int id) {
        const auto found = std::find_if(touches.begin(), touches.end(),
                                        [id](const engine::Touch& t) { return t.id == id; });
        return found == touches.end() ? nullptr : &*found;
    };
    const engine::Touch* first = fingerOf(m_pinchPair->first);
    const engine::Touch* second = fingerOf(m_pinchPair->second);
    if (!first || !second) return;
    const engine::Vec2 a = convertToNodeSpace(first->location);
    const engine::Vec2 b = convertToNodeSpace(second->location);
    const float d = a.distance(b);
    const engine::Vec2 mid = (a + b) * 0.5f;
    if (!m_distance) {
        m_distance = d;  // the first two-finger move only measures
        m_pinchMid = mid;
        return;
    }
    if (*m_distance > 0 && d > 0) pinchZoom(d / *m_distance, *m_pinchMid, mid);
    m_moved = true;
    m_distance = d;
    m_pinchMid = mid;
}

void DrawLayer::pinchZoom(float ratio, engine::Vec2 from, engine::Vec2 to) {
    if (!m_picture) return;
    const float before = m_picture->getScale();
    const float after = std::clamp(before * ratio, m_minScale - 0.1f, SCALE_MAX + 0.5f);
    // The picture point under the fingers' old midpoint goes under their new one, so the
    // picture grows and moves with the fingers rather than about its own centre.
    const engine::Vec2 at = m_picture->getPosition();
    m_picture->setScale(after);
    m_picture->setPosition(to + (at - from) * (after / before));
}

void DrawLayer::onTouchesEnded(const std::vector<engine::Touch>& touches) {
    m_fingersDown = std::max(0, m_fingersDown - int(touches.size()));
    if (m_fingersDown == 0) m_twoFingerGesture = false;
    if (m_pinchPair) {
        const bool pinching = std::none_of(touches.begin(), touches.end(), [this](const auto& t) {
            return t.id == m_pinchPair->first || t.id == m_pinchPair->second;
        });
        if (pinching) return;  // a finger added later lifted
        // The fingers still down start a pinch of their own, from their own distance.
        m_pinchPair.reset();
        m_distance.reset();
        m_pinchMid.reset();
    }
    if (!isPictureTouchEnabled()) return;
    if (m_moveScaleBegin) {
        m_beginPos.reset();
        checkScale();
    }
    m_moveScaleBegin = false;
    m_distance.reset();
    m_pinchMid.reset();
}

void DrawLayer::moveScale(const engine::Value& dis) {
    if (!m_picture || m_width <= 0) return;
    const float scale = m_picture->getScale() + float(engine::toNumber(dis)) / float(m_width);
    m_picture->setScale(std::clamp(scale, m_minScale - 0.1f, SCALE_MAX + 0.5f));
}

void DrawLayer::settlePicture(engine::ActionPtr settle, bool thenCheckEdge) {
    m_picture->stopAllActions();
    setPictureTouchEnabled(false);
    m_picture->runAction(engine::sequence(std::move(settle), engine::call([this, thenCheckEdge] {
                                              setPictureTouchEnabled(true);
                                              if (thenCheckEdge) checkEdge();
                                          })));
}

void DrawLayer::checkScale() {
    if (!m_picture) return;
    const float scale = m_picture->getScale();
    if (scale < m_minScale)
        settlePicture(engine::scaleTo(SETTLE_TIME, m_minScale), true);
    else if (scale > SCALE_MAX)
        settlePicture(engine::scaleTo(SETTLE_TIME, SCALE_MAX), true);
    else
        checkEdge();
}

void DrawLayer::checkEdge() {
    if (!m_picture) return;
    const float W = float(MY_SCREEN_WIDTH), H = float(MY_SCREEN_HEIGHT);
    const float s = m_picture->getScale();
    const float halfW = float(m_width) * s / 2, halfH = float(m_height) * s / 2;
    const engine::Vec2 at = m_picture->getPosition();
    const bool large = s > m_minScale + m_delScale;
    engine::Vec2 to = at;
    if (at.x - halfW > 0)
        to.x = large ? halfW : W / 2;
    else if (at.x + halfW < W)
        to.x = large ? W - halfW : W / 2;
    if (at.y + halfH < m_upSide)
        to.y = large ? m_upSide - halfH : H / 2;
    else if (at.y - halfH > m_downSide)
        to.y = large ? m_downSide + halfH : H / 2;
    if (to.distance(at) <= samePositionTolerance) return;
    settlePicture(engine::moveTo(SETTLE_TIME, to), false);
}
