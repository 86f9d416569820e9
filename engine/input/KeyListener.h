#pragma once
// A key listener, carried by its node (Node::addKeyListener). Every enabled key listener
// of the running scene sees every key, topmost node first. A handler takes the KeyEvent, or
// just its KeyCode when the modifiers do not matter to it.
#include <functional>
#include <memory>

#include "engine/input/KeyEvent.h"

namespace engine {

class KeyListener {
public:
    static std::shared_ptr<KeyListener> create() { return std::make_shared<KeyListener>(); }

    std::function<void(const KeyEvent&)> onKeyPressed;
    std::function<void(const KeyEvent&)> onKeyReleased;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

private:
    bool m_enabled = true;
};

}  // namespace engine
