/*
 * Takes one photo from entry to a stored picture. Drags change only the corners and the strength
 * and mark the preview stale; update then starts the preview job and collects finished results, so
 * sprites and storage are touched there and not on the worker. Preview and full page run the same
 * cleanUp with the same corners and strength and differ in the side length asked for. Positions
 * pass between photo pixels, with y downwards, world points, with y upwards, and the root's node
 * space.
 */
#include "app/scenes/win/ImportScene.h"

#include <algorithm>
#include <cmath>

#include "app/dialogs/Alert.h"
#include "app/mine/ImportFlow.h"
#include "app/mine/MyPictures.h"
#include "app/scenes/UserData.h"
#include "app/scenes/WindowManager.h"
#include "app/scenes/win/ButtonHelpers.h"
#include "engine/base/Log.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "import/Cleanup.h"
#include "import/InkThreshold.h"

namespace {

// Gives null without a renderer or for an empty image, so callers must be ready to have no
// texture.
std::shared_ptr<engine::Texture> textureOf(const engine::Image& image) {
    auto* director = engine::Director::getInstance();
    if (!director || !director->getRenderer() || image.isEmpty()) return nullptr;
    return engine::Texture::createFromImage(director->getRenderer()->getSdlRenderer(), image);
}

// The copy has no bounds check: rgbaOf must give no more bytes than an image of the same width and
// height holds.
engine::Image imageOf(const importing::GreyImage& art) {
    engine::Image image(art.width, art.height);
    const auto rgba = importing::rgbaOf(art);
    std::copy(rgba.begin(), rgba.end(), image.data());
    return image;
}

// The photo reduced (nearest pixel) to at most width × height pixels.
engine::Image reducedPhoto(const importing::Photo& photo, float width, float height) {
    // The cap of 1.0 keeps a small photo from being enlarged. A 4000 × 3000 photo for an 800 × 800
    // box gets min(1, 0.2, 0.267) = 0.2 and becomes 800 × 600.
    const double scale =
        std::min({1.0, double(width) / photo.width, double(height) / photo.height});
    // At least one pixel each way, since a very long, thin photo could otherwise round down to
    // nothing.
    const int w = std::max(1, int(photo.width * scale)), h = std::max(1, int(photo.height * scale));
    engine::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* s = photo.pixel(std::min(photo.width - 1, int(x / scale)),
                                                std::min(photo.height - 1, int(y / scale)));
            image.setPixel(x, y, {s[0], s[1], s[2], 255});
        }
    return image;
}

engine::Rect worldBoxOf(const std::shared_ptr<engine::Node>& node) {
    return node ? node->getWorldBoundingBox() : engine::Rect{};
}

}  // namespace

void ImportScene::init(const engine::Value& parameter) {
    BaseWindow::init(parameter);
    registerNodeButton(root, "button_return", [this](auto*, auto) {
        // leave() closes this window; the local reference keeps the object alive until the handler
        // has returned.
        auto alive = shared_from_this();
        leave();
    });
    registerNodeButton(root, "button_ok", [this](auto*, auto) {
        auto alive = shared_from_this();
        confirm();
    });
    if (auto track = root->getChildByName("strength_track")) {
        m_bar = std::dynamic_pointer_cast<engine::ui::LoadingBar>(
            track->getChildByName("strength_bar"));
    }
}

void ImportScene::onEnter() {
    BaseWindow::onEnter();
    m_photo = ImportFlow::takePhoto();
    if (!m_photo) {
        engine::log("ImportScene: no photo to clean up");
        // Leaving waits for the scheduler, so the window is not closed from inside its own
        // onEnter. Touches and the back key are not set up on this path.
        scheduleOnce([this] { leave(); }, 0.01f, "leave");
        return;
    }
    m_corners = m_photo->foundCorners;
    // Both boxes are measured before showPhoto, which fits the photo to the first; drags of the
    // bar are measured against the second.
    m_photoBox = worldBoxOf(root->getChildByName("photo_box"));
    m_trackBox = worldBoxOf(root->getChildByName("strength_track"));
    showPhoto();
    // Also marks the preview stale, which makes update start the first one.
    setLineStrength(importing::defaultLineStrength);
    m_touch = engine::TouchListener::create();
    m_touch->setSwallowTouches(true);
    m_touch->onTouchBegan = [this](const engine::Touch& t) { return onTouchBegan(t); };
    m_touch->onTouchMoved = [this](const engine::Touch& t) { onTouchMoved(t); };
    m_touch->onTouchEnded = [this](const engine::Touch&) { m_dragging = -1; };
    m_touch->onTouchCancelled = [this](const engine::Touch&) { m_dragging = -1; };
    addTouchListener(m_touch);
    enableBackKey([this] {
        auto alive = shared_from_this();
        leave();
    });
}

