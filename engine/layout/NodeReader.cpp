/*
 * Turns layout XML into a tree of nodes and wires it to game objects. readDocument parses the
 * text, and buildNode recurses over the node elements: a loader makes the node, applyProperty
 * feeds it properties, its children are built and added, then its member name and selector are
 * bound. The root's timelines are read after the tree is complete, because tracks refer to built
 * nodes. These steps share m_document, which is set only while a document is read. A bad child,
 * property or key is logged and reading goes on; broken XML or an unusable root gives null.
 */
#include "layout/NodeReader.h"

#include <cxxabi.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <typeinfo>
#include <vector>

#include "base/Data.h"
#include "base/Director.h"
#include "base/Log.h"
#include "controls/Control.h"
#include "layout/AnimationManager.h"
#include "layout/ControlButtonLoader.h"
#include "layout/ControlLoader.h"
#include "layout/LabelTTFLoader.h"
#include "layout/LayerColorLoader.h"
#include "layout/LayerLoader.h"
#include "layout/LayoutValue.h"
#include "layout/MemberAssigner.h"
#include "layout/NodeLoadListener.h"
#include "layout/NodeLoader.h"
#include "layout/NodeLoaderLibrary.h"
#include "layout/Scale9SpriteLoader.h"
#include "layout/ScrollViewLoader.h"
#include "layout/SelectorResolver.h"
#include "layout/SpriteLoader.h"
#include "platform/FileUtils.h"
#include "platform/XmlText.h"
#include "scene/Node.h"
#include "sprite/Scale9Sprite.h"
#include "sprite/Sprite.h"
#include "sprite/SpriteFrameCache.h"

namespace ox {

namespace {

constexpr const char* kNodeElement = "node";
constexpr const char* kPropElement = "prop";
constexpr const char* kCustomElement = "custom";
constexpr const char* kTimelineElement = "timeline";

// Attributes of <node> that are not properties.
bool isReservedAttribute(const char* name) {
    // loaderFor, buildNode and bindSelector read these themselves. Without this list they would
    // reach applyProperty and be logged as unknown properties. "name" is absent on purpose of the
    // property path: it is an ordinary property that sets the node's name.
    static const char* const kReserved[] = {"kind", "class", "member", "selector", "events"};
    for (const char* r : kReserved) {
        if (std::strcmp(name, r) == 0)
            return true;
    }
    return false;
}

std::string attr(const TiXmlElement* e, const char* name) {
    // A missing attribute and an empty one both give an empty string; callers that must tell them
    // apart ask hasAttr first.
    const char* v = e->Attribute(name);
    return v ? v : std::string();
}

bool hasAttr(const TiXmlElement* e, const char* name) {
    return e->Attribute(name) != nullptr;
}

// `<node class="KivShopScene" member="shop">`: the element as a reader of the file recognises it.
std::string describe(const TiXmlElement* e) {
    std::string s = "<" + e->ValueStr();
    for (const char* a : {"class", "kind", "name", "member", "node", "property"}) {
        if (const char* v = e->Attribute(a))
            s += std::string(" ") + a + "=\"" + v + "\"";
    }
    return s + ">";
}

// Empty parts are kept: "a//b" gives "a", "" and "b", and an empty path gives one empty part.
// findTimelineNode relies on this to refuse such paths.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = path.find('/', start);
        parts.push_back(path.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            break;
        start = at + 1;
    }
    return parts;
}

// Controls named with a selector but no events fire it on touch-up-inside.
constexpr unsigned int kDefaultControlEvents = ControlEvent::TouchUpInside;

// Leaves `out` alone when the name is unknown. Both spellings of colour lead to the same property.
bool parseTimelineProperty(const std::string& name, TimelineProperty& out) {
    static const std::pair<const char*, TimelineProperty> kNames[] = {
        {"position", TimelineProperty::Position}, {"scale", TimelineProperty::Scale},
        {"rotation", TimelineProperty::Rotation}, {"opacity", TimelineProperty::Opacity},
        {"color", TimelineProperty::Color},       {"colour", TimelineProperty::Color},
        {"visible", TimelineProperty::Visible},   {"frame", TimelineProperty::Frame},
    };
    for (const auto& n : kNames) {
        if (name == n.first) {
            out = n.second;
            return true;
        }
    }
    return false;
}

// Position keys may be percentages of `whole`, the animated node's parent size at load.
bool parseKeyValue(TimelineProperty property, const LayoutValue& value, const Size& whole, TimelineKey& key) {
    // Fills the slots of key.values that the property uses: two for position and scale, three for
    // colour, one for rotation, opacity and visibility. A colour of "255,128,0" is stored as 255,
    // 128, 0, on the 0 to 255 scale. False means the caller must drop the key.
    switch (property) {
        case TimelineProperty::Position: {
            Vec2 p;
            if (!value.toPoint(p, whole))
                return false;
            key.values[0] = p.x;
            key.values[1] = p.y;
            return true;
        }
        case TimelineProperty::Scale:
            return value.toScale(key.values[0], key.values[1]);
        case TimelineProperty::Rotation:
            return value.toFloat(key.values[0]);
        case TimelineProperty::Opacity: {
            float o = 0;
            // Parsed as a float, unlike the opacity property of a node, which goes through toInt;
            // the 0 to 255 range is the same.
            if (!value.toFloat(o) || o < 0 || o > 255)
                return false;
            key.values[0] = o;
            return true;
        }
        case TimelineProperty::Color: {
            Color3B c;
            if (!value.toColor(c))
                return false;
            key.values[0] = c.r;
            key.values[1] = c.g;
            key.values[2] = c.b;
            return true;
        }
        case TimelineProperty::Visible: {
            bool v = false;
            if (!value.toBool(v))
                return false;
            key.values[0] = v ? 1.0f : 0.0f;
            return true;
        }
        case TimelineProperty::Frame:
            // Resolved by the caller: the key holds the name the frame cache knows.
            key.text = value.getText();
            return !key.text.empty();
    }
    return false;
}

std::string typeNameOf(const Ref* object) {
    if (!object)
        return "(none)";
    if (auto* node = dynamic_cast<const Node*>(object))
        return node->getTypeName();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer that the caller must free, or null on failure,
    // when the raw type name is used instead. The name is copied into a std::string before the
    // free, and freeing null does nothing.
    char* demangled = abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*object).name();
    std::free(demangled);
    return name;
}

}  // namespace

