#pragma once
// SdlSession: SDL's video subsystem, one window and its OpenGL SDL_Renderer, shared by the
// window and headless platforms. Made first and destroyed last: SDL is shut down in the
// destructor, so tests leave nothing behind.
#include <memory>
#include <string>

#include "engine/base/AppDescription.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Renderer;

class SdlSession {
public:
    // Opens a window of w × h (in screen coordinates) with `windowFlags`, titled and drawn at
    // the design width as `app` says. Throws std::runtime_error when SDL, the window or an
    // accelerated renderer cannot be had.
    SdlSession(const AppDescription& app, int width, int height, unsigned windowFlags);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    SDL_Window* getWindow() const { return m_window; }
    SDL_Renderer* getSdlRenderer() const { return m_sdlRenderer; }
    Renderer& getRenderer() { return *m_renderer; }
    // The drawable size in pixels (may exceed the window size on a high-density display).
    int getPixelWidth() const { return m_pixelWidth; }
    int getPixelHeight() const { return m_pixelHeight; }
    // "opengl", "opengles2", ... as SDL names it.
    const std::string& getRendererName() const { return m_rendererName; }

private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<Renderer> m_renderer;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
    std::string m_rendererName;
};

}  // namespace engine
