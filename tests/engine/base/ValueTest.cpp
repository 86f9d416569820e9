/*
 * Checks how toNumber, toInteger and toText read a Value of each kind as a double, a long long or
 * text. Unusable input still gives a result: zero for a number, the nearest limit for an integer
 * out of range, empty text for null.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Value.h"

namespace engine {
namespace {

struct NumberCase {
    Value value;
    double expected;
};

TEST(ToNumber, ReadsNumbersAndNumericTextElseZero) {
    const NumberCase cases[] = {
        {Value(42), 42},
        {Value(-7.25), -7.25},
        {Value("12"), 12},
        {Value("  3.5\t\n"), 3.5},
        {Value("+4"), 4},
        {Value("-0.5"), -0.5},
        {Value(".5"), 0.5},
        {Value("1e3"), 1000},
        {Value("2.5E-1"), 0.25},
        {Value(""), 0},
        {Value("   "), 0},
        {Value("abc"), 0},
        {Value("12abc"), 0},
        {Value("1 2"), 0},
        {Value("0x10"), 0},
        {Value("inf"), 0},
        {Value("nan"), 0},
        {Value("1e999"), 0},
        {Value("--1"), 0},
        {Value("."), 0},
        {Value(), 0},
        {Value(true), 0},
        {Value::array({1}), 0},
        {Value::object({{"a", 1}}), 0},
        {Value(std::numeric_limits<double>::infinity()), 0},
        {Value(std::nan("")), 0},
    };
    // Exact comparison works because the finite inputs' results have exact binary forms. The NaN
    // row must really become 0, since NaN equals nothing.
    for (const auto& c : cases) EXPECT_EQ(toNumber(c.value), c.expected) << c.value.dump();
}

TEST(ToInteger, TruncatesTowardsZeroAndClamps) {
    EXPECT_EQ(toInteger(Value("7.9")), 7);
    EXPECT_EQ(toInteger(Value(-7.9)), -7);
    EXPECT_EQ(toInteger(Value("x")), 0);
    EXPECT_EQ(toInteger(Value(1e300)), std::numeric_limits<long long>::max());
    EXPECT_EQ(toInteger(Value(-1e300)), std::numeric_limits<long long>::min());
    // This is above the long long maximum, so a plain cast would wrap to -1 instead of clamping.
    EXPECT_EQ(toInteger(Value(std::numeric_limits<unsigned long long>::max())),
              std::numeric_limits<long long>::max());
    // The number is 2^53 + 1; a detour through double would give 9007199254740992.
    EXPECT_EQ(toInteger(Value(9007199254740993LL)), 9007199254740993LL);  // beyond double
    // Both sides round to 2^64, the nearest double.
    EXPECT_EQ(toNumber(Value(std::numeric_limits<unsigned long long>::max())),
              18446744073709551615.0);
}

TEST(ToText, GivesTheTextFormOfEachKind) {
    EXPECT_EQ(toText(Value("20150827")), "20150827");
    EXPECT_EQ(toText(Value(20150827)), "20150827");
    // A whole double prints without ".0", so it matches the integer's text.
    EXPECT_EQ(toText(Value(20150827.0)), "20150827");
    EXPECT_EQ(toText(Value(std::numeric_limits<unsigned long long>::max())),
              "18446744073709551615");
    EXPECT_EQ(toText(Value(1.5)), "1.5");
    EXPECT_EQ(toText(Value(-3)), "-3");
    EXPECT_EQ(toText(Value(true)), "true");
    EXPECT_EQ(toText(Value()), "");
    EXPECT_EQ(toText(Value::array({1, "a"})), "[1,\"a\"]");
    EXPECT_EQ(toText(Value(std::string("\xff"))), "\xff");  // text passes through untouched
}

}  // namespace
}  // namespace engine
