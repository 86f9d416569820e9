/*
 * Writes colours as event-payload objects and reads them back, though a written alpha is not read
 * again.
 */
#include "app/ColorValue.h"

#include <algorithm>
#include <cstdint>

namespace {

std::uint8_t channelOf(const engine::Value& value, const char* key) {
    const double v = engine::toNumber(value.value(key, engine::Value()));
    // Clamped before the cast, which is undefined out of range: 300 gives 255, 12.9 gives 12.
    return std::uint8_t(std::clamp(v, 0.0, 255.0));
}

}  // namespace

engine::Value colorToValue(engine::Color4B color) {
    return {{"r", int(color.r)}, {"g", int(color.g)}, {"b", int(color.b)}, {"a", int(color.a)}};
}

engine::Color4B colorFromValue(const engine::Value& value) {
    if (!value.is_object()) return {0, 0, 0};
    return {channelOf(value, "r"), channelOf(value, "g"), channelOf(value, "b")};
}
