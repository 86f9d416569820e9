#pragma once
// Platform: what the engine needs of the host system — the screen's pixel size (fixed at
// start), the platform's name ("linux"; "web" and "android" later), a clock, a source of
// input events, the renderer to draw with, and presenting a drawn frame. SdlPlatform opens
// a window; HeadlessPlatform draws off-screen with a fixed 1/60 s clock and scripted input.
// The writable directory is FileUtils' business.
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
};

}  // namespace engine
