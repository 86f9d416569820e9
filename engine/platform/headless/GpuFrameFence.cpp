#include "engine/platform/headless/GpuFrameFence.h"

#include <SDL.h>
#include <SDL_opengl.h>

namespace engine {

// The few OpenGL entry points the fence needs, from the renderer's own context. Fences need
// OpenGL 3.2 or ARB_sync; without them a frame waits for its own drawing instead.
struct GpuFrameFence::Gl {
    using Call = void(APIENTRY*)();
    Call flush = nullptr;
    Call finish = nullptr;
    PFNGLFENCESYNCPROC fenceSync = nullptr;
    PFNGLCLIENTWAITSYNCPROC clientWaitSync = nullptr;
    PFNGLDELETESYNCPROC deleteSync = nullptr;

    Gl() {
        flush = reinterpret_cast<Call>(SDL_GL_GetProcAddress("glFlush"));
        finish = reinterpret_cast<Call>(SDL_GL_GetProcAddress("glFinish"));
        fenceSync = reinterpret_cast<PFNGLFENCESYNCPROC>(SDL_GL_GetProcAddress("glFenceSync"));
        clientWaitSync =
            reinterpret_cast<PFNGLCLIENTWAITSYNCPROC>(SDL_GL_GetProcAddress("glClientWaitSync"));
        deleteSync = reinterpret_cast<PFNGLDELETESYNCPROC>(SDL_GL_GetProcAddress("glDeleteSync"));
    }
    bool hasFences() const { return fenceSync && clientWaitSync && deleteSync && flush; }
};

namespace {

// Long enough for any frame; a driver that never signals does not hang the game.
constexpr GLuint64 waitLimitNs = 2'000'000'000;

}  // namespace

GpuFrameFence::GpuFrameFence(SDL_Renderer* renderer) : m_renderer(renderer) {
    static const Gl gl;
    m_gl = &gl;
}

GpuFrameFence::~GpuFrameFence() {
    if (m_previous) m_gl->deleteSync(static_cast<GLsync>(m_previous));
}

void GpuFrameFence::endFrame() {
    // SDL may still hold queued draws; after its flush its context is the current one.
    if (SDL_RenderFlush(m_renderer) != 0) return;
    if (!m_gl->hasFences()) {
        if (m_gl->finish) m_gl->finish();
        return;
    }
    GLsync current = m_gl->fenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    m_gl->flush();
    if (m_previous) {
        auto previous = static_cast<GLsync>(m_previous);
        m_gl->clientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, waitLimitNs);
        m_gl->deleteSync(previous);
    }
    m_previous = current;
}

}  // namespace engine
