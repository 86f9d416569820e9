#pragma once
// The pencil list of the drawing screen's pencil box: a vertical scroll view in the sliding
// list background ("ProjectNode_pbox") with every pencil of the colour table in id order,
// three to a row, a separator "line.png" before each group after the first, the selection
// frame on the current pencil, and the lock panel ("ccs/Node_pencillock.csb") over the first
// closed group. The list shows every group up to and including the first closed one; the
// pencils of that group cannot be chosen, and its group is opened only through the panel.
// The nodes live in the window's tree; the list keeps references to find them again.
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Value.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class ImageView;
class ScrollView;
class Text;
class Widget;
}  // namespace engine::ui

class PencilList {
public:
    // A group separator with the row it was added at and its number (1 for the first).
    struct Separator {
        std::shared_ptr<engine::Node> node;
        int row = 0;
        int number = 0;
    };

    // The height of the pencil image "pencil.png", measured at the first build of a list
    // and kept from then on (0 before).
    static float ITEM_HEIGHT();

    // Makes the scroll view (bounce off until the first build) in `listBackground` for a
    // frame of `frameSize`, and the lock panel in it. A release on a listed pencil that can
    // be chosen calls `onChoose` with its colour id; one on the lock panel calls `onUnlock`.
    void bind(const std::shared_ptr<engine::Node>& listBackground, engine::Size frameSize,
              std::function<void(long long colorId)> onChoose, std::function<void()> onUnlock);

    // Builds the list from the colour table and the open groups, and scrolls to its top.
    void createPenList();
    // Removes every pencil and separator; no closed group is shown any more.
    void removePencils();
    // Shows the lock panel with the price over the closed group while that group is closed
    // (raised, on a short screen, until its price shows with the list at its top);
    // hides it (and makes it untouchable) otherwise.
    void updateLockData();
    // Moves the selection frame onto the listed pencil of `colorId`; nothing if it is not listed.
    void moveFrameTo(long long colorId);

    // The closed group the list shows, -1 when none.
    int getUnlockGroup() const { return m_curUnlockGroup; }
    const std::vector<std::shared_ptr<engine::ui::ImageView>>& getPencils() const { return m_list; }
    const std::vector<Separator>& getSeparators() const { return m_lineList; }
    const std::shared_ptr<engine::ui::ScrollView>& getScrollView() const { return m_scroll; }
    const std::shared_ptr<engine::Node>& getLockPanel() const { return m_lockPanel; }
    const std::shared_ptr<engine::Node>& getSelectionFrame() const { return m_frame; }

private:
    void addPencil(const engine::Value& color);
    void placeNodes(float totalHeight);

    std::shared_ptr<engine::ui::ScrollView> m_scroll;
    std::shared_ptr<engine::Node> m_lockPanel;
    std::shared_ptr<engine::ui::Widget> m_lockImage;
    std::shared_ptr<engine::ui::Text> m_lockPrice;
    std::shared_ptr<engine::Node> m_frame;
    std::vector<std::shared_ptr<engine::ui::ImageView>> m_list;
    std::vector<Separator> m_lineList;
    std::function<void(long long)> m_onChoose;
    int m_curUnlockGroup = -1;
    std::shared_ptr<engine::Node> m_curUnlockBelone;  // the last pencil of the closed group
    bool m_closedGroupSeen = false;
};
