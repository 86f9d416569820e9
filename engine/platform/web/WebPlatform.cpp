#include "engine/platform/web/WebPlatform.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

namespace engine {
namespace {

constexpr const char* canvasId = "#canvas";
WebPlatform* current = nullptr;  // the page's one platform, for the page's calls

// The viewport less the safe areas (a notch, rounded corners, the home indicator), kept by
// the page's #safe-area box; the game and its buttons stay inside it.
double viewportWidth() {
    return EM_ASM_DOUBLE({ return Module.tintmoorSafeArea().width; });
}
double viewportHeight() {
    return EM_ASM_DOUBLE({ return Module.tintmoorSafeArea().height; });
}
// A phone held sideways (the page asks the player to turn it upright meanwhile).
bool phoneSideways() {
    return EM_ASM_INT({ return Module.tintmoorSideways() ? 1 : 0; }) != 0;
}

// Puts the canvas's CSS box where `fit` says. Sizing the canvas by CSS also tells SDL that
// the page, not SDL, decides how large it looks.
void placeCanvas(const ViewportFit& fit) {
    EM_ASM(
        {
            var c = document.querySelector(UTF8ToString($0));
            var safe = Module.tintmoorSafeArea();
            c.style.position = 'absolute';
            c.style.left = safe.left + $1 + 'px';
            c.style.top = safe.top + $2 + 'px';
            c.style.width = $3 + 'px';
            c.style.height = $4 + 'px';
        },
        canvasId, fit.cssLeft, fit.cssTop, fit.cssWidth, fit.cssHeight);
}

ViewportFit fitAtStart() {
    const double dpr = emscripten_get_device_pixel_ratio();
    ViewportFit fit = fitViewport(viewportWidth(), viewportHeight(), dpr);
    if (phoneSideways()) {
        // Made for the phone held upright, so that it fills the screen once turned.
        const ViewportFit upright = fitViewport(viewportHeight(), viewportWidth(), dpr);
        fit =
            placeScreen(viewportWidth(), viewportHeight(), upright.pixelWidth, upright.pixelHeight);
    }
    placeCanvas(fit);
    // Touches become fingers here, not mouse clicks made up by SDL.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    return fit;
}

EM_BOOL touchEvent(int type, const EmscriptenTouchEvent* e, void* self) {
    return static_cast<WebPlatform*>(self)->onTouch(type, *e);
}

EM_BOOL resized(int, const EmscriptenUiEvent*, void* self) {
    auto& p = *static_cast<WebPlatform*>(self);
    placeCanvas(placeScreen(viewportWidth(), viewportHeight(), p.getScreenPixelWidth(),
                            p.getScreenPixelHeight()));
    return EM_FALSE;
}

}  // namespace

WebPlatform::WebPlatform(const AppDescription& app)
    : m_fit(fitAtStart()),
      m_session(app, m_fit.pixelWidth, m_fit.pixelHeight, SDL_WINDOW_SHOWN),
      m_mouseAndKeys(m_fit.pixelWidth, m_fit.pixelHeight) {
    // SDL's own touch handlers go (they assert on the finger id 0 some phones report, and
    // make mouse events of touches); ours take each finger as it is.
    emscripten_set_touchstart_callback(canvasId, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(canvasId, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(canvasId, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(canvasId, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchstart_callback(canvasId, this, EM_TRUE, touchEvent);
    emscripten_set_touchmove_callback(canvasId, this, EM_TRUE, touchEvent);
    emscripten_set_touchend_callback(canvasId, this, EM_TRUE, touchEvent);
    emscripten_set_touchcancel_callback(canvasId, this, EM_TRUE, touchEvent);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, resized);
    current = this;
    EM_ASM({
        if (Module.tintmoorStarted) Module.tintmoorStarted();
    });
}

WebPlatform::~WebPlatform() {
    if (current == this) current = nullptr;
    emscripten_set_touchstart_callback(canvasId, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(canvasId, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(canvasId, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(canvasId, nullptr, EM_TRUE, nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
}

double WebPlatform::getTime() {
    return emscripten_get_now() / 1000.0;
}

double WebPlatform::nextFrameDelta() {
    double now = getTime();
    double dt = m_lastFrame < 0 ? 1.0 / 60 : now - m_lastFrame;
    m_lastFrame = now;
    return std::clamp(dt, 0.0, 0.1);  // a tab in the background is not a leap in time
}

bool WebPlatform::onTouch(int eventType, const EmscriptenTouchEvent& e) {
    // CSS pixels of the canvas → the game's pixels.
    double cssW = 1, cssH = 1;
    emscripten_get_element_css_size(canvasId, &cssW, &cssH);
    const float sx = float(getScreenPixelWidth() / std::max(1.0, cssW));
    const float sy = float(getScreenPixelHeight() / std::max(1.0, cssH));
    for (int i = 0; i < e.numTouches; ++i) {
        const EmscriptenTouchPoint& t = e.touches[i];
        if (!t.isChanged) continue;
        const float x = float(t.targetX) * sx, y = float(t.targetY) * sy;
        std::optional<int> id;
        TouchPhase phase = TouchPhase::Moved;
        switch (eventType) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                id = m_fingers.press(t.identifier);
                phase = TouchPhase::Began;
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                id = m_fingers.find(t.identifier);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                id = m_fingers.lift(t.identifier);
                phase = TouchPhase::Ended;
                break;
            default:
                id = m_fingers.lift(t.identifier);
                phase = TouchPhase::Cancelled;
                break;
        }
        if (id) m_pending.push_back(InputEvent::touch(*id, phase, x, y));
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

void WebPlatform::postBack() {
    m_pending.push_back(InputEvent::keyDown(KeyCode::Back));
    m_pending.push_back(InputEvent::keyUp(KeyCode::Back));
}

bool WebPlatform::pollInput(std::vector<InputEvent>& events) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) m_mouseAndKeys.translate(e, events);
    events.insert(events.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
    return true;  // a page is never closed from inside
}

void WebPlatform::present() {
    SDL_RenderPresent(m_session.getSdlRenderer());
}

void WebPlatform::runLoop(const std::function<bool()>& frame) {
    m_frame = frame;
    // 0 frames a second: the browser's animation frame. Simulating an endless loop keeps
    // the caller's stack (the game session) alive for the life of the page.
    emscripten_set_main_loop_arg(&WebPlatform::runOneFrame, this, 0, EM_TRUE);
}

void WebPlatform::runOneFrame(void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    if (!platform.m_frame()) emscripten_cancel_main_loop();
}

}  // namespace engine

// The page's back gesture (a history entry popped) reaches the game as the back key.
extern "C" EMSCRIPTEN_KEEPALIVE void tintmoor_web_back() {
    if (engine::current) engine::current->postBack();
}