// The state of one document while it is read. The node pointers here are plain and do not keep
// their nodes alive, so they serve only during the read, while the tree or the autorelease pool
// holds the nodes. `owner` may be null, and `root` stays null until buildNode has made the root
// node.
struct NodeReader::Document {
    std::string name;
    Ref* owner = nullptr;
    Size parentSize;
    Node* root = nullptr;
    RefPtr<AnimationManager> animations;
    std::map<std::string, Node*> members;   // the first node of each member name, for timeline tracks
    const TiXmlElement* element = nullptr;  // the element being read, for log lines
    RefPtr<NodeLoader> rootLoader;
};

NodeReader::NodeReader(NodeLoaderLibrary* library, MemberAssigner* memberAssigner,
                       SelectorResolver* selectorResolver, NodeLoadListener* loadListener)
    : m_library(library),
      m_memberAssigner(memberAssigner),
      m_selectorResolver(selectorResolver),
      m_loadListener(loadListener) {
    // The key is the loader's own getKindName(), the text a layout writes in "kind". Two loaders
    // giving the same name would leave just the later one in the map.
    auto add = [this](NodeLoader* loader) { m_kinds[loader->getKindName()] = loader; };
    add(NodeLoader::loader());
    add(LayerLoader::loader());
    add(LayerColorLoader::loader());
    add(SpriteLoader::loader());
    add(Scale9SpriteLoader::loader());
    add(LabelTTFLoader::loader());
    add(ControlLoader::loader());
    add(ControlButtonLoader::loader());
    add(ScrollViewLoader::loader());
}

// Defined here because the unique_ptr to Document needs the complete type to delete it.
NodeReader::~NodeReader() = default;

NodeReader* NodeReader::create(NodeLoaderLibrary* library) {
    auto* reader = new NodeReader(library);
    reader->autorelease();
    return reader;
}

void NodeReader::setResourceRoot(const std::string& root) {
    m_resourceRoot = root;
    // The closing slash lets resolveResourcePath join by plain concatenation and keeps its prefix
    // test on whole folder names: with "ui/" as root, "uikit/a.png" does not count as lying under
    // it.
    if (!m_resourceRoot.empty() && m_resourceRoot.back() != '/')
        m_resourceRoot += '/';
}

