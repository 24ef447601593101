#pragma once

#include <functional>
#include <type_traits>

#include "actions/Action.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "base/Types.h"

namespace ox {

class Node;

// Actions done in one step. Every `create` returns an autoreleased action, or null (with one log line) on bad
// arguments.

// Calls a function. The member-function forms keep their object alive (retained) until the action goes.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    template <typename T, typename M>
    static CallFunc* create(T* object, void (M::*fn)()) {
        static_assert(std::is_base_of<M, T>::value, "the member function must belong to the object's class");
        if (!object || !fn) {
            logError("CallFunc: null object or member function");
            return nullptr;
        }
        return createBound([object, fn](Node*) { (object->*fn)(); }, refOf(object));
    }
    // The member function gets the action's target.
    template <typename T, typename M>
    static CallFunc* create(T* object, void (M::*fn)(Node*)) {
        static_assert(std::is_base_of<M, T>::value, "the member function must belong to the object's class");
        if (!object || !fn) {
            logError("CallFunc: null object or member function");
            return nullptr;
        }
        return createBound([object, fn](Node* target) { (object->*fn)(target); }, refOf(object));
    }

    bool init(std::function<void(Node*)> fn, Ref* keepAlive);
    void update(float t) override;

protected:
    static CallFunc* createBound(std::function<void(Node*)> fn, Ref* keepAlive);

    template <typename T>
    static Ref* refOf(T* object) {
        if constexpr (std::is_base_of<Ref, T>::value)
            return object;
        else
            return nullptr;
    }

    std::function<void(Node*)> m_fn;
    RefPtr<Ref> m_keepAlive;
};

// Calls a function with the action's target.
class CallFuncN final : public CallFunc {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    template <typename T, typename M>
    static CallFuncN* create(T* object, void (M::*fn)(Node*)) {
        static_assert(std::is_base_of<M, T>::value, "the member function must belong to the object's class");
        if (!object || !fn) {
            logError("CallFuncN: null object or member function");
            return nullptr;
        }
        return createObject<CallFuncN>([object, fn](Node* target) { (object->*fn)(target); }, refOf(object));
    }
};

class Show final : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
};

class Hide final : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
};

class ToggleVisibility final : public ActionInstant {
public:
    static ToggleVisibility* create();
    bool init() { return true; }
    void update(float t) override;
};

// Takes the target out of its parent (by default with cleanup, which stops its actions: what follows in the
// same step still runs, later steps do not come). The node lives on until the frame ends.
class RemoveSelf final : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup) {
        m_cleanup = cleanup;
        return true;
    }
    void update(float t) override;

private:
    bool m_cleanup = true;
};

class Place final : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position) {
        m_position = position;
        return true;
    }
    void update(float t) override;

private:
    Vec2 m_position;
};

}  // namespace ox
