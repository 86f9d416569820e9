#pragma once
// ActionManager: the running actions of every node, keyed by the node. An action starts
// (takes its start values) when the node runs it and is advanced each frame while its
// node is running; a node's clean-up or death drops its actions. Actions added while the
// manager steps start moving with the next frame.
#include <memory>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    void addAction(std::shared_ptr<Action> action, Node* target);
    void removeAction(const Action* action);
    void removeActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void update(float dt);

private:
    struct Entry {
        std::shared_ptr<Action> action;
        Node* target;
        bool removed = false;
    };
    std::vector<Entry> m_entries;
    std::vector<Entry> m_pending;
    bool m_stepping = false;
};

}  // namespace engine
