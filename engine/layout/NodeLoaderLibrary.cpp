/*
 * Keeps a map from class name to loader, and one process-wide instance of that map made on demand.
 * The shared instance lives on the reference from its new until purgeSharedLibrary drops it, while
 * library() hands out independent, autoreleased ones.
 */
#include "layout/NodeLoaderLibrary.h"

#include "base/Log.h"
#include "layout/NodeLoader.h"

namespace ox {

namespace {
NodeLoaderLibrary* g_shared = nullptr;
}

NodeLoaderLibrary::~NodeLoaderLibrary() {
    // Instances from library() end here too, so the global is cleared only by the object it points
    // to.
    if (g_shared == this)
        g_shared = nullptr;
}

NodeLoaderLibrary* NodeLoaderLibrary::library() {
    auto* lib = new NodeLoaderLibrary();
    lib->autorelease();
    return lib;
}

NodeLoaderLibrary* NodeLoaderLibrary::getInstance() {
    if (!g_shared)
        g_shared = new NodeLoaderLibrary();
    return g_shared;
}

void NodeLoaderLibrary::purgeSharedLibrary() {
    NodeLoaderLibrary* lib = g_shared;
    // Cleared before the purge, so that a loader's destructor calling getInstance() gets a new
    // library and not the one being torn down.
    g_shared = nullptr;
    if (lib) {
        lib->purge();
        lib->release();
    }
}

void NodeLoaderLibrary::registerNodeLoader(const std::string& className, NodeLoader* loader) {
    if (className.empty() || !loader) {
        logError("layout loader library: refused to register %s",
                 className.empty() ? "an empty class name" : className.c_str());
        return;
    }
    m_loaders[className] = loader;
}

void NodeLoaderLibrary::unregisterNodeLoader(const std::string& className) {
    m_loaders.erase(className);
}

NodeLoader* NodeLoaderLibrary::getNodeLoader(const std::string& className) const {
    auto it = m_loaders.find(className);
    return it == m_loaders.end() ? nullptr : it->second.get();
}

void NodeLoaderLibrary::purge() {
    // Loaders released while the map is being changed must not see it half-cleared.
    std::map<std::string, RefPtr<NodeLoader>> old;
    old.swap(m_loaders);
}

}  // namespace ox