std::string NodeReader::resolveResourcePath(const std::string& name) const {
    // Absolute names, and names that already start with the root, are returned untouched. With the
    // root "ui/", "shop.png" becomes "ui/shop.png" if that file exists and stays "shop.png"
    // otherwise, so the result may name a file that does not exist.
    if (name.empty() || name[0] == '/' || m_resourceRoot.empty())
        return name;
    if (name.compare(0, m_resourceRoot.size(), m_resourceRoot) == 0)
        return name;
    std::string under = m_resourceRoot + name;
    return FileUtils::getInstance()->isFileExist(under) ? under : name;
}

std::string NodeReader::spriteFrameKey(const std::string& name) const {
    if (name.empty())
        return std::string();
    // A frame already in the cache wins over a file of the same name. Otherwise the key is the
    // path of an existing file, and an empty key means that neither was found.
    if (SpriteFrameCache::getInstance()->hasSpriteFrame(name))
        return name;
    std::string path = resolveResourcePath(name);
    return FileUtils::getInstance()->isFileExist(path) ? path : std::string();
}

SpriteFrame* NodeReader::findSpriteFrame(const std::string& name) const {
    std::string key = spriteFrameKey(name);
    return key.empty() ? nullptr : SpriteFrameCache::getInstance()->spriteFrameByName(key);
}

NodeLoader* NodeReader::getKindLoader(const std::string& kind) const {
    auto it = m_kinds.find(kind);
    return it == m_kinds.end() ? nullptr : it->second.get();
}

Ref* NodeReader::getBindingTarget() const {
    if (!m_document)
        return nullptr;
    // The owner takes the bindings when there is one; otherwise the root node does. Without an
    // owner the result is null while the root itself is still being created.
    return m_document->owner ? m_document->owner : m_document->root;
}

Ref* NodeReader::getOwner() const {
    return m_document ? m_document->owner : nullptr;
}

Node* NodeReader::getDocumentRoot() const {
    return m_document ? m_document->root : nullptr;
}

const std::string& NodeReader::getDocumentName() const {
    static const std::string kNone;
    return m_document ? m_document->name : kNone;
}

Size NodeReader::getParentSize(const Node* parent) const {
    if (parent)
        return parent->getContentSize();
    // Only the document root is built with a null parent, so its percentages are measured against
    // the size the caller passed for the document.
    return m_document ? m_document->parentSize : Size();
}

void NodeReader::logProblem(const char* format, ...) const {
    char text[1024];
    va_list args;
    va_start(args, format);
    // A message longer than the buffer is cut to 1023 characters and stays terminated.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // The position comes from doc.element, so code that moves on to another element must set it
    // first, and set it back afterwards, or the log names the wrong line.
    if (m_document && m_document->element) {
        logError("layout \"%s\" line %d %s: %s", m_document->name.c_str(), m_document->element->Row(),
                 describe(m_document->element).c_str(), text);
    } else {
        logError("layout \"%s\": %s", m_document ? m_document->name.c_str() : "", text);
    }
}

// --- reading

Node* NodeReader::readNodeGraphFromFile(const char* fileName) {
    return readNodeGraphFromFile(fileName, nullptr, Director::getInstance()->getWinSize());
}

Node* NodeReader::readNodeGraphFromFile(const char* fileName, Ref* owner) {
    return readNodeGraphFromFile(fileName, owner, Director::getInstance()->getWinSize());
}

Node* NodeReader::readNodeGraphFromFile(const char* fileName, Ref* owner, const Size& parentSize) {
    std::string name = fileName ? fileName : "";
    FileUtils* files = FileUtils::getInstance();
    std::string path = name;
    // The name is tried as given first, and under the resource root only when that file does not
    // exist. Log lines keep the name as the caller wrote it.
    if (!name.empty() && !files->isFileExist(path))
        path = resolveResourcePath(name);
    if (name.empty() || !files->isFileExist(path)) {
        logError("layout \"%s\": file not found", name.c_str());
        return nullptr;
    }
    std::vector<unsigned char> bytes = files->getFileData(path);
    return readDocument(std::string(bytes.begin(), bytes.end()), name, owner, parentSize);
}

Node* NodeReader::readNodeGraphFromData(Data* data, Ref* owner) {
    return readNodeGraphFromData(data, owner, Director::getInstance()->getWinSize());
}

