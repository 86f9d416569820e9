#include "engine/base/Value.h"

#include <cerrno>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace engine {

namespace {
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
    if (!std::isfinite(number)) return 0;
    return number;
}
}  // namespace

double toNumber(const Value& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return parseNumberText(value.get_ref<const std::string&>());
    return 0;
}

long long toInteger(const Value& value) {
    if (value.is_number_integer()) return value.get<long long>();
    const double number = std::trunc(toNumber(value));
    constexpr double maxValue = static_cast<double>(std::numeric_limits<long long>::max());
    constexpr double minValue = static_cast<double>(std::numeric_limits<long long>::min());
    if (number >= maxValue) return std::numeric_limits<long long>::max();
    if (number <= minValue) return std::numeric_limits<long long>::min();
    return static_cast<long long>(number);
}

}  // namespace engine
