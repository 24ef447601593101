#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/Ref.h"
#include "base/Types.h"
#include "layout/SelectorResolver.h"

class TiXmlElement;

namespace ox {

class AnimationManager;
class Data;
class LayoutValue;
class MemberAssigner;
class Node;
class NodeLoadListener;
class NodeLoader;
class NodeLoaderLibrary;
class SpriteFrame;

// Reads ".kivi" layout documents (docs/layout-format.md) into node trees. A node naming a custom class is
// built by the loader the library holds for that class; engine kinds are built in. Members, selectors and
// custom properties bind to the owner passed to a read, or to the document's root node when there is none.
//
// Every fault in a document (broken XML, an unknown kind, class or property, a bad value) gives one error log
// line naming the document and the element, and never a crash; a document whose root cannot be built reads as
// null.
class NodeReader : public Ref {
public:
    // The global assigner, resolver and listener are optional and not owned; the assigner and resolver are
    // asked when the binding target does not implement (or does not take) a name.
    explicit NodeReader(NodeLoaderLibrary* library, MemberAssigner* memberAssigner = nullptr,
                        SelectorResolver* selectorResolver = nullptr,
                        NodeLoadListener* loadListener = nullptr);
    ~NodeReader() override;
    // A new reader on `library`, autoreleased.
    static NodeReader* create(NodeLoaderLibrary* library);

    // The folder that files named inside a layout (images, sprite files) are looked up in first ("kivi/").
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return m_resourceRoot; }
    // A file named in a layout: under the resource root when it is there, else the name as it stands.
    std::string resolveResourcePath(const std::string& name) const;

    // Reads a document from a packaged file. The parent size (the window size when not given) is what
    // percentage positions and sizes of the root refer to. The root comes back autoreleased, or null (with a
    // log line) when the file is missing, broken or its root cannot be built.
    Node* readNodeGraphFromFile(const char* fileName);
    Node* readNodeGraphFromFile(const char* fileName, Ref* owner);
    Node* readNodeGraphFromFile(const char* fileName, Ref* owner, const Size& parentSize);
    // The same from bytes already read; each read builds a tree of its own, so one buffer serves many cells.
    Node* readNodeGraphFromData(Data* data, Ref* owner = nullptr);
    Node* readNodeGraphFromData(Data* data, Ref* owner, const Size& parentSize);

    // The timelines of the last document read successfully (also reachable from its root through
    // AnimationManager::forNode); null before the first.
    AnimationManager* getAnimationManager() const { return m_animationManager.get(); }
    NodeLoaderLibrary* getNodeLoaderLibrary() const { return m_library.get(); }
    // The built-in loader of an engine kind ("Layer", "Sprite", ...); null for an unknown kind.
    NodeLoader* getKindLoader(const std::string& kind) const;

    // A sprite frame named in a layout: a cached frame of that name, else the image file of that name (under
    // the resource root first). Null, without a log line, when there is neither; the loader logs it as a bad
    // value.
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    // The name the frame cache knows that frame by; empty when there is none.
    std::string spriteFrameKey(const std::string& name) const;

    // --- for loaders, while a document is being read
    // The object members and selectors bind to: the owner, else the document root.
    Ref* getBindingTarget() const;
    Ref* getOwner() const;
    Node* getDocumentRoot() const;
    // The file name, or "(data)" for a buffer; empty between reads.
    const std::string& getDocumentName() const;
    // What percentages refer to for a child of `parent`: the parent's content size, or the document's parent
    // size for the root (parent null).
    Size getParentSize(const Node* parent) const;
    // One error line prefixed with the document, the line and the element being read.
    void logProblem(const char* format, ...) const __attribute__((format(printf, 2, 3)));

private:
    struct Document;

    Node* readDocument(const std::string& text, const std::string& name, Ref* owner, const Size& parentSize);
    Node* buildNode(const TiXmlElement* element, Node* parent, bool isRoot);
    NodeLoader* loaderFor(const TiXmlElement* element, bool isRoot);
    void applyProperty(NodeLoader* loader, Node* node, Node* parent, const char* name,
                       const LayoutValue& value, bool custom);
    void applyCustomElement(NodeLoader* loader, Node* node, Node* parent, const TiXmlElement* element);
    void bindMember(Node* node, const std::string& member);
    void bindSelector(const TiXmlElement* element, Node* node);
    void attachControlHandler(Node* node, Ref* target, SEL_CONTROL handler, unsigned int events,
                              const std::string& selector);
    void readTimeline(const TiXmlElement* element);
    Node* findTimelineNode(const std::string& ref) const;

    RefPtr<NodeLoaderLibrary> m_library;
    MemberAssigner* m_memberAssigner;
    SelectorResolver* m_selectorResolver;
    NodeLoadListener* m_loadListener;
    std::string m_resourceRoot;
    std::map<std::string, RefPtr<NodeLoader>> m_kinds;
    RefPtr<AnimationManager> m_animationManager;
    std::unique_ptr<Document> m_document;  // only during a read
};

// The name the game's code uses for the reader.
using LayoutReader = NodeReader;

}  // namespace ox
