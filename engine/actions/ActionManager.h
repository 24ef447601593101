#pragma once

#include <cstddef>
#include <vector>

#include "base/Ref.h"

namespace ox {

class Action;
class Node;

// Runs the actions of every node once a frame. Running actions and their targets are retained until the
// action is done or removed.
class ActionManager final {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned int getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    size_t totalRunningActions() const;

    void update(float dt);

private:
    struct Entry {
        RefPtr<Action> action;
        RefPtr<Node> target;
        bool paused = false;
        bool dead = false;
    };
    void purge();
    std::vector<Entry> m_entries;
    bool m_updating = false;
};

}  // namespace ox
