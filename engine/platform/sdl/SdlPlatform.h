#pragma once
// SdlPlatform: the desktop window. A portrait window fitted to the display (its pixel size
// fixed at start). The mouse is one finger; a right-button drag or the wheel is a
// two-finger pinch about the window centre; Escape and Backspace are the phone's back key,
// F1 the menu key, Home the home key; arrows, digits and letters pass through
// (SdlInputTranslator).
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlInputTranslator.h"
#include "engine/platform/sdl/SdlSession.h"

namespace engine {

class SdlPlatform : public Platform {
public:
    // Throws std::runtime_error when no window or accelerated renderer can be had.
    explicit SdlPlatform(const AppDescription& app);
    // A window of exactly width × height (screen coordinates), for benchmarks and tools.
    SdlPlatform(const AppDescription& app, int width, int height);

    std::string getPlatformName() const override { return "linux"; }
    int getScreenPixelWidth() const override { return m_session.getPixelWidth(); }
    int getScreenPixelHeight() const override { return m_session.getPixelHeight(); }
    double getTime() override;
    double nextFrameDelta() override;
    bool pollInput(std::vector<InputEvent>& events) override;
    Renderer& getRenderer() override { return m_session.getRenderer(); }
    void present() override;

    // The portrait window size that fits a display of `displayW` × `displayH`: 9:16,
    // at most 90 % of the display's height and width.
    static void fitPortrait(int displayW, int displayH, int& w, int& h);
    // Whether present() waits out the rest of a 1/60 s frame (on by default; a virtual
    // display has no vertical sync to do it).
    void setFrameRateCap(bool on) { m_frameCap = on; }

private:
    SdlInputTranslator makeTranslator();

    SdlSession m_session;
    SdlInputTranslator m_input;
    double m_lastFrame = -1;
    bool m_frameCap = true;
};

}  // namespace engine
