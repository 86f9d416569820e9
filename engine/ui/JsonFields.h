#pragma once
// JsonFields: typed reading of the keys of one JSON object in our resource formats
// (layouts, skeletons). An absent key gives its default; a key of the wrong type throws
// FormatError naming the key and where it was read, which the loaders turn into their
// one log line and a failed load.
#include <stdexcept>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Value.h"
#include "engine/base/Vec2.h"

namespace engine::ui {

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class JsonFields {
public:
    // `object` must outlive the reader; `where` names it in messages ("node 'logo'").
    JsonFields(const Value& object, std::string where);

    bool has(const char* key) const { return m_object.contains(key); }
    float number(const char* key, float fallback) const;
    int integer(const char* key, int fallback) const;
    bool boolean(const char* key, bool fallback) const;
    std::string text(const char* key, const std::string& fallback = {}) const;
    // [x, y]; with `numberAllowed` a single number n stands for [n, n].
    Vec2 pair(const char* key, Vec2 fallback, bool numberAllowed = false) const;
    // [r, g, b], each 0–255.
    Color3B color(const char* key, Color3B fallback) const;
    // A list or an object (a null value when absent).
    const Value& list(const char* key) const;
    const Value& object(const char* key) const;

    [[noreturn]] void fail(const std::string& problem) const;

private:
    const Value* find(const char* key) const;

    const Value& m_object;
    std::string m_where;
};

}  // namespace engine::ui
