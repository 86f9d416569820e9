#pragma once
// The gallery viewer (WIN_PICVIEW, "ccs/Scene_gallery_view.csb"): one gallery painting shown
// large with its collection worth, and the share button. The gallery opens it for the
// selected painting; the root scene opens it after a sale with sharing on entry. Return and
// the back key lead to the gallery with this painting preselected.
//
// Open parameter: a record with `id` (the run id) and `withShare` (above 0: share on entry),
// both to-number-or-0. Sharing writes the share image 0.1 s after an accepted request and
// hands it to the host 0.1 s later; requests within SHARE_TICK_LIMIT seconds of an accepted
// one are ignored. The host's answer (Event.SHARE_OK) is shown in a dialog. The window owns
// the painting sprite.
#include <memory>

#include "app/scenes/BaseWindow.h"
#include "app/scenes/win/viewer/ViewerReplay.h"

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

class StorageViewScene : public BaseWindow {
public:
    // Seconds from an accepted share to the share image, and from there to the host call.
    static constexpr float shareStepDelay = 0.1f;

    void init(const engine::Value& parameter) override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    const char* getTypeName() const override { return "StorageViewScene"; }

    // Shares the painting, unless a share was accepted less than SHARE_TICK_LIMIT s ago.
    void share();

    long long getRunId() const { return m_runId; }
    // The painting shown, or null (no such entry, its image cannot be loaded, or its
    // thumbnail has not arrived yet: it is made off the frame and shown a few frames later).
    const std::shared_ptr<engine::Sprite>& getPainting() const { return m_painting; }
    // The painting's replay and its controls.
    ViewerReplay& getReplay() { return m_replay; }

private:
    void showPainting();
    void placePainting(const std::shared_ptr<engine::Texture>& thumbnail);
    void layoutWorthRow();
    void renderSharePic();
    void showShareResult(const engine::Value& reward);

    long long m_runId = 0;
    bool m_shareOnEntry = false;
    float touchShareTick = 0;  // seconds since the last accepted share
    bool m_hasImage = false;   // the entry's image file is there to be shown and shared
    std::shared_ptr<engine::Sprite> m_painting;
    ViewerReplay m_replay;
};
