#pragma once
// Platform: what the engine needs of the host system — the screen's pixel size (fixed at
// start), the platform's name ("linux", "web"; "android" later), a clock, a source of
// input events, the renderer to draw with, presenting a drawn frame, and the frame loop.
// SdlPlatform opens a window; HeadlessPlatform draws off-screen with a fixed 1/60 s clock
// and scripted input; WebPlatform draws into a browser page. createPlatform
// (PlatformFactory.h) makes the one the build holds. The writable directory is FileUtils'
// business.
#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class Renderer;

class Platform {
public:
    virtual ~Platform() = default;

    virtual std::string getPlatformName() const = 0;
    virtual int getScreenPixelWidth() const = 0;
    virtual int getScreenPixelHeight() const = 0;
    // Seconds since the platform started.
    virtual double getTime() = 0;
    // The frame time to advance the scene by for the frame about to run.
    virtual double nextFrameDelta() = 0;
    // Appends the input that arrived since the last call; false once the user asked to quit.
    virtual bool pollInput(std::vector<InputEvent>& events) = 0;
    virtual Renderer& getRenderer() = 0;
    virtual void present() = 0;
    // Runs `frame` once a frame until it answers false. A window loops here; a browser
    // calls `frame` from its animation frame and this never returns to the caller.
    virtual void runLoop(const std::function<bool()>& frame) {
        while (frame()) {
        }
    }
};

}  // namespace engine
