/*
 * Turns touches that arrive directly or through a descendant into one press, move and release
 * sequence for the derived view. The id of the followed finger, -1 when there is none, gates both
 * routes, so a second finger is ignored until the first is released.
 */
#include "engine/ui/ScrollableWidget.h"

#include <algorithm>

namespace engine::ui {

ScrollableWidget::ScrollableWidget() : m_inner(Widget::create()) {
    setTouchEnabled(true);
    setClippingEnabled(true);
    addChild(m_inner);
}

void ScrollableWidget::onEnter() {
    Widget::onEnter();
    // Derived views advance their clock and animations in update.
    scheduleUpdate();
}

void ScrollableWidget::interceptTouchEvent(TouchEventType type, Widget* sender,
                                           const Touch& touch) {
    switch (type) {
        case TouchEventType::Began:
            if (m_touchId < 0 && isEnabled() && isTouchEnabled()) press(touch);
            break;
        case TouchEventType::Moved:
            if (touch.id == m_touchId) move(touch, sender);
            break;
        case TouchEventType::Ended:
        case TouchEventType::Cancelled:
            // A cancelled touch also goes through release, so the view still settles and the
            // finger id is freed.
            if (touch.id == m_touchId) release(touch);
            break;
    }
    Widget::interceptTouchEvent(type, sender, touch);
}

bool ScrollableWidget::onTouchBegan(const Touch& touch) {
    // A finger already followed through a descendant is not claimed a second time.
    if (m_touchId >= 0) return false;
    // The base class decides first whether the touch is taken; a refused one must not start a
    // drag.
    if (!Widget::onTouchBegan(touch)) return false;
    press(touch);
    return true;
}

void ScrollableWidget::onTouchMoved(const Touch& touch) {
    Widget::onTouchMoved(touch);
    // No descendant is involved on this route, so there is none to lose the touch.
    if (touch.id == m_touchId) move(touch, nullptr);
}

void ScrollableWidget::onTouchEnded(const Touch& touch) {
    Widget::onTouchEnded(touch);
    if (touch.id == m_touchId) release(touch);
}

void ScrollableWidget::onTouchCancelled(const Touch& touch) {
    Widget::onTouchCancelled(touch);
    if (touch.id == m_touchId) release(touch);
}

void ScrollableWidget::press(const Touch& touch) {
    m_touchId = touch.id;
    m_pressAt = touch.location;
    m_travel = 0;
    handlePress(touch.location);
}

void ScrollableWidget::move(const Touch& touch, Widget* sender) {
    // Keeps the maximum, so a finger that returns to its start still counts as having travelled.
    m_travel = std::max(m_travel, touch.location.distance(m_pressAt));
    if (sender && touch.location.distance(m_pressAt) > m_focusCancelOffset)
        sender->loseTouchFocus();
    handleMove(touch.location, touch.previousLocation);
}

void ScrollableWidget::release(const Touch& touch) {
    m_travel = std::max(m_travel, touch.location.distance(m_pressAt));
    // Freed before handleRelease, so isDragging is already false there.
    m_touchId = -1;
    handleRelease(touch.location);
}

}  // namespace engine::ui
