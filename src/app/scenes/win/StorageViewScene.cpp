/*
 * Shows one gallery painting with its worth and its replay, and shares it in timed steps. onEnter
 * places what is ready at once, while the thumbnail arrives through a callback and the replay
 * through the polling in update. An accepted share goes from share to renderSharePic and then to
 * the host, and the answer returns as an event to showShareResult. showPainting sets m_hasImage,
 * which share tests, so it has to run before a share on entry.
 */
#include "app/scenes/win/StorageViewScene.h"

#include <algorithm>
#include <string>

#include "app/ScreenMetrics.h"
#include "app/dialogs/Alert.h"
#include "app/painting/PaintingFiles.h"
#include "app/painting/PaintingImages.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/GameConfig.h"
#include "app/scenes/SDKData.h"
#include "app/scenes/UserData.h"
#include "app/scenes/WindowManager.h"
#include "app/scenes/win/ButtonHelpers.h"
#include "app/scenes/win/storage/StorageSlot.h"
#include "app/thumbnails/Thumbnail.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"

namespace {

// Gives a reference, so a missing key or a record that is not an object is answered with a static
// null value that outlives the call. A found value lives only as long as `record`.
const engine::Value& field(const engine::Value& record, const char* key) {
    static const engine::Value absent;
    if (!record.is_object()) return absent;
    const auto found = record.find(key);
    return found == record.end() ? absent : *found;
}

// Opens the gallery with the painting preselected, then closes the viewer. It refers to
// nothing of the viewer, which is gone once it returns.
void returnToGallery(long long runId) {
    open_win(WIN_STORAGE, runId);
    close_win(WIN_PICVIEW);
}

// The width as drawn, or 0 for a missing node, so the row can be laid out without it.
float widthOf(const std::shared_ptr<engine::Node>& node) {
    return node ? node->getBoundingBox().size.width : 0;
}

}  // namespace

void StorageViewScene::init(const engine::Value& parameter) {
    BaseWindow::init(parameter);
    m_runId = engine::toInteger(field(parameter, "id"));
    m_shareOnEntry = engine::toNumber(field(parameter, "withShare")) > 0;
    // Starts at the limit, so the first share is accepted without a wait.
    touchShareTick = SHARE_TICK_LIMIT;
    // The handler copies the run id, so m_runId must be set before this line.
    registerNodeButton(root, "button_return",
                       [runId = m_runId](auto*, auto) { returnToGallery(runId); });
    registerNodeButton(root, "button_share", [this](auto*, auto) { share(); });
}

void StorageViewScene::onEnter() {
    BaseWindow::onEnter();
    showPainting();
    // The same centre and box as placePainting uses, so the replay lies over the painting.
    m_replay.start(shared_from_this(), root, m_runId,
                   {float(MY_SCREEN_WIDTH) / 2, float(MY_SCREEN_HEIGHT) / 2 + 20},
                   {float(MY_SCREEN_WIDTH) - 60, float(MY_SCREEN_HEIGHT) - 400});
    enableBackKey([runId = m_runId] { returnToGallery(runId); });
    // Registered before the share on entry, so the host's answer finds a listener.
    addEvent(this, Event::SHARE_OK,
             [this](const engine::Value& reward) { showShareResult(reward); });
    if (m_shareOnEntry) share();
}

void StorageViewScene::onExit() {
    disableBackKey();
    BaseWindow::onExit();
}

void StorageViewScene::update(float dt) {
    BaseWindow::update(dt);
    touchShareTick += dt;
    m_replay.update();
}

