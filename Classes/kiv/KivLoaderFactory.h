#pragma once

#include <cstddef>
#include <vector>

#include "base/Types.h"

namespace ox {
class Data;
class Node;
class NodeLoader;
class NodeLoaderLibrary;
}  // namespace ox

// The registry of the game's layout-backed classes and the one way game code reads a layout "kivi/<name>".
// It holds no state: the loaders live in the engine's shared loader library.
class KivLoaderFactory final {
public:
    KivLoaderFactory() = delete;

    // One name of the registration list: the class name layouts carry, and the `loader()` of the class it
    // builds; null while that class is not part of the game yet.
    struct Registration {
        const char* name;
        ox::NodeLoader* (*makeLoader)();
    };

    // Registers one loader per built layout class in the shared loader library, in the list's order; once, at
    // launch.
    static void registerLayoutLoaders();
    // Every name layouts may carry, in registration order, with the loaders of the classes built so far.
    static const std::vector<Registration>& getRegistrationList();
    // Registers the built entries of a list in a library (the launch passes the whole list and the shared
    // library).
    static void registerLoaders(ox::NodeLoaderLibrary* library, const std::vector<Registration>& list);

    // The root of "kivi/<name>", autoreleased (add it to a parent before the frame ends); null when the file
    // is missing or broken. Members and selectors bind to the document's root. `name` carries the extension
    // ("message_box.kivi").
    static ox::Node* loadNodeFromLayout(const char* name);
    // The same, with percentages of the root measured against `parentSize` instead of the window.
    static ox::Node* loadNodeFromLayout(const char* name, const ox::Size& parentSize);

    // The bytes of "kivi/<name>" in a new buffer that the caller owns (not autoreleased: release it when
    // done); null when the file is missing. For list screens that build many cells from one layout.
    static ox::Data* getLayoutData(const char* name);
    // A node tree of its own from such a buffer, autoreleased; null when the bytes are no layout.
    static ox::Node* loadNodeFromData(ox::Data* data);
};
