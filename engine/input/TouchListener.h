#pragma once
// Touch listeners, carried by the node they belong to (Node::addTouchListener).
//
// TouchListener (single touch): tried topmost-first in drawing order on "began"; one
// whose onTouchBegan answers true claims the touch and alone (with any other claimer)
// sees its moves and end. A claimer that swallows stops the touch from reaching listeners
// beneath it, and from the all-touches listeners.
//
// AllTouchesListener: sees every touch that was not swallowed: began and ended with the
// fingers that changed, moved with all fingers down (ordered by id), for pinching.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

// Listeners are numbered in the order they are made, so the dispatcher can tell the ones
// that came after a given touch began (see TouchDispatcher's double tap).
class ListenerSerial {
public:
    ListenerSerial() : m_serial(counter().fetch_add(1)) {}
    uint64_t serial() const { return m_serial; }
    // The number the next listener made will get.
    static uint64_t next() { return counter().load(); }

private:
    static std::atomic<uint64_t>& counter() {
        static std::atomic<uint64_t> value{0};
        return value;
    }
    uint64_t m_serial;
};

class TouchListener : public ListenerSerial {
public:
    static std::shared_ptr<TouchListener> create() { return std::make_shared<TouchListener>(); }

    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

    bool isSwallowTouches() const { return m_swallow; }
    void setSwallowTouches(bool on) { m_swallow = on; }
    // A disabled listener claims no new touch; touches it holds still reach it.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

private:
    bool m_swallow = false;
    bool m_enabled = true;
};

class AllTouchesListener : public ListenerSerial {
public:
    static std::shared_ptr<AllTouchesListener> create() {
        return std::make_shared<AllTouchesListener>();
    }

    std::function<void(const std::vector<Touch>&)> onTouchesBegan;
    std::function<void(const std::vector<Touch>&)> onTouchesMoved;
    std::function<void(const std::vector<Touch>&)> onTouchesEnded;
    std::function<void(const std::vector<Touch>&)> onTouchesCancelled;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

private:
    bool m_enabled = true;
};

}  // namespace engine
