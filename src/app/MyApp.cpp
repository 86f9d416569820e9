#include "app/MyApp.h"

#include <cstdlib>
#include <ctime>

#include "app/ScreenMetrics.h"
#include "app/StartupFiles.h"
#include "app/mine/ImportFlow.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/MainScene.h"
#include "app/scenes/SDKData.h"
#include "app/scenes/UserData.h"
#include "app/scenes/WindowManager.h"
#include "config.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"

void MyApp::setUpModules() {
    removeAllEvent();
    ImportFlow::reset();
    SDKData::resetBridgeState();
    USER_DATA = UserData();
    auto& files = engine::FileUtils::instance();
    files.setSearchPaths({files.getPackageRoot()});
    MY_SCREEN_WIDTH = CONFIG_SCREEN_WIDTH;
    MY_SCREEN_HEIGHT = CONFIG_SCREEN_HEIGHT;
    MY_OFF_SET_X = 0;
    MY_OFF_SET_Y = 0;
}

void MyApp::run() {
    std::srand(unsigned(std::time(nullptr)));

    auto& files = engine::FileUtils::instance();
    const std::string writable = files.getWritablePath();
    engine::log("writablePath=" + writable);
    // The platform's own entry, the package root, stays second: names such as
    // "res/music/main.mp3" are relative to it.
    files.addSearchPath(writable, true);
    for (const char* path : {"res/", "res/ccs/", "res/ccs/res"}) files.addSearchPath(path);

    setupScreenMetrics(CONFIG_SCREEN_AUTOSCALE, m_director.getScreenPixelWidth(),
                       m_director.getScreenPixelHeight());
    loadPlayerFiles();
    init_win();
    // The first atlas sheet holds what the splash and the title show: it is decoded before
    // the first screen, the others during the splash.
    m_director.getSpriteFrameCache().loadSheets("atlas/sheets.json", 1);
    enterScene("MainScene");
}

bool MyApp::enterScene(const std::string& name) {
    if (name != "MainScene") {
        engine::log("enterScene: unknown scene " + name);
        return false;
    }
    m_director.runWithScene(MainScene::create());
    return true;
}
