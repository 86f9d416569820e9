#pragma once
// The loading mask (WIN_MASK): a full-screen veil with a progress bar that fills by 5 percent
// a frame, counting frames and not time. Once full it closes WIN_MASK 0.01 s later, unless it
// was opened with the keep-open flag; the close refers to the id, so it closes whatever mask
// is open then. Work that must be done before the screen under the mask shows can ask to be
// finished as the mask closes.
#include <functional>
#include <memory>

#include "app/scenes/BaseWindow.h"

namespace engine::ui {
class LoadingBar;
}

class LoadingScene : public BaseWindow {
public:
    void init(const engine::Value& parameter) override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    const char* getTypeName() const override { return "LoadingScene"; }

    float getPercent() const;

    // Runs `finish` when the mask closes, however it closes, before the screen under it is
    // drawn (it may wait for work under way), unless `owner` has gone by then.
    static void finishBeforeUncovering(std::weak_ptr<engine::Node> owner,
                                       std::function<void()> finish);

private:
    bool m_keepOpen = false;
    std::shared_ptr<engine::ui::LoadingBar> m_bar;
};
