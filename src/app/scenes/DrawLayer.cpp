/*
 * Puts one picture on the screen as a canvas that can be painted, and keeps its texture in step
 * with the painting's pixels. init looks the picture up, onEnter starts making it, and showPicture
 * turns the result into texture, sprite and Painting, either at once or through finishOpening when
 * a worker made it. Events are registered before a worker's picture arrives, so m_painting and
 * m_texture can still be null when a handler runs. A tap goes from mapToImage's pixel through
 * drawPixel to the painting, and the rectangle it answers drives the upload, the log flush and the
 * history event.
 */
#include "app/scenes/DrawLayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/ScreenMetrics.h"
#include "app/gallery/SoldWork.h"
#include "app/mine/MyPictures.h"
#include "app/painting/ArtworkSaves.h"
#include "app/painting/LineArt.h"
#include "app/painting/PaintingFiles.h"
#include "app/painting/PaintingImages.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/GameData.h"
#include "app/scenes/MusicMgr.h"
#include "app/scenes/SDKData.h"
#include "app/scenes/UserData.h"
#include "app/scenes/WindowManager.h"
#include "app/scenes/win/LoadingScene.h"
#include "engine/base/Log.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::uint8_t channelOf(const engine::Value& color, const char* key) {
    // Clamped before the cast, since converting a double outside the byte's range is undefined:
    // 300 becomes 255, -5 becomes 0, and 12.7 is cut to 12.
    const double v =
        engine::toNumber(color.is_object() ? color.value(key, engine::Value()) : engine::Value());
    return std::uint8_t(std::clamp(v, 0.0, 255.0));
}

}  // namespace

std::shared_ptr<DrawLayer> DrawLayer::create(const engine::Value& parameter) {
    auto layer = std::make_shared<DrawLayer>();
    layer->init(parameter);
    return layer;
}

DrawLayer::DrawLayer() : engine::LayerColor({255, 255, 255, 255}) {
    setName("DrawLayer");
}

DrawLayer::~DrawLayer() = default;

// An id without a usable row leaves m_picName empty, which startOpening takes as having no
// picture.
void DrawLayer::init(const engine::Value& parameter) {
    setContentSize({float(MY_SCREEN_WIDTH), float(MY_SCREEN_HEIGHT)});
    setPosition(float(MY_OFF_SET_X), float(MY_OFF_SET_Y));
    const engine::Value pic =
        parameter.is_object() ? parameter.value("pic", engine::Value()) : engine::Value();
    m_picId = engine::toInteger(pic);
    m_picRow = GameData::getPicById(pic);
    if (m_picRow.is_object() && m_picRow.contains("pic")) {
        m_picName = engine::toText(m_picRow["pic"]);
        m_picPath = engine::toText(m_picRow.value("path", engine::Value()));
    }
}

void DrawLayer::onEnter() {
    engine::LayerColor::onEnter();
    if (!startOpening()) {
        leaveWithoutPicture();
        return;
    }
    // Listening before the drawing screen enters (it posts its colours then), picture or not.
    registerEvents();
}

void DrawLayer::onExit() {
    removeEventByTarget(this);
    // Drops the delayed steps still waiting (leaving, resuming, sharing), whose callbacks may hold
    // a bare `this`.
    unscheduleAllCallbacks();
    removeAllChildren(true);
    m_picture.reset();
    m_texture.reset();
    m_pictureTouch.reset();
    m_pinch.reset();
    engine::LayerColor::onExit();
}

// A canvas whose picture cannot be shown (an id the table does not know, a file that cannot
// be read) has nothing to paint or save: it says why and takes the player back once the
// drawing screen is up, rather than leaving an empty canvas that cannot be quit.
void DrawLayer::leaveWithoutPicture() {
    engine::log("DrawLayer: cannot show picture " + std::to_string(m_picId) +
                (m_picName.empty() ? " (not in the picture table)" : " (" + m_picName + ")"));
    m_isOver = true;
    scheduleOnce([] { dispatcherEvent(Event::DRAW_RETURN); }, SETTLE_TIME, "leave");
}