Node* NodeReader::readNodeGraphFromData(Data* data, Ref* owner, const Size& parentSize) {
    if (!data || data->isNull()) {
        logError("layout \"(data)\": no bytes to read");
        return nullptr;
    }
    return readDocument(data->toString(), "(data)", owner, parentSize);
}

Node* NodeReader::readDocument(const std::string& text, const std::string& name, Ref* owner,
                               const Size& parentSize) {
    // A loader may read another document with this reader while this one is being built.
    std::unique_ptr<Document> outer = std::move(m_document);
    // The outer document waits in `outer` until the end of this function, so the getters and log
    // lines refer to the inner one meanwhile.
    m_document = std::make_unique<Document>();
    Document& doc = *m_document;
    doc.name = name;
    doc.owner = owner;
    doc.parentSize = parentSize;
    doc.animations = new AnimationManager();
    doc.animations->release();  // the RefPtr holds the one reference

    Node* root = nullptr;
    TiXmlDocument xml;
    parseXml(xml, text, TIXML_ENCODING_UTF8);
    const TiXmlElement* rootElement = xml.Error() ? nullptr : xml.RootElement();
    if (xml.Error()) {
        logProblem("broken XML at line %d: %s", xml.ErrorRow(), xml.ErrorDesc());
    } else if (!rootElement) {
        logProblem("no root element");
    } else if (rootElement->ValueStr() != kNodeElement) {
        doc.element = rootElement;
        logProblem("the root element must be <node>");
    } else {
        for (const TiXmlElement* extra = rootElement->NextSiblingElement(); extra;
             extra = extra->NextSiblingElement()) {
            doc.element = extra;
            logProblem("a second top-level element is ignored");
        }
        // The null parent goes with isRoot: getParentSize then falls back to doc.parentSize.
        root = buildNode(rootElement, nullptr, true);
    }

    if (root) {
        // Timelines wait until the whole tree is built, so that a track can name a node declared
        // anywhere in the document. The loop takes direct children of the root element only;
        // buildNode reports timelines found deeper.
        doc.animations->setRootNode(root);
        for (const TiXmlElement* e = rootElement->FirstChildElement(kTimelineElement); e;
             e = e->NextSiblingElement(kTimelineElement)) {
            readTimeline(e);
        }
        doc.animations->attachToRoot(root);
        // Set only when a root was built, so a failed read leaves the previous manager in place. A
        // document read by a loader during buildNode has set it earlier and is overwritten here.
        m_animationManager = doc.animations;
        // Cleared so that a problem logged from here on is not blamed on the last timeline element
        // read.
        doc.element = nullptr;
        // The listener runs before auto-play, so it can still set things up before the first
        // sequence starts.
        if (m_loadListener)
            m_loadListener->onNodeLoaded(root, doc.rootLoader);
        std::string autoplay = doc.animations->getAutoPlaySequenceName();
        if (!autoplay.empty())
            doc.animations->runAnimationsForSequenceNamed(autoplay.c_str());
    }
    // Failed reads pass through here too. An early return above would skip this and leave the
    // inner document current for the outer one.
    m_document = std::move(outer);
    return root;
}

NodeLoader* NodeReader::loaderFor(const TiXmlElement* element, bool isRoot) {
    // "class" takes precedence, and "kind" is not looked at when it is present. An unknown class
    // or kind costs a child its special type but not its place in the tree, since the plain Node
    // loader stands in; a root gets null, which ends the whole read.
    if (const char* className = element->Attribute("class")) {
        NodeLoader* loader = m_library ? m_library->getNodeLoader(className) : nullptr;
        if (!loader) {
            logProblem("unknown class \"%s\"%s", className, isRoot ? ", no root" : ", built as a plain Node");
            return isRoot ? nullptr : getKindLoader("Node");
        }
        return loader;
    }
    // A missing "kind" means a plain Node, while an empty one is looked up as written and reported
    // as unknown.
    std::string kind = hasAttr(element, "kind") ? attr(element, "kind") : "Node";
    NodeLoader* loader = getKindLoader(kind);
    if (!loader) {
        logProblem("unknown kind \"%s\"%s", kind.c_str(), isRoot ? ", no root" : ", built as a plain Node");
        return isRoot ? nullptr : getKindLoader("Node");
    }
    return loader;
}

