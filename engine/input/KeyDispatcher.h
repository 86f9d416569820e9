#pragma once
// KeyDispatcher: hands a key press or release to every enabled key listener of the
// running scene, topmost node first; each listener is held with its node for its call
// and an exception escaping it is reported at this boundary.
#include "engine/input/KeyEvent.h"

namespace engine {

class Node;

class KeyDispatcher {
public:
    void dispatch(Node& root, const KeyEvent& key, bool pressed);
};

}  // namespace engine
