#pragma once
// The JSON edge of the one colour type: the form colours travel in through event payloads,
// {"r", "g", "b", "a"} with whole numbers, and the colour a payload or a content row (the
// colour table's "r", "g", "b") names. Everything between the edges holds engine::Color4B.
#include "engine/base/Color.h"
#include "engine/base/Value.h"

// {"r", "g", "b", "a"}, each channel a whole number.
engine::Value colorToValue(engine::Color4B color);

// The opaque colour that `value`'s "r", "g" and "b" name, each by the to-number-or-0 rule
// brought into 0..255 (truncated); black for anything but an object.
engine::Color4B colorFromValue(const engine::Value& value);
