/*
 * Draws plain white areas by stretching one tiny solid image, and runs the entry movements of a
 * window's controls. The backing functions measure a node as it stands at the call, so they have
 * to run again when its picture changes size.
 */
#include "app/scenes/win/ChooserArt.h"

#include "app/ScreenMetrics.h"
#include "engine/scene/Sprite.h"
#include "engine/schedule/Action.h"

namespace {

constexpr const char* solidImage = "point_solid.png";
constexpr float solidSide = 2;  // pixels of the solid image on each side

}  // namespace

void addWhiteBacking(engine::Node& image, float scaleX, float scaleY) {
    // Removing the old backing first lets callers refit an image repeatedly without piling up
    // children.
    image.removeChildByName(whiteBackingName);
    auto backing = engine::Sprite::create(solidImage);
    if (!backing) return;
    backing->setName(whiteBackingName);
    const engine::Size size = image.getContentSize();
    backing->setPosition(size.width / 2, size.height / 2);
    backing->setScale(scaleX, scaleY);
    image.addChild(backing, -1);
}

void addWhiteBackingToSize(engine::Node& image) {
    const engine::Size size = image.getContentSize();
    // The solid image is 2 pixels wide, so an image of 640 × 480 needs scales of 320 and 240.
    addWhiteBacking(image, size.width / solidSide, size.height / solidSide);
}

void addScreenBackdrop(engine::Node& window) {
    auto backdrop = engine::Sprite::create(solidImage);
    if (!backdrop) return;
    backdrop->setName("backdrop");
    backdrop->setPosition(float(MY_SCREEN_WIDTH / 2), float(MY_SCREEN_HEIGHT / 2));
    // Half the screen size is the full scale here, because the image is 2 pixels on each side.
    backdrop->setScale(float(MY_SCREEN_WIDTH / 2), float(MY_SCREEN_HEIGHT / 2));
    window.addChild(backdrop, -1);
}

void slideIntoPlace(const std::shared_ptr<engine::Node>& node, float offsetY, float seconds) {
    if (!node) return;
    node->setVisible(true);
    // The place where the node stands now becomes the target, so call this while it rests in its
    // layout place; during a running slide it would settle somewhere on the way. A negative
    // offsetY starts it below.
    const engine::Vec2 target = node->getPosition();
    node->setPosition(target.x, target.y + offsetY);
    node->runAction(engine::easeExponentialOut(engine::moveTo(seconds, target)));
}

void fadeInFromClear(const std::shared_ptr<engine::Node>& node, float seconds) {
    if (!node) return;
    node->setOpacity(0);
    node->runAction(engine::easeExponentialIn(engine::fadeIn(seconds)));
}
