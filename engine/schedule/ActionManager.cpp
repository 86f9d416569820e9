/*
 * Starts actions on nodes and advances those of running nodes on each update, dropping an action
 * when it is done or its step fails. Removal just marks an entry; the end of update erases the
 * marked ones, so actions may add or remove others from inside a step. Entries hold a raw node
 * pointer, so a node must have its entries removed before it is destroyed.
 */
#include "engine/schedule/ActionManager.h"

#include <algorithm>

#include "engine/base/ErrorBoundary.h"
#include "engine/scene/Node.h"
#include "engine/schedule/Action.h"

namespace engine {

void ActionManager::addAction(std::shared_ptr<Action> action, Node* target) {
    if (!action || !target) return;
    // start runs at once, even when the entry has to wait in m_pending.
    action->start(target);
    (m_stepping ? m_pending : m_entries).push_back({std::move(action), target});
}

void ActionManager::removeAction(const Action* action) {
    for (auto* list : {&m_entries, &m_pending})
        for (auto& e : *list)
            if (e.action.get() == action) e.removed = true;
}

void ActionManager::removeActionsByTag(int tag, const Node* target) {
    for (auto* list : {&m_entries, &m_pending})
        for (auto& e : *list)
            if (e.target == target && e.action->getTag() == tag) e.removed = true;
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (auto* list : {&m_entries, &m_pending})
        for (auto& e : *list)
            if (e.target == target) e.removed = true;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    size_t n = 0;
    for (auto* list : {&m_entries, &m_pending})
        for (auto& e : *list) n += (e.target == target && !e.removed);
    return n;
}

void ActionManager::update(float dt) {
    m_stepping = true;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        // Checked before target is touched, since the node of a removed entry may already be gone.
        if (m_entries[i].removed) continue;
        std::shared_ptr<Node> node = m_entries[i].target->weak_from_this().lock();
        if (!node || !node->isRunning()) continue;  // paused while off the scene
        std::shared_ptr<Action> action = m_entries[i].action;
        bool ok = runGuarded("action on " + node->describe(), [&] { action->step(dt); });
        // A failed step abandons the action, as a handler that threw is abandoned.
        if (!ok || action->isDone()) m_entries[i].removed = true;
    }
    m_stepping = false;
    std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
    // Merged after the sweep; an action both added and removed during this pass never gets in.
    for (auto& e : m_pending)
        if (!e.removed) m_entries.push_back(std::move(e));
    m_pending.clear();
}

}  // namespace engine
