#include <gtest/gtest.h>

#include "app/ColorValue.h"

namespace {

// The JSON edge of the colour: what a payload or a content row gives, and the payload text a
// colour travels as (byte for byte what listeners and stored payloads have always seen).
TEST(ColorValueTest, PayloadsAndRowsToColoursAndBack) {
    const struct {
        const char* value;
        engine::Color4B colour;
        const char* payload;
    } table[] = {
        {R"({"r":239,"g":49,"b":37,"a":255})", {239, 49, 37}, R"({"a":255,"b":37,"g":49,"r":239})"},
        {R"({"r":0,"g":0,"b":0})", {0, 0, 0}, R"({"a":255,"b":0,"g":0,"r":0})"},
        {R"({"r":255,"g":255,"b":255,"a":0})",
         {255, 255, 255},
         R"({"a":255,"b":255,"g":255,"r":255})"},
        // A content row: numbers as text, with columns beside the colour.
        {R"({"ID":"2","r":"239","g":"49","b":"37","group":"1"})",
         {239, 49, 37},
         R"({"a":255,"b":37,"g":49,"r":239})"},
        // Out of range is brought into range; a fraction is cut; anything else is 0.
        {R"({"r":300,"g":-5,"b":12.9})", {255, 0, 12}, R"({"a":255,"b":12,"g":0,"r":255})"},
        {R"({"r":"red","g":null,"b":[1]})", {0, 0, 0}, R"({"a":255,"b":0,"g":0,"r":0})"},
        {R"({})", {0, 0, 0}, R"({"a":255,"b":0,"g":0,"r":0})"},
        {R"([239,49,37])", {0, 0, 0}, R"({"a":255,"b":0,"g":0,"r":0})"},
        {R"("#ef3125")", {0, 0, 0}, R"({"a":255,"b":0,"g":0,"r":0})"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.value);
        const engine::Color4B colour = colorFromValue(engine::Value::parse(row.value));
        EXPECT_EQ(colour, row.colour);
        EXPECT_EQ(colorToValue(colour).dump(), row.payload);
        EXPECT_EQ(colorFromValue(colorToValue(colour)), colour);
    }
}

}  // namespace
