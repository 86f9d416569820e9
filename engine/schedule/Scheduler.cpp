/*
 * Calls node updates every frame and runs one-shot calls once their delay has counted down. update
 * goes through m_updates first and m_calls second; unscheduling sets a removed flag, and compact
 * erases the flagged entries after each pass, so indices stay good while callbacks run. Calls
 * scheduled during either pass wait in m_pendingCalls and join m_calls at the end of
 * runDelayedCalls. Targets are raw pointers that get dereferenced, so a node must be unscheduled
 * before it is destroyed.
 */
#include "engine/schedule/Scheduler.h"

#include <algorithm>

#include "engine/base/ErrorBoundary.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Frame times add up in float steps; a call due "now" must not slip a frame by rounding.
constexpr double dueSlack = 1e-6;

// Locks the node for the length of a call; null when it is gone or not owned.
std::shared_ptr<Node> lockTarget(Node* target) {
    return target ? target->weak_from_this().lock() : nullptr;
}

}  // namespace

void Scheduler::scheduleUpdate(Node* target) {
    if (!target || isUpdateScheduled(target)) return;
    m_updates.push_back({target});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& u : m_updates)
        if (u.target == target) u.removed = true;
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    return std::any_of(m_updates.begin(), m_updates.end(),
                       [&](const UpdateEntry& u) { return u.target == target && !u.removed; });
}

void Scheduler::scheduleOnce(Node* target, std::function<void()> fn, float delay,
                             const std::string& key) {
    if (!fn) return;
    // Unkeyed calls skip this step, as an empty key would match all other unkeyed calls of the
    // target.
    if (!key.empty()) unschedule(target, key);
    CallEntry e{target, std::move(fn), std::max(0.0, double(delay)), ++m_seq, key};
    (m_runningCalls || m_deferNewCalls ? m_pendingCalls : m_calls).push_back(std::move(e));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (auto* list : {&m_calls, &m_pendingCalls})
        for (auto& c : *list)
            if (c.target == target && c.key == key) c.removed = true;
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (auto& u : m_updates)
        if (u.target == target) u.removed = true;
    for (auto* list : {&m_calls, &m_pendingCalls})
        for (auto& c : *list)
            if (c.target == target) c.removed = true;
}

size_t Scheduler::getPendingCallCount(const Node* target) const {
    size_t n = 0;
    for (auto* list : {&m_calls, &m_pendingCalls})
        for (auto& c : *list) n += (c.target == target && !c.removed);
    return n;
}

void Scheduler::update(float dt) {
    runUpdates(dt);
    runDelayedCalls(dt);
}

void Scheduler::runUpdates(float dt) {
    // Updates scheduled now start with the next frame; so do calls they schedule, which
    // must not count the time of the frame in which they were made.
    m_deferNewCalls = true;
    // Fixed before the loop, so that updates added by a callback are not reached in this pass.
    size_t count = m_updates.size();
    for (size_t i = 0; i < count; ++i) {
        if (m_updates[i].removed) continue;
        auto node = lockTarget(m_updates[i].target);
        if (!node || !node->isRunning()) continue;
        runGuarded("update of " + node->describe(), [&] { node->update(dt); });
    }
    m_deferNewCalls = false;
    compact();
}

void Scheduler::runDelayedCalls(float dt) {
    m_runningCalls = true;
    std::vector<size_t> due;
    for (size_t i = 0; i < m_calls.size(); ++i) {
        CallEntry& c = m_calls[i];
        if (c.removed) continue;
        if (c.target) {
            auto node = lockTarget(c.target);
            if (!node || !node->isRunning()) continue;  // paused
        }
        // With a delay of 0.3f and three frames of 0.1f, about 7e-9 is left, which dueSlack still
        // lets through.
        c.remaining -= dt;
        if (c.remaining <= dueSlack) due.push_back(i);
    }
    // The call furthest past due goes first: in a frame of 0.05, delays of 0.01 and 0.03 leave
    // -0.04 and -0.02, so the first one runs earlier.
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        const CallEntry &x = m_calls[a], &y = m_calls[b];
        if (x.remaining != y.remaining) return x.remaining < y.remaining;
        return x.seq < y.seq;
    });
    for (size_t i : due) {
        if (m_calls[i].removed) continue;  // dropped by an earlier call this frame
        // Marked before it runs, so the call no longer counts as pending and can schedule a
        // successor under its own key.
        m_calls[i].removed = true;
        std::function<void()> fn = std::move(m_calls[i].fn);
        std::shared_ptr<Node> node = lockTarget(m_calls[i].target);
        if (m_calls[i].target && (!node || !node->isRunning())) continue;
        runGuarded(node ? "delayed call on " + node->describe() : std::string("delayed call"), fn);
    }
    m_runningCalls = false;
    // Removed entries are moved too and dropped by compact, which needs m_runningCalls cleared
    // first.
    for (auto& c : m_pendingCalls) m_calls.push_back(std::move(c));
    m_pendingCalls.clear();
    compact();
}

void Scheduler::compact() {
    // Erasing here would shift the indices that runDelayedCalls holds in due.
    if (m_runningCalls) return;
    std::erase_if(m_updates, [](const UpdateEntry& u) { return u.removed; });
    std::erase_if(m_calls, [](const CallEntry& c) { return c.removed; });
}

}  // namespace engine
