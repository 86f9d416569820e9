#pragma once
// The main menu (WIN_MENU, "ccs/Scene_menu.csb"): the hub. It shows the player's coins and
// leads to the book chooser, the gallery, the settings and back to the title. On entry the
// return button, the lines, the title bar and the service button slide in over 0.5 s; the
// return button and the back key work from 0.55 s on. The service button follows the host's
// service status.
#include <memory>

#include "app/scenes/BaseWindow.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
namespace engine::skeleton {
class SkeletonAnimation;
}

class MenuScene : public BaseWindow {
public:
    // The slide's duration and distance, for every element.
    static constexpr float slideTime = 0.5f;
    static constexpr float slideDistance = 200;

    void init(const engine::Value& parameter) override;
    void onEnter() override;
    void onExit() override;
    const char* getTypeName() const override { return "MenuScene"; }

private:
    void applyServiceStatus();
    void runEntryAnimation();
    void returnToTitle();

    std::shared_ptr<engine::ui::Button> m_returnButton;
    std::shared_ptr<engine::ui::Button> m_serviceButton;
    std::shared_ptr<engine::Node> m_lineDown;
    std::shared_ptr<engine::Node> m_lineUp;
    std::shared_ptr<engine::Node> m_titleBar;
    std::shared_ptr<engine::ui::Text> m_coinText;
    std::shared_ptr<engine::skeleton::SkeletonAnimation> m_flower;
};
