/*
 * Tracks fingers by id and passes their touches first to targeted delegates in priority order,
 * then hands what is left to the standard delegates as a set. A targeted delegate that accepts a
 * touch's beginning is recorded as its claimant and gets that touch's later phases; if it
 * swallows, delegates after it do not see the touch. Call-backs may add or remove delegates, so
 * dispatch walks copied keys and looks the entries up again around each call.
 */
#include "event/TouchDispatcher.h"

#include <algorithm>

#include "event/Touch.h"

namespace ox {

Touch* Touch::create(int id, const Vec2& location) {
    Touch* t = new Touch();
    t->m_id = id;
    // All three points start equal, so the delta is zero until the first move.
    t->m_location = t->m_previous = t->m_start = location;
    t->autorelease();
    return t;
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority,
                                          bool swallowsTouches) {
    if (!delegate || findTargeted(delegate))
        return;
    // Later additions go before earlier ones of the same priority: the newest popup sees touches first.
    m_targeted.push_back(Targeted{delegate, priority, swallowsTouches, m_nextOrder++, {}});
    sortDelegates();
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
    if (!delegate)
        return;
    for (const auto& s : m_standard)
        if (s.delegate == delegate)
            return;
    m_standard.push_back(Standard{delegate, priority, m_nextOrder++});
    sortDelegates();
}

// Removing a targeted entry drops its claims too, so a delegate added again later does not get the
// rest of touches it claimed before.
void TouchDispatcher::removeDelegate(const void* delegate) {
    m_targeted.erase(std::remove_if(m_targeted.begin(), m_targeted.end(),
                                    [&](const Targeted& t) { return t.delegate == delegate; }),
                     m_targeted.end());
    m_standard.erase(std::remove_if(m_standard.begin(), m_standard.end(),
                                    [&](const Standard& s) { return s.delegate == delegate; }),
                     m_standard.end());
}

void TouchDispatcher::removeAllDelegates() {
    m_targeted.clear();
    m_standard.clear();
}

// The order is fixed by sorting, not looked up at dispatch, so a changed priority takes effect
// only through the new sort.
void TouchDispatcher::setPriority(int priority, const void* delegate) {
    for (auto& t : m_targeted)
        if (t.delegate == delegate)
            t.priority = priority;
    for (auto& s : m_standard)
        if (s.delegate == delegate)
            s.priority = priority;
    sortDelegates();
}

TouchDispatcher::Targeted* TouchDispatcher::findTargeted(const void* delegate) {
    for (auto& t : m_targeted)
        if (t.delegate == delegate)
            return &t;
    return nullptr;
}

// Lower numbers go first, and among equals the higher order, meaning the newer one. Adding A at 0,
// B at 0 and then C at -1 gives C, B, A.
void TouchDispatcher::sortDelegates() {
    std::stable_sort(m_targeted.begin(), m_targeted.end(), [](const Targeted& a, const Targeted& b) {
        if (a.priority != b.priority)
            return a.priority < b.priority;
        return a.order > b.order;
    });
    std::stable_sort(m_standard.begin(), m_standard.end(), [](const Standard& a, const Standard& b) {
        if (a.priority != b.priority)
            return a.priority < b.priority;
        return a.order > b.order;
    });
}

void TouchDispatcher::dispatch(const std::vector<Touch*>& touches, Phase phase) {
    if (!m_enabled)
        return;
    // A working copy: swallowed touches are taken out of it, and the caller's list stays whole.
    std::vector<Touch*> remaining = touches;

    // Walk a snapshot of delegates; one removed during a call-back is skipped from then on.
    std::vector<const void*> targetedOrder;
    for (const auto& t : m_targeted)
        targetedOrder.push_back(t.delegate);
    for (const void* key : targetedOrder) {
        if (remaining.empty())
            break;
        Targeted* entry = findTargeted(key);
        if (!entry)
            continue;
        TargetedTouchDelegate* delegate = entry->delegate;
        for (auto it = remaining.begin(); it != remaining.end();) {
            Touch* touch = *it;
            bool claimed = false;
            // The call for the previous touch may have removed this delegate, which then gets none
            // of the remaining touches.
            entry = findTargeted(key);
            if (!entry)
                break;
            if (phase == Phase::Began) {
                if (delegate->onTouchBegan(touch)) {
                    claimed = true;
                    // onTouchBegan may have changed m_targeted and left the old pointer dangling,
                    // so the claim is stored only after a new lookup.
                    entry = findTargeted(key);
                    if (entry)
                        entry->claimed.push_back(touch);
                }
            } else {
                auto& c = entry->claimed;
                auto found = std::find(c.begin(), c.end(), touch);
                if (found != c.end()) {
                    claimed = true;
                    // Read before the call, because the delegate may remove itself in it and the
                    // entry would be gone. The touch is then still withheld from later delegates.
                    bool swallows = entry->swallows;
                    // An ended or cancelled touch gives up its claim before the call, while the
                    // iterator into the claimed list is still valid.
                    if (phase != Phase::Moved)
                        c.erase(found);
                    if (phase == Phase::Moved)
                        delegate->onTouchMoved(touch);
                    else if (phase == Phase::Ended)
                        delegate->onTouchEnded(touch);
                    else
                        delegate->onTouchCancelled(touch);
                    if (swallows) {
                        it = remaining.erase(it);
                        continue;
                    }
                }
            }
            // Reached by touches nobody claimed here, by claims without swallowing and by new
            // claims. A touch this delegate just claimed and swallows is dropped; the others go on
            // to the next delegate.
            entry = findTargeted(key);
            if (claimed && entry && entry->swallows) {
                it = remaining.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Standard delegates are not called with an empty set when every touch was swallowed.
    if (remaining.empty())
        return;
    std::vector<const void*> standardOrder;
    for (const auto& s : m_standard)
        standardOrder.push_back(s.delegate);
    for (const void* key : standardOrder) {
        // Looked up by key for each delegate, since an earlier one may have removed it or shifted
        // the list.
        auto found = std::find_if(m_standard.begin(), m_standard.end(),
                                  [&](const Standard& s) { return s.delegate == key; });
        if (found == m_standard.end())
            continue;
        StandardTouchDelegate* d = found->delegate;
        switch (phase) {
            case Phase::Began:
                d->onTouchesBegan(remaining);
                break;
            case Phase::Moved:
                d->onTouchesMoved(remaining);
                break;
            case Phase::Ended:
                d->onTouchesEnded(remaining);
                break;
            case Phase::Cancelled:
                d->onTouchesCancelled(remaining);
                break;
        }
    }
}

void TouchDispatcher::touchesBegan(const std::vector<Touch*>& touches) {
    dispatch(touches, Phase::Began);
}
void TouchDispatcher::touchesMoved(const std::vector<Touch*>& touches) {
    dispatch(touches, Phase::Moved);
}
void TouchDispatcher::touchesEnded(const std::vector<Touch*>& touches) {
    dispatch(touches, Phase::Ended);
}
void TouchDispatcher::touchesCancelled(const std::vector<Touch*>& touches) {
    dispatch(touches, Phase::Cancelled);
}

void TouchDispatcher::touchDown(int id, const Vec2& location) {
    // The holder keeps the touch alive through the dispatch, even if a call-back ends this id and
    // so takes it out of the map. An id already in use gets a new touch in place of the old one.
    RefPtr<Touch> holder = Touch::create(id, location);
    m_liveTouches[id] = holder;
    touchesBegan({holder.get()});
}

void TouchDispatcher::touchMove(int id, const Vec2& location) {
    auto it = m_liveTouches.find(id);
    // A move for an id that never went down, or has already ended, is ignored.
    if (it == m_liveTouches.end())
        return;
    RefPtr<Touch> t = it->second;
    t->moveTo(location);
    touchesMoved({t.get()});
}

void TouchDispatcher::touchUp(int id, const Vec2& location) {
    finishTouch(id, location, Phase::Ended);
}

void TouchDispatcher::touchCancel(int id, const Vec2& location) {
    finishTouch(id, location, Phase::Cancelled);
}

void TouchDispatcher::finishTouch(int id, const Vec2& location, Phase phase) {
    auto it = m_liveTouches.find(id);
    if (it == m_liveTouches.end())
        return;
    RefPtr<Touch> t = it->second;
    // Taken out before the dispatch, so a call-back that starts a new touch with the same id does
    // not lose it afterwards. The local reference keeps the finished touch alive until the
    // delegates have seen it.
    m_liveTouches.erase(it);
    t->moveTo(location);
    dispatch({t.get()}, phase);
}

void TouchDispatcher::addKeypadDelegate(KeypadDelegate* delegate) {
    if (!delegate)
        return;
    // Adding a delegate again keeps its old place, so it does not move to the front for the back
    // key.
    if (std::find(m_keypad.begin(), m_keypad.end(), delegate) == m_keypad.end())
        m_keypad.push_back(delegate);
}

void TouchDispatcher::removeKeypadDelegate(KeypadDelegate* delegate) {
    m_keypad.erase(std::remove(m_keypad.begin(), m_keypad.end(), delegate), m_keypad.end());
}

void TouchDispatcher::dispatchBackKey() {
    if (m_keypad.empty())
        return;
    // Only the delegate added last hears the key; once it is removed, the one before it takes
    // over.
    m_keypad.back()->keyBackClicked();
}

}  // namespace ox
