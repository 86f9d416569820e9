#pragma once
// GpuFrameFence: marks where a frame ends on a screen that is never swapped (the headless
// one). With no swap nothing tells OpenGL that a frame is over: Mesa's llvmpipe gathers the
// draws of frame after frame into one batch, holding every frame's binned commands in memory
// (hundreds of megabytes after a minute of play), and renders them only when something forces
// it, inside whichever later frame happens to touch a texture they use. endFrame() hands the
// frame's drawing to the rasterizer and waits for the previous frame's to be done, as a swap
// chain of two buffers does: one frame renders while the next is built, never more.
// Owned by the platform whose OpenGL context it uses; that context must outlive it.
struct SDL_Renderer;

namespace engine {

class GpuFrameFence {
public:
    explicit GpuFrameFence(SDL_Renderer* renderer);
    ~GpuFrameFence();
    GpuFrameFence(const GpuFrameFence&) = delete;
    GpuFrameFence& operator=(const GpuFrameFence&) = delete;

    // Submits what the frame drew and waits until the frame before it has been rendered.
    void endFrame();

private:
    struct Gl;
    SDL_Renderer* m_renderer;
    const Gl* m_gl;
    void* m_previous = nullptr;  // the fence of the frame before, still in flight
};

}  // namespace engine
