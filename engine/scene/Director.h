#pragma once
// Director: runs one scene and drives the frame — input first, then per-frame updates,
// delayed calls and actions, then drawing. It owns the scheduler, the action manager and
// the input dispatchers, and the texture, atlas-frame and font caches. One director is current at a
// time (the last one made); nodes find their scheduler through it. The platform, when given,
// outlives the director.
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/schedule/ActionManager.h"
#include "engine/schedule/Scheduler.h"

namespace engine {

class FontCache;
class Platform;
class Renderer;
class Scene;
class SpriteFrameCache;
class TextureCache;

class Director {
public:
    // A director without a screen to draw on (scene tests): the screen is
    // pixelWidth × pixelHeight pixels, `designWidth` points across, for the point conversions.
    Director(int pixelWidth, int pixelHeight, float designWidth);
    // A director drawing with the platform's renderer, at the renderer's design width.
    explicit Director(Platform& platform);
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // The current director, or null.
    static Director* getInstance();

    // --- screen -------------------------------------------------------------------------
    int getScreenPixelWidth() const { return m_pixelWidth; }
    int getScreenPixelHeight() const { return m_pixelHeight; }
    // The points across the screen (the program's design width).
    float getDesignWidth() const { return m_designWidth; }
    // designWidth / pixel width: multiply a pixel distance by it to get points.
    float getPointsPerPixel() const;
    // The screen in points: designWidth × ceil(pixelHeight · pointsPerPixel).
    Size getVisibleSize() const;
    // A screen pixel (origin top-left) as a scene point (origin bottom-left), and back.
    Vec2 convertPixelToPoint(Vec2 pixel) const;
    Vec2 convertPointToPixel(Vec2 point) const;

    // --- scenes -------------------------------------------------------------------------
    // Makes `scene` the running scene at once: the old one exits and cleans up, the new
    // one enters. Fingers down are cancelled.
    void runWithScene(std::shared_ptr<Scene> scene);
    void replaceScene(std::shared_ptr<Scene> scene) { runWithScene(std::move(scene)); }
    const std::shared_ptr<Scene>& getRunningScene() const { return m_running; }

    // --- the frame ----------------------------------------------------------------------
    // Hands one input event (pixels) to the running scene.
    void handleInput(const InputEvent& event);
    // Background texture loads that are due, updates, delayed calls and actions for a
    // frame of `dt` seconds.
    void tick(float dt);
    // Draws the running scene onto the screen (not presented). No-op without a renderer.
    void drawScene();
    // One whole frame with the platform: input, tick, draw, present. False once quit.
    bool runFrame();
    // Frames until the window closes or end() is called.
    void run();
    void end() { m_ended = true; }
    bool hasEnded() const { return m_ended; }
    // Called once, at the end of the frame in which the loop ends (the window closed, a quit
    // signal, end()), while the scene and the renderer are still there: the last chance to
    // save what the player did.
    void setQuitHandler(std::function<void()> handler) { m_onQuit = std::move(handler); }
    // Called with the path of a file the player dropped onto the window.
    void setFileDropHandler(std::function<void(const std::string&)> handler) {
        m_onFileDrop = std::move(handler);
    }
    uint64_t getFrameCount() const { return m_frames; }
    float getLastFrameTime() const { return m_lastDt; }
    void setClearColor(Color4B c) { m_clearColor = c; }
    // Trims the texture cache at the start of the next tick: after a window closes, what
    // only it showed is unused by then, even when the closing handler still holds it.
    void requestTrim() { m_trimDue = true; }

    Scheduler& getScheduler() { return m_scheduler; }
    ActionManager& getActionManager() { return m_actions; }
    TouchDispatcher& getTouchDispatcher() { return m_touches; }
    KeyDispatcher& getKeyDispatcher() { return m_keys; }
    TextureCache& getTextureCache() { return *m_textureCache; }
    SpriteFrameCache& getSpriteFrameCache() { return *m_spriteFrames; }
    FontCache& getFontCache() { return *m_fonts; }
    Platform* getPlatform() const { return m_platform; }
    Renderer* getRenderer() const { return m_renderer; }

private:
    Director(Platform* platform, int pixelWidth, int pixelHeight, float designWidth);

    Platform* m_platform = nullptr;
    Renderer* m_renderer = nullptr;
    int m_pixelWidth;
    int m_pixelHeight;
    float m_designWidth;
    Director* m_previous = nullptr;

    std::unique_ptr<TextureCache> m_textureCache;
    std::unique_ptr<SpriteFrameCache> m_spriteFrames;
    std::unique_ptr<FontCache> m_fonts;
    Scheduler m_scheduler;
    ActionManager m_actions;
    TouchDispatcher m_touches;
    KeyDispatcher m_keys;
    std::shared_ptr<Scene> m_running;
    std::vector<InputEvent> m_input;
    Color4B m_clearColor{0, 0, 0, 255};
    uint64_t m_frames = 0;
    float m_lastDt = 0;
    double m_clock = 0;  // seconds of frames made: the touches' clock without a platform
    bool m_ended = false;
    std::function<void()> m_onQuit;
    std::function<void(const std::string&)> m_onFileDrop;
    bool m_trimDue = false;
    uint64_t m_heapReturnAt = 0;  // the frame that gives freed memory back, 0 when none is due
};

}  // namespace engine