// Without an entry this returns early: m_hasImage stays false, and no painting or worth is set.
void StorageViewScene::showPainting() {
    const engine::Value entry = USER_DATA.getStoragePicByRunid(m_runId);
    if (!entry.is_object() || entry.empty()) return;
    // Shown from a thumbnail of the size it is drawn at, made or read on a worker; the share
    // renders the full image.
    const float screenW = float(MY_SCREEN_WIDTH);
    const float screenH = float(MY_SCREEN_HEIGHT);
    const std::string file = storageImagePath(m_runId);
    // The side of the box stands in when the file's size cannot be read.
    float drawnSide = std::min(screenW - 60, screenH - 400);
    const auto size = pngFileSize(file);
    m_hasImage = size.has_value();
    // The longer side after fitting the image into the box. On a 640 × 1136 screen the box is 580
    // × 736, so a 1000 × 800 image is scaled by min(0.58, 0.92) and its drawn side is 580.
    if (size)
        drawnSide = std::max(size->width, size->height) *
                    std::min((screenW - 60) / size->width, (screenH - 400) / size->height);
    const std::weak_ptr<engine::Node> weakRoot = root;
    loadThumbnailAsync(file, thumbnailSide(drawnSide), weakRoot,
                       [this, weakRoot](std::shared_ptr<engine::Texture> thumbnail) {
                           if (weakRoot.lock() && thumbnail) placePainting(thumbnail);
                       });
    // A missing image still shows the entry's worth.
    if (auto worth = std::dynamic_pointer_cast<engine::ui::Text>(root->getChildByName("Text_1")))
        worth->setString(std::to_string(engine::toInteger(field(entry, "storageWorth"))));
    // After the text is set, because the row is centred by the width of the worth.
    layoutWorthRow();
}

void StorageViewScene::placePainting(const std::shared_ptr<engine::Texture>& thumbnail) {
    m_painting = engine::Sprite::createWithTexture(thumbnail);
    if (!m_painting) return;
    const float screenW = float(MY_SCREEN_WIDTH);
    const float screenH = float(MY_SCREEN_HEIGHT);
    m_painting->setName("painting");
    const float w = m_painting->getContentSize().width;
    const float h = m_painting->getContentSize().height;
    // Fitted from the thumbnail's own size, which need not be the file's. A side of 0 keeps the
    // scale as it is and avoids a division by zero.
    if (w > 0 && h > 0) m_painting->setScale(std::min((screenW - 60) / w, (screenH - 400) / h));
    m_painting->setPosition(screenW / 2, screenH / 2 + 20);
    root->addChild(m_painting);
}

// Centres the three nodes as one row with gaps of 15, setting each by its middle. On a width of
// 640, widths of 100, 60 and 140 total 330 with the gaps, so the row starts at 155 and the middles
// fall at 205, 300 and 415.
void StorageViewScene::layoutWorthRow() {
    const auto label = root->getChildByName("word_price");
    const auto worth = root->getChildByName("Text_1");
    const auto tip = root->getChildByName("tip_gallery");
    const float a = widthOf(label);
    const float t = widthOf(worth);
    const float b = widthOf(tip);
    const float x0 = (float(MY_SCREEN_WIDTH) - (a + t + b + 30)) / 2;
    if (label) label->setPositionX(x0 + a / 2);
    if (worth) worth->setPositionX(x0 + a + 15 + t / 2);
    if (tip) tip->setPositionX(x0 + a + 15 + t + 15 + b / 2);
}

void StorageViewScene::share() {
    if (touchShareTick < SHARE_TICK_LIMIT) return;
    // The wait restarts before the image check, so a request with nothing to share uses it up too.
    touchShareTick = 0;
    PaintingImages::removeShareImage();
    if (!m_hasImage) return;  // nothing to share: no entry, or its image is missing
    // Delayed calls keyed on this window: a viewer closed before then is left alone.
    scheduleOnce([this] { renderSharePic(); }, shareStepDelay, "share_render");
}

// Loads the full image from its file, as the sprite holds only a thumbnail. If loading or writing
// fails, the host call is never scheduled.
void StorageViewScene::renderSharePic() {
    auto painting = engine::Image::load(storageImagePath(m_runId));
    if (!painting || !PaintingImages::writeShareImage(std::move(*painting))) return;
    scheduleOnce([] { SDKData::share(PaintingFiles::shareImage()); }, shareStepDelay, "share_host");
}

// A reward of 50 reads "获得奖励：50金币"; 0 or less shows the text for a used-up daily limit instead.
void StorageViewScene::showShareResult(const engine::Value& reward) {
    const long long coins = engine::toInteger(reward);
    std::string text = "分享成功！\n\n";
    text += engine::toNumber(reward) > 0 ? "获得奖励：" + std::to_string(coins) + "金币"
                                         : "今日分享奖励次数已达上限";
    showAlert(this, &AlertItem::error_unknown, {}, text);
}