bool DrawLayer::startOpening() {
    auto* director = engine::Director::getInstance();
    if (m_picName.empty() || !director || !director->getRenderer()) return false;
    const std::string file = m_picPath + m_picName + ".png";
    m_files.picture = engine::FileUtils::instance().fullPathForFilename(file);
    if (m_files.picture.empty()) {
        engine::log("DrawLayer: cannot find " + file);
        return false;
    }
    m_files.fillLog = PaintingFiles::fillLog(m_picName);
    m_files.artwork = PaintingFiles::artwork(m_picName);
    m_files.regions = MyPictures::regionSettingsOf(m_picRow);
    // Work whose sale reached the record before the last process ended is not painted on.
    removeSoldWork(USER_DATA.record().value("storage_pics", engine::Value()));
    if (!check_win(WIN_MASK)) {
        // Nothing covers the canvas: the picture is made now, its artwork written too.
        const bool shown = showPicture(CanvasPicture::make(m_files));
        // Without a mask the entry waits here, so the artwork's write is over before the canvas is
        // used.
        ArtworkSaves::waitFor(m_files.artwork);
        return shown;
    }
    // Decoding, labelling and the replay take longer than a frame: a worker does them while
    // the mask is up, and the picture is on the canvas before the mask uncovers it.
    m_opening = CanvasPicture::start(m_files);
    // Two callers may finish the opening: the loading scene, which gets only a weak reference to
    // this layer, and the update polling each frame. Whichever comes first takes the picture, and
    // the other finds nothing left.
    LoadingScene::finishBeforeUncovering(weak_from_this(), [this] { finishOpening(); });
    scheduleUpdate();
    return true;
}

