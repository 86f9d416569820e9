#pragma once
// Timed actions run on a node by its ActionManager: move, scale, fade, delay, call,
// remove-self, sequences and exponential easing. An action is bound to its node when the
// node runs it (taking its start values then) and advanced by the frame time until done.
// Actions refer to their node by a plain pointer that the manager drops in the node's
// clean-up, and the manager holds the node for the length of each step.
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Vec2.h"

namespace engine {

class Node;

class Action {
public:
    explicit Action(float duration) : m_duration(duration < 0 ? 0 : duration) {}
    virtual ~Action() = default;

    float getDuration() const { return m_duration; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    Node* getTarget() const { return m_target; }

    // Binds the action to `target` and takes its start values.
    virtual void start(Node* target);
    // Brings the action to progress t in [0, 1]; t never goes back.
    virtual void update(float t) = 0;

    // Advances by `dt` seconds (the manager calls this once a frame).
    void step(float dt);
    bool isDone() const { return m_done; }

protected:
    Node* m_target = nullptr;

private:
    float m_duration;
    double m_elapsed = 0;
    bool m_done = false;
    int m_tag = -1;
};

using ActionPtr = std::shared_ptr<Action>;

ActionPtr moveTo(float duration, Vec2 position);
ActionPtr moveBy(float duration, Vec2 delta);
ActionPtr scaleTo(float duration, float scale);
ActionPtr scaleTo(float duration, float scaleX, float scaleY);
ActionPtr fadeIn(float duration);
ActionPtr fadeOut(float duration);
ActionPtr fadeTo(float duration, uint8_t opacity);
ActionPtr delay(float duration);
// Runs `fn` once when reached.
ActionPtr call(std::function<void()> fn);
// Removes the node from its parent, with clean-up.
ActionPtr removeSelf();
ActionPtr sequence(std::vector<ActionPtr> actions);
template <class... A>
ActionPtr sequence(ActionPtr first, A... rest) {
    return sequence(std::vector<ActionPtr>{std::move(first), std::move(rest)...});
}
// Exponential easing of another action's progress: slow start, or slow end.
ActionPtr easeExponentialIn(ActionPtr inner);
ActionPtr easeExponentialOut(ActionPtr inner);

}  // namespace engine
