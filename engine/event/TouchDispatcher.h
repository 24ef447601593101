#pragma once

#include <map>
#include <vector>

#include "base/Ref.h"
#include "event/Touch.h"
#include "base/Types.h"

namespace ox {

class Touch;
class TargetedTouchDelegate;
class StandardTouchDelegate;
class KeypadDelegate;

// Routes touches: targeted delegates first, by priority (lower first; equal priorities, the later added
// first), then standard delegates by priority. A targeted delegate that claims a touch and swallows takes it
// from every delegate after it. Delegates are not owned; one removed while touches are dispatched gets no
// further calls.
class TouchDispatcher final {
public:
    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    void removeDelegate(const void* delegate);
    void removeAllDelegates();
    void setPriority(int priority, const void* delegate);
    bool isDispatchEvents() const { return m_enabled; }
    void setDispatchEvents(bool enabled) { m_enabled = enabled; }

    // Host input, in design coordinates.
    void touchesBegan(const std::vector<Touch*>& touches);
    void touchesMoved(const std::vector<Touch*>& touches);
    void touchesEnded(const std::vector<Touch*>& touches);
    void touchesCancelled(const std::vector<Touch*>& touches);

    // One finger at a time, by its id: keeps the Touch object between down, moves and up (or cancel). A move,
    // up or cancel of an id that is not down is ignored.
    void touchDown(int id, const Vec2& location);
    void touchMove(int id, const Vec2& location);
    void touchUp(int id, const Vec2& location);
    void touchCancel(int id, const Vec2& location);

    void addKeypadDelegate(KeypadDelegate* delegate);
    void removeKeypadDelegate(KeypadDelegate* delegate);
    // Delivers the back key to the delegate added last.
    void dispatchBackKey();

    size_t targetedCount() const { return m_targeted.size(); }
    size_t standardCount() const { return m_standard.size(); }

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Targeted {
        TargetedTouchDelegate* delegate;
        int priority;
        bool swallows;
        unsigned long long order;
        std::vector<Touch*> claimed;
    };
    struct Standard {
        StandardTouchDelegate* delegate;
        int priority;
        unsigned long long order;
    };
    void dispatch(const std::vector<Touch*>& touches, Phase phase);
    // The last phase of one finger (ended or cancelled); the finger's id is free again.
    void finishTouch(int id, const Vec2& location, Phase phase);
    void sortDelegates();
    Targeted* findTargeted(const void* delegate);

    std::vector<Targeted> m_targeted;
    std::vector<Standard> m_standard;
    std::vector<KeypadDelegate*> m_keypad;
    std::map<int, RefPtr<Touch>> m_liveTouches;
    unsigned long long m_nextOrder = 0;
    bool m_enabled = true;
};

}  // namespace ox
