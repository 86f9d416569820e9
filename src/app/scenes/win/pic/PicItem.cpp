/*
 * Turns a row of the picture table into a displayed chooser item, or makes the item the "+" card.
 * fillPicItem resets the marks, puts up a white placeholder and picks the file to show;
 * showThumbnail then replaces the placeholder from a callback. Child nodes are looked up by name
 * on each call, so nothing is cached here and an item can be filled again. The item's scale should
 * be set before filling, because the requested thumbnail size is computed from it.
 */
#include "app/scenes/win/pic/PicItem.h"

#include <algorithm>

#include "app/painting/ArtworkSaves.h"
#include "app/painting/PaintingFiles.h"
#include "app/scenes/win/ChooserArt.h"
#include "app/thumbnails/Thumbnail.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"

namespace {

// A missing column, a null and a value that is not a string all read as "".
std::string text(const engine::Value& row, const char* column) {
    const auto found = row.find(column);
    return found != row.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The file an item shows: the working artwork when the picture has one, else its line art;
// "" when neither is there (a picture still to download).
std::string shownFile(const engine::Value& row) {
    // Without a name the paths built below would belong to no picture.
    if (text(row, "pic").empty()) return "";
    auto& files = engine::FileUtils::instance();
    const std::string artwork = workingArtworkPath(row);
    // An artwork reported as pending counts as present even when its file is not found yet.
    if (files.isFileExist(artwork) || ArtworkSaves::isPending(artwork)) return artwork;
    const std::string picture = pictureImagePath(row);
    // The search only tests whether the file exists. The path is returned unresolved, so it stays
    // equal to the `picture` that showThumbnail compares it with.
    return files.fullPathForFilename(picture).empty() ? "" : picture;
}

// The smaller ratio keeps the whole picture inside the box: 400 × 300 gives min(0.5, 0.67) = 0.5,
// shown as 200 × 150. An empty size is skipped, as it would divide by zero.
void fitPicture(engine::Sprite& pic) {
    const engine::Size size = pic.getContentSize();
    if (size.width > 0 && size.height > 0)
        pic.setScale(std::min(picThumbnailFit / size.width, picThumbnailFit / size.height));
}

void setVisible(engine::Node& item, const char* name, bool visible) {
    if (auto node = item.getChildByName(name)) node->setVisible(visible);
}

// Null when either node is missing or the inner one is not a loading bar, so callers test the
// result.
std::shared_ptr<engine::ui::LoadingBar> barOf(engine::Node& item) {
    auto background = item.getChildByName("LoadingBarbg");
    return background ? std::dynamic_pointer_cast<engine::ui::LoadingBar>(
                            background->getChildByName("LoadingBar"))
                      : nullptr;
}

// Shows the thumbnail of `file` on `pic` once it is made; an unreadable artwork falls back
// to the line art `picture`.
void showThumbnail(const std::shared_ptr<engine::Sprite>& pic, const std::string& file,
                   const std::string& picture, int side) {
    // Held weakly, so a load under way does not keep the sprite of a closed chooser alive.
    std::weak_ptr<engine::Sprite> weakPic = pic;
    loadThumbnailAsync(file, side, weakPic,
                       [weakPic, file, picture, side](std::shared_ptr<engine::Texture> texture) {
                           auto shown = weakPic.lock();
                           if (!shown) return;
                           if (!texture) {
                               // Retries once at most: the second call passes the line art as both
                               // names, so the test fails if that cannot be read either.
                               if (file != picture) showThumbnail(shown, picture, picture, side);
                               return;
                           }
                           shown->setTexture(texture);
                           addWhiteBackingToSize(*shown);
                           // The scale is worked out from the content size, so the fit must follow
                           // the texture change.
                           fitPicture(*shown);
                       });
}

}  // namespace

std::string workingArtworkPath(const engine::Value& row) {
    return PaintingFiles::artwork(text(row, "pic"));
}

std::string pictureImagePath(const engine::Value& row) {
    return text(row, "path") + text(row, "pic") + ".png";
}

std::shared_ptr<engine::Node> loadPicItem() {
    // The result is never null; with the empty node the lookups by name find nothing and the fills
    // skip those parts.
    auto item = engine::ui::LayoutLoader::load("ccs/Node_pic.csb");
    return item ? item : engine::Node::create();
}

bool fillPicItem(engine::Node& item, const engine::Value& row) {
    showSelectFrame(item, false);
    showDownloadBar(item, false);
    item.setTag(int(engine::toInteger(row.value("ID", engine::Value()))));
    auto pic = std::dynamic_pointer_cast<engine::Sprite>(item.getChildByName("pic"));
    const std::string file = shownFile(row);
    // The backing was added for an earlier thumbnail and would otherwise stay behind the
    // placeholder.
    if (pic) {
        // A white card until the thumbnail, made or read on a worker, arrives.
        pic->removeChildByName(whiteBackingName);
        pic->setTexture("point_solid.png");
        fitPicture(*pic);
        if (!file.empty()) {
            // Asks for the size on screen: an item scaled to 0.5 passes 200 × 0.5 = 100 to
            // thumbnailSide.
            showThumbnail(pic, file, pictureImagePath(row),
                          thumbnailSide(picThumbnailFit * item.getScaleX()));
        }
    }
    setVisible(item, "download", file.empty());
    // The bar is hidden at this point; emptying it keeps an earlier download's progress from
    // showing later.
    if (file.empty())
        if (auto bar = barOf(item)) bar->setPercent(0);
    return !file.empty();
}

void fillAddCard(engine::Node& item) {
    showSelectFrame(item, false);
    showDownloadBar(item, false);
    setVisible(item, "download", false);
    item.setTag(addCardTag);
    auto pic = std::dynamic_pointer_cast<engine::Sprite>(item.getChildByName("pic"));
    if (!pic) return;
    pic->removeChildByName(whiteBackingName);
    pic->setTexture("point_solid.png");
    fitPicture(*pic);
    // Filling the same item again must not stack a second "+" on the first.
    if (item.getChildByName(addCardLabel)) return;
    auto plus = engine::Label::create("+", 150);
    plus->setName(addCardLabel);
    plus->setTextColor({170, 150, 140});
    // The label is a sibling of the picture, not its child, so it takes the picture's position and
    // escapes its scale.
    plus->setPosition(pic->getPosition());
    item.addChild(plus, 1);
}

void showSelectFrame(engine::Node& item, bool shown) {
    setVisible(item, "selectframe", shown);
}

void showDownloadBar(engine::Node& item, bool shown, float percent) {
    setVisible(item, "LoadingBarbg", shown);
    // Hiding leaves the percentage as it was.
    if (shown)
        if (auto bar = barOf(item)) bar->setPercent(percent);
}

// Also null when "frame_pic" exists but is not a widget.
std::shared_ptr<engine::ui::Widget> touchAreaOf(engine::Node& item) {
    return std::dynamic_pointer_cast<engine::ui::Widget>(item.getChildByName("frame_pic"));
}
