#pragma once
// Scheduler: per-frame updates and one-shot delayed calls, each keyed by a target node
// (or by no node, for calls of the engine itself). Entries of a node are dropped when the
// node cleans up or dies; entries of a node that is not running are paused. When the call
// runs, the node is held (locked) for the length of the call.
//
// Calls that come due in one frame run in order of due time, then of scheduling. A call
// scheduled from inside a per-frame update or a delayed call starts counting with the next
// frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // A non-empty key replaces a pending call of the same key on the same target.
    void scheduleOnce(Node* target, std::function<void()> fn, float delay,
                      const std::string& key = {});
    void unschedule(Node* target, const std::string& key);
    // Drops the target's update and all its pending calls.
    void unscheduleAllForTarget(const Node* target);
    size_t getPendingCallCount(const Node* target) const;

    // One frame: the updates (in order of scheduling), then the delayed calls that come due.
    void update(float dt);
    void runUpdates(float dt);
    void runDelayedCalls(float dt);

private:
    struct UpdateEntry {
        Node* target;
        bool removed = false;
    };
    struct CallEntry {
        Node* target;
        std::function<void()> fn;
        double remaining;
        uint64_t seq;
        std::string key;
        bool removed = false;
    };
    void compact();

    std::vector<UpdateEntry> m_updates;
    std::vector<CallEntry> m_calls;
    std::vector<CallEntry> m_pendingCalls;  // scheduled while calls run
    bool m_runningCalls = false;
    bool m_deferNewCalls = false;  // set while updates run
    uint64_t m_seq = 0;
};

}  // namespace engine
