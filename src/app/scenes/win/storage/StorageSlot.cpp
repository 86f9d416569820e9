/*
 * Places and scales gallery items, and runs the picture of a single slot. A slot shows the white
 * square first; showPainting starts a thumbnail load whose callback swaps the picture in. The
 * token m_request ties that callback to the latest request, so a slot that was emptied or given
 * another painting ignores late results. The node should have its scale before showPainting, which
 * sizes the thumbnail by it.
 */
#include "app/scenes/win/storage/StorageSlot.h"

#include <algorithm>

#include "app/painting/PaintingFiles.h"
#include "app/thumbnails/Thumbnail.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"

namespace {

constexpr const char* whiteSquare = "point_solid.png";
constexpr float itemSide = 220;  // the design size of an item

}  // namespace

std::string storageImagePath(long long runId) {
    return PaintingFiles::storageImage(runId);
}

engine::Vec2 storageSlotPosition(int position, engine::Size page) {
    const int index = position - 1;
    const float w = page.width;
    const float h = page.height;
    // Position 5 has index 4, column 1 and row 1: x = w/3 + w/6 = w/2 and y = 2h/3 - h/6 = h/2.
    // The row is subtracted from 3 because y grows upwards.
    return {float(index % 3) * w / 3 + w / 6, float(3 - index / 3) * h / 3 - h / 6};
}

float storageItemScale(float screenWidth, float screenHeight) {
    // On 640 × 1136 the width allows 620 / 3 / 220 = 0.94 and the height 676 / 3 / 220 = 1.02, so
    // the scale is 0.94.
    const float scale =
        std::min((screenWidth - 20) / 3 / itemSide, (screenHeight - 460) / 3 / itemSide);
    return std::min(scale, 1.0f);
}

StorageSlot::StorageSlot(int slot) : m_slot(slot) {
    m_node = engine::ui::LayoutLoader::load("ccs/Node_gallery_pic.csb");
    // Keeps m_node non-null for the calls below; the parts then come out null and are tested
    // before use.
    if (!m_node) m_node = engine::Node::create();
    m_node->setTag(slot);
    m_node->setName("slot_" + std::to_string(slot));
    m_pic = std::dynamic_pointer_cast<engine::Sprite>(m_node->getChildByName("pic"));
    m_selectFrame = m_node->getChildByName("select_frame");
    m_touchArea =
        std::dynamic_pointer_cast<engine::ui::Widget>(m_node->getChildByName("frame_pic"));
    setSelected(false);
    // Must follow the lookup of m_pic, which it fills; it also creates the first request token.
    showEmpty();
    if (m_touchArea) {
        m_touchArea->setTag(slot);
        m_touchArea->setTouchEnabled(true);
        // Drags that start on an item still reach the page view and turn pages.
        m_touchArea->setPropagateTouchEvents(true);
    }
}

bool StorageSlot::showPainting(const std::string& path) {
    // Comes first so that a missing file leaves the white square instead of the previous painting.
    showEmpty();
    if (!m_pic || !engine::FileUtils::instance().isFileExist(path)) return false;
    std::weak_ptr<engine::Sprite> weakPic = m_pic;
    // Watches the token showEmpty has just made; a strong copy here would keep it from ever
    // expiring.
    std::weak_ptr<int> request = m_request;
    loadThumbnailAsync(path, thumbnailSide(pictureBox * m_node->getScaleX()), weakPic,
                       [weakPic, request](std::shared_ptr<engine::Texture> texture) {
                           auto pic = weakPic.lock();
                           // Dropped when the sprite is gone, the file gave no texture, or a later
                           // call replaced the token.
                           if (!pic || !texture || request.expired()) return;
                           pic->setTexture(texture);
                           fitPicture(*pic);
                       });
    return true;
}

void StorageSlot::showEmpty() {
    // Assigning a new token releases the old one, which expires the weak pointer held by an
    // earlier load.
    m_request = std::make_shared<int>();  // a painting still on its way is not shown
    if (!m_pic) return;
    m_pic->setTexture(whiteSquare);
    fitPicture(*m_pic);
}

void StorageSlot::setSelected(bool selected) {
    if (m_selectFrame) m_selectFrame->setVisible(selected);
}

void StorageSlot::fitPicture(engine::Sprite& pic) {
    const engine::Size size = pic.getContentSize();
    // A size of zero would divide by zero below, so the scale stays as it was.
    if (size.width <= 0 || size.height <= 0) return;
    pic.setScale(std::min(pictureBox / size.width, pictureBox / size.height));
}
