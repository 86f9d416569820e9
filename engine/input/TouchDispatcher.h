#pragma once
// TouchDispatcher: hands touches (already in scene points) to the listeners of a running
// scene. Single-touch listeners are tried topmost-first in drawing order; the claims of a
// touch are kept weakly, so a listener whose node leaves the scene simply stops hearing
// it. Each listener is held, with its node, for the length of its call, and an exception
// escaping it is reported at this boundary.
#include <map>
#include <memory>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

class Node;
class TouchListener;

class TouchDispatcher {
public:
    void dispatch(Node& root, int id, TouchPhase phase, Vec2 location);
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
    };
    void began(Node& root, Active& active);
    void deliverToClaims(Active& active, TouchPhase phase);
    void deliverToAllTouches(Node& root, const std::vector<Touch>& touches, TouchPhase phase);

    std::map<int, Active> m_active;
};

// Nodes of the running tree in drawing order (z below 0, the node, the rest), skipping
// invisible subtrees when `visibleOnly`.
std::vector<std::shared_ptr<Node>> nodesInDrawingOrder(Node& root, bool visibleOnly);

}  // namespace engine
