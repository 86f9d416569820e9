#pragma once
// Wiring of touchable images (dots, list pencils, panels, veils) that are not layout buttons:
// a touch that begins on the widget and ends on it calls `onRelease`, after the button
// effect when `withEffect` is set. The widget is made touchable.
#include <functional>

#include "app/scenes/MusicMgr.h"
#include "engine/ui/Widget.h"

inline void setReleaseHandler(engine::ui::Widget& widget, bool withEffect,
                              std::function<void()> onRelease) {
    widget.setTouchEnabled(true);
    widget.addTouchEventListener([withEffect, onRelease = std::move(onRelease)](
                                     engine::ui::Widget*, engine::ui::TouchEventType phase) {
        if (phase != engine::ui::TouchEventType::Ended) return;
        if (withEffect) play_effect();
        if (onRelease) onRelease();
    });
}
