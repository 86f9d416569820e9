#pragma once
// HeadlessPlatform: the game with no window. SDL's offscreen video driver with its OpenGL
// renderer (Mesa llvmpipe), dummy audio, a screen of the given pixel size (the design size
// of the program's AppDescription unless told), a fixed 1/60 s clock, and input that a script (or a
// test) queues.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/headless/GpuFrameFence.h"
#include "engine/platform/sdl/SdlSession.h"

namespace engine {

class Image;

class HeadlessPlatform : public Platform {
public:
    static constexpr double frameTime = 1.0 / 60;

    // Throws std::runtime_error when no OpenGL renderer can be had.
    explicit HeadlessPlatform(const AppDescription& app);
    HeadlessPlatform(const AppDescription& app, int pixelWidth, int pixelHeight);

    // "WxH" (the --screen option) as two positive sizes, or nothing.
    static std::optional<std::pair<int, int>> parseScreenSize(const std::string& text);

    std::string getPlatformName() const override { return "linux"; }
    int getScreenPixelWidth() const override { return m_session.getPixelWidth(); }
    int getScreenPixelHeight() const override { return m_session.getPixelHeight(); }
    double getTime() override { return double(m_frames) * frameTime; }
    double nextFrameDelta() override;
    bool pollInput(std::vector<InputEvent>& events) override;
    Renderer& getRenderer() override { return m_session.getRenderer(); }
    // Hands the frame's drawing to the GPU, as a window's present does, and waits for the
    // frame before it (GpuFrameFence); without it the drawing of every frame would pile up
    // until something reads pixels or changes a texture in use, and that frame would pay for
    // all of them.
    void present() override;

    // Queues input for the next frame.
    void pushInput(const InputEvent& event) { m_queue.push_back(event); }
    const std::string& getRendererName() const { return m_session.getRendererName(); }

private:
    SdlSession m_session;
    GpuFrameFence m_fence{m_session.getSdlRenderer()};
    std::vector<InputEvent> m_queue;
    unsigned long long m_frames = 0;
};

}  // namespace engine
