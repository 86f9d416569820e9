#pragma once
// One finger on the screen, in scene points (origin bottom-left).
#include "engine/base/Vec2.h"

namespace engine {

struct Touch {
    int id = 0;
    Vec2 location;          // where it is now
    Vec2 previousLocation;  // where it was at the event before
    Vec2 startLocation;     // where it went down

    Vec2 getLocation() const { return location; }
    Vec2 getDelta() const { return location - previousLocation; }
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

}  // namespace engine