void DrawLayer::update(float) {
    // A wait of zero seconds only asks whether the worker is done, so no frame is held up here.
    if (m_opening.valid() &&
        m_opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        finishOpening();
}

void DrawLayer::finishOpening() {
    if (!m_opening.valid()) return;
    unscheduleUpdate();
    // Waits for the worker if it is still busy, as it may be when the loading scene calls. get()
    // also leaves the future invalid, which makes a second call return at the top.
    CanvasPicture picture = m_opening.get();
    // The canvas may have left the scene by now; the picture is then discarded instead of being
    // added to a layer that is no longer running.
    if (!isRunning()) return;
    if (!showPicture(std::move(picture))) leaveWithoutPicture();
}

bool DrawLayer::showPicture(CanvasPicture picture) {
    // Some pictures arrive with line art still to be rendered. That happens here, not on the
    // worker, and finishDrawn completes the picture from it, so the image is tested only
    // afterwards.
    if (picture.toDraw) {
        const auto lineArt = renderLineArt(*picture.toDraw);
        if (lineArt) picture.finishDrawn(*lineArt, m_files);
    }
    if (!picture.image) {
        if (!picture.error.empty()) engine::log(picture.error);
        return false;
    }
    const FillImage& image = *picture.image;
    m_width = image.width();
    m_height = image.height();
    // The canvas paints into its own texture, made straight from the replayed pixels, and
    // keeps no cached copy of the line art: one full-size picture texture while drawing.
    auto* director = engine::Director::getInstance();
    m_texture =
        engine::Texture::createFromPixels(director->getRenderer()->getSdlRenderer(), image.data(),
                                          m_width, m_height, int(image.stride()));
    if (!m_texture) return false;
    m_picture = engine::Sprite::createWithTexture(m_texture);
    if (!m_picture) return false;
    // The image passes to the painting, which is made only once texture and sprite exist; a
    // painting that is not null therefore means the canvas can show its changes.
    m_painting = std::make_unique<Painting>(std::move(picture.image),
                                            Painting::Files{m_files.fillLog, m_files.artwork});
    m_picture->setName("picture");
    addChild(m_picture);
    engine::logf("create picture use time: %.0f ms", picture.replayMilliseconds);

    const float W = float(MY_SCREEN_WIDTH), H = float(MY_SCREEN_HEIGHT);
    // The fit leaves 370 points of height free. On an 800 by 1370 screen a 1000 by 1000 picture
    // has scaleX 0.8 and scaleY 1, so m_minScale is 0.8, m_delScale 0.2, and the centred picture
    // reaches from m_downSide 285 to m_upSide 1085.
    const float scaleX = W / float(m_width);
    const float scaleY = (H - 370) / float(m_height);
    m_minScale = std::min(scaleX, scaleY);
    m_delScale = std::abs(scaleX - scaleY);
    m_downSide = (H - float(m_height) * m_minScale) / 2;
    m_upSide = m_downSide + float(m_height) * m_minScale;

    m_picture->setPosition(W / 2, H / 2);
    engine::logf("宽 = %d  高 = %d", m_width, m_height);
    if (picture.remadeArtwork)
        engine::log("DrawLayer: the working artwork of " + m_picName + " is behind its fill log");
    m_picture->setScale(m_minScale);
    installTouch();
    // The drawing screen may have asked before there was a picture.
    postHistory();
    SDKData::recordSpecialMethod(
        "pic", engine::Value::array({SDKData::analyticsPair("picName", m_picName)}), 1);
    play_music(AllMusic::draw);
    return true;
}

// Copies pixels from the painting's image to the texture: the given rectangle, or the whole
// picture without one. An empty rectangle means nothing changed and uploads nothing.
void DrawLayer::reloadPic(const std::optional<FillImage::Rect>& changed) {
    if (!m_texture || !m_painting) return;
    const FillImage& image = m_painting->image();
    const FillImage::Rect r = changed.value_or(FillImage::Rect{0, 0, m_width, m_height});
    if (r.isEmpty()) return;
    m_texture->updateRegion(image.data(), int(image.stride()), r.x, r.y, r.width, r.height);
}

void DrawLayer::registerEvents() {
    // The handlers capture a bare `this`, so they must not outlive the layer; onExit removes them
    // by target.
    const auto self = std::static_pointer_cast<DrawLayer>(shared_from_this());
    const auto on = [&](std::string_view name, void (DrawLayer::*handler)(const engine::Value&)) {
        addEvent(self, name, [this, handler](const engine::Value& v) { (this->*handler)(v); });
    };
    const auto onBare = [&](std::string_view name, void (DrawLayer::*handler)()) {
        addEvent(self, name, [this, handler](const engine::Value&) { (this->*handler)(); });
    };
    onBare(Event::SCROLL_BACK, &DrawLayer::scrollBack);
    on(Event::CHANGE_COLOR, &DrawLayer::changeColor);
    on(Event::PIC_SCALE, &DrawLayer::moveScale);
    onBare(Event::DRAW_QUIT, &DrawLayer::onSaveAndQuit);
    onBare(Event::PIC_SAVE, &DrawLayer::onSaveFromKey);
    onBare(Event::PIC_RESET, &DrawLayer::reset);
    onBare(Event::SHARE_PIC, &DrawLayer::share);
    on(Event::DRAW_SALE, &DrawLayer::sale);
    onBare(Event::SELL_CALL_BACK, &DrawLayer::onSaleOverCallBack);
    onBare(Event::RESUME, &DrawLayer::onResume);
    registerHistoryEvents();
}

void DrawLayer::changeColor(const engine::Value& color) {
    // Null keeps the pencil as it was. Any other value replaces it, with alpha fixed at 255.
    if (color.is_null()) return;
    m_color = ColorRGBA{channelOf(color, "r"), channelOf(color, "g"), channelOf(color, "b"), 255};
}

// Undoes the sprite's centre and scale and turns y round, as image rows count from the top. With
// no screen offset, a 100 by 100 picture at scale 2 centred on (200, 200) covers 100 to 300, so a
// touch at (150, 250) gives pixel (25, 25). A touch on the right edge gives x 100, one past the
// last column.
FillImage::Pos DrawLayer::mapToImage(engine::Vec2 point) const {
    const double px = double(point.x) - MY_OFF_SET_X, py = double(point.y) - MY_OFF_SET_Y;
    const double s = m_picture->getScale();
    const double cx = m_picture->getPositionX(), cy = m_picture->getPositionY();
    const double w = m_width * s, h = m_height * s;
    return {int(std::ceil((px - cx + w / 2) / s)), int(std::ceil((h - (py - cy + h / 2)) / s))};
}

void DrawLayer::drawPixel(int x, int y, const ColorRGBA& color) {
    // Leaving or selling: the painting being written is the one that goes.
    if (m_isOver || !m_painting) return;
    const auto start = Clock::now();
    const FillImage::Rect changed = m_painting->tap(
        x, y, {std::uint8_t(color.r), std::uint8_t(color.g), std::uint8_t(color.b), 255});
    // An empty rectangle means the tap painted nothing, so there is nothing to upload, log or
    // announce.
    if (changed.isEmpty()) return;
    engine::logf("draw picture use time: %.0f ms", millisecondsSince(start));
    showChange(changed);
}

void DrawLayer::showChange(const FillImage::Rect& changed) {
    reloadPic(changed);
    scheduleFillLogFlush();
    postHistory();
}

void DrawLayer::reset() {
    if (!m_painting) return;
    // Goes through the same path as a tap but without its test for an empty rectangle: the log
    // flush and the history event follow even when no pixel changed.
    showChange(m_painting->reset());
}

void DrawLayer::onResume() {
    // The painting keeps its pixels in memory, so the whole texture can be filled again from them,
    // whatever became of it meanwhile.
    scheduleOnce([this] { reloadPic(); }, SETTLE_TIME, "resume");
}

void DrawLayer::share() {
    if (!m_painting) return;
    onSaveFromKey();
    PaintingImages::removeShareImage();
    // Two delayed steps, 0.1 seconds each: the first writes the share image, the second hands its
    // path over. If the write fails, the chain ends and nothing is shared.
    scheduleOnce(
        [this] {
            if (!m_painting->writeShareImage()) return;
            scheduleOnce([] { SDKData::share(PaintingFiles::shareImage()); }, SETTLE_TIME,
                         "share_call");
        },
        SETTLE_TIME, "share_render");
}
