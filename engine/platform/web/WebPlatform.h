#pragma once
// WebPlatform: the game in a browser page. SDL draws into the page's canvas through WebGL
// at the device's own pixels; the canvas is sized to the viewport less its safe areas when
// the game starts (fitViewport; a phone held sideways gets the screen it will have upright)
// and kept fitted as the viewport changes. Each finger is a touch of its own, taken straight from
// the browser's touch events (SDL's own touch path, and the mouse events a browser makes up
// from touches, are switched off); a mouse is one finger as on the desktop. Escape,
// Backspace and the browser's back gesture are the back key. The browser's animation frame
// drives the frame loop. The page (shell.html, web-page.js) loads the writable directory
// from IndexedDB before the game starts and stores it after every completed save.
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlInputTranslator.h"
#include "engine/platform/sdl/SdlSession.h"
#include "engine/platform/web/TouchIdMap.h"
#include "engine/platform/web/ViewportFit.h"

struct EmscriptenTouchEvent;

namespace engine {

class WebPlatform : public Platform {
public:
    // Throws std::runtime_error when no WebGL renderer can be had.
    explicit WebPlatform(const AppDescription& app);
    ~WebPlatform() override;

    std::string getPlatformName() const override { return "web"; }
    int getScreenPixelWidth() const override { return m_session.getPixelWidth(); }
    int getScreenPixelHeight() const override { return m_session.getPixelHeight(); }
    double getTime() override;
    double nextFrameDelta() override;
    bool pollInput(std::vector<InputEvent>& events) override;
    Renderer& getRenderer() override { return m_session.getRenderer(); }
    void present() override;
    // Hands `frame` to the browser's animation frame and does not return to the caller.
    void runLoop(const std::function<bool()>& frame) override;

    // The browser's back gesture: a back key press for the next frame.
    void postBack();
    // A touch event from the page; answers true (the page must not scroll or zoom).
    bool onTouch(int eventType, const EmscriptenTouchEvent& event);

private:
    static void runOneFrame(void* self);

    ViewportFit m_fit;
    SdlSession m_session;
    SdlInputTranslator m_mouseAndKeys;
    TouchIdMap m_fingers;
    std::vector<InputEvent> m_pending;
    std::function<bool()> m_frame;
    double m_lastFrame = -1;
};

}  // namespace engine
