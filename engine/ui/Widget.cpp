/*
 * Turns the four phases of a touch into highlight changes, events for the nearest widget ancestor
 * and one callback. Each handler records the touch point, then propagates, then emits, so an
 * ancestor can call loseTouchFocus() before the callback hears of the phase. After such a call
 * m_focusLost keeps the highlight off and turns the end into Cancelled; the end of the touch
 * clears it.
 */
#include "engine/ui/Widget.h"

#include "engine/input/TouchListener.h"

namespace engine::ui {

std::shared_ptr<Widget> Widget::create() {
    return std::make_shared<Widget>();
}

Widget::Widget() : m_listener(TouchListener::create()) {
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](const Touch& t) { return onTouchBegan(t); };
    m_listener->onTouchMoved = [this](const Touch& t) { onTouchMoved(t); };
    m_listener->onTouchEnded = [this](const Touch& t) { onTouchEnded(t); };
    m_listener->onTouchCancelled = [this](const Touch& t) { onTouchCancelled(t); };
    addTouchListener(m_listener);
}

Widget::~Widget() = default;

void Widget::setEnabled(bool on) {
    m_enabled = on;
}
void Widget::setBright(bool on) {
    m_bright = on;
}
void Widget::setHighlighted(bool on) {
    m_highlighted = on;
}

bool Widget::isSwallowTouches() const {
    return m_listener->isSwallowTouches();
}
void Widget::setSwallowTouches(bool on) {
    m_listener->setSwallowTouches(on);
}

bool Widget::hitTestTouchArea(Vec2 worldPoint) const {
    if (m_touchArea.width <= 0 || m_touchArea.height <= 0) return hitTest(worldPoint);
    const Size& s = getContentSize();
    // The area is in node space and may start below zero: content 60 wide with a touch area 100
    // wide spans x from -20 to 80.
    Rect area((s.width - m_touchArea.width) / 2, (s.height - m_touchArea.height) / 2,
              m_touchArea.width, m_touchArea.height);
    if (!area.containsPoint(convertToNodeSpace(worldPoint))) return false;
    // This branch does not go through hitTest(), so it walks the ancestors itself; a point cut off
    // by a clipping one is refused even inside the area.
    for (const Node* n = getParent(); n; n = n->getParent()) {
        if (n->isClippingEnabled() &&
            !Rect({0, 0}, n->getContentSize()).containsPoint(n->convertToNodeSpace(worldPoint)))
            return false;
    }
    return true;
}

bool Widget::onTouchBegan(const Touch& touch) {
    if (!m_touchEnabled || !m_enabled || !isVisibleInTree() || !hitTestTouchArea(touch.location))
        return false;
    m_touchBegan = m_touchMoved = touch.location;
    m_focusLost = false;
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::Began, touch);
    emit(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(const Touch& touch) {
    m_touchMoved = touch.location;
    setHighlighted(!m_focusLost && hitTestTouchArea(touch.location));
    // The ancestor comes after our own highlight so that it can take the touch over.
    propagateTouchEvent(TouchEventType::Moved, touch);
    emit(TouchEventType::Moved);
}

void Widget::onTouchEnded(const Touch& touch) {
    m_touchEnded = touch.location;
    propagateTouchEvent(TouchEventType::Ended, touch);
    // Worked out after propagating, since the ancestor may just have taken the touch, and before
    // the flags below are reset. The area is tested again because the finger can lift away from
    // its last move.
    bool released = m_highlighted && !m_focusLost && m_enabled && hitTestTouchArea(touch.location);
    m_focusLost = false;
    setHighlighted(false);
    emit(released ? TouchEventType::Ended : TouchEventType::Cancelled);
}

void Widget::onTouchCancelled(const Touch& touch) {
    m_touchEnded = touch.location;
    propagateTouchEvent(TouchEventType::Cancelled, touch);
    m_focusLost = false;
    setHighlighted(false);
    emit(TouchEventType::Cancelled);
}

// The touch stays claimed: Moved still reaches the callback, but onTouchMoved() can no longer
// restore the highlight.
void Widget::loseTouchFocus() {
    m_focusLost = true;
    setHighlighted(false);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) {
    // With propagation off, a widget also stops its descendants' events here, not just its own.
    if (!m_propagate) return;
    if (Widget* up = getWidgetAncestor()) up->interceptTouchEvent(type, sender, touch);
}

void Widget::propagateTouchEvent(TouchEventType type, const Touch& touch) {
    if (!m_propagate) return;
    if (Widget* up = getWidgetAncestor()) up->interceptTouchEvent(type, this, touch);
}

Widget* Widget::getWidgetAncestor() const {
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* w = dynamic_cast<Widget*>(n)) return w;
    return nullptr;
}

void Widget::emit(TouchEventType type) {
    if (!m_callback) return;
    TouchCallback cb = m_callback;  // the callback may replace itself or end the widget
    cb(this, type);
}

}  // namespace engine::ui
