/*
 * Counts references to engine objects and keeps the stack of autorelease pools. An autoreleased
 * object goes to the pool on top of the stack, and draining that pool gives up the reference.
 */
#include "base/Ref.h"

#include <atomic>
#include <cassert>

#include "base/AutoreleasePool.h"

namespace ox {

namespace {
std::atomic<int> g_liveObjects{0};

std::vector<AutoreleasePool*>& poolStack() {
    static std::vector<AutoreleasePool*> stack;
    return stack;
}
}  // namespace

Ref::Ref() {
    ++g_liveObjects;
}

Ref::~Ref() {
    --g_liveObjects;
}

void Ref::retain() {
    assert(m_refCount > 0);
    ++m_refCount;
}

void Ref::release() {
    assert(m_refCount > 0);
    if (--m_refCount == 0)
        delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current()->add(this);
    return this;
}

int Ref::liveObjectCount() {
    return g_liveObjects.load();
}

AutoreleasePool::AutoreleasePool() {
    poolStack().push_back(this);
}

AutoreleasePool::~AutoreleasePool() {
    drain();
    auto& stack = poolStack();
    for (auto it = stack.begin(); it != stack.end(); ++it) {
        if (*it == this) {
            stack.erase(it);
            break;
        }
    }
}

void AutoreleasePool::add(Ref* object) {
    // No retain here: the pool takes over a reference, so an object added twice is released twice.
    m_objects.push_back(object);
}

void AutoreleasePool::drain() {
    // Releasing may autorelease further objects (a destructor that hands back a child): keep going until
    // empty.
    while (!m_objects.empty()) {
        std::vector<Ref*> objects;
        // Swapped out first, since a release may call add() on this pool and growing the vector
        // being walked would invalidate the loop.
        objects.swap(m_objects);
        for (Ref* o : objects)
            o->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    for (const Ref* o : m_objects)
        if (o == object)
            return true;
    return false;
}

AutoreleasePool* AutoreleasePool::current() {
    auto& stack = poolStack();
    if (stack.empty()) {
        // The constructor pushes the pool on the stack, which makes back() valid below.
        static AutoreleasePool* processPool = new AutoreleasePool();  // lives as long as the process
        (void)processPool;
    }
    return stack.back();
}

}  // namespace ox
