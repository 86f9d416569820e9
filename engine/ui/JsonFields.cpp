/*
 * Reads typed values from one JSON object and throws FormatError when a value does not fit. The
 * readers look the key up through find, return the fallback (or a shared null value) when it is
 * absent, and otherwise check type and range before converting. The messages join the place given
 * at construction with the key and the problem.
 */
#include "engine/ui/JsonFields.h"

#include <cmath>
#include <limits>

namespace engine::ui {
namespace {

// list and object return references, so the value they give for an absent key must outlive the
// call. Looping over a null value visits nothing, which spares callers a separate test.
const Value nullValue;

}  // namespace

JsonFields::JsonFields(const Value& object, std::string where)
    : m_object(object), m_where(std::move(where)) {
    if (!object.is_object()) fail("is not an object");
}

void JsonFields::fail(const std::string& problem) const {
    throw FormatError(m_where + " " + problem);
}

// A null pointer means the key is absent. A key present with a JSON null is found, and the readers
// then refuse it as the wrong type.
const Value* JsonFields::find(const char* key) const {
    auto it = m_object.find(key);
    return it == m_object.end() ? nullptr : &*it;
}

float JsonFields::number(const char* key, float fallback) const {
    const Value* v = find(key);
    if (!v) return fallback;
    if (!v->is_number()) fail(std::string("has a '") + key + "' that is not a number");
    double d = v->get<double>();
    if (!std::isfinite(d)) fail(std::string("has a '") + key + "' that is not finite");
    // Checked before the conversion, because converting a double outside the range of float is
    // undefined behaviour.
    if (std::fabs(d) > double(std::numeric_limits<float>::max()))
        fail(std::string("has a '") + key + "' out of range");
    return float(d);
}

int JsonFields::integer(const char* key, int fallback) const {
    const Value* v = find(key);
    if (!v) return fallback;
    // A number written with a fraction part passes when it is whole: 3.0 gives 3, while 3.5 is
    // refused.
    if (!v->is_number_integer() &&
        !(v->is_number() && std::floor(v->get<double>()) == v->get<double>()))
        fail(std::string("has a '") + key + "' that is not an integer");
    double d = v->get<double>();
    // Both limits are allowed: 2147483647 passes and 2147483648 does not. An infinity equals its
    // own floor, so this is the test that catches it.
    if (d < -2147483648.0 || d > 2147483647.0)
        fail(std::string("has a '") + key + "' out of range");
    return int(d);
}

bool JsonFields::boolean(const char* key, bool fallback) const {
    const Value* v = find(key);
    if (!v) return fallback;
    if (!v->is_boolean()) fail(std::string("has a '") + key + "' that is not true or false");
    return v->get<bool>();
}

std::string JsonFields::text(const char* key, const std::string& fallback) const {
    const Value* v = find(key);
    if (!v) return fallback;
    if (!v->is_string()) fail(std::string("has a '") + key + "' that is not text");
    return v->get<std::string>();
}

Vec2 JsonFields::pair(const char* key, Vec2 fallback, bool numberAllowed) const {
    const Value* v = find(key);
    if (!v) return fallback;
    if (numberAllowed && v->is_number()) {
        // Goes through number for its finite and range checks; the 0 is not used because the key
        // is known to exist. A scale of 2 becomes {2, 2}.
        float n = number(key, 0);
        return {n, n};
    }
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
        fail(std::string("has a '") + key + "' that is not an [x, y] pair");
    for (const Value& n : *v)
        if (!std::isfinite(n.get<double>()) ||
            std::fabs(n.get<double>()) > double(std::numeric_limits<float>::max()))
            fail(std::string("has a '") + key + "' out of range");
    return {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

Color3B JsonFields::color(const char* key, Color3B fallback) const {
    const Value* v = find(key);
    if (!v) return fallback;
    bool ok = v->is_array() && v->size() == 3;
    // Once ok is false the loop stops, so a value that is not a three-element array is not
    // indexed. Unlike integer, this refuses 255.0.
    for (size_t i = 0; ok && i < 3; ++i)
        ok = (*v)[i].is_number_integer() && (*v)[i].get<int>() >= 0 && (*v)[i].get<int>() <= 255;
    if (!ok) fail(std::string("has a '") + key + "' that is not an [r, g, b] colour of 0-255");
    return {uint8_t((*v)[0].get<int>()), uint8_t((*v)[1].get<int>()), uint8_t((*v)[2].get<int>())};
}

const Value& JsonFields::list(const char* key) const {
    const Value* v = find(key);
    if (!v) return nullValue;
    if (!v->is_array()) fail(std::string("has a '") + key + "' that is not a list");
    return *v;
}

const Value& JsonFields::object(const char* key) const {
    const Value* v = find(key);
    if (!v) return nullValue;
    if (!v->is_object()) fail(std::string("has a '") + key + "' that is not an object");
    return *v;
}

}  // namespace engine::ui
