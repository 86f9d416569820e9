/*
 * Runs the title window in three steps: init wires the layout's buttons, onEnter starts the music,
 * the back key and the looping figure, and onExit gives the back key up again. The figure is
 * created anew on entry, while the buttons and the hidden logo come from the layout.
 */
#include "app/scenes/win/LogoScene.h"

#include "app/ScreenMetrics.h"
#include "app/scenes/GameConfig.h"
#include "app/scenes/MusicMgr.h"
#include "app/scenes/SDKData.h"
#include "app/scenes/UserData.h"
#include "app/scenes/WindowManager.h"
#include "app/scenes/win/ButtonHelpers.h"
#include "app/scenes/win/InfoPanel.h"
#include "config.h"
#include "engine/skeleton/SkeletonAnimation.h"

void LogoScene::init(const engine::Value& parameter) {
    BaseWindow::init(parameter);
    // Neither the window nor its layout root take touches; only the controls inside do.
    m_enterButton = registerNodeButton(root, "button_enter", [](auto*, auto) {
        // The menu is asked for before the title closes, so the switch does not pass through a
        // state with neither window.
        open_win(WIN_MENU);
        close_win(WIN_LOGO);
    });
    m_aboutButton = registerNodeButton(root, "button_msg", [this](auto*, auto) {
        showInfoPanel(*this, "ccs/Node_information.csb");
    });
    if (SHOW_ABOUT < 1) setButtonShown(m_aboutButton, false);
    m_logo = root->getChildByName("logo");
    if (m_logo) m_logo->setVisible(false);
}

void LogoScene::onEnter() {
    BaseWindow::onEnter();
    USER_DATA.setFirstState("logo");
    play_music(AllMusic::main);
    enableBackKey([] { SDKData::exitGame(); });
    m_figure = engine::skeleton::SkeletonAnimation::createWithFile("act/torse/skeleton.json",
                                                                   "act/torse/skeleton.atlas", 1);
    if (m_figure) {
        m_figure->setName("torse");
        root->addChild(m_figure, 100);
        // Centred across and a little above the lower quarter: a screen height of 1280 gives 1280
        // / 4 + 50 = 370.
        m_figure->setPosition(float(MY_SCREEN_WIDTH / 2), float(MY_SCREEN_HEIGHT / 4 + 50));
        m_figure->setAnimation("animation", true);
    }
}

void LogoScene::onExit() {
    disableBackKey();
    BaseWindow::onExit();
}