// Builds one element and, by recursion, its subtree. The order is fixed: create, properties, child
// nodes, member, selector, load listener. Bindings therefore run from the leaves up, and a node's
// onNodeLoaded comes after those of its descendants. Returns null only for a root, because a child
// falls back to a plain Node.
Node* NodeReader::buildNode(const TiXmlElement* element, Node* parent, bool isRoot) {
    Document& doc = *m_document;
    doc.element = element;
    // Holding a reference keeps the loader alive even if code run during the build unregisters it
    // from the library.
    RefPtr<NodeLoader> loader = loaderFor(element, isRoot);
    if (!loader)
        return nullptr;
    Node* node = loader->createNode(parent, this);
    if (!node) {
        logProblem("the %s loader made no node%s", loader->getKindName(),
                   isRoot ? ", no root" : ", built as a plain Node");
        if (isRoot)
            return nullptr;
        loader = getKindLoader("Node");
        node = Node::create();
    }
    // Kept through the build: a loader or a binding may drop the last other reference.
    RefPtr<Node> keep(node);
    if (isRoot) {
        // Set before any property is applied, because the root is the binding target for custom
        // properties and for the members of its children when no owner was given.
        doc.root = node;
        doc.rootLoader = loader;
    }

    // Properties first, so that the children's percentages see this node's size.
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
        if (isReservedAttribute(a->Name()))
            continue;
        applyProperty(loader, node, parent, a->Name(), LayoutValue(a->ValueStr()), false);
    }
    // This first pass takes only prop and custom children, in file order. They come after the
    // attributes, so a size given as a prop replaces one given as an attribute.
    for (const TiXmlElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        if (child->ValueStr() == kPropElement) {
            doc.element = child;
            if (!hasAttr(child, "name") || !hasAttr(child, "value")) {
                logProblem("a property needs a name and a value");
            } else {
                applyProperty(loader, node, parent, child->Attribute("name"),
                              LayoutValue(attr(child, "value")), false);
            }
            doc.element = element;
        } else if (child->ValueStr() == kCustomElement) {
            doc.element = child;
            applyCustomElement(loader, node, parent, child);
            doc.element = element;
        }
    }

    std::string member = attr(element, "member");
    if (!member.empty()) {
        // A name set by a property is kept; the member name only fills in for a missing one, which
        // lets timeline paths find the node by it.
        if (node->getName().empty())
            node->setName(member);
        // emplace keeps the first entry for a repeated member name. Entering the node before its
        // children are built means that a parent wins over a descendant with the same member.
        doc.members.emplace(member, node);
    }

    // The container, not the node, is passed to the children as parent, so their percentages are
    // measured against the container's size. It is asked for after the properties are in, when the
    // node has its size.
    Node* container = loader->getChildContainer(node);
    for (const TiXmlElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        const std::string& tag = child->ValueStr();
        if (tag == kNodeElement) {
            // The child is added once its own build is over. During its properties, bindings and
            // onNodeLoaded it is not yet attached to this container by the reader, so getParent()
            // cannot be relied on there.
            if (Node* built = buildNode(child, container, false))
                container->addChild(built);
            // The recursion left doc.element on the child; the bindings below must log against
            // this element.
            doc.element = element;
        } else if (tag == kTimelineElement) {
            if (!isRoot) {
                doc.element = child;
                logProblem("a timeline belongs to the root node; ignored");
                doc.element = element;
            }
        } else if (tag != kPropElement && tag != kCustomElement) {
            doc.element = child;
            logProblem("unknown element, ignored");
            doc.element = element;
        }
    }

    if (!member.empty())
        bindMember(node, member);
    if (hasAttr(element, "selector")) {
        bindSelector(element, node);
    } else if (hasAttr(element, "events")) {
        logProblem("events without a selector are ignored");
    }
    // Last on purpose, so that the node's listener finds its subtree, its member binding and its
    // control handler in place.
    if (auto* listener = dynamic_cast<NodeLoadListener*>(node))
        listener->onNodeLoaded(node, loader);
    return node;
}