void ImportScene::update(float dt) {
    BaseWindow::update(dt);
    // Polled before the start below, so a finished preview makes room for the next in the same
    // frame. However many drags happened meanwhile, one new job runs, with the latest values.
    if (auto lineArt = m_preview.poll()) showPreview(*lineArt);
    if (m_previewStale && m_photo && !m_preview.isRunning()) startPreview();
    if (auto page = m_storing.poll()) {
        close_win(WIN_MASK);
        // store() closes this window when it succeeds, so a reference is held until it returns.
        auto alive = shared_from_this();
        store(*page);
    }
}

void ImportScene::onExit() {
    disableBackKey();
    m_touch.reset();
    m_preview.cancel();
    // update will no longer collect the page, so the mask that confirm opened has to be closed
    // here.
    if (m_storing.isRunning()) {
        m_storing.cancel();
        close_win(WIN_MASK);
        engine::log("import: the page's clean-up given up");
    }
    // Drops only the window's share of the photo; a job still winding down holds its own.
    m_photo.reset();
    BaseWindow::onExit();
}

void ImportScene::setLineStrength(double strength) {
    // Callers may pass values outside the range: a finger beyond the bar's end simply gives 0 or
    // 1.
    m_strength = std::clamp(strength, 0.0, 1.0);
    if (m_bar) m_bar->setPercent(float(m_strength * 100));
    m_previewStale = true;
}

// Keeps a corner on the photo: in one 4000 pixels wide, x stops at 3999 however far the finger
// goes. The handles follow at once and the preview later.
void ImportScene::moveCorner(int corner, importing::Point p) {
    if (corner < 0 || corner > 3 || !m_photo) return;
    p.x = std::clamp(p.x, 0.0, double(m_photo->photo.width - 1));
    p.y = std::clamp(p.y, 0.0, double(m_photo->photo.height - 1));
    m_corners[std::size_t(corner)] = p;
    placeHandles();
    m_previewStale = true;
}

void ImportScene::confirm() {
    // A second press while the page is being cleaned is ignored.
    if (!m_photo || m_storing.isRunning()) return;
    // Cleaning the full page takes a moment: under the mask, kept open until it is done.
    open_win(WIN_MASK, engine::Value(true));
    m_storing = ImportWork::Job<StoredPage>::start(
        [photo = m_photo,
         settings = importing::CleanupSettings{m_corners, m_strength, importing::pageSide}](
            const ImportWork::Cancelled& cancelled) {
            StoredPage stored;
            const auto page = importing::cleanUp(*photo, settings);
            // Cancelling is noticed between cleaning and encoding, which spares the encoding of a
            // page nobody will collect.
            if (!cancelled) MyPictures::encodeLineArt(page.lineArt, stored.png, stored.why);
            return stored;
        });
}

bool ImportScene::store(const StoredPage& page) {
    std::string why = page.why;
    // A reason set by the worker means there is no PNG to add; otherwise addEncoded may give its
    // own. Either way the alert shows it and the window stays open, so the player can change the
    // settings and press OK again.
    const auto picId = why.empty() ? MyPictures::addEncoded(page.png, why) : std::nullopt;
    if (!picId) {
        showAlert(this, &AlertItem::import_message, {}, why);
        return false;
    }
    engine::log("import: stored picture " + std::to_string(*picId));
    // Set before the chooser opens, so that it finds the new picture as the last one used.
    USER_DATA.setLastBook(MyPictures::MY_BOOK_ID);
    USER_DATA.setLastPic(*picId);
    close_win(WIN_IMPORT);
    open_win(WIN_PIC, engine::Value{{"bookId", MyPictures::MY_BOOK_ID}});
    return true;
}

void ImportScene::leave() {
    close_win(WIN_IMPORT);
    open_win(WIN_PIC, engine::Value{{"bookId", MyPictures::MY_BOOK_ID}});
}

void ImportScene::showPhoto() {
    const auto& photo = m_photo->photo;
    const engine::Image small = reducedPhoto(photo, m_photoBox.size.width, m_photoBox.size.height);
    m_photoSprite = engine::Sprite::createWithTexture(textureOf(small));
    if (!m_photoSprite) return;
    m_photoSprite->setName("photo");
    m_photoScale = std::min(m_photoBox.size.width / float(photo.width),
                            m_photoBox.size.height / float(photo.height));
    // Makes up for the reduction. At 4000 pixels shown in 800 points, m_photoScale is 0.2 and the
    // sprite, already 800 wide, gets 0.2 × 4000 / 800 = 1. A 400-pixel photo is not reduced and
    // gets 2.
    m_photoSprite->setScale(m_photoScale * float(photo.width) / float(small.getWidth()));
    m_photoSprite->setPosition(
        root->convertToNodeSpace({m_photoBox.getMidX(), m_photoBox.getMidY()}));
    root->addChild(m_photoSprite);
    for (std::size_t i = 0; i < m_handles.size(); ++i) {
        m_handles[i] = engine::Sprite::createWithSpriteFrameName("point_on.png");
        // Without the frame image an empty sprite stands in, so the calls below have a node to
        // work on.
        if (!m_handles[i]) m_handles[i] = engine::Sprite::create();
        m_handles[i]->setName("corner_" + std::to_string(i + 1));
        m_handles[i]->setScale(1.6f);
        root->addChild(m_handles[i], 2);
    }
    placeHandles();
}

