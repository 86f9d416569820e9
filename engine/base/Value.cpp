/*
 * Reduces a JSON value of any type to a double, a long long or text. The integer reading takes
 * stored integers directly and hands the rest to the double reading, which parses text under
 * stricter rules than strtod. The text form branches on the stored type and uses neither numeric
 * reading.
 */
#include "engine/base/Value.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace engine {

namespace {
// The whole text must be one number: "-2.5 " gives -2.5, while "12abc" and "1 2" give 0.
double parseNumberText(const std::string& text) {
    const char* begin = text.c_str();
    while (*begin && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    if (!*begin) return 0;
    // strtod also takes "inf", "nan" and hexadecimal; only plain decimal numbers count.
    for (const char* p = begin; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (!(std::isdigit(c) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E' ||
              std::isspace(c)))
            return 0;
    }
    char* end = nullptr;
    errno = 0;
    const double number = std::strtod(begin, &end);
    if (end == begin) return 0;
    while (*end && std::isspace(static_cast<unsigned char>(*end))) ++end;
    if (*end) return 0;
    // Text such as "1e999" passes the character check but overflows to infinity.
    if (!std::isfinite(number)) return 0;
    return number;
}
}  // namespace

double toNumber(const Value& value) {
    if (value.is_number()) {
        // A value built in code may hold infinity or NaN; neither reads as a number.
        const double number = value.get<double>();
        return std::isfinite(number) ? number : 0;
    }
    if (value.is_string()) return parseNumberText(value.get_ref<const std::string&>());
    return 0;
}

long long toInteger(const Value& value) {
    // Tested first because is_number_integer() is also true for unsigned values, and reading a
    // large one as long long would wrap to a negative number.
    if (value.is_number_unsigned()) {
        const auto number = value.get<unsigned long long>();
        constexpr auto maxValue =
            static_cast<unsigned long long>(std::numeric_limits<long long>::max());
        return number > maxValue ? std::numeric_limits<long long>::max()
                                 : static_cast<long long>(number);
    }
    // Going through double would round integers beyond 2^53, such as 9007199254740993.
    if (value.is_number_integer()) return value.get<long long>();
    const double number = std::trunc(toNumber(value));
    constexpr double maxValue = static_cast<double>(std::numeric_limits<long long>::max());
    constexpr double minValue = static_cast<double>(std::numeric_limits<long long>::min());
    // As a double, the long long maximum rounds up to 2^63, which no longer fits, so equality must
    // clamp too; the cast below would be undefined.
    if (number >= maxValue) return std::numeric_limits<long long>::max();
    if (number <= minValue) return std::numeric_limits<long long>::min();
    return static_cast<long long>(number);
}

std::string toText(const Value& value) {
    switch (value.type()) {
        case Value::value_t::string:
            return value.get<std::string>();
        case Value::value_t::null:
        case Value::value_t::discarded:
            return {};
        case Value::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Value::value_t::number_integer:
            return std::to_string(value.get<long long>());
        case Value::value_t::number_unsigned:
            return std::to_string(value.get<unsigned long long>());
        case Value::value_t::number_float: {
            const double number = value.get<double>();
            // Below 1e15 a whole double converts exactly, so 3.0 gives "3"; 2.5 goes to dump().
            if (std::trunc(number) == number && std::fabs(number) < 1e15)
                return std::to_string(static_cast<long long>(number));
            return value.dump();
        }
        default:
            // The replace handler substitutes invalid UTF-8, where the default one throws.
            return value.dump(-1, ' ', false, Value::error_handler_t::replace);
    }
}

}  // namespace engine