void NodeReader::applyProperty(NodeLoader* loader, Node* node, Node* parent, const char* name,
                               const LayoutValue& value, bool custom) {
    // The loader's hook sees the property first. If it answers Unknown, an ordinary property goes
    // to the kind's parseProperty, while a custom one skips that and goes to the member assigners.
    // BadValue stops the search at once, since the property was recognised and only its text was
    // wrong.
    PropertyResult result = loader->onHandlePropType(node, parent, name, value, this);
    if (result == PropertyResult::Unknown && !custom)
        result = loader->parseProperty(node, parent, name, value, this);
    if (result == PropertyResult::Unknown && custom) {
        Ref* target = getBindingTarget();
        // dynamic_cast gives null both for a null target and for a target that is no
        // MemberAssigner. The reader's own assigner is asked next, unless it is the same object,
        // which would then hear the property twice.
        auto* assigner = dynamic_cast<MemberAssigner*>(target);
        if ((assigner && assigner->onAssignCustomProperty(target, name, value)) ||
            (m_memberAssigner && m_memberAssigner != assigner &&
             m_memberAssigner->onAssignCustomProperty(target, name, value))) {
            result = PropertyResult::Applied;
        }
    }
    switch (result) {
        case PropertyResult::Applied:
            break;
        case PropertyResult::Unknown:
            logProblem("unknown %sproperty \"%s\" for a %s", custom ? "custom " : "", name,
                       loader->getKindName());
            break;
        case PropertyResult::BadValue:
            logProblem("bad value \"%s\" for property \"%s\"", value.getText().c_str(), name);
            break;
    }
}

void NodeReader::applyCustomElement(NodeLoader* loader, Node* node, Node* parent,
                                    const TiXmlElement* element) {
    if (!hasAttr(element, "name") || !hasAttr(element, "value")) {
        logProblem("a custom property needs a name and a value");
        return;
    }
    // The type when none is declared. An unknown type name drops the property and does not fall
    // back to this.
    LayoutValueType type = LayoutValueType::String;
    if (hasAttr(element, "type") && !LayoutValue::parseTypeName(attr(element, "type"), type)) {
        logProblem("unknown type \"%s\"", element->Attribute("type"));
        return;
    }
    LayoutValue value(attr(element, "value"), type);
    // The parsed numbers are thrown away; parsing here only checks the text against its declared
    // type. The value travels on as text plus type, so whoever takes the property parses it again.
    // Text such as "abc" declared as int is stopped here and reaches no hook.
    bool shaped = true;
    switch (type) {
        case LayoutValueType::Int: {
            int i = 0;
            shaped = value.toInt(i);
            break;
        }
        case LayoutValueType::Float: {
            float f = 0;
            shaped = value.toFloat(f);
            break;
        }
        case LayoutValueType::Bool: {
            bool b = false;
            shaped = value.toBool(b);
            break;
        }
        case LayoutValueType::Text:
        case LayoutValueType::String:
            break;
    }
    if (!shaped) {
        logProblem("bad %s value \"%s\" for custom property \"%s\"", LayoutValue::typeName(type),
                   value.getText().c_str(), element->Attribute("name"));
        return;
    }
    applyProperty(loader, node, parent, element->Attribute("name"), value, true);
}

void NodeReader::bindMember(Node* node, const std::string& member) {
    Ref* target = getBindingTarget();
    auto* assigner = dynamic_cast<MemberAssigner*>(target);
    if (!assigner && !m_memberAssigner) {
        logProblem("member \"%s\": the binding target %s takes no members", member.c_str(),
                   typeNameOf(target).c_str());
        return;
    }
    // The target is asked first, then the reader's assigner if the name was not taken. Both
    // receive the same target, so the fallback can tell which object the binding is meant for.
    bool taken = assigner && assigner->onAssignMember(target, member.c_str(), node);
    if (!taken && m_memberAssigner && m_memberAssigner != assigner) {
        taken = m_memberAssigner->onAssignMember(target, member.c_str(), node);
    }
    if (!taken)
        logProblem("member \"%s\" was not taken", member.c_str());
}

