/*
 * Checks the fixed tables of the game's configuration: the alert templates and the pencil colours
 * with their keys.
 */
#include <gtest/gtest.h>

#include "app/ColorValue.h"
#include "app/scenes/GameConfig.h"

namespace {

TEST(GameConfig, EveryAlertTemplateCanBeDismissed) {
    // Listed by hand, so a new template is checked only once it is added here.
    const AlertTemplate* templates[] = {
        &AlertItem::common,
        &AlertItem::reset,
        &AlertItem::sell,
        &AlertItem::sell_ok,
        &AlertItem::sell_limit_storage,
        &AlertItem::sell_limit_white,
        &AlertItem::sell_limit_color,
        &AlertItem::error_unknown,
    };
    for (const AlertTemplate* t : templates) {
        EXPECT_TRUE(t->btn1 || t->btn2 || t->btn3) << t->txtStr;
        EXPECT_FALSE(t->txtStr.empty());
    }
    EXPECT_EQ(AlertItem::sell.btn3->normal, "button_sell_save.png");
}

TEST(GameConfig, KeyColoursTravelAsOpaqueColourPayloads) {
    ASSERT_EQ(ColorKeys.size(), Color.size());
    // A key's position in ColorKeys is its colour's index in Color: 'W' is at 1 and so stands for
    // Color[1], 242, 135, 183.
    EXPECT_EQ(ColorKeys.find('W'), 1u);
    EXPECT_EQ(colorToValue(Color[1]),
              (engine::Value{{"r", 242}, {"g", 135}, {"b", 183}, {"a", 255}}));
    for (const engine::Color4B& colour : Color) EXPECT_EQ(colour.a, 255);
}

}  // namespace
