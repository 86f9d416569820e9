/*
 * Moves the inner container vertically, by finger or on its own. A press stops any motion and a
 * move shifts the container and records a sample. The release then starts a spring back if the
 * container lies past an end, a glide if the finger was fast enough, or nothing. The mode decides
 * which step update runs, and a glide that dies out past an end hands over to a tween.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// Speeds are measured over the last moves of this many seconds.
constexpr double speedWindow = 0.1;
// A glide past an end brakes this much harder than one inside.
constexpr float overshootFriction = 25.0f;

float easeOutCubic(float t) {
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

}  // namespace

std::shared_ptr<ScrollView> ScrollView::create() {
    return std::make_shared<ScrollView>();
}

ScrollView::ScrollView() = default;

void ScrollView::setContentSize(const Size& size) {
    ScrollableWidget::setContentSize(size);
    // Applies the current inner size again so that it grows to a larger view; this also stops any
    // motion and returns to the top.
    setInnerContainerSize(getInnerContainer()->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    getInnerContainer()->setContentSize(
        {std::max(size.width, view.width), std::max(size.height, view.height)});
    m_mode = Mode::Idle;
    setContainerY(getMinContainerY());
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
    getInnerContainer()->setPosition(position);
}

float ScrollView::getMinContainerY() const {
    // Zero or less as long as the inner container is at least as tall as the view: a view of 200
    // over content of 500 gives -300.
    return getContentSize().height - getInnerContainerSize().height;
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    startTween(getMinContainerY(), seconds, attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    startTween(getMaxContainerY(), seconds, attenuated);
}

void ScrollView::update(float dt) {
    advanceClock(dt);
    if (m_mode == Mode::Tween)
        stepTween(dt);
    else if (m_mode == Mode::Inertia)
        stepInertia(dt);
}

void ScrollView::handlePress(Vec2) {
    m_mode = Mode::Idle;
    m_samples.clear();
}

void ScrollView::handleMove(Vec2 location, Vec2 previous) {
    float dy = convertToNodeSpace(location).y - convertToNodeSpace(previous).y;
    float y = getInnerContainerPosition().y;
    float next = y + dy;
    if (m_bounce) {
        // Past an end the content follows the finger at half speed.
        if (overshoot(y) != 0 || overshoot(next) != 0) next = y + dy / 2;
    } else {
        // std::clamp needs the low end not above the high end, which the growth in
        // setInnerContainerSize provides.
        next = std::clamp(next, getMinContainerY(), getMaxContainerY());
    }
    setContainerY(next);
    // Records the finger's own distance, not the halved or clamped one the container moved.
    m_samples.push_back({getClock(), dy});
}

void ScrollView::handleRelease(Vec2) {
    float y = getInnerContainerPosition().y;
    if (overshoot(y) != 0) {
        // Subtracting the overshoot gives the nearest end: with a minimum of -300, y = -320 has an
        // overshoot of -20 and returns to -300.
        startTween(y - overshoot(y), bounceSeconds, true);
        return;
    }
    m_speed = 0;
    if (m_inertia && !m_samples.empty()) {
        double now = getClock(), first = now;
        float sum = 0;
        for (const Sample& s : m_samples) {
            if (s.time < now - speedWindow) continue;
            sum += s.dy;
            first = std::min(first, s.time);
        }
        // The clock advances only in update, so samples can share one time; the floor of 1/60 s
        // avoids dividing by zero. A sum of 30 points over 0.05 s gives 600 points per second.
        m_speed = sum / float(std::max(now - first, 1.0 / 60));
    }
    m_samples.clear();
    m_mode = std::fabs(m_speed) > minSpeed ? Mode::Inertia : Mode::Idle;
}

void ScrollView::startTween(float targetY, float seconds, bool attenuated) {
    // Jumping here also keeps a zero duration out of the division in stepTween.
    if (seconds <= 0) {
        m_mode = Mode::Idle;
        setContainerY(targetY);
        return;
    }
    m_mode = Mode::Tween;
    m_tweenFrom = getInnerContainerPosition().y;
    m_tweenTo = targetY;
    m_tweenSeconds = seconds;
    m_tweenElapsed = 0;
    m_tweenEaseOut = attenuated;
}

void ScrollView::stepTween(float dt) {
    m_tweenElapsed += dt;
    float t = std::min(1.0f, m_tweenElapsed / m_tweenSeconds);
    float e = m_tweenEaseOut ? easeOutCubic(t) : t;
    setContainerY(m_tweenFrom + (m_tweenTo - m_tweenFrom) * e);
    if (t >= 1) m_mode = Mode::Idle;
}

void ScrollView::stepInertia(float dt) {
    float y = getInnerContainerPosition().y + m_speed * dt;
    float over = overshoot(y);
    if (over != 0 && !m_bounce) {
        setContainerY(y - over);
        m_mode = Mode::Idle;
        return;
    }
    setContainerY(y);
    // The exponential makes the slowdown independent of frame rate: two steps of dt/2 brake as
    // much as one of dt.
    m_speed *= std::exp(-(over != 0 ? overshootFriction : friction) * dt);
    if (std::fabs(m_speed) > minSpeed) return;
    // The glide has run out beyond an end, so a tween brings the container back to it.
    if (over != 0)
        startTween(y - over, bounceSeconds, true);
    else
        m_mode = Mode::Idle;
}

float ScrollView::overshoot(float y) const {
    if (y > getMaxContainerY()) return y - getMaxContainerY();
    if (y < getMinContainerY()) return y - getMinContainerY();
    return 0;
}

void ScrollView::setContainerY(float y) {
    getInnerContainer()->setPositionY(y);
}

}  // namespace engine::ui
