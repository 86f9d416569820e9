#pragma once
// The title window (WIN_LOGO, "ccs/Scene_logo.csb"): plays the main music, shows the animated
// figure and leads into the main menu. Its back key asks the host to end the program.
#include <memory>

#include "app/scenes/BaseWindow.h"

namespace engine::ui {
class Button;
}
namespace engine::skeleton {
class SkeletonAnimation;
}

class LogoScene : public BaseWindow {
public:
    void init(const engine::Value& parameter) override;
    void onEnter() override;
    void onExit() override;
    const char* getTypeName() const override { return "LogoScene"; }

private:
    std::shared_ptr<engine::ui::Button> m_enterButton;
    std::shared_ptr<engine::ui::Button> m_aboutButton;
    std::shared_ptr<engine::Node> m_logo;
    std::shared_ptr<engine::skeleton::SkeletonAnimation> m_figure;
};
