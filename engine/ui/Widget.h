#pragma once
// Widget: a node that takes touches in its content rectangle (or a larger touch area)
// and reports them to one callback as began / moved / ended / cancelled. "Ended" is
// reported only when the finger lifts while the widget is still highlighted, that is
// on the widget and not taken over by a scrolling ancestor; any other end is
// "cancelled".
//
// A widget swallows the touches it claims unless told not to, and passes every phase on
// to its nearest widget ancestor (interceptTouchEvent), so a scroll or page view still
// scrolls when the drag starts on an item inside it. The callback is owned by the
// widget; one that refers to the widget or its window must hold them weakly.
#include <functional>
#include <memory>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine::ui {

enum class TouchEventType { Began, Moved, Ended, Cancelled };

class Widget : public Node {
public:
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;

    static std::shared_ptr<Widget> create();
    Widget();
    ~Widget() override;

    // Touch handling on or off (off by default; buttons switch it on).
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchEnabled(bool on) { m_touchEnabled = on; }
    // A disabled widget claims no touch (a button also shows its disabled look).
    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool on);
    // Bright or dimmed look (buttons); no effect on touches.
    bool isBright() const { return m_bright; }
    virtual void setBright(bool on);
    // True while a claimed touch is on the widget and no ancestor has taken it over.
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool on);

    bool isSwallowTouches() const;
    void setSwallowTouches(bool on);
    bool isPropagateTouchEvents() const { return m_propagate; }
    void setPropagateTouchEvents(bool on) { m_propagate = on; }

    void addTouchEventListener(TouchCallback callback) { m_callback = std::move(callback); }

    // Where the current or last touch went down, was last moved to, and lifted (world
    // points).
    Vec2 getTouchBeganPosition() const { return m_touchBegan; }
    Vec2 getTouchMovePosition() const { return m_touchMoved; }
    Vec2 getTouchEndPosition() const { return m_touchEnded; }

    // Whether a world point falls in the area that takes touches: the content rectangle,
    // or the touch area (centred on it) when one was set; clipping ancestors cut it.
    virtual bool hitTestTouchArea(Vec2 worldPoint) const;
    // A touch area of `size` points centred on the content rectangle; {0, 0} removes it.
    void setTouchAreaSize(Size size) { m_touchArea = size; }
    Size getTouchAreaSize() const { return m_touchArea; }

    // Called by a scrolling ancestor that has taken the current touch over: the widget
    // stays unhighlighted until the finger lifts, and its end is reported as cancelled.
    void loseTouchFocus();

    // Receives the touches of a descendant widget that propagates them (`sender`). The
    // base passes them on to its own nearest widget ancestor.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch);

    const char* getTypeName() const override { return "Widget"; }

protected:
    // The touch phases as this widget handles them; an override calls the base.
    virtual bool onTouchBegan(const Touch& touch);
    virtual void onTouchMoved(const Touch& touch);
    virtual void onTouchEnded(const Touch& touch);
    virtual void onTouchCancelled(const Touch& touch);
    void propagateTouchEvent(TouchEventType type, const Touch& touch);
    Widget* getWidgetAncestor() const;

private:
    void emit(TouchEventType type);

    std::shared_ptr<TouchListener> m_listener;
    TouchCallback m_callback;
    bool m_touchEnabled = false;
    bool m_enabled = true;
    bool m_bright = true;
    bool m_highlighted = false;
    bool m_focusLost = false;
    bool m_propagate = true;
    Size m_touchArea;
    Vec2 m_touchBegan, m_touchMoved, m_touchEnded;
};

}  // namespace engine::ui
