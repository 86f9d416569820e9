/*
 * Holds five colour ids in an array and mirrors them onto the dot widgets of the layout. setSlot
 * is where an id is written, so the array, the dot's tag and its tint change together; bind and
 * moveToFront both go through it. The highlight is kept apart from the ids: moveToFront does not
 * shift it, so the frame follows a reordering only when highlight is called as well.
 */
#include "app/scenes/win/game/RecentPencils.h"

#include <string>

#include "app/scenes/GameData.h"
#include "app/scenes/win/game/GameSceneConstants.h"
#include "app/scenes/win/game/ReleaseHandler.h"
#include "engine/ui/Widget.h"

namespace {

// Each channel is cut to its low eight bits, so a table value of 256 would show as 0.
engine::Color3B colorOf(long long id) {
    const engine::Value& row = GameData::getColorById(id);
    return {uint8_t(engine::toInteger(row.value("r", engine::Value()))),
            uint8_t(engine::toInteger(row.value("g", engine::Value()))),
            uint8_t(engine::toInteger(row.value("b", engine::Value())))};
}

}  // namespace

void RecentPencils::bind(const std::shared_ptr<engine::Node>& row,
                         std::function<void(int slot)> onSlot) {
    if (!row) return;
    m_highlight = row->getChildByName("pencilframe");
    for (int slot = 1; slot <= SLOTS; ++slot) {
        const std::string index = std::to_string(slot);
        auto body = row->getChildByName("pencil" + index);
        if (body) body->setColor(DEFAULT_COLOR);
        auto& dot = m_dots[size_t(slot - 1)];
        dot = std::dynamic_pointer_cast<engine::ui::Widget>(row->getChildByName("circle" + index));
        if (dot) {
            setReleaseHandler(*dot, true, [onSlot, slot] { onSlot(slot); });
            // The whole body around the dot takes the finger: the dot alone is a small target.
            if (body) dot->setTouchAreaSize(body->getContentSize());
        }
        // Runs even when the dot is missing, so the ids start as 1 to 5 whatever the layout holds.
        setSlot(slot, slot);
    }
}

long long RecentPencils::idAt(int slot) const {
    return slot >= 1 && slot <= SLOTS ? m_ids[size_t(slot - 1)] : 0;
}

int RecentPencils::slotOf(long long id) const {
    for (int slot = 1; slot <= SLOTS; ++slot)
        if (idAt(slot) == id) return slot;
    return 0;
}

void RecentPencils::highlight(int slot, long long id) {
    // Stored before the node check, so highlightId answers even without a frame in the layout.
    m_highlightId = id;
    if (!m_highlight) return;
    m_highlight->setTag(int(id));
    // The position can be copied as it is because frame and dots are children of the same row.
    if (const auto& target = dot(slot)) m_highlight->setPosition(target->getPosition());
}

long long RecentPencils::highlightId() const {
    return m_highlightId;
}

void RecentPencils::moveToFront(long long id) {
    int from = slotOf(id);
    if (from == 1) return;
    if (from == 0) from = SLOTS;  // a new colour: the colour of slot 5 leaves the row
    // Goes from right to left so that each id is copied before it is overwritten. With 1 2 3 4 5
    // and id 4, slots 4, 3 and 2 take 3, 2 and 1, then slot 1 takes 4, giving 4 1 2 3 5.
    for (int slot = from; slot >= 2; --slot) setSlot(slot, idAt(slot - 1));
    setSlot(1, id);
}

const std::shared_ptr<engine::ui::Widget>& RecentPencils::dot(int slot) const {
    // The function returns a reference, so the null answer needs an object that outlives the call.
    static const std::shared_ptr<engine::ui::Widget> none;
    return slot >= 1 && slot <= SLOTS ? m_dots[size_t(slot - 1)] : none;
}

// The slot must be 1 to 5: unlike idAt and dot, the array write has no range check.
void RecentPencils::setSlot(int slot, long long id) {
    m_ids[size_t(slot - 1)] = id;
    const auto& target = dot(slot);
    if (!target) return;
    target->setTag(int(id));
    // An empty slot (id 0) keeps the colour it showed.
    if (id > 0) target->setColor(colorOf(id));
}
