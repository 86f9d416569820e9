#pragma once
// A running root for window tests: a headless screen, a director with the atlas loaded, a
// bare scene holding the window root, the recording audio engine, a fresh player record in a
// scratch writable directory, and the metrics of the screen. Taps go through the headless
// driver, in screen pixels, as a player's would.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/MyApp.h"
#include "app/ScreenMetrics.h"
#include "app/TintmoorApp.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/MusicMgr.h"
#include "app/scenes/SDKData.h"
#include "app/scenes/UserData.h"
#include "app/scenes/WindowManager.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/driver/HeadlessDriver.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/TestSupport.h"

class WindowTest : public ::testing::Test {
protected:
    explicit WindowTest(int pixelWidth = 720, int pixelHeight = 1280)
        : platform(tintmoorApp(), pixelWidth, pixelHeight),
          director(platform),
          driver(director, platform) {
        MyApp::setUpModules();
        auto& files = engine::FileUtils::instance();
        files.addSearchPath(dir.path(), true);
        for (const char* path : {"res/", "res/ccs/"}) files.addSearchPath(path);
        setAudioEngine(&audio);
        setupScreenMetrics("FIXED_WIDTH", pixelWidth, pixelHeight);
        USER_DATA.init();
        init_win();
        director.getSpriteFrameCache().loadSheets();
        director.runWithScene(scene);
        scene->addChild(win_root(), 2);
        audio.clearLog();
    }
    ~WindowTest() override {
        close_win_all();
        win_root()->removeFromParent(true);
        removeAllEvent();
        setAudioEngine(nullptr);
        SDKData::installHost(nullptr, "");
    }

    void frames(int count) { driver.runFrames(count); }
    // Frames until the images being made or read on a worker (thumbnails) have all arrived.
    void awaitImages() {
        for (int frame = 0; frame < 6000 && director.getTextureCache().getPendingAsyncCount() > 0;
             ++frame) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(director.getTextureCache().getPendingAsyncCount(), 0u);
    }
    void wait(double seconds) { run("wait " + std::to_string(seconds)); }
    // Lets a double tap's interval pass, so that the next tap is one of its own: a tap right
    // after another at the same place reaches only what was there for the first.
    void pauseBetweenTaps() { wait(engine::TouchDispatcher::doubleTapSeconds + 0.05); }
    // Runs a driver line and fails the test on an error.
    void run(const std::string& line) {
        if (auto error = driver.runLine(line)) ADD_FAILURE() << line << ": " << *error;
    }
    // One finger down and up on the centre of `node`.
    void tap(const engine::Node& node) {
        const engine::Rect box = node.getWorldBoundingBox();
        const engine::Vec2 p = director.convertPointToPixel({box.getMidX(), box.getMidY()});
        run("tap " + std::to_string(p.x) + " " + std::to_string(p.y));
    }
    // How many times the audio log holds `line`.
    int countAudio(const std::string& line) const {
        int n = 0;
        for (const auto& entry : audio.getLog()) n += entry == line;
        return n;
    }
    // Writes a layout file into the writable directory (found first in the search order).
    void writeLayout(const std::string& name, const std::string& json) {
        ASSERT_TRUE(engine::FileUtils::instance().writeFileAtomically(dir.file(name), json));
    }

    testsupport::ScratchWritable dir;
    engine::HeadlessPlatform platform{tintmoorApp()};
    engine::Director director;
    engine::HeadlessDriver driver;
    engine::RecordingAudioEngine audio;
    std::shared_ptr<engine::Scene> scene = engine::Scene::create();
};

inline const std::string effectBtn = "effect res/music/btn.mp3";
inline const std::string musicMain = "music res/music/main.mp3 loop";
