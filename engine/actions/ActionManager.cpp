/*
 * Steps running actions once per update and keeps the list of them consistent while actions add or
 * remove others from inside their own calls. Removal only marks entries dead; purge() drops them,
 * at once when idle, otherwise when the outermost update() ends. Until then an entry keeps its
 * index, which the loop in update() relies on.
 */
#include "actions/ActionManager.h"

#include <algorithm>

#include "actions/Action.h"
#include "scene/Node.h"

namespace ox {

ActionManager::~ActionManager() {
    m_entries.clear();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target)
        return;
    Entry e;
    e.action = action;
    e.target = target;
    e.paused = paused;
    // The entry is stored before the action starts, so anything startWithTarget() looks up or
    // removes already sees it.
    m_entries.push_back(e);
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    for (auto& e : m_entries)
        e.dead = true;
    if (!m_updating)
        purge();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (auto& e : m_entries)
        if (e.target.get() == target)
            e.dead = true;
    if (!m_updating)
        purge();
}

void ActionManager::removeAction(Action* action) {
    for (auto& e : m_entries)
        if (e.action.get() == action)
            e.dead = true;
    if (!m_updating)
        purge();
}

// Marks just the first live match in the order of adding; further actions with the same tag keep
// running.
void ActionManager::removeActionByTag(int tag, Node* target) {
    for (auto& e : m_entries) {
        if (!e.dead && e.target.get() == target && e.action->getTag() == tag) {
            e.dead = true;
            break;
        }
    }
    if (!m_updating)
        purge();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& e : m_entries)
        if (!e.dead && e.target.get() == target && e.action->getTag() == tag)
            return e.action.get();
    return nullptr;
}

unsigned int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    unsigned int n = 0;
    for (const auto& e : m_entries)
        if (!e.dead && e.target.get() == target)
            ++n;
    return n;
}

// Touches entries present now; an action added later follows its own `paused` argument.
void ActionManager::pauseTarget(Node* target) {
    for (auto& e : m_entries)
        if (e.target.get() == target)
            e.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    for (auto& e : m_entries)
        if (e.target.get() == target)
            e.paused = false;
}

size_t ActionManager::totalRunningActions() const {
    return std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.dead; });
}

void ActionManager::purge() {
    // Dropping the references may delete targets whose destructors remove actions: take the dead ones out
    // first.
    std::vector<Entry> dead;
    // Both lists keep the order of adding: A, B (dead), C leaves A, C.
    std::vector<Entry> alive;
    for (auto& e : m_entries)
        (e.dead ? dead : alive).push_back(std::move(e));
    m_entries.swap(alive);
    dead.clear();
}

void ActionManager::update(float dt) {
    // A nested update() finds the flag set and leaves the purge to the outer pass, whose indexes
    // must stay valid.
    bool outer = !m_updating;
    m_updating = true;
    // Actions added during the pass start stepping next frame.
    size_t count = m_entries.size();
    // Goes by index because a step may add an action and reallocate the vector.
    for (size_t i = 0; i < count; ++i) {
        if (m_entries[i].dead || m_entries[i].paused)
            continue;
        RefPtr<Action> action = m_entries[i].action;  // kept alive through its own call-backs
        action->step(dt);
        if (i < m_entries.size() && !m_entries[i].dead && action->isDone()) {
            // Marked before stop(), so a lookup made from there no longer finds this action. One
            // removed during its own step is already dead and skips this branch.
            m_entries[i].dead = true;
            action->stop();
        }
    }
    if (outer) {
        m_updating = false;
        purge();
    }
}

}  // namespace ox