void NodeReader::bindSelector(const TiXmlElement* element, Node* node) {
    std::string selector = attr(element, "selector");
    unsigned int events = kDefaultControlEvents;
    // toEventMask overwrites the default only when the attribute is present and well formed.
    // Malformed events drop the whole binding, so the control does not end up firing on the
    // default event instead.
    if (hasAttr(element, "events") && !LayoutValue(attr(element, "events")).toEventMask(events)) {
        logProblem("bad control events \"%s\"", element->Attribute("events"));
        return;
    }
    Ref* target = getBindingTarget();
    auto* resolver = dynamic_cast<SelectorResolver*>(target);
    if (!resolver && !m_selectorResolver) {
        logProblem("selector \"%s\": the binding target %s resolves no selectors", selector.c_str(),
                   typeNameOf(target).c_str());
        return;
    }
    // Same order as for members: the target resolves first, then the reader's resolver. A handler
    // found by the fallback is still attached with the binding target as its object.
    SEL_CONTROL handler = resolver ? resolver->onResolveControlSelector(target, selector.c_str()) : nullptr;
    if (!handler && m_selectorResolver && m_selectorResolver != resolver) {
        handler = m_selectorResolver->onResolveControlSelector(target, selector.c_str());
    }
    // Called even with a null handler, because attachControlHandler reports both an unresolved
    // selector and a node that is no control.
    attachControlHandler(node, target, handler, events, selector);
}

void NodeReader::readTimeline(const TiXmlElement* element) {
    Document& doc = *m_document;
    doc.element = element;
    std::string name = attr(element, "name");
    if (name.empty()) {
        logProblem("a timeline needs a name; ignored");
        return;
    }
    // Reported only; reading goes on and the new sequence is handed to the manager at the end.
    if (doc.animations->hasSequence(name))
        logProblem("a second timeline named \"%s\" replaces the first", name.c_str());
    TimelineSequence seq;
    seq.name = name;
    bool hasDuration = hasAttr(element, "duration");
    // A negative or unreadable duration drops the timeline. When the attribute is missing, the
    // duration is worked out from the keys after the tracks are read.
    if (hasDuration && (!LayoutValue(attr(element, "duration")).toFloat(seq.duration) || seq.duration < 0)) {
        logProblem("bad duration \"%s\"; timeline ignored", element->Attribute("duration"));
        return;
    }
    if (hasAttr(element, "autoplay")) {
        if (!LayoutValue(attr(element, "autoplay")).toBool(seq.autoplay)) {
            logProblem("bad autoplay \"%s\"", element->Attribute("autoplay"));
            // A bad flag costs only the auto-play; the timeline itself is kept.
            seq.autoplay = false;
        }
        if (seq.autoplay && !doc.animations->getAutoPlaySequenceName().empty()) {
            logProblem("a second auto-played timeline is not auto-played");
            seq.autoplay = false;
        }
    }
    if (hasAttr(element, "callback")) {
        std::string callback = attr(element, "callback");
        Ref* target = getBindingTarget();
        auto* resolver = dynamic_cast<SelectorResolver*>(target);
        SEL_CallFuncN fn = resolver ? resolver->onResolveCallFunc(target, callback.c_str()) : nullptr;
        if (!fn && m_selectorResolver && m_selectorResolver != resolver) {
            fn = m_selectorResolver->onResolveCallFunc(target, callback.c_str());
        }
        // An unresolved call-back is only a warning: the sequence is still added, with its
        // call-back fields untouched.
        if (fn) {
            seq.callbackTarget = target;
            seq.callback = fn;
        } else {
            logPrint(LogPriority::Warn, "orvix",
                     "layout \"%s\" timeline \"%s\": call-back \"%s\" not resolved", doc.name.c_str(),
                     name.c_str(), callback.c_str());
        }
    }

    // Runs over all tracks, not one, because it may become the duration of the whole sequence.
    float lastKey = 0;
    for (const TiXmlElement* t = element->FirstChildElement(); t; t = t->NextSiblingElement()) {
        doc.element = t;
        if (t->ValueStr() != "track") {
            logProblem("unknown element in a timeline, ignored");
            continue;
        }
        TimelineTrack track;
        std::string ref = attr(t, "node");
        track.node = findTimelineNode(ref);
        if (!track.node) {
            logProblem("no node \"%s\" in the document; track ignored", ref.c_str());
            continue;
        }
        if (!parseTimelineProperty(attr(t, "property"), track.property)) {
            logProblem("unknown timeline property \"%s\"; track ignored", attr(t, "property").c_str());
            continue;
        }
        // Frame keys need something that shows a sprite frame, so the track is checked against the
        // node's real class before any key is read.
        if (track.property == TimelineProperty::Frame && !dynamic_cast<Sprite*>(track.node) &&
            !dynamic_cast<Scale9Sprite*>(track.node)) {
            logProblem("\"%s\" shows no sprite frame; track ignored", ref.c_str());
            continue;
        }
        // Uses the same reference size as the node's position property at load, so "50%" means the
        // same in both. The root takes the document's size and does not look at a parent.
        Size whole = track.node == doc.root ? doc.parentSize : getParentSize(track.node->getParent());
        for (const TiXmlElement* k = t->FirstChildElement(); k; k = k->NextSiblingElement()) {
            doc.element = k;
            // A key is checked in the order element, time, value, frame. The first failure logs
            // and skips it, so a bad key gives one log line and the rest of the track survives.
            TimelineKey key;
            if (k->ValueStr() != "key") {
                logProblem("unknown element in a track, ignored");
            } else if (!LayoutValue(attr(k, "time")).toFloat(key.time) || key.time < 0) {
                logProblem("bad key time \"%s\"; key ignored", attr(k, "time").c_str());
            } else if (!parseKeyValue(track.property, LayoutValue(attr(k, "value")), whole, key)) {
                logProblem("bad key value \"%s\"; key ignored", attr(k, "value").c_str());
            } else if (track.property == TimelineProperty::Frame &&
                       (key.text = spriteFrameKey(key.text)).empty()) {
                // key.text has just been overwritten with the empty lookup result, so the message
                // reads the name from the attribute again.
                logProblem("no sprite frame \"%s\"; key ignored", attr(k, "value").c_str());
            } else {
                // Only accepted keys count, so a dropped key cannot lengthen the sequence.
                lastKey = std::max(lastKey, key.time);
                track.keys.push_back(std::move(key));
            }
        }
        // Keys may stand in the file in any order. The sort is stable, so keys with equal times
        // keep their file order: times 1, 0, 1 become 0, then the two 1s as written.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const TimelineKey& a, const TimelineKey& b) { return a.time < b.time; });
        seq.tracks.push_back(std::move(track));
    }
    // With keys up to 0.5 in one track and 1.25 in another, the duration is 1.25; with no accepted
    // keys it is 0.
    if (!hasDuration)
        seq.duration = lastKey;
    doc.animations->addSequence(std::move(seq));
}

