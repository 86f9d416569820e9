#pragma once
// DrawLayer: the canvas on which one picture of the content table is painted, the view of a
// Painting. A full-screen white layer beneath the drawing screen holding the picture sprite
// (named "picture"): a tap asks the painting to fill the region under the finger with the
// current pencil colour and uploads the rectangle it repainted, one finger drags the picture,
// two fingers zoom it, and the picture springs back inside fixed bounds. Saving, sharing,
// resetting and selling are the painting's work; the canvas decides when (a key, leaving,
// the fill log FILL_LOG_DELAY after a change) and tells the player how it went. It talks to
// the drawing screen and the root scene only through events, registered on enter and removed
// on exit.
//
// The root scene makes it from the DRAW_START record ({"pic": id}) and owns it until
// DRAW_RETURN. The canvas paints into a texture of its own, so the cached texture of the
// line-art file stays bare for the screens that show it later.
// Positions are canvas points (origin bottom-left); image pixels count down from the top.
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/painting/CanvasPicture.h"
#include "app/painting/Painting.h"
#include "app/scenes/GameConfig.h"
#include "app/scenes/win/game/DrawShareChoice.h"
#include "engine/base/Value.h"
#include "engine/scene/Scene.h"

namespace engine {
class Action;
class AllTouchesListener;
class Sprite;
class Texture;
class TouchListener;
struct Touch;
}  // namespace engine

class DrawLayer : public engine::LayerColor {
public:
    // The largest zoom at rest; a pinch may overshoot it by 0.5 and fall 0.1 below the fit.
    static constexpr float SCALE_MAX = 4.5f;
    // How far a finger moves on one axis before it drags rather than taps, in points.
    static constexpr float DRAG_THRESHOLD = 5;
    // Seconds of every snap and edge move, and between the steps of sharing and resuming.
    static constexpr float SETTLE_TIME = 0.1f;
    // Seconds from a fill to its line in the fill log on disk: a game the phone kills without
    // warning loses at most the fills of this last moment. A browser may end the page at any
    // moment without time to write: there each fill goes to the log at once.
#ifdef __EMSCRIPTEN__
    static constexpr float FILL_LOG_DELAY = 0;
#else
    static constexpr float FILL_LOG_DELAY = 0.5f;
#endif

    // Takes the picture id from `parameter["pic"]`; the picture is built when it enters.
    static std::shared_ptr<DrawLayer> create(const engine::Value& parameter);
    DrawLayer();
    ~DrawLayer() override;

    void onEnter() override;
    void onExit() override;
    const char* getTypeName() const override {
        return "DrawLayer";
    }

    // The painting on the canvas; null until its picture is shown (or when it cannot be).
    const Painting* painting() const {
        return m_painting.get();
    }
    // Fills the region at image pixel (x, y) with `color` under the rules of a tap.
    void drawPixel(int x, int y, engine::Color4B color);
    // Saves the fill log now and the artwork on a worker (the frame waits only for a copy of
    // the pixels). False when the fill log did not reach the disk.
    bool save();

    // --- event handlers ---------------------------------------------------------------------
    void changeColor(const engine::Value& color);
    void moveScale(const engine::Value& dis);
    void onSaveAndQuit();
    void reset();
    // Shares the painting: the still image, or, for a painting with fills, the choice of the
    // still image, the replay and the film (DrawShareChoice).
    void share();
    void shareImage();
    void onResume();
    void scrollBack() {}
    // The sale: save, score, refuse (too white, no colour, gallery full) or store and pay.
    void sale(const engine::Value& sellType);
    // After the sale's result is closed: leave for the viewer.
    void onSaleOverCallBack();
    // Takes back the newest standing fill, or applies the last one taken back again; both
    // are ignored once the canvas is leaving or selling. Either posts PIC_HISTORY.
    void undo();
    void redo();
    // Posts PIC_HISTORY: whether there is a fill to undo and one to redo.
    void postHistory();

    void checkScale();
    void checkEdge();

