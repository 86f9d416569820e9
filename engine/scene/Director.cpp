/*
 * Drives one scene through frames and converts between screen pixels and scene points. runFrame()
 * polls input, hands each event to handleInput(), then calls tick(), drawScene() and the
 * platform's present. Ending is a flag, m_ended, that is acted on when the frame is complete. Each
 * director remembers the one that was current before it, and puts it back when destroyed while
 * current.
 */
#include "engine/scene/Director.h"

#include <cmath>

#include "engine/base/ErrorBoundary.h"
#include "engine/base/HeapReturn.h"
#include "engine/platform/Platform.h"
#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

Director* g_current = nullptr;
// Frames from a trim of the texture cache to giving the freed memory back to the system.
constexpr uint64_t heapReturnDelay = 3;

}  // namespace

// Without a platform there is no renderer either: drawScene() does nothing, and touches are timed
// by m_clock.
Director::Director(int pixelWidth, int pixelHeight, float designWidth)
    : Director(nullptr, pixelWidth, pixelHeight, designWidth) {}

Director::Director(Platform& platform)
    : Director(&platform, platform.getScreenPixelWidth(), platform.getScreenPixelHeight(),
               platform.getRenderer().getDesignWidth()) {}

// Sizes are clamped to at least 1 so the conversions never divide by zero; a missing design width
// makes one point one pixel. The texture cache must be declared before the sprite frame cache,
// which is built from a reference to it.
Director::Director(Platform* platform, int pixelWidth, int pixelHeight, float designWidth)
    : m_platform(platform),
      m_renderer(platform ? &platform->getRenderer() : nullptr),
      m_pixelWidth(pixelWidth > 0 ? pixelWidth : 1),
      m_pixelHeight(pixelHeight > 0 ? pixelHeight : 1),
      m_designWidth(designWidth > 0 ? designWidth : float(m_pixelWidth)),
      m_textureCache(
          std::make_unique<TextureCache>(m_renderer ? m_renderer->getSdlRenderer() : nullptr)),
      m_spriteFrames(std::make_unique<SpriteFrameCache>(*m_textureCache)),
      m_fonts(std::make_unique<FontCache>()) {
    mapLargeBlocksApart();
    m_previous = g_current;
    g_current = this;
}

Director::~Director() {
    // The scene leaves here, while the scheduler, action manager and caches are still alive and
    // getInstance() still returns this director.
    if (m_running) {
        auto scene = std::move(m_running);
        m_touches.cancelAll(*scene);
        scene->onExit();
        scene->cleanup();
    }
    if (g_current == this) g_current = m_previous;
}

Director* Director::getInstance() {
    return g_current;
}

float Director::getPointsPerPixel() const {
    return m_designWidth / float(m_pixelWidth);
}

// For 1170 × 2532 pixels and a design width of 750, there are 1.56 pixels to a point, so the
// height is 2532 / 1.56 ≈ 1623.08, rounded up to 1624.
Size Director::getVisibleSize() const {
    return Size(m_designWidth,
                float(std::ceil(double(m_pixelHeight) / (double(m_pixelWidth) / m_designWidth))));
}

// The y axis is flipped in pixels before scaling. On a 1080 × 1920 screen 720 points wide, pixel
// (540, 0) becomes point (360, 1280).
Vec2 Director::convertPixelToPoint(Vec2 pixel) const {
    float s = getPointsPerPixel();
    return {pixel.x * s, (float(m_pixelHeight) - pixel.y) * s};
}

Vec2 Director::convertPointToPixel(Vec2 point) const {
    float s = getPointsPerPixel();
    return {point.x / s, float(m_pixelHeight) - point.y / s};
}

// The old scene is fully cleaned up before the new one enters, and getRunningScene() is null in
// between. A null `scene` just stops the current one.
void Director::runWithScene(std::shared_ptr<Scene> scene) {
    std::shared_ptr<Scene> old = std::move(m_running);  // alive until its exit is done
    if (old) {
        m_touches.cancelAll(*old);
        old->onExit();
        old->cleanup();
    }
    // Set before onEnter(), so code run by the entering scene already sees it as the running one.
    m_running = std::move(scene);
    if (m_running) {
        m_running->onEnter();
        m_running->onEnterTransitionDidFinish();
    }
}

void Director::handleInput(const InputEvent& e) {
    std::shared_ptr<Scene> scene = m_running;  // held for the length of the dispatch
    if (!scene) return;
    switch (e.type) {
        case InputEvent::Type::Touch:
            // A double tap is a matter of the player's seconds: the platform's clock, which
            // runs on through slow or skipped frames (the frames' own time is held back then).
            m_touches.dispatch(*scene, e.touchId, e.phase, convertPixelToPoint({e.x, e.y}),
                               m_platform ? m_platform->getTime() : m_clock);
            break;
        case InputEvent::Type::KeyDown:
        case InputEvent::Type::KeyUp:
            m_keys.dispatch(*scene, {e.key, e.modifiers}, e.type == InputEvent::Type::KeyDown);
            break;
        case InputEvent::Type::Quit:
            // Only raises the flag; runFrame() still ticks, draws and presents this frame.
            m_ended = true;
            break;
        case InputEvent::Type::FileDrop:
            if (m_onFileDrop) runGuarded("Director file drop", [&] { m_onFileDrop(e.file); });
            break;
    }
}

void Director::tick(float dt) {
    m_lastDt = dt;
    m_clock += dt;
    if (m_trimDue) {
        m_trimDue = false;
        m_textureCache->trim();
        // The renderer lets go of a released texture's pixels only once the frames in flight
        // that drew it are done.
        m_heapReturnAt = m_frames + heapReturnDelay;
    }
    // A trim at frame 10 sets this to 13, so the memory goes back three ticks later. Another trim
    // before then pushes the moment further on.
    if (m_heapReturnAt && m_frames >= m_heapReturnAt) {
        m_heapReturnAt = 0;
        returnFreeHeapMemory();
    }
    // Finished loads are delivered before the updates, so those already see the new textures.
    m_textureCache->processAsyncLoads();
    m_scheduler.update(dt);
    m_actions.update(dt);
    ++m_frames;
}

// The screen is cleared even when no scene is running.
void Director::drawScene() {
    if (!m_renderer) return;
    m_renderer->clear(m_clearColor);
    std::shared_ptr<Scene> scene = m_running;
    if (scene) scene->visit(*m_renderer, Affine::identity(), Color4B(255, 255, 255, 255));
}

bool Director::runFrame() {
    if (!m_platform || m_ended) return false;
    m_input.clear();
    // Events gathered by the last poll are still handled below.
    if (!m_platform->pollInput(m_input)) m_ended = true;
    for (const auto& e : m_input) handleInput(e);
    tick(float(m_platform->nextFrameDelta()));
    drawScene();
    m_platform->present();
    if (m_ended && m_onQuit) {
        // Moved out and then cleared, so the handler cannot be called a second time; the explicit
        // null is needed because a moved-from std::function has an unspecified state.
        const auto onQuit = std::move(m_onQuit);
        m_onQuit = nullptr;
        runGuarded("Director quit handler", onQuit);
    }
    return !m_ended;
}

void Director::run() {
    if (m_platform) m_platform->runLoop([this] { return runFrame(); });
}

}  // namespace engine
