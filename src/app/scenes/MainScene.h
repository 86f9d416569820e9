#pragma once
// The root scene "MainScene", the program's only scene. It shows the splash, applies the
// host's sound setting and starts the host's update check; once the check is over it builds
// the content indexes, installs the desktop keys and opens the title. It hosts the window
// root (z 2) and, while a picture is painted, the canvas (z 1) beneath it, and starts and
// ends each drawing on DRAW_START and DRAW_RETURN: the loading mask at once, the canvas at
// 0.01 s, the drawing screen at 0.02 s. The scene owns the canvas while drawing.
// The splash takes every touch while it stands. The arrow keys zoom the picture while no
// dialog is open over it, and their release snaps it back within its limits and edges.
#include <functional>
#include <memory>
#include <set>

#include "engine/base/Value.h"
#include "engine/scene/Scene.h"

namespace engine {
class KeyListener;
enum class KeyCode;
struct KeyEvent;
}  // namespace engine

class MainScene : public engine::Scene {
public:
    // Makes the canvas for a drawing from the DRAW_START record.
    using CanvasMaker = std::function<std::shared_ptr<engine::Node>(const engine::Value& record)>;
    // Installs the canvas class (the default makes a DrawLayer) and answers the old one.
    static CanvasMaker setCanvasMaker(CanvasMaker maker);

    static constexpr int canvasZ = 1;
    static constexpr int windowRootZ = 2;
    static constexpr int splashZ = 1000;

    static std::shared_ptr<MainScene> create();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    const char* getTypeName() const override { return "MainScene"; }

    void onUpdateOver();
    void startDraw(const engine::Value& payload);
    void quitDraw(const engine::Value& payload);

    bool isDrawing() const { return m_drawing; }
    int getZoomDirection() const { return m_zoomDirection; }
    const std::shared_ptr<engine::Node>& getCanvas() const { return m_canvas; }

private:
    void showSplash();
    void applyHostSoundSetting();
    void installDesktopKeys();
    void onKeyPressed(const engine::KeyEvent& key);
    void onKeyReleased(const engine::KeyEvent& key);
    // Whether the drawing screen stands under its guide or a dialog.
    bool drawingCovered() const;

    bool m_drawing = false;
    int m_zoomDirection = 0;
    std::shared_ptr<engine::Node> m_canvas;
    std::shared_ptr<engine::KeyListener> m_keys;
    // Keys pressed with Ctrl held (shortcuts such as Ctrl+Z): their release picks no pencil,
    // even when Ctrl was let go first.
    std::set<engine::KeyCode> m_shortcutKeys;
};
