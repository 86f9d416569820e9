#pragma once
// BaseWindow: what every screen is made of. A layer that loads the screen's layout file (an
// empty container when it cannot), places it for the actual screen size, calls the screen's
// hooks as it enters and leaves the scene, gives it a per-frame update, and cleans up after
// it. The window manager makes windows with BaseWindow::create and owns them while open; a
// window is not reused after its exit.
//
// Hooks, overridable in this order: init(parameter), update(dt), onEnter(),
// enterTransitionFinish(), onExit(), cleanup(). An override of init or onEnter calls the
// base first; an override of onExit calls the base after its own steps.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Value.h"
#include "engine/scene/Scene.h"

namespace engine {
class KeyListener;
}

// Called on a window's exit with its callBackData.
using WindowListener = std::function<void(const engine::Value& callBackData)>;

class BaseWindow : public engine::Layer {
public:
    // Makes a window of class T: id, layout file, and the open parameter with the optional
    // listener it carries. Construction steps: keep the id; load the layout into `root` (an
    // empty container on failure); add it at (MY_OFF_SET_X, MY_OFF_SET_Y); move each direct
    // child of root by MY_SCREEN_WIDTH / CFG_WIDTH in x and MY_SCREEN_HEIGHT / CFG_HEIGHT in y;
    // schedule the per-frame update; call init(parameter).
    template <class T = BaseWindow>
    static std::shared_ptr<T> create(int windowId, const std::string& layoutFile,
                                     const engine::Value& parameter = engine::Value(),
                                     WindowListener listener = {}) {
        auto window = std::make_shared<T>();
        window->build(windowId, layoutFile, parameter, std::move(listener));
        return window;
    }

    // The listener of the open parameter is kept only when the parameter is a record;
    // callBackData starts as an empty record.
    virtual void init(const engine::Value& parameter);
    void update(float dt) override;
    void onEnter() override;
    virtual void enterTransitionFinish() {}
    // Exit steps: call the listener with callBackData; stop every action; stop the
    // per-frame update; remove the window's event registrations; remove all its children
    // with clean-up.
    void onExit() override;
    void cleanup() override;

    // Shows the gallery-full alert on this window, without listener.
    void showStorageLimit();

    int getWindowId() const { return window_id; }
    const std::shared_ptr<engine::Node>& getRoot() const { return root; }
    const char* getTypeName() const override { return "BaseWindow"; }

protected:
    // The phone's back key (Escape on desktop) calls `onBack` from now on, until disabled;
    // while a dialog or panel (ModalLayer) is open on the window, back closes that instead.
    void enableBackKey(std::function<void()> onBack);
    void disableBackKey();

    int window_id = 0;
    std::shared_ptr<engine::Node> root;
    WindowListener listener;
    engine::Value callBackData = engine::Value::object();

private:
    void build(int windowId, const std::string& layoutFile, const engine::Value& parameter,
               WindowListener openListener);
    void onEnterTransitionDidFinish() override;

    WindowListener m_openListener;  // handed to init, which keeps it for a record parameter
    std::shared_ptr<engine::KeyListener> m_backKey;
};
