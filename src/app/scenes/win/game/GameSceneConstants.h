#pragma once
// The fixed numbers of the drawing screen: the hold time of the cancel button, the spacing
// of the pencil list and the tint of the recent-pencil bodies. The pencil size itself
// (ITEM_HEIGHT) is measured from the pencil image; see PencilList.h.
#include "engine/base/Color.h"

inline constexpr double RESET_TOUCH_TIME = 1;  // seconds the cancel button is held to reset
inline constexpr float GROUP_DEL = 40;         // points given to each group separator
inline constexpr float LOCK_WIDTH = 100;       // points added to the list's width and offsets
inline constexpr engine::Color3B DEFAULT_COLOR{255, 216, 157};  // recent-pencil bodies
