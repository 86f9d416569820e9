#pragma once
// createPlatform: the one door through which the program gets its platform. Each build holds
// one implementation: the desktop build's (engine/platform/PlatformFactory.cpp) opens a
// window or runs headless; the browser build's (engine/platform/web/) draws into the page.
#include <memory>

#include "engine/base/AppDescription.h"
#include "engine/platform/Platform.h"

namespace engine {

struct PlatformOptions {
    AppDescription app;     // the window's title and the design size
    bool headless = false;  // no window: offscreen drawing, fixed clock, scripted input
    int screenWidth = 0;    // headless screen in pixels; 0: the design size
    int screenHeight = 0;
};

// Throws std::runtime_error when the platform cannot be had (no window, no renderer, or a
// mode this build does not offer).
std::unique_ptr<Platform> createPlatform(const PlatformOptions& options);

}  // namespace engine
