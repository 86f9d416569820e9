/*
 * Renders a live painting node to an image file by borrowing it for one call. Its scale and
 * position are noted, changed for the render and put back whether or not the save worked, and the
 * overlay is a child only for that time.
 */
#include "app/scenes/win/ShareImage.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Sprite.h"

std::string sharePicPath() {
    return engine::FileUtils::instance().getWritablePath() + SHARE_PIC_FILE;
}

void removeSharePic() {
    auto& files = engine::FileUtils::instance();
    if (files.isFileExist(sharePicPath())) files.removeFile(sharePicPath());
}

bool writeSharePic(engine::Node& painting) {
    const engine::Size size = painting.getContentSize();
    const int w = int(std::lround(size.width));
    const int h = int(std::lround(size.height));
    // A side that rounds to 0, such as 0.4, ends here before the node is touched, so nothing has
    // to be restored.
    if (w <= 0 || h <= 0) {
        engine::log("share image: the painting has no size");
        return false;
    }
    const engine::Vec2 position = painting.getPosition();
    const float scaleX = painting.getScaleX();
    const float scaleY = painting.getScaleY();
    painting.setScale(1);
    painting.setPosition(size.width / 2, size.height / 2);
    auto overlay = engine::Sprite::create("code_2.png");
    if (overlay) {
        // This anchor pins the overlay's lower-right corner to the painting's, whatever the
        // overlay's size.
        overlay->setAnchorPoint({1, 0});
        overlay->setPosition(size.width, 0);
        painting.addChild(overlay);
    }

    bool saved = false;
    if (auto target = engine::RenderTexture::create(w, h)) {
        target->render(painting, {0, 0, 0, 255});
        saved = target->saveToFile(SHARE_PIC_FILE);
    }

    // Left in place, the overlay would show on the screen and the next export would add another.
    if (overlay) painting.removeChild(overlay);
    painting.setScale(scaleX, scaleY);
    painting.setPosition(position);
    if (!saved) engine::log("share image: cannot write " + std::string(SHARE_PIC_FILE));
    return saved;
}
