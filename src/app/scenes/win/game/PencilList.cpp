/*
 * Fills a scroll view with pencils in rows of three, up to and including the first group that is
 * still closed, and lays a lock panel with its price over that group. bind comes first and makes
 * the scroll view and panel; createPenList then adds the pencils, sizes the container, places the
 * nodes and updates the lock, in that order. Pencils carry their colour id as tag, which later
 * steps use to find the group or the chosen pencil. To rebuild the list, call removePencils before
 * createPenList.
 */
#include "app/scenes/win/game/PencilList.h"

#include <algorithm>
#include <string>

#include "app/scenes/GameData.h"
#include "app/scenes/UserData.h"
#include "app/scenes/win/game/GameSceneConstants.h"
#include "app/scenes/win/game/ReleaseHandler.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {

// Zero until the first pencil image has been measured, then shared by every list; layout sums made
// before that would use a height of 0.
float s_itemHeight = 0;
constexpr uint8_t CLOSED_PENCIL_OPACITY = 80;
constexpr float PRICE_MARGIN = 8;  // between the lock panel's price and the list's lower edge

constexpr float rowPitch(float itemHeight) {
    return itemHeight + 15;
}

long long columnOf(const engine::Value& row, const char* column) {
    return engine::toInteger(row.value(column, engine::Value()));
}

}  // namespace

float PencilList::ITEM_HEIGHT() {
    return s_itemHeight;
}

void PencilList::bind(const std::shared_ptr<engine::Node>& listBackground, engine::Size frameSize,
                      std::function<void(long long colorId)> onChoose,
                      std::function<void()> onUnlock) {
    m_onChoose = std::move(onChoose);
    m_scroll = engine::ui::ScrollView::create();
    m_scroll->setName("pencil_list");
    m_scroll->setContentSize({frameSize.width + LOCK_WIDTH, frameSize.height - 110});
    // The list is LOCK_WIDTH wider than the frame and shifted left by the same amount. placeNodes
    // adds LOCK_WIDTH back, so the pencils start from the background's own left edge.
    m_scroll->setPosition(-LOCK_WIDTH, -frameSize.height + 10);
    m_scroll->setBounceEnabled(false);
    if (listBackground) listBackground->addChild(m_scroll, 100);

    m_lockPanel = engine::ui::LayoutLoader::load("ccs/Node_pencillock.csb");
    // An empty node stands in for a missing layout, so the code below can go on; the image and
    // price lookups then give null and are skipped.
    if (!m_lockPanel) m_lockPanel = engine::Node::create();
    m_lockPanel->setName("pencil_lock");
    m_lockImage =
        std::dynamic_pointer_cast<engine::ui::Widget>(m_lockPanel->getChildByName("Image_1"));
    m_lockPrice =
        std::dynamic_pointer_cast<engine::ui::Text>(m_lockPanel->getChildByName("Text_1"));
    const float halfPanel = m_lockImage ? m_lockImage->getContentSize().width / 2 : 0;
    m_lockPanel->setPositionX(frameSize.width + LOCK_WIDTH - halfPanel);
    if (m_lockImage) setReleaseHandler(*m_lockImage, true, std::move(onUnlock));
    if (m_lockPrice) m_lockPrice->setString("0");
    // Depth 0 puts the panel beneath the selection frame (1), the pencils (4) and the separators
    // (5).
    m_scroll->getInnerContainer()->addChild(m_lockPanel, 0);
}

void PencilList::createPenList() {
    if (!m_scroll) return;
    m_scroll->setBounceEnabled(true);
    // This forgets the nodes but does not take them off the container; removePencils does that.
    m_list.clear();
    m_lineList.clear();
    m_closedGroupSeen = false;

    // Starting at 1 means the first group gets no separator above it. The loop relies on colours
    // arriving sorted by group.
    long long group = 1;
    int row = 0;
    int column = 0;
    int separators = 0;
    for (const auto& [id, color] : GameData::getColors()) {
        const long long colorGroup = columnOf(color, "group");
        if (colorGroup != group) {
            // Leaving before the separator is made keeps a stray line from appearing under the
            // closed group, and later groups stay out of the list.
            if (m_closedGroupSeen) break;
            ++separators;
            auto line = engine::Sprite::createWithSpriteFrameName("line.png");
            if (!line) line = engine::Sprite::create();
            m_scroll->getInnerContainer()->addChild(line, 5);
            m_lineList.push_back({line, row, separators});
            group = colorGroup;
        }
        addPencil(color);
        // The column runs on across groups, so separators fall cleanly between rows when a group's
        // size is a multiple of three.
        if (++column == 3) {
            column = 0;
            ++row;
        }
    }

    // Read after the loop because addPencil measures the height. With 100-point pencils, six full
    // rows and one separator, the content is 6 * 115 + 40 = 730 points. A shorter list takes the
    // view's height, so its rows still start at the top.
    const float pitch = rowPitch(s_itemHeight);
    const float totalHeight =
        std::max(row * pitch + separators * GROUP_DEL, m_scroll->getContentSize().height);
    m_scroll->setInnerContainerSize({m_scroll->getContentSize().width, totalHeight});
    placeNodes(totalHeight);
    // Has to follow placeNodes, since the panel's height is taken from the position of a closed
    // pencil.
    updateLockData();
    // The frame survives removePencils, so a rebuilt list reuses it.
    if (!m_frame) {
        m_frame = engine::Sprite::createWithSpriteFrameName("pencilframe.png");
        if (!m_frame) m_frame = engine::Sprite::create();
        m_frame->setName("pencilframe");
        m_scroll->getInnerContainer()->addChild(m_frame, 1);
    }
    m_scroll->scrollToTop(0.5f, true);
}

