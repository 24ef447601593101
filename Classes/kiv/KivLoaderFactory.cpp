#include "kiv/KivLoaderFactory.h"

#include <cstdio>

#include "kiv/KivBeginningScene.h"
#include "layout/NodeLoaderLibrary.h"
#include "layout/NodeReader.h"

namespace {

const char* const kLayoutRoot = "kivi/";

ox::Node* readLayout(const char* name, const ox::Size* parentSize) {
    if (!name)
        return nullptr;
    ox::RefPtr<ox::NodeReader> reader(ox::NodeReader::create(ox::NodeLoaderLibrary::getInstance()));
    reader->setResourceRoot(kLayoutRoot);
    char path[256] = {};
    std::snprintf(path, sizeof path, "%s%s", kLayoutRoot, name);
    return parentSize ? reader->readNodeGraphFromFile(path, nullptr, *parentSize)
                      : reader->readNodeGraphFromFile(path);
}

}  // namespace

void KivLoaderFactory::registerLayoutLoaders() {
    ox::NodeLoaderLibrary* library = ox::NodeLoaderLibrary::getInstance();
    library->registerNodeLoader("KivBeginningScene", KivBeginningSceneLoader::loader());
}

ox::Node* KivLoaderFactory::loadNodeFromLayout(const char* name) {
    return readLayout(name, nullptr);
}

ox::Node* KivLoaderFactory::loadNodeFromLayout(const char* name, const ox::Size& parentSize) {
    return readLayout(name, &parentSize);
}
