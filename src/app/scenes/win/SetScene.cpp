/*
 * Shows the music and effects switches and changes them, with the player's record as the one
 * source of their state. A press works out the new value, saves it, and goes on to the button and
 * the sound when saving succeeded; otherwise it raises an alert.
 */
#include "app/scenes/win/SetScene.h"

#include <string>

#include "app/dialogs/Alert.h"
#include "app/scenes/GameConfig.h"
#include "app/scenes/MusicMgr.h"
#include "app/scenes/UserData.h"
#include "app/scenes/WindowManager.h"
#include "app/scenes/win/ButtonHelpers.h"

namespace {

// Captures nothing, so the return button and the back key can share it.
void returnToMenu() {
    open_win(WIN_MENU);
    close_win(WIN_SET);
}

// A switch value of 1 is on; any other value (0, or 2 from the host) shows off.
void showSwitch(const std::shared_ptr<engine::ui::Button>& button, const std::string& name,
                long long value) {
    if (!button) return;
    // "music" with value 1 gives "button_music_on.png" and "button_music_on_down.png"; the latter
    // serves for two of the button's states.
    const std::string base = "button_" + name + (value == 1 ? "_on" : "_off");
    button->loadTextures(base + ".png", base + "_down.png", base + "_down.png");
}

long long toggled(long long value) {
    // 1 becomes 0, while 0 and 2 both become 1: a switch that looks off turns on at the first
    // press.
    return value == 1 ? 0 : 1;
}

}  // namespace

void SetScene::init(const engine::Value& parameter) {
    BaseWindow::init(parameter);
    registerNodeButton(root, "button_return", [](auto*, auto) { returnToMenu(); });
    m_music = registerButton(root, "Button_3", [this](auto*, auto) { toggleMusic(); });
    m_effects = registerButton(root, "Button_4", [this](auto*, auto) { toggleEffects(); });
    showSwitches();
}

void SetScene::onEnter() {
    BaseWindow::onEnter();
    // The record may have changed since init, so the looks are taken from it again on entry.
    showSwitches();
    enableBackKey(returnToMenu);
}

void SetScene::onExit() {
    disableBackKey();
    BaseWindow::onExit();
}

void SetScene::toggleMusic() {
    const long long value = toggled(USER_DATA.getBgMusic());
    // Saving comes before the look and the music change, so a failed save leaves both matching the
    // record.
    if (!USER_DATA.setBgMusic(value)) return tellNotSaved();
    showSwitch(m_music, "music", value);
    if (value > 0)
        play_music(AllMusic::main);
    else
        stop_music();
}

void SetScene::toggleEffects() {
    const long long value = toggled(USER_DATA.getEffMusic());
    if (!USER_DATA.setEffMusic(value)) return tellNotSaved();
    showSwitch(m_effects, "sound", value);
}

// The switch stays as it was, as the record does; one dialog, however often it is pressed.
void SetScene::tellNotSaved() {
    // The weak pointer empties once the dialog is gone, and a later failure can then show a new
    // one.
    if (m_notSavedAlert.lock()) return;
    m_notSavedAlert =
        showAlert(this, &AlertItem::saveFailedFor(engine::FileUtils::lastWriteProblem()));
}

void SetScene::showSwitches() {
    showSwitch(m_music, "music", USER_DATA.getBgMusic());
    showSwitch(m_effects, "sound", USER_DATA.getEffMusic());
}
