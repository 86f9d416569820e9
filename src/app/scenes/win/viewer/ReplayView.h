#pragma once
// ReplayView: a painting's replay played over the gallery viewer, from white paper, with the
// drawing music. It lies over the whole screen as a modal layer: a tap pauses it (and the
// music) and the next goes on; the back key stops it; at its end it goes by itself and the
// main music comes back. Frames follow the clock at 60 a second, so a slow frame skips ahead
// rather than stretching the film; each frame uploads only the pixels that changed.
//
// The view shares the replay with the viewer and only seeks it; it never touches the saved
// painting. Its picture sprite is named "replay" and tagged with the frame it shows, so the
// headless driver's tree tells which frame a shot holds.
#include <memory>

#include "app/dialogs/ModalLayer.h"
#include "replay/Replay.h"

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

class ReplayView : public ModalLayer {
public:
    // The view of `replay`, its picture fitted into `box` (points) about `centre`.
    static std::shared_ptr<ReplayView> create(std::shared_ptr<replay::Replay> replay,
                                              engine::Vec2 centre, engine::Size box);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    const char* getTypeName() const override { return "ReplayView"; }

    bool isPaused() const { return m_paused; }
    void setPaused(bool paused);
    // Ends the replay: the layer goes and the main music plays again.
    void stop();

private:
    bool build(engine::Vec2 centre, engine::Size box);
    void show(int frame);

    std::shared_ptr<replay::Replay> m_replay;
    std::shared_ptr<engine::Texture> m_texture;
    std::shared_ptr<engine::Sprite> m_picture;
    double m_elapsed = 0;
    bool m_paused = false;
    bool m_stopped = false;
};
