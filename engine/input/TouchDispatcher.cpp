/*
 * Delivers finger events to the listeners of a scene, from the topmost node down. A finger going
 * down is offered to the single-touch listeners; those that claim it get its later phases, and one
 * that swallows it hides it from everything below and from the all-touches listeners. A record per
 * finger id keeps its positions, claims and the limit on listener serials it may reach. Handlers
 * can change the scene or call back into the dispatcher, so the code works on copies and looks
 * records up again after a call.
 */
#include "engine/input/TouchDispatcher.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Children with a negative z order are drawn behind their parent, so they go in before it and the
// rest after it. This relies on the children being sorted by z order, as the first loop stops at
// the first one that is not negative. A hidden node takes its whole subtree with it.
void collect(const std::shared_ptr<Node>& node, bool visibleOnly,
             std::vector<std::shared_ptr<Node>>& out) {
    if (visibleOnly && !node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collect(children[i], visibleOnly, out);
    out.push_back(node);
    for (; i < children.size(); ++i) collect(children[i], visibleOnly, out);
}

const char* phaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    return "";
}

}  // namespace

// The shared pointers keep each node alive while a caller runs handlers that may remove it. The
// list is empty when root is not owned by a shared_ptr.
std::vector<std::shared_ptr<Node>> nodesInDrawingOrder(Node& root, bool visibleOnly) {
    std::vector<std::shared_ptr<Node>> out;
    auto self = root.weak_from_this().lock();
    if (self) collect(self, visibleOnly, out);
    return out;
}

// Gives the serial limit for a new finger: only listeners with a lower serial hear it. A tap soon
// after the last lift and close to it takes over that lift's limit. If the first tap had limit 40
// and opened a dialog whose listener has serial 41, a quick second tap passes that listener by.
// The limit is handed on from lift to lift, so a third fast tap keeps it too.
uint64_t TouchDispatcher::listenersFor(Vec2 location, double now) const {
    const uint64_t all = ListenerSerial::next();
    if (!m_lastLift || now - m_lastLift->time > doubleTapSeconds) return all;
    const Vec2 d = location - m_lastLift->location;
    // Compares squares, which spares the square root.
    if (d.x * d.x + d.y * d.y > doubleTapSlop * doubleTapSlop) return all;
    return m_lastLift->listenersBefore;
}

void TouchDispatcher::dispatch(Node& root, int id, TouchPhase phase, Vec2 location, double now) {
    if (phase == TouchPhase::Began) {
        const uint64_t listeners = listenersFor(location, now);
        Active& a = m_active[id];
        a = Active{};
        // All three locations start equal, so the first delta is zero.
        a.touch = {id, location, location, location};
        a.listenersBefore = listeners;
        began(root, a);
        return;
    }
    auto it = m_active.find(id);
    if (it == m_active.end()) return;  // a finger we never saw go down
    Active& a = it->second;
    a.touch.previousLocation = a.touch.location;
    a.touch.location = location;
    // Copy out: a handler may end the touch (a scene change cancels all).
    Active snapshot = a;
    // Removed before any handler runs, so a cancelAll called from inside one does not find this
    // finger and end it a second time.
    if (phase != TouchPhase::Moved) m_active.erase(it);
    // A cancelled finger is no tap, so it leaves the last lift as it was.
    if (phase == TouchPhase::Ended) m_lastLift = Lift{now, location, snapshot.listenersBefore};
    deliverToClaims(snapshot, phase);
    if (snapshot.swallowed) return;
    if (phase == TouchPhase::Moved) {
        // Copied: a handler may change the fingers down.
        std::vector<Active> down;
        for (auto& [key, act] : m_active)
            if (!act.swallowed) down.push_back(act);
        std::vector<const Active*> all;
        // Pointers are taken only once the vector is complete, since growing it could move its
        // elements.
        for (const auto& act : down) all.push_back(&act);
        deliverToAllTouches(root, all, phase);
    } else {
        // A lift or a cancel reports just the finger concerned, while a move reports all
        // unswallowed fingers that are down.
        deliverToAllTouches(root, {&snapshot}, phase);
    }
}