Node* NodeReader::findTimelineNode(const std::string& ref) const {
    const Document& doc = *m_document;
    // An empty reference or "." means the root. After that the order is member name, then a single
    // child name, then a path, so a member hides a child node that merely has the same name.
    if (ref.empty() || ref == ".")
        return doc.root;
    auto member = doc.members.find(ref);
    if (member != doc.members.end())
        return member->second;
    // A single name without '/' or a leading '#' goes straight to the root's name lookup; the rest
    // is walked step by step below.
    if (ref.find('/') == std::string::npos && ref[0] != '#')
        return doc.root->getChildByName(ref);
    // Each part moves one level down from the root: "panel/#3/icon" takes the child named "panel",
    // its child with tag 3, and that one's child named "icon". A lone "#3" works the same way.
    Node* at = doc.root;
    for (const std::string& part : splitPath(ref)) {
        // Catches a step that found nothing before `at` is used again. An empty part, as in
        // "panel//icon", makes the whole path fail.
        if (!at || part.empty())
            return nullptr;
        if (part[0] == '#') {
            int tag = 0;
            if (!LayoutValue(part.substr(1)).toInt(tag))
                return nullptr;
            at = at->getChildByTag(tag);
            continue;
        }
        Node* next = nullptr;
        // Looks at direct children only, and the first one with the name wins.
        for (Node* child : at->getChildren()) {
            if (child->getName() == part) {
                next = child;
                break;
            }
        }
        at = next;
    }
    return at;
}

void NodeReader::attachControlHandler(Node* node, Ref* target, SEL_CONTROL handler, unsigned int events,
                                      const std::string& selector) {
    auto* control = dynamic_cast<Control*>(node);
    // Checked before the handler, so a selector on a plain node is reported as such whether or not
    // it resolved.
    if (!control) {
        logProblem("selector \"%s\" on a node that is not a control", selector.c_str());
        return;
    }
    if (!handler) {
        logPrint(LogPriority::Warn, "orvix",
                 "layout \"%s\": selector \"%s\" not resolved; the control fires nothing",
                 m_document->name.c_str(), selector.c_str());
        return;
    }
    // Reached only with a real control and a resolved handler; `events` is the bit mask that
    // bindSelector read or defaulted.
    control->addTargetWithActionForControlEvents(target, handler, events);
}

}  // namespace ox
