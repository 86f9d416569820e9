/*
 * Offers one key event to the listeners of the whole tree, walking the drawing order backwards; no
 * listener can stop it from reaching the others.
 */
#include "engine/input/KeyDispatcher.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Node.h"

namespace engine {

void KeyDispatcher::dispatch(Node& root, const KeyEvent& key, bool pressed) {
    // Nodes in invisible subtrees are included, unlike for touches.
    auto nodes = nodesInDrawingOrder(root, false);
    for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
        std::shared_ptr<Node> node = *n;
        auto listeners = node->getKeyListeners();
        for (auto& l : listeners) {
            // Checked just before each call, since an earlier handler may have disabled this
            // listener or removed its node.
            if (!l->isEnabled() || !node->isRunning()) continue;
            auto handler = pressed ? l->onKeyPressed : l->onKeyReleased;
            if (!handler) continue;
            runGuarded(std::string("key ") + keyEventName(key) +
                           (pressed ? " pressed" : " released") + " on " + node->describe(),
                       [&] { handler(key); });
        }
    }
}

}  // namespace engine
