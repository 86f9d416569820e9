#pragma once
// ScrollView: a vertical scroll view. Its content size is the visible window; content
// goes into the inner container (getInnerContainer()->addChild), which is at least as
// large as the view and starts with its top edge at the view's top. A finger drags the
// container; on release it glides on with the finger's speed and slows down (inertia).
// With bounce on, the container may be dragged or glide past its ends and springs back;
// with bounce off it stops at them. The view clips its content to its rectangle.
#include <vector>

#include "engine/ui/ScrollableWidget.h"

namespace engine::ui {

class ScrollView : public ScrollableWidget {
public:
    static std::shared_ptr<ScrollView> create();
    ScrollView();

    void setContentSize(const Size& size) override;
    // Sets the scrolled area (grown to the view's size where smaller) and shows its top.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return getInnerContainer()->getContentSize(); }
    // Places the container's lower-left corner (view points; y from the view's bottom).
    void setInnerContainerPosition(Vec2 position);

    bool isBounceEnabled() const { return m_bounce; }
    void setBounceEnabled(bool on) { m_bounce = on; }
    bool isInertiaScrollEnabled() const { return m_inertia; }
    void setInertiaScrollEnabled(bool on) { m_inertia = on; }

    // Scrolls to the top (or bottom) of the content over `seconds`, easing out when
    // `attenuated`; 0 seconds jumps.
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void jumpToTop() { scrollToTop(0, false); }
    void jumpToBottom() { scrollToBottom(0, false); }
    // True while the content moves on its own (a scroll-to, inertia or a bounce back).
    bool isAutoScrolling() const { return m_mode != Mode::Idle; }

    // The lowest and highest y the container takes at rest: the top shown, the bottom shown.
    float getMinContainerY() const;
    float getMaxContainerY() const { return 0; }

    void update(float dt) override;
    const char* getTypeName() const override { return "ScrollView"; }

    // Tuning (points, seconds): a bounce back takes bounceSeconds; inertia loses speed
    // by the factor e every 1/friction seconds and stops under minSpeed.
    static constexpr float bounceSeconds = 0.3f;
    static constexpr float friction = 3.0f;
    static constexpr float minSpeed = 10.0f;

protected:
    void handlePress(Vec2 location) override;
    void handleMove(Vec2 location, Vec2 previous) override;
    void handleRelease(Vec2 location) override;

private:
    enum class Mode { Idle, Tween, Inertia };
    struct Sample {
        double time;
        float dy;
    };
    void startTween(float targetY, float seconds, bool attenuated);
    void stepTween(float dt);
    void stepInertia(float dt);
    float overshoot(float y) const;  // how far y lies beyond the ends (signed)
    void setContainerY(float y);

    bool m_bounce = true;
    bool m_inertia = true;
    Mode m_mode = Mode::Idle;
    float m_tweenFrom = 0, m_tweenTo = 0, m_tweenSeconds = 0, m_tweenElapsed = 0;
    bool m_tweenEaseOut = false;
    float m_speed = 0;  // points per second, inertia
    std::vector<Sample> m_samples;
};

}  // namespace engine::ui
