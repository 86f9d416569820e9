#pragma once
// ScrollableWidget: the touch half shared by ScrollView and PageView. It follows one
// finger at a time, whether the finger went down on the view itself or on a descendant
// widget that passes its touches on (interceptTouchEvent); the same finger reaching it
// both ways counts once. Once the finger has moved more than the focus offset from where
// it went down, the descendant loses the touch (its end becomes "cancelled"), so a drag
// across an item scrolls instead of pressing it. The inner container, which holds the
// scrolled content, is a child the view owns.
#include <memory>

#include "engine/ui/Widget.h"

namespace engine::ui {

class ScrollableWidget : public Widget {
public:
    ScrollableWidget();

    // The node that moves; content goes into it.
    const std::shared_ptr<Widget>& getInnerContainer() const { return m_inner; }
    Vec2 getInnerContainerPosition() const { return m_inner->getPosition(); }

    // How far (points) a finger may move before items inside lose it (default 8).
    float getChildFocusCancelOffset() const { return m_focusCancelOffset; }
    void setChildFocusCancelOffset(float points) { m_focusCancelOffset = points; }
    // True while a finger drags the content.
    bool isDragging() const { return m_touchId >= 0; }
    // The farthest (points) the current or last finger got from where it went down.
    float getTouchTravel() const { return m_travel; }

    void interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) override;
    void onEnter() override;

protected:
    // The drag as the view handles it, in world points.
    virtual void handlePress(Vec2 location) = 0;
    virtual void handleMove(Vec2 location, Vec2 previous) = 0;
    virtual void handleRelease(Vec2 location) = 0;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

    // Seconds of frames seen by update (a clock for drag speeds).
    double getClock() const { return m_clock; }
    void advanceClock(float dt) { m_clock += dt; }

private:
    void press(const Touch& touch);
    void move(const Touch& touch, Widget* sender);
    void release(const Touch& touch);

    std::shared_ptr<Widget> m_inner;
    int m_touchId = -1;
    Vec2 m_pressAt;
    float m_travel = 0;
    float m_focusCancelOffset = 8;
    double m_clock = 0;
};

}  // namespace engine::ui
