#include "engine/platform/sdl/SdlSession.h"

#include <SDL.h>
#include <SDL_image.h>
#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <link.h>
#endif

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// SDL unloads the OpenGL driver (Mesa's DRI module and what it pulled in) at SDL_Quit.
// Keep every library loaded now mapped for the life of the process: a later session
// does not load the driver again, and leak reports can still name the library that
// made an allocation.
void pinLoadedLibraries() {
#if !defined(__EMSCRIPTEN__)  // a browser loads no libraries
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0])
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

}  // namespace

SdlSession::SdlSession(const AppDescription& app, int width, int height, unsigned windowFlags) {
    // SDL's software renderer crashes on large rotated geometry: ask for OpenGL.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("SDL_Init failed: ") + SDL_GetError());
    IMG_Init(IMG_INIT_PNG);
    m_window = SDL_CreateWindow(app.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, windowFlags | SDL_WINDOW_OPENGL);
    if (m_window)
        m_sdlRenderer =
            SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!m_sdlRenderer) {
        std::string why = std::string("cannot open an accelerated SDL renderer: ") + SDL_GetError();
        if (m_window) SDL_DestroyWindow(m_window);
        IMG_Quit();
        SDL_Quit();
        throw std::runtime_error(why);
    }
    pinLoadedLibraries();
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_sdlRenderer, &info) == 0) m_rendererName = info.name;
    SDL_GetRendererOutputSize(m_sdlRenderer, &m_pixelWidth, &m_pixelHeight);
    m_renderer = std::make_unique<Renderer>(m_sdlRenderer, m_pixelWidth, m_pixelHeight,
                                            float(app.designWidth));
}

SdlSession::~SdlSession() {
    m_renderer.reset();
    SDL_DestroyRenderer(m_sdlRenderer);
    SDL_DestroyWindow(m_window);
    IMG_Quit();
    SDL_Quit();
}

}  // namespace engine
