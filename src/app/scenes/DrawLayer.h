#pragma once
// DrawLayer: the canvas on which one picture of the content table is painted. A full-screen
// white layer beneath the drawing screen holding the picture sprite: a tap fills the enclosed
// region under the finger with the current pencil colour, one finger drags the picture, two
// fingers zoom it, and the picture springs back inside fixed bounds. It saves the painting
// (fill log "<pic>_file.txt" and working artwork "<pic>_new.png" in the writable directory),
// shares it, resets it to the bare line art and sells it. It talks to the drawing screen and
// the root scene only through events, registered on enter and removed on exit.
//
// The root scene makes it from the DRAW_START record ({"pic": id}) and owns it until
// DRAW_RETURN. The canvas owns its FillImage and paints into a texture of its own, so the
// cached texture of the line-art file stays bare for the screens that show it later.
// Positions are canvas points (origin bottom-left); image pixels count down from the top.
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/CanvasPicture.h"
#include "app/scenes/GameConfig.h"
#include "app/scenes/PaintingScore.h"
#include "engine/base/Value.h"
#include "engine/scene/Scene.h"
#include "fill/FillImage.h"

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
    // How far from a tap on line art a fillable pixel is looked for, in pixels.
    static constexpr int CLOSE_RADIUS = 10;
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

    static inline const std::string SHARE_FILE = "tintmoor_share_pic.png";

    // Takes the picture id from `parameter["pic"]`; the picture is built when it enters.
    static std::shared_ptr<DrawLayer> create(const engine::Value& parameter);
    DrawLayer();
    ~DrawLayer() override;

    void onEnter() override;
    void onExit() override;
    const char* getTypeName() const override {
        return "DrawLayer";
    }

    // --- event handlers ---------------------------------------------------------------------
    void changeColor(const engine::Value& color);
    void moveScale(const engine::Value& dis);
    // Writes the fill log now and the working artwork on a worker (the frame waits only for
    // a copy of the pixels); a picture unchanged since this visit's last save writes nothing.
    // False when the fill log did not reach the disk; waitForSave() tells about the artwork.
    bool save();
    // Waits for the last save's artwork write; true when it reached the disk (or none is due).
    bool waitForSave();
    // Runs `then` in the frame the last save's artwork write is over (this one when none is
    // under way), with whether it reached the disk: leaving and selling wait behind it
    // without holding a frame.
    void whenSaved(std::function<void(bool saved)> then);
    void onSaveAndQuit();
    void reset();
    void share();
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

    // --- painting ----------------------------------------------------------------------------
    ScoreRecord calcScore() const;
    // Fills the region at image pixel (x, y) with `color` under the rules of a tap.
    void drawPixel(int x, int y, const ColorRGBA& color);
    // The image pixel a touch at scene point `point` falls on (x may be width, y height).
    FillImage::Pos mapToImage(engine::Vec2 point) const;
    void checkScale();
    void checkEdge();

    // --- state, for the drawing screen's tests and diagnostics -------------------------------
    long long getPicId() const {
        return m_picId;
    }
    const std::string& getPicName() const {
        return m_picName;
    }
    const std::shared_ptr<engine::Sprite>& getPicture() const {
        return m_picture;
    }
    const FillImage* getImage() const {
        return m_image.get();
    }
    const std::optional<ColorRGBA>& getColor() const {
        return m_color;
    }
    float getMinScale() const {
        return m_minScale;
    }
    float getDelScale() const {
        return m_delScale;
    }
    float getDownSide() const {
        return m_downSide;
    }
    float getUpSide() const {
        return m_upSide;
    }
    bool isPictureTouchEnabled() const;
    bool isOver() const {
        return m_isOver;
    }
    long long getSellRunId() const {
        return m_sellRunId;
    }
    // How many times the picture's pixels went to its texture (whole or a rectangle).
    int getTextureUploadCount() const {
        return m_uploads;
    }

    // Writable-directory paths of the picture's files.
    std::string fillLogPath() const;
    std::string artworkPath() const;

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
    // The fill log on disk brought up to the image's: the new lines appended, or the whole
    // log rewritten when it no longer continues what is on disk (a reset, an undo, a log just
    // opened). False when the disk refused.
    bool flushFillLog();
    bool writeWholeFillLog();
    // After a fill, a reset, an undo or a redo: the log is flushed FILL_LOG_DELAY later.
    void scheduleFillLogFlush();
    // The save-failure dialog over the drawing screen; not while one is up, and for saves
    // the player did not ask for (a key, the fill log) only once until a save succeeds.
    void tellSaveFailed(bool playerAsked);
    // Tells the player (as tellSaveFailed(false)) once the artwork write under way has failed.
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
    // Whether the files hold the picture as it is: saved in this visit with this fill log,
    // the artwork written or on its way.
    bool isSaved() const;

    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    void onTouchesMoved(const std::vector<engine::Touch>& touches);
    void onTouchesEnded(const std::vector<engine::Touch>& touches);
    // Scales the picture by `ratio` within its pinch limits, taking the picture point under
    // `from` to `to` (canvas points).
    void pinchZoom(float ratio, engine::Vec2 from, engine::Vec2 to);
    void setPictureTouchEnabled(bool on);
    // Stops the picture's actions and runs `settle` with its touch off for SETTLE_TIME.
    void settlePicture(std::shared_ptr<engine::Action> settle, bool thenCheckEdge);

    // Runs `draw` with the picture at scale 1, its lower-left corner on the origin of a canvas
    // at (0, 0); puts scale and positions back afterwards.
    void atOneToOne(const std::function<void()>& draw);
    // Draws the picture at 1:1 into a width × height target over opaque black and saves it
    // as `fileName` in the writable directory; `overlay` (may be null) is drawn with it.
    bool renderPictureToFile(const std::string& fileName,
                             const std::shared_ptr<engine::Node>& overlay);
    // The sale's second step: store (type 3), pay and post the result text.
    // The sale once the save's artwork write is over: refused, or stored and paid.
    void continueSale(long long type, bool saved);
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
    std::optional<ColorRGBA> m_color;
    std::unique_ptr<FillImage> m_image;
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
    long long m_sellType = 0;
    long long m_sellRunId = 0;
    ScoreRecord m_sold;
    // The fill log as it stands on disk, once this canvas has written it.
    std::optional<std::vector<fill::FillRecord>> m_logOnDisk;
    bool m_flushScheduled = false;
    bool m_toldSaveFailure = false;
    std::weak_ptr<engine::Node> m_saveFailedAlert;

    std::shared_ptr<engine::TouchListener> m_pictureTouch;
    std::shared_ptr<engine::AllTouchesListener> m_pinch;
    int m_uploads = 0;
    std::optional<std::vector<fill::FillRecord>> m_savedLog;  // as of the last save
    std::shared_future<bool> m_artworkWrite;                  // of the last save
};