    // Takes the picture now when it is still being made behind the loading mask (waiting for
    // it); nothing when it is on the canvas already.
    void finishOpening();
    void update(float dt) override;

private:
    void init(const engine::Value& parameter);
    // Starts making the picture: on a worker while the loading mask covers the screen, else
    // at once. False when there is no picture to make.
    bool startOpening();
    // Puts the made picture on the canvas; false when it has none.
    bool showPicture(CanvasPicture picture);
    // The image pixel a touch at scene point `point` falls on (x may be width, y height).
    FillImage::Pos mapToImage(engine::Vec2 point) const;
    // After a change the painting answered: its rectangle uploaded, the fill log flushed
    // FILL_LOG_DELAY later, the drawing screen told what can be undone and redone.
    void showChange(const FillImage::Rect& changed);
    // Runs `then` in the frame the last artwork write is over (this one when none is under
    // way), with whether it reached the disk: leaving and selling wait behind it without
    // holding a frame.
    void whenSaved(std::function<void(bool saved)> then);
    void scheduleFillLogFlush();
    // The save-failure dialog over the drawing screen, each time a save fails (not while one
    // is up).
    void tellSaveFailed();
    // Tells the player once the artwork write under way has failed.
    void tellWhenSaveFails();
    void onSaveFromKey();
    // Whole texture, or only `changed` (a rectangle of image pixels).
    void reloadPic(const std::optional<FillImage::Rect>& changed = std::nullopt);
    void installTouch();
    void registerEvents();
    void registerHistoryEvents();
    void leaveWithoutPicture();
    // Leaves when the painting reached the disk, else stays and tells the player.
    void leaveIfSaved(bool saved);

    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    void onTouchesMoved(const std::vector<engine::Touch>& touches);
    void onTouchesEnded(const std::vector<engine::Touch>& touches);
    // Scales the picture by `ratio` within its pinch limits, taking the picture point under
    // `from` to `to` (canvas points).
    void pinchZoom(float ratio, engine::Vec2 from, engine::Vec2 to);
    bool isPictureTouchEnabled() const;
    void setPictureTouchEnabled(bool on);
    // Stops the picture's actions and runs `settle` with its touch off for SETTLE_TIME.
    void settlePicture(std::shared_ptr<engine::Action> settle, bool thenCheckEdge);

    void completeSale(long long type);
    // Type 3: the gallery image under its final name, then entry and price in one record
    // write; the run id, or 0 when something could not be written (then nothing is sold).
    long long storeInGallery();
    // A sale that could not be written: nothing is sold, the painting stays on the canvas.
    void abandonSale();

    CanvasPicture::Files m_files;
    std::future<CanvasPicture> m_opening;  // the picture being made behind the mask
    long long m_picId = 0;
    std::string m_picName;
    std::string m_picPath;
    engine::Value m_picRow;
    std::optional<engine::Color4B> m_color;
    std::unique_ptr<Painting> m_painting;
    std::shared_ptr<engine::Sprite> m_picture;
    std::shared_ptr<engine::Texture> m_texture;  // the canvas's own: the cached line art stays bare
    int m_width = 0;
    int m_height = 0;
    float m_minScale = 1;
    float m_delScale = 0;
    float m_downSide = 0;
    float m_upSide = 0;

    std::optional<engine::Vec2> m_beginPos;
    bool m_moved = false;
    bool m_moveScaleBegin = false;
    std::optional<float> m_distance;
    std::optional<engine::Vec2> m_pinchMid;  // the fingers' last midpoint during a pinch
    int m_fingersDown = 0;                   // fingers that reached the canvas and are still down
    std::optional<std::pair<int, int>> m_pinchPair;  // the ids of the pinching fingers
    bool m_twoFingerGesture = false;  // two fingers were down together since all were up
    bool m_isOver = false;
    bool m_saleUnderWay = false;  // from an accepted sale on: nothing is saved any more
    long long m_sellRunId = 0;
    ScoreRecord m_sold;
    bool m_flushScheduled = false;
    std::weak_ptr<engine::Node> m_saveFailedAlert;

    std::shared_ptr<engine::TouchListener> m_pictureTouch;
    std::shared_ptr<engine::AllTouchesListener> m_pinch;
    DrawShareChoice m_shareChoice;  // last: its film's worker goes first
};