void PencilList::addPencil(const engine::Value& color) {
    auto pencil = engine::ui::ImageView::create("pencil.png", engine::ui::TextureResType::Plist);
    const engine::Size size = pencil->getContentSize();
    if (s_itemHeight <= 0) s_itemHeight = size.height;
    // Makes the drawn width equal to the item height, which the column spacing counts on: an image
    // 80 wide and 100 high is scaled by 1.25.
    if (size.width > 0) pencil->setScale(s_itemHeight / size.width);
    pencil->setColor({uint8_t(columnOf(color, "r")), uint8_t(columnOf(color, "g")),
                      uint8_t(columnOf(color, "b"))});
    const long long id = columnOf(color, "ID");
    pencil->setTag(int(id));
    pencil->setName("pencil" + std::to_string(id));
    const long long group = columnOf(color, "group");
    if (columnOf(color, "price") == 0 || USER_DATA.checkColorUnlock(group)) {
        setReleaseHandler(*pencil, true, [this, id] {
            if (m_onChoose) m_onChoose(id);
        });
    } else {
        pencil->setTouchEnabled(false);
        // Faint, so that the lock panel beneath shows through and reads as a lock.
        pencil->setOpacity(CLOSED_PENCIL_OPACITY);
        m_curUnlockGroup = int(group);
        // Each closed pencil overwrites the one before, so this ends as the last pencil of the
        // closed group.
        m_curUnlockBelone = pencil;
        m_closedGroupSeen = true;
    }
    m_scroll->getInnerContainer()->addChild(pencil, 4);
    m_list.push_back(pencil);
}

void PencilList::placeNodes(float totalHeight) {
    const float item = s_itemHeight;
    const float pitch = rowPitch(item);
    int row = 0;
    int column = 0;
    int groups = 0;
    long long previousGroup = 1;
    for (const auto& pencil : m_list) {
        const long long group = columnOf(GameData::getColorById(pencil->getTag()), "group");
        if (group != previousGroup) ++groups;
        previousGroup = group;
        // The container's y grows upwards, so rows are counted down from totalHeight. With
        // 100-point pencils the first two columns are centred at x = 165 and 280, and the top row
        // lies 60 below the top.
        pencil->setPosition(LOCK_WIDTH + item * column + item / 2 + 15 * (column + 1),
                            totalHeight - (row * pitch + item / 2 + 10 + groups * GROUP_DEL));
        if (++column == 3) {
            column = 0;
            ++row;
        }
    }
    const float middle = LOCK_WIDTH / 2 + m_scroll->getContentSize().width / 2;
    // The line goes into the gap its group opened: with 100-point pencils, row 2 and number 1 give
    // 230 + 5 + 40 - 20 = 255 below the top, between pencils ending at 225 and starting at 280.
    for (const auto& line : m_lineList)
        line.node->setPosition(
            middle, totalHeight - (line.row * pitch + 5 + line.number * GROUP_DEL - GROUP_DEL / 2));
}

void PencilList::removePencils() {
    for (const auto& pencil : m_list) pencil->removeFromParent(true);
    for (const auto& line : m_lineList) line.node->removeFromParent(true);
    m_list.clear();
    m_lineList.clear();
    // With no closed group recorded, updateLockData hides the panel, which itself stays in the
    // container.
    m_curUnlockGroup = -1;
    m_curUnlockBelone.reset();
}

void PencilList::updateLockData() {
    if (!m_lockPanel) return;
    const bool closed = m_curUnlockGroup > 0 && !USER_DATA.checkColorUnlock(m_curUnlockGroup);
    m_lockPanel->setVisible(closed);
    if (m_lockImage) m_lockImage->setTouchEnabled(closed);
    if (!closed) return;
    if (m_curUnlockBelone) {
        // Half a pitch above the last closed pencil is the middle of a group of two rows.
        float y = m_curUnlockBelone->getPositionY() + rowPitch(s_itemHeight) / 2;
        // On a short screen the closed group's second row lies below the list's visible part;
        // the panel then rises just enough that its price shows with the list at its top.
        if (m_lockPrice) {
            // How far the price's lower edge lies below the panel's origin: a text 30 high at y =
            // -45 gives 15 + 45 = 60.
            const float priceDrop =
                m_lockPrice->getContentSize().height / 2 - m_lockPrice->getPositionY();
            const float visibleBottom =
                m_scroll->getInnerContainerSize().height - m_scroll->getContentSize().height;
            // With 900 points of content in a 600-point view, the visible part ends at 300, so a
            // drop of 60 keeps the panel at 368 or higher.
            y = std::max(y, visibleBottom + priceDrop + PRICE_MARGIN);
        }
        m_lockPanel->setPositionY(y);
    }
    const long long price = columnOf(GameData::getGroupById(m_curUnlockGroup), "price");
    if (m_lockPrice) m_lockPrice->setString(std::to_string(price));
}

// A colour that is not in the list leaves the frame where it was.
void PencilList::moveFrameTo(long long colorId) {
    if (!m_frame) return;
    for (const auto& pencil : m_list)
        if (pencil->getTag() == colorId) {
            m_frame->setPosition(pencil->getPosition());
            return;
        }
}
