#pragma once
// The row of the five recent pencils of the drawing screen ("ProjectNode_pencel"): slot 1 is
// the most recent. Each slot has a body "pencil<i>" tinted DEFAULT_COLOR and a dot
// "circle<i>" that shows the colour of the id it holds (its tag); the recent highlight
// "pencilframe" sits on the slot last chosen and carries that colour id as its tag. The row
// keeps no colours of its own: a slot's colour is the colour-table row of its id. The nodes
// belong to the layout; the row only looks them up.
#include <array>
#include <functional>
#include <memory>

#include "engine/scene/Node.h"

namespace engine::ui {
class Widget;
}

class RecentPencils {
public:
    static constexpr int SLOTS = 5;

    // Looks the slots up under `row` (missing nodes are skipped), tints the bodies and gives
    // slot i the colour id i. A release on the dot of slot i calls `onSlot(i)`.
    void bind(const std::shared_ptr<engine::Node>& row, std::function<void(int slot)> onSlot);

    // The colour id slot `slot` (1 to 5) holds; 0 outside the row.
    long long idAt(int slot) const;
    // The slot (1 to 5) holding `id`, or 0.
    int slotOf(long long id) const;
    // Moves the recent highlight onto `slot` and gives it `id`.
    void highlight(int slot, long long id);
    // The id of the recent highlight, -1 before any choice.
    long long highlightId() const;
    // Puts `id` into slot 1, most recent first: a colour already held moves to the front and
    // the slots before it move one place right; a new colour drops the colour of slot 5.
    void moveToFront(long long id);

    const std::shared_ptr<engine::ui::Widget>& dot(int slot) const;
    const std::shared_ptr<engine::Node>& highlightNode() const { return m_highlight; }

private:
    void setSlot(int slot, long long id);

    std::array<std::shared_ptr<engine::ui::Widget>, SLOTS> m_dots;
    std::array<long long, SLOTS> m_ids{};
    std::shared_ptr<engine::Node> m_highlight;
    long long m_highlightId = -1;
};
