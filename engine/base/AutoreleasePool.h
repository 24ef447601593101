#pragma once

#include <cstddef>
#include <vector>

namespace ox {

class Ref;

// Holds the references handed over by `Ref::autorelease()` until `drain()`, which the director calls at the
// end of every frame. Pools nest: tests and loaders may push one of their own.
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void add(Ref* object);
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }

    // The innermost pool; a process-wide one exists from the first use.
    static AutoreleasePool* current();

private:
    std::vector<Ref*> m_objects;
};

}  // namespace ox
