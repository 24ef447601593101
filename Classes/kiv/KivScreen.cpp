/*
 * Helpers behind the screen templates: two write error lines for layouts that do not fit their
 * class, and two put a node into a scene. They keep no state, so only the director's running scene
 * can change what a call does with the same arguments.
 */
#include "kiv/KivScreen.h"

#include <cxxabi.h>

#include <cstdlib>

#include "base/Director.h"
#include "base/Log.h"
#include "scene/Scene.h"

namespace kiv {

namespace {

std::string demangled(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence the free below. On failure the raw
    // type name is used.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    std::free(name);
    return result;
}

}  // namespace

std::string sourcePath(const char* file) {
    std::string path = file ? file : "";
    size_t classes = path.rfind("Classes/");
    if (classes != std::string::npos)
        path = "jni/../../" + path.substr(classes);
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    // A dot counts as an extension only after the last slash; otherwise "Classes/kiv/Foo" would be
    // cut inside the "jni/../../" prefix.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        path.erase(dot);
    return path;
}

void logMemberFault(const char* file, int line) {
    ox::logError("%s function:%s line:%d", sourcePath(file).c_str(), "onAssignMember", line);
}

void logNotTheScreen(const char* layout, const ox::Node* root, const std::type_info& expected) {
    ox::logError("layout \"%s\" gave a %s, not a %s", layout ? layout : "", root->getTypeName().c_str(),
                 demangled(expected).c_str());
}

ox::Scene* sceneWith(ox::Node* layer) {
    if (!layer)
        return nullptr;
    ox::Scene* scene = ox::Scene::create();
    scene->addChild(layer);
    return scene;
}

bool addToRunningScene(ox::Node* node, int zOrder) {
    ox::Director* director = ox::Director::getInstanceIfExists();
    ox::Scene* scene = director ? director->getRunningScene() : nullptr;
    if (!scene || !node)
        return false;
    scene->addChild(node, zOrder);
    return true;
}

}  // namespace kiv
