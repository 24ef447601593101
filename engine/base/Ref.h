#pragma once

#include <cstdint>
#include <utility>

namespace ox {

// Base of every engine object. An object starts with one reference owned by its creator; `autorelease()`
// hands that reference to the pool, which drops it at the end of the frame. Objects are never deleted
// directly.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the last reference goes.
    void release();
    // Gives the creator's reference to the current pool; returns this for chaining.
    Ref* autorelease();

    unsigned int getReferenceCount() const { return m_refCount; }

    // Count of engine objects alive in the process, for lifetime tests.
    static int liveObjectCount();

protected:
    Ref();

private:
    unsigned int m_refCount = 1;
};

// Small intrusive smart pointer for owners that keep a reference: it retains on take and releases on drop.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : m_ptr(p) {  // NOLINT: implicit on purpose, like a raw pointer
        if (m_ptr)
            m_ptr->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.m_ptr) {}
    RefPtr(RefPtr&& o) noexcept : m_ptr(o.m_ptr) { o.m_ptr = nullptr; }
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& o) {
        RefPtr(o).swap(*this);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        RefPtr(std::move(o)).swap(*this);
        return *this;
    }
    RefPtr& operator=(T* p) {
        RefPtr(p).swap(*this);
        return *this;
    }

    void reset() {
        T* p = m_ptr;
        m_ptr = nullptr;
        if (p)
            p->release();
    }
    void swap(RefPtr& o) noexcept { std::swap(m_ptr, o.m_ptr); }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    operator T*() const { return m_ptr; }  // NOLINT

private:
    T* m_ptr = nullptr;
};

// The `create()` pattern for an object already constructed (a class whose constructor takes arguments or is
// private): `init()`, then autorelease; a failed `init()` frees the object and gives null.
template <typename T, typename... Args>
T* initObject(T* obj, Args&&... args) {
    if (obj->init(std::forward<Args>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

// The `create()` pattern: new, `init()`, then autorelease; a failed `init()` frees the object and gives null.
template <typename T, typename... Args>
T* createObject(Args&&... args) {
    return initObject(new T(), std::forward<Args>(args)...);
}

}  // namespace ox
