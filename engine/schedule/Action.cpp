/*
 * Turns frame time into progress and progress into node changes. Action::step adds up the time and
 * calls update with a value from 0 to 1; start must come first, as it binds the node and records
 * the values that update interpolates from. Sequence and Ease call start and update of their inner
 * actions directly, never step, so the inner elapsed time and done flag play no part.
 */
#include "engine/schedule/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// Accumulated float frame times reach a whole duration only up to rounding.
constexpr double doneSlack = 1e-5;

// The delta is fixed at start and each update sets the position from it, overriding other moves
// made meanwhile. From (10, 0) to (30, 0) the delta is (20, 0), and t = 0.5 gives (20, 0).
class MoveTo : public Action {
public:
    MoveTo(float d, Vec2 to, bool relative) : Action(d), m_to(to), m_relative(relative) {}
    void start(Node* t) override {
        Action::start(t);
        m_from = t->getPosition();
        m_delta = m_relative ? m_to : m_to - m_from;
    }
    void update(float t) override { m_target->setPosition(m_from + m_delta * t); }

private:
    Vec2 m_to, m_from, m_delta;
    bool m_relative;
};

class ScaleTo : public Action {
public:
    ScaleTo(float d, float sx, float sy) : Action(d), m_toX(sx), m_toY(sy) {}
    void start(Node* t) override {
        Action::start(t);
        m_fromX = t->getScaleX();
        m_fromY = t->getScaleY();
    }
    void update(float t) override {
        m_target->setScale(m_fromX + (m_toX - m_fromX) * t, m_fromY + (m_toY - m_fromY) * t);
    }

private:
    float m_toX, m_toY, m_fromX = 1, m_fromY = 1;
};

class FadeTo : public Action {
public:
    FadeTo(float d, uint8_t to) : Action(d), m_to(to) {}
    void start(Node* t) override {
        Action::start(t);
        m_from = t->getOpacity();
    }
    void update(float t) override {
        // Rounded, not truncated: from 255 to 0 at t = 0.5 the value 127.5 becomes 128.
        m_target->setOpacity(uint8_t(std::lround(m_from + (float(m_to) - m_from) * t)));
    }

private:
    uint8_t m_to;
    float m_from = 255;
};

class Delay : public Action {
public:
    using Action::Action;
    void update(float) override {}
};

class Call : public Action {
public:
    explicit Call(std::function<void()> fn) : Action(0), m_fn(std::move(fn)) {}
    void update(float) override {
        if (m_called) return;
        // Set before the call, so an update made from inside `fn` cannot run it again. start does
        // not clear it, so one object fires only once.
        m_called = true;
        if (m_fn) m_fn();
    }

private:
    std::function<void()> m_fn;
    bool m_called = false;
};

class RemoveSelf : public Action {
public:
    RemoveSelf() : Action(0) {}
    void update(float) override {
        if (m_removed) return;
        m_removed = true;
        m_target->removeFromParent(true);
    }

private:
    bool m_removed = false;
};

float sumDurations(const std::vector<ActionPtr>& actions) {
    float total = 0;
    for (auto& a : actions) total += a->getDuration();
    return total;
}

class Sequence : public Action {
public:
    // The base is initialised before m_actions, so the durations are summed while `actions` is
    // still filled.
    explicit Sequence(std::vector<ActionPtr> actions)
        : Action(sumDurations(actions)), m_actions(std::move(actions)) {}
    void start(Node* t) override {
        Action::start(t);
        m_index = 0;
        m_childStart = 0;
        m_childStarted = false;
    }
    // One update may finish several steps. With a delay of 0.5, a call and a move of 1, t = 0.5 is
    // 0.75 s: the delay ends, the call runs, and the move gets 0.25 of its progress.
    void update(float t) override {
        double now = double(t) * getDuration();
        bool finishAll = t >= 1;
        while (m_index < m_actions.size()) {
            // A step (a call, a remove-self) may have taken the node off the scene:
            // nothing further of the sequence runs on it then.
            if (m_index > 0 && !m_target->isRunning()) return;
            Action& a = *m_actions[m_index];
            if (!m_childStarted) {
                // Started only when reached, so a step takes its start values from where the
                // earlier ones left the node.
                a.start(m_target);
                m_childStarted = true;
            }
            double local = now - m_childStart;
            if (finishAll || local + doneSlack >= a.getDuration()) {
                a.update(1);
                // Advances by the step's nominal length, so time left over in this frame counts
                // towards the next step.
                m_childStart += a.getDuration();
                ++m_index;
                m_childStarted = false;
                continue;
            }
            a.update(a.getDuration() > 0 ? float(local / a.getDuration()) : 1);
            return;
        }
    }

private:
    std::vector<ActionPtr> m_actions;
    size_t m_index = 0;
    double m_childStart = 0;
    bool m_childStarted = false;
};

