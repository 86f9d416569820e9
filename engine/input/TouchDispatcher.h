#pragma once
// TouchDispatcher: hands touches (already in scene points) to the listeners of a running
// scene. Single-touch listeners are tried topmost-first in drawing order; the claims of a
// touch are kept weakly, so a listener whose node leaves the scene simply stops hearing
// it. Each listener is held, with its node, for the length of its call, and an exception
// escaping it is reported at this boundary.
//
// A finger that comes down soon after, and near where, the last one lifted is the second
// tap of a double tap: it reaches only the listeners that were there when the first tap
// began. A tap that closes a screen and opens the next would otherwise have its second
// half act on the screen that just opened (a double tap on the menu's start button opening
// a book).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

class Node;
class TouchListener;

class TouchDispatcher {
public:
    static constexpr double doubleTapSeconds = 0.35;
    static constexpr float doubleTapSlop = 60.f;  // points

    // `now` is the time in seconds: the platform's clock (frames of 1/60 s when headless).
    void dispatch(Node& root, int id, TouchPhase phase, Vec2 location, double now);
    // Cancels every finger down (the scene changes).
    void cancelAll(Node& root);
    size_t getActiveTouchCount() const { return m_active.size(); }

private:
    struct Claim {
        std::weak_ptr<Node> node;
        std::weak_ptr<TouchListener> listener;
    };
    struct Active {
        Touch touch;
        std::vector<Claim> claims;
        bool swallowed = false;
        // Only listeners numbered below this hear the touch.
        uint64_t listenersBefore = UINT64_MAX;
    };
    struct Lift {
        double time = 0;
        Vec2 location;
        uint64_t listenersBefore = 0;
    };
    void began(Node& root, Active& active);
    void deliverToClaims(Active& active, TouchPhase phase);
    void deliverToAllTouches(Node& root, const std::vector<const Active*>& touches,
                             TouchPhase phase);
    uint64_t listenersFor(Vec2 location, double now) const;

    std::map<int, Active> m_active;
    std::optional<Lift> m_lastLift;
};

// Nodes of the running tree in drawing order (z below 0, the node, the rest), skipping
// invisible subtrees when `visibleOnly`.
std::vector<std::shared_ptr<Node>> nodesInDrawingOrder(Node& root, bool visibleOnly);

}  // namespace engine
