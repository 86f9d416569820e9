#pragma once
// The clean-up screen of an import (WIN_IMPORT, "ccs/Scene_import.csb"): the photo with its
// four page corners as handles the player drags, the cleaned line art as it will be painted,
// a line-strength bar and OK / return. The preview is made again (small, on the import
// worker) whenever a corner or the strength changes, one at a time; OK cleans the page at
// full size on the worker under the loading mask and stores it in "我的图画", whose picture
// chooser then opens with it selected. Return and back drop it, also while it is cleaned.
#include <array>
#include <memory>
#include <string>

#include "app/mine/ImportWork.h"
#include "app/scenes/BaseWindow.h"
#include "engine/base/Vec2.h"
#include "import/Raster.h"

namespace importing {
struct ImportPhoto;
}
namespace engine {
class Sprite;
class TouchListener;
struct Touch;
}  // namespace engine
namespace engine::ui {
class LoadingBar;
}

class ImportScene : public BaseWindow {
public:
    static constexpr int previewSide = 400;
    static constexpr float handleReach = 48;  // points around a handle that grab it

    void init(const engine::Value& parameter) override;
    void onEnter() override;
    void update(float dt) override;
    void onExit() override;
    const char* getTypeName() const override { return "ImportScene"; }

    const importing::Quad& getCorners() const { return m_corners; }
    double getLineStrength() const { return m_strength; }
    // What a drag of the bar or a handle does.
    void setLineStrength(double strength);
    void moveCorner(int corner, importing::Point photoPoint);

    // The OK button: the page cleaned at full size under the loading mask, then stored.
    void confirm();
    // Whether the full page is being cleaned.
    bool isStoring() const { return m_storing.isRunning(); }

private:
    // What the worker makes of the full page: the line art as the PNG to store, or why not.
    struct StoredPage {
        std::string png;
        std::string why;
    };
    // Stores the cleaned page in "我的图画" and opens its chooser; false (the player told
    // why) when it cannot be stored.
    bool store(const StoredPage& page);
    void showPhoto();
    void startPreview();
    void showPreview(const importing::GreyImage& lineArt);
    void placeHandles();
    void leave();
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    engine::Vec2 photoToWorld(importing::Point p) const;
    importing::Point worldToPhoto(engine::Vec2 p) const;
    void strengthFromWorld(float x);

    std::shared_ptr<importing::ImportPhoto> m_photo;
    importing::Quad m_corners{};
    double m_strength = 0.5;
    bool m_previewStale = true;
    ImportWork::Job<importing::GreyImage> m_preview;
    ImportWork::Job<StoredPage> m_storing;
    engine::Rect m_photoBox;  // world points
    engine::Rect m_trackBox;
    float m_photoScale = 1;  // points per photo pixel
    int m_dragging = -1;     // a corner 0–3, 4 for the bar
    std::shared_ptr<engine::Sprite> m_photoSprite;
    std::shared_ptr<engine::Sprite> m_previewSprite;
    std::array<std::shared_ptr<engine::Sprite>, 4> m_handles;
    std::shared_ptr<engine::ui::LoadingBar> m_bar;
    std::shared_ptr<engine::TouchListener> m_touch;
};
