#pragma once
// The whole game in one headless session, started as the program starts it, with the
// recording audio engine and, when a test gives one, a recording Android host.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/GameSession.h"
#include "app/scenes/MainScene.h"
#include "app/scenes/RecordingHost.h"
#include "app/scenes/WindowManager.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/driver/HeadlessDriver.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "support/TestSupport.h"

class SessionTest : public ::testing::Test {
protected:
    // Starts a session (a new one replaces the old, as a restart on the same files).
    void launch(std::shared_ptr<RecordingHost> androidHost = nullptr, int width = 720,
                int height = 1280) {
        driver.reset();
        session.reset();
        GameSession::Setup setup;
        setup.screenWidth = width;
        setup.screenHeight = height;
        auto recording = std::make_unique<engine::RecordingAudioEngine>();
        audio = recording.get();
        setup.audio = std::move(recording);
        if (androidHost) {
            setup.host = androidHost;
            setup.platformName = "android";
        }
        session = std::make_unique<GameSession>(std::move(setup));
        session->start();
        driver = std::make_unique<engine::HeadlessDriver>(session->getDirector(),
                                                          *session->getHeadless());
    }
    void TearDown() override {
        driver.reset();
        session.reset();
    }
    void run(const std::string& line) {
        if (auto error = driver->runLine(line)) ADD_FAILURE() << line << ": " << *error;
    }
    void wait(double seconds) { run("wait " + std::to_string(seconds)); }
    // Frames until the images being made or read on a worker (thumbnails) have all arrived.
    void awaitImages() {
        auto& cache = session->getDirector().getTextureCache();
        for (int frame = 0; frame < 6000 && cache.getPendingAsyncCount() > 0; ++frame) {
            run("frames 1");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(cache.getPendingAsyncCount(), 0u);
    }
    // Plays tests/e2e/scripts/<script> through the driver; "$OUT" in it stands for `out`,
    // the folder its screenshots and trees go to.
    void playScript(const std::string& script, const std::string& out) {
        std::filesystem::create_directories(out);
        std::ifstream in(std::string(TINTMOOR_SOURCE_DIR) + "tests/e2e/scripts/" + script);
        ASSERT_TRUE(in) << script;
        std::stringstream text;
        for (std::string line; std::getline(in, line);) {
            for (size_t at; (at = line.find("$OUT")) != std::string::npos;)
                line.replace(at, 4, out);
            text << line << "\n";
        }
        const auto error = driver->runScript(text, script);
        EXPECT_FALSE(error) << *error;
    }
    MainScene& scene() {
        return static_cast<MainScene&>(*session->getDirector().getRunningScene());
    }
    bool splashShown() { return scene().getChildByName("splash") != nullptr; }
    int count(const std::string& line) const {
        int n = 0;
        for (const auto& entry : audio->getLog()) n += entry == line;
        return n;
    }

    testsupport::ScratchWritable dir;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<engine::HeadlessDriver> driver;
    engine::RecordingAudioEngine* audio = nullptr;
};
