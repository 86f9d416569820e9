#pragma once
// The settings window (WIN_SET, "ccs/Scene_set.csb"): the music switch "Button_3" and the
// effect switch "Button_4". Each press writes the switch to the player record at once and
// takes effect at once; a press the record cannot save changes nothing and says so. The
// return button and the back key lead back to the main menu.
#include <memory>

#include "app/scenes/BaseWindow.h"

namespace engine::ui {
class Button;
}

class SetScene : public BaseWindow {
public:
    void init(const engine::Value& parameter) override;
    void onEnter() override;
    void onExit() override;
    const char* getTypeName() const override { return "SetScene"; }

private:
    void toggleMusic();
    void toggleEffects();
    // Both switches show the record's values: the on images for 1, the off images otherwise.
    void showSwitches();
    // A switch the record could not save: the save-failure dialog.
    void tellNotSaved();

    std::shared_ptr<engine::ui::Button> m_music;
    std::shared_ptr<engine::ui::Button> m_effects;
    std::weak_ptr<engine::Node> m_notSavedAlert;
};
