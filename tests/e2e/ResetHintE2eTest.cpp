// The hint "长按重置画作" after a press on 重置 released too soon stands on a light rounded
// panel that covers it, so it reads over any fill beneath; the panel goes with the hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/scenes/EventManager.h"
#include "app/scenes/SessionFixture.h"
#include "app/scenes/UserData.h"
#include "app/scenes/WindowManager.h"
#include "engine/render/Image.h"

namespace {

std::shared_ptr<engine::Node> findNamed(const engine::Node& node, const std::string& name) {
    for (const auto& child : node.getChildren()) {
        if (child->getName() == name) return child;
        if (auto found = findNamed(*child, name)) return found;
    }
    return nullptr;
}

class ResetHintE2eTest : public SessionTest {};

TEST_F(ResetHintE2eTest, TheHintStandsOnALightPanelThatGoesWithIt) {
    launch();
    wait(2.5);
    USER_DATA.setGuideValue(true);
    dispatcherEvent(Event::DRAW_START, engine::Value{{"pic", 1}});
    wait(0.5);
    const auto screen = get_win(WIN_DRAW);
    ASSERT_TRUE(screen);
    const auto button = findNamed(*findNamed(*screen, "button_canel"), "Button_1");
    ASSERT_TRUE(button);
    const auto box = button->getWorldBoundingBox();
    const auto p = session->getDirector().convertPointToPixel({box.getMidX(), box.getMidY()});
    const std::string where = std::to_string(p.x) + " " + std::to_string(p.y);
    run("press " + where);
    wait(0.2);
    run("release " + where);

    const auto hint = findNamed(*screen, "reset_hint");
    const auto panel = findNamed(*screen, "reset_hint_panel");
    ASSERT_TRUE(hint && panel);
    ASSERT_TRUE(hint->isVisible() && panel->isVisible());
    const auto text = hint->getWorldBoundingBox();
    const auto back = panel->getWorldBoundingBox();
    EXPECT_TRUE(back.containsPoint({text.getMinX(), text.getMinY()}) &&
                back.containsPoint({text.getMaxX(), text.getMaxY()}))
        << "the panel covers the text";
    const std::string shot = dir.file("hint.png");
    run("shot " + shot);
    const auto image = engine::Image::load(shot);
    ASSERT_TRUE(image);
    // Between the panel's rounded end and the first glyph: the panel's light paper.
    const auto beside = session->getDirector().convertPointToPixel(
        {(back.getMinX() + text.getMinX()) / 2 + 6, back.getMidY()});
    const engine::Color4B c = image->getPixel(int(beside.x), int(beside.y));
    EXPECT_GT(std::min({c.r, c.g, c.b}), 200) << int(c.r) << "," << int(c.g) << "," << int(c.b);

    wait(2);
    EXPECT_FALSE(panel->isVisible()) << "the panel goes with the hint";
}

}  // namespace
