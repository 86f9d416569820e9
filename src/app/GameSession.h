#pragma once
// GameSession: one run of the game — the platform (a window, or headless), the director, the
// audio engine and the host — set up in the start order and handed to MyApp::run. The program
// entry makes one from its options; the end-to-end tests make several in one process, each
// starting as a new process would. The session owns everything it holds.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/host/HostChannel.h"

namespace engine {
class AudioEngine;
class Director;
class HeadlessPlatform;
class Platform;
}  // namespace engine

// The program's options: no options opens a window; --headless runs under the headless
// driver with --script FILE on a --screen WxH; --writable DIR sets the writable directory;
// --regions IN OUT writes the region label map of picture IN to OUT and ends.
struct LaunchOptions {
    bool headless = false;
    std::string script;
    int screenWidth = 720;
    int screenHeight = 1280;
    std::string writable;
    std::string regionsIn;
    std::string regionsOut;
    std::string importFile;  // --import FILE: a picture to import once the game is up
    bool help = false;
};

// The options of `args` (without the program name), or the message for a bad command line.
std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args,
                                                std::string& error);
extern const char* const LAUNCH_USAGE;

class GameSession {
public:
    struct Setup {
        bool headless = true;
        int screenWidth = 720;
        int screenHeight = 1280;
        // Null: the SDL_mixer engine.
        std::unique_ptr<engine::AudioEngine> audio;
        // Null: no host; platformName overrides the platform's own name when not empty.
        std::shared_ptr<HostChannel> host;
        std::string platformName;
    };

    // Sets up the platform, the director, the audio and the host; throws std::runtime_error
    // when no window or renderer can be had.
    explicit GameSession(Setup setup);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Sets the modules up and runs MyApp::run: the root scene is entered.
    void start();

    engine::Director& getDirector() { return *m_director; }
    // The headless platform, or null for a window.
    engine::HeadlessPlatform* getHeadless() { return m_headless; }
    engine::AudioEngine& getAudio() { return *m_audio; }

private:
    std::unique_ptr<engine::Platform> m_platform;
    engine::HeadlessPlatform* m_headless = nullptr;
    std::unique_ptr<engine::Director> m_director;
    std::unique_ptr<engine::AudioEngine> m_audio;
    std::shared_ptr<HostChannel> m_host;
    std::string m_platformName;
};

// The whole program: parses the options, installs the error-trace handler, runs the game in a
// window until it closes, or headless through the script. Answers the exit status.
int runTintmoor(const std::vector<std::string>& args);