void TouchDispatcher::cancelAll(Node& root) {
    // The records are taken out first, so a handler that calls back in here finds no finger to
    // cancel again. The clear is needed because a moved-from map is not guaranteed to be empty.
    auto active = std::move(m_active);
    m_active.clear();
    for (auto& [id, a] : active) {
        deliverToClaims(a, TouchPhase::Cancelled);
        if (!a.swallowed) deliverToAllTouches(root, {&a}, TouchPhase::Cancelled);
    }
}

void TouchDispatcher::began(Node& root, Active& active) {
    int id = active.touch.id;
    auto nodes = nodesInDrawingOrder(root, true);
    for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
        std::shared_ptr<Node> node = *n;
        // A copy, so a handler may add or remove listeners on its node during the loop.
        auto listeners = node->getTouchListeners();
        for (auto& l : listeners) {
            // Checked for each listener, because an earlier handler may have disabled this one or
            // taken the node out of the scene. A listener without onTouchBegan can never claim, so
            // it gets no later phase either.
            if (!l->isEnabled() || !l->onTouchBegan || !node->isRunning()) continue;
            if (l->serial() >= active.listenersBefore) continue;
            // Stays false unless the handler returns true, so one that throws claims nothing.
            bool claimed = false;
            Touch t = active.touch;
            runGuarded("touch began on " + node->describe(), [&] { claimed = l->onTouchBegan(t); });
            if (!claimed) continue;
            // The handler may have replaced this finger's record (a nested dispatch).
            auto it = m_active.find(id);
            if (it == m_active.end()) return;
            it->second.claims.push_back({node, l});
            if (l->isSwallowTouches()) {
                it->second.swallowed = true;
                return;
            }
        }
    }
    // Reached only when nobody swallowed the finger. It is looked up again and copied, as the
    // handlers above may have ended it or may change the map during the next calls.
    auto it = m_active.find(id);
    if (it == m_active.end()) return;
    const Active copy = it->second;
    deliverToAllTouches(root, {&copy}, TouchPhase::Began);
}

// Claims hold weak references, so a listener or node that is gone, or no longer running, is passed
// over. Being enabled is not asked here: a listener disabled in mid-touch still hears how its
// touch ends.
void TouchDispatcher::deliverToClaims(Active& active, TouchPhase phase) {
    for (auto& claim : active.claims) {
        auto node = claim.node.lock();
        auto l = claim.listener.lock();
        if (!node || !l || !node->isRunning()) continue;
        // Began never comes here, so the last branch stands for Cancelled alone.
        const auto& fn = phase == TouchPhase::Moved   ? l->onTouchMoved
                         : phase == TouchPhase::Ended ? l->onTouchEnded
                                                      : l->onTouchCancelled;
        if (!fn) continue;
        auto handler = fn;  // the listener may be reconfigured from inside
        runGuarded(std::string("touch ") + phaseName(phase) + " on " + node->describe(),
                   [&] { handler(active.touch); });
    }
}

// The fingers are borrowed pointers and must outlive the call; callers pass copies that handlers
// cannot reach.
void TouchDispatcher::deliverToAllTouches(Node& root, const std::vector<const Active*>& fingers,
                                          TouchPhase phase) {
    if (fingers.empty()) return;
    auto nodes = nodesInDrawingOrder(root, true);
    for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
        std::shared_ptr<Node> node = *n;
        auto listeners = node->getAllTouchesListeners();
        for (auto& l : listeners) {
            if (!l->isEnabled() || !node->isRunning()) continue;
            const auto& fn = phase == TouchPhase::Began   ? l->onTouchesBegan
                             : phase == TouchPhase::Moved ? l->onTouchesMoved
                             : phase == TouchPhase::Ended ? l->onTouchesEnded
                                                          : l->onTouchesCancelled;
            if (!fn) continue;
            // Built for each listener, as the limits differ by finger: with two fingers down, a
            // listener created between them may be told of the second only. One left with no
            // finger is not called.
            std::vector<Touch> touches;
            for (const Active* f : fingers)
                if (l->serial() < f->listenersBefore) touches.push_back(f->touch);
            if (touches.empty()) continue;
            // Copied because the handler may assign a new function to its own listener while it
            // runs.
            auto handler = fn;
            runGuarded(std::string("touches ") + phaseName(phase) + " on " + node->describe(),
                       [&] { handler(touches); });
        }
    }
}

}  // namespace engine
