/*
 * Turns one row of the picture table into a grid item: it chooses the image, fits it to the
 * thumbnail size and sets the download mark, selection frame and progress bar. The player's
 * working artwork wins over the line art, and fillPicItem answers false when neither gives a
 * texture. An item may be filled again later, for example after a download, so filling first
 * clears what an earlier pass left behind.
 */
#include "app/scenes/win/PicItem.h"

#include <algorithm>

#include "app/scenes/win/ChooserArt.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"

namespace {

// A column that is absent or holds something other than a string reads as empty text.
std::string text(const engine::Value& row, const char* column) {
    const auto found = row.find(column);
    return found != row.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::shared_ptr<engine::Texture> loadThumbnail(const engine::Value& row) {
    auto* director = engine::Director::getInstance();
    if (!director || text(row, "pic").empty()) return nullptr;
    auto& cache = director->getTextureCache();
    // Drawing changes the working artwork, so it is read from disk on every visit; a copy
    // cached from a file that has gone since (a sold painting) is dropped.
    const std::string artwork = workingArtworkPath(row);
    if (engine::FileUtils::instance().isFileExist(artwork)) {
        // If the file exists but cannot be loaded, control falls through to the line art below.
        if (auto texture = cache.reloadTexture(artwork)) return texture;
    } else {
        cache.removeTextureForKey(artwork);
    }
    return cache.addImage(pictureImagePath(row));
}

void setVisible(engine::Node& item, const char* name, bool visible) {
    if (auto node = item.getChildByName(name)) node->setVisible(visible);
}

std::shared_ptr<engine::ui::LoadingBar> barOf(engine::Node& item) {
    auto background = item.getChildByName("LoadingBarbg");
    return background ? std::dynamic_pointer_cast<engine::ui::LoadingBar>(
                            background->getChildByName("LoadingBar"))
                      : nullptr;
}

}  // namespace

std::string workingArtworkPath(const engine::Value& row) {
    // For "cat" in the column "pic" this is "cat_new.png" in the writable directory; the row's
    // "path" plays no part, unlike in pictureImagePath.
    return engine::FileUtils::instance().getWritablePath() + text(row, "pic") + "_new.png";
}

std::string pictureImagePath(const engine::Value& row) {
    return text(row, "path") + text(row, "pic") + ".png";
}

std::shared_ptr<engine::Node> loadPicItem() {
    auto item = engine::ui::LayoutLoader::load("ccs/Node_pic.csb");
    // An empty node stands in for a layout that does not load, so callers can use the result
    // without a null check; lookups of its named parts then find nothing.
    return item ? item : engine::Node::create();
}

bool fillPicItem(engine::Node& item, const engine::Value& row) {
    showSelectFrame(item, false);
    showDownloadBar(item, false);
    // The tag carries the picture's id from here on: PicScene finds, selects and downloads items
    // by it.
    item.setTag(int(engine::toInteger(row.value("ID", engine::Value()))));
    auto pic = std::dynamic_pointer_cast<engine::Sprite>(item.getChildByName("pic"));
    const auto thumbnail = loadThumbnail(row);
    if (pic) {
        // The backing of an earlier fill goes first, or refills would stack one on another. The
        // placeholder texture likewise replaces the old image when there is no thumbnail now.
        pic->removeChildByName(whiteBackingName);
        pic->setTexture("point_solid.png");
        if (thumbnail) {
            pic->setTexture(thumbnail);
            addWhiteBackingToSize(*pic);
        }
        const engine::Size size = pic->getContentSize();
        // The smaller ratio keeps the whole picture inside the square: with a fit of 200, an image
        // of 400 x 800 gives min(0.5, 0.25) = 0.25 and shows as 100 x 200. The size test avoids a
        // division by zero.
        if (size.width > 0 && size.height > 0)
            pic->setScale(std::min(picThumbnailFit / size.width, picThumbnailFit / size.height));
    }
    setVisible(item, "download", !thumbnail);
    if (!thumbnail)
        if (auto bar = barOf(item)) bar->setPercent(0);
    return thumbnail != nullptr;
}

void showSelectFrame(engine::Node& item, bool shown) {
    setVisible(item, "selectframe", shown);
}

void showDownloadBar(engine::Node& item, bool shown, float percent) {
    setVisible(item, "LoadingBarbg", shown);
    // When the bar is being hidden, the percent is ignored.
    if (shown)
        if (auto bar = barOf(item)) bar->setPercent(percent);
}

std::shared_ptr<engine::ui::Widget> touchAreaOf(engine::Node& item) {
    return std::dynamic_pointer_cast<engine::ui::Widget>(item.getChildByName("frame_pic"));
}
