#pragma once

#include <map>
#include <string>

#include "base/Ref.h"

namespace ox {

class NodeLoader;

// Maps the custom class names that layouts carry to the loaders that build them. The library retains every
// registered loader until it is unregistered, purged or the library goes.
class NodeLoaderLibrary final : public Ref {
public:
    NodeLoaderLibrary() = default;
    ~NodeLoaderLibrary() override;
    // A new empty library, autoreleased.
    static NodeLoaderLibrary* library();

    // The process-wide library the game registers its loaders in; made on first use.
    static NodeLoaderLibrary* getInstance();
    // Unregisters the shared library's loaders and drops it; the next getInstance() starts an empty one. A
    // reader that still holds the old library keeps it (empty) until the reader goes.
    static void purgeSharedLibrary();

    // Registers (or replaces) the loader of a class name. A null loader or an empty name is refused with a
    // log line.
    void registerNodeLoader(const std::string& className, NodeLoader* loader);
    void unregisterNodeLoader(const std::string& className);
    // Null when the name is not registered.
    NodeLoader* getNodeLoader(const std::string& className) const;
    bool hasNodeLoader(const std::string& className) const { return getNodeLoader(className) != nullptr; }
    // Unregisters every loader.
    void purge();
    size_t size() const { return m_loaders.size(); }

private:
    std::map<std::string, RefPtr<NodeLoader>> m_loaders;
};

}  // namespace ox