// `inner` must not be null: its duration is read before the pointer is moved into the member.
class Ease : public Action {
public:
    Ease(ActionPtr inner, float (*curve)(float))
        : Action(inner->getDuration()), m_inner(std::move(inner)), m_curve(curve) {}
    void start(Node* t) override {
        Action::start(t);
        m_inner->start(t);
    }
    void update(float t) override { m_inner->update(m_curve(t)); }

private:
    ActionPtr m_inner;
    float (*m_curve)(float);
};

// The ends are exact because the power alone gives about 0.001 at t = 0. In between it stays low:
// t = 0.5 gives 2^-5, about 0.031.
float exponentialIn(float t) {
    return t <= 0 ? 0 : t >= 1 ? 1 : std::pow(2.0f, 10 * (t - 1));
}
// Has to reach exactly 1, where the power alone stops near 0.999, since an inner Sequence finishes
// all its steps only at t >= 1.
float exponentialOut(float t) {
    return t >= 1 ? 1 : t <= 0 ? 0 : 1 - std::pow(2.0f, -10 * t);
}

}  // namespace

void Action::start(Node* target) {
    m_target = target;
    m_elapsed = 0;
    m_done = false;
}

void Action::step(float dt) {
    if (m_done || !m_target) return;
    m_elapsed += dt;
    bool finished = m_elapsed + doneSlack >= m_duration;
    // A zero duration counts as finished on the first step, so the division is not reached with
    // it.
    update(finished ? 1.0f : float(m_elapsed / m_duration));
    m_done = finished;
}

ActionPtr moveTo(float d, Vec2 p) {
    return std::make_shared<MoveTo>(d, p, false);
}
ActionPtr moveBy(float d, Vec2 delta) {
    return std::make_shared<MoveTo>(d, delta, true);
}
ActionPtr scaleTo(float d, float s) {
    return std::make_shared<ScaleTo>(d, s, s);
}
ActionPtr scaleTo(float d, float sx, float sy) {
    return std::make_shared<ScaleTo>(d, sx, sy);
}
// Starts from the node's current opacity, so a node already at 255 shows no change.
ActionPtr fadeIn(float d) {
    return std::make_shared<FadeTo>(d, 255);
}
ActionPtr fadeOut(float d) {
    return std::make_shared<FadeTo>(d, 0);
}
ActionPtr fadeTo(float d, uint8_t o) {
    return std::make_shared<FadeTo>(d, o);
}
ActionPtr delay(float d) {
    return std::make_shared<Delay>(d);
}
ActionPtr call(std::function<void()> fn) {
    return std::make_shared<Call>(std::move(fn));
}
ActionPtr removeSelf() {
    return std::make_shared<RemoveSelf>();
}
ActionPtr sequence(std::vector<ActionPtr> actions) {
    // Null entries are dropped, as Sequence dereferences each action; an empty list gives a
    // sequence that is done at its first step.
    std::erase(actions, nullptr);
    return std::make_shared<Sequence>(std::move(actions));
}
ActionPtr easeExponentialIn(ActionPtr inner) {
    return std::make_shared<Ease>(std::move(inner), exponentialIn);
}
ActionPtr easeExponentialOut(ActionPtr inner) {
    return std::make_shared<Ease>(std::move(inner), exponentialOut);
}

}  // namespace engine