void ImportScene::placeHandles() {
    for (std::size_t i = 0; i < m_handles.size(); ++i)
        if (m_handles[i])
            m_handles[i]->setPosition(root->convertToNodeSpace(photoToWorld(m_corners[i])));
}

void ImportScene::startPreview() {
    // Cleared before the settings are copied, so a change made while the job runs marks the
    // preview stale again.
    m_previewStale = false;
    m_preview = ImportWork::Job<importing::GreyImage>::start(
        [photo = m_photo,
         settings = importing::CleanupSettings{m_corners, m_strength, previewSide}](
            const ImportWork::Cancelled&) { return importing::cleanUp(*photo, settings).lineArt; });
}

void ImportScene::showPreview(const importing::GreyImage& lineArt) {
    auto texture = textureOf(imageOf(lineArt));
    // Without a texture the earlier preview stays on screen.
    if (!texture) return;
    if (!m_previewSprite) {
        const engine::Rect box = worldBoxOf(root->getChildByName("preview_box"));
        m_previewSprite = engine::Sprite::createWithTexture(texture);
        m_previewSprite->setName("preview");
        // Takes the line art as previewSide pixels wide: a box 600 points wide gives 600 / 400 =
        // 1.5. Later previews only swap the texture and keep this scale and place.
        m_previewSprite->setScale(box.size.width / float(previewSide));
        m_previewSprite->setPosition(root->convertToNodeSpace({box.getMidX(), box.getMidY()}));
        root->addChild(m_previewSprite);
        return;
    }
    m_previewSprite->setTexture(texture);
}

// Measures from the centre of the photo and turns y over. For a 4000 × 3000 photo at scale 0.2 in
// a box centred on (500, 400), pixel (0, 0) lands at (100, 700).
engine::Vec2 ImportScene::photoToWorld(importing::Point p) const {
    const auto& photo = m_photo->photo;
    return {m_photoBox.getMidX() + float(p.x - photo.width / 2.0) * m_photoScale,
            m_photoBox.getMidY() - float(p.y - photo.height / 2.0) * m_photoScale};
}

// The inverse of photoToWorld: (100, 700) gives (0, 0) again. The result may lie outside the
// photo; moveCorner clamps it.
importing::Point ImportScene::worldToPhoto(engine::Vec2 p) const {
    const auto& photo = m_photo->photo;
    return {(p.x - m_photoBox.getMidX()) / m_photoScale + photo.width / 2.0,
            (m_photoBox.getMidY() - p.y) / m_photoScale + photo.height / 2.0};
}

void ImportScene::strengthFromWorld(float x) {
    // On a track 200 points wide that starts at x = 100, a touch at 150 gives 0.25. The lower
    // bound of 1 avoids a division by zero when the track has no width.
    setLineStrength((x - m_trackBox.getMinX()) / std::max(1.0f, m_trackBox.size.width));
}

// Corners come before the bar, and the nearest one within handleReach wins; at equal distance the
// later corner does. False leaves the touch to others.
bool ImportScene::onTouchBegan(const engine::Touch& touch) {
    if (!m_photo) return false;
    const engine::Vec2 at = touch.getLocation();
    float nearest = handleReach;
    m_dragging = -1;
    for (int i = 0; i < 4; ++i) {
        const engine::Vec2 h = photoToWorld(m_corners[std::size_t(i)]);
        const float d = std::hypot(h.x - at.x, h.y - at.y);
        if (d <= nearest) nearest = d, m_dragging = i;
    }
    if (m_dragging < 0) {
        // The bar can be grabbed up to 30 points above or below its track, and the press itself
        // already sets the strength.
        engine::Rect reach = m_trackBox;
        reach.origin.y -= 30;
        reach.size.height += 60;
        if (!reach.containsPoint(at)) return false;
        m_dragging = 4;
        strengthFromWorld(at.x);
    }
    return true;
}

void ImportScene::onTouchMoved(const engine::Touch& touch) {
    if (m_dragging == 4)
        strengthFromWorld(touch.getLocation().x);
    else if (m_dragging >= 0)
        moveCorner(m_dragging, worldToPhoto(touch.getLocation()));
}
