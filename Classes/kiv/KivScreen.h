#pragma once

#include <cstring>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "base/Ref.h"
#include "kiv/KivLoaderFactory.h"
#include "layout/LayerLoader.h"
#include "layout/MemberAssigner.h"
#include "layout/NodeLoaderLibrary.h"
#include "layout/NodeLoadListener.h"
#include "layout/NodeReader.h"
#include "layout/SelectorResolver.h"
#include "scene/Layer.h"

namespace ox {
class Scene;
}

// The screen pattern shared by every layout-backed class: a screen lists its layout members and selectors in
// two tables and derives from KivScreen, which implements the reader's interfaces from them. See
// docs/screens.md for a whole example.

// One layout member of a screen: its layout name, how to store a node into its field (null when the node is
// not of the field's kind) and where the member is listed, for the error line.
template <class Screen>
struct KivMember {
    const char* name;
    bool (*bind)(Screen& screen, ox::Node* node);
    const char* file;
    int line;
};

// One selector of a screen: the "on_<action>" name a layout gives a control and the handler it means.
struct KivSelector {
    const char* name;
    ox::SEL_CONTROL handler;
};

namespace kiv {

// The path the member error lines name: "jni/../../Classes/kiv/KivMessageBoxLayer" for
// ".../Classes/kiv/KivMessageBoxLayer.cpp", as the Android build's file names read.
std::string sourcePath(const char* file);
// The "%s function:%s line:%d" error line of a member that stayed null.
void logMemberFault(const char* file, int line);
// One line for a layout whose root is not the class its opener expects.
void logNotTheScreen(const char* layout, const ox::Node* root, const std::type_info& expected);
// A new scene holding the layer; null when there is no layer.
ox::Scene* sceneWith(ox::Node* layer);
// Adds the node to the running scene at the z-order; false (nothing added) when no scene runs or there is no
// node.
bool addToRunningScene(ox::Node* node, int zOrder);

// Stores the node into the field when it has the field's kind (a plain ox::Node field takes any node).
template <class Screen, auto Field>
bool bindField(Screen& screen, ox::Node* node) {
    using Pointer = std::remove_reference_t<decltype(screen.*Field)>;
    static_assert(std::is_pointer_v<Pointer>, "a layout member is a raw node pointer");
    screen.*Field = dynamic_cast<Pointer>(node);
    return screen.*Field != nullptr;
}

template <class T, class = void>
struct TakesLayoutRootMark : std::false_type {};
template <class T>
struct TakesLayoutRootMark<T, std::void_t<decltype(std::declval<T&>().markLayoutRoot())>> : std::true_type {};

}  // namespace kiv

// Table rows, written inside a screen's table definitions (where ScreenType names the screen):
//   KIV_MEMBER("ok_btn", m_okBtn)          the field's pointer type is the member's kind
//   KIV_SELECTOR("on_ok", onOkBtn)         a `void onOkBtn(ox::Ref* sender, unsigned int controlEvent)`
#define KIV_MEMBER(layoutName, field)                                                   \
    KivMember<ScreenType> {                                                             \
        layoutName, &kiv::bindField<ScreenType, &ScreenType::field>, __FILE__, __LINE__ \
    }
#define KIV_SELECTOR(layoutName, handler)                              \
    KivSelector {                                                      \
        layoutName, static_cast<ox::SEL_CONTROL>(&ScreenType::handler) \
    }

// Base of a layout-backed screen (CRTP): the engine node kind it extends, then the reader's selector-resolver
// and member-assigner interfaces. The screen declares, publicly,
//   static const std::vector<Member> kMembers;
//   static const std::vector<KivSelector> kSelectors;
// (either may be left out when the screen has none) and defines them in its source file with KIV_MEMBER and
// KIV_SELECTOR rows.
//
// Binding follows the screen's tables: names compare exactly, in table order; a node of the wrong kind leaves
// the member null and writes the member's error line; a name the table lacks is ignored. When the screen is
// the root of the layout it was read from, each member the layout never named writes the same line once the
// document is built. Every name is reported as handled. Selectors not in the table get no handler, so their
// control fires nothing.
template <class Screen, class NodeBase = ox::Layer>
class KivScreen : public NodeBase,
                  public ox::SelectorResolver,
                  public ox::MemberAssigner,
                  public ox::NodeLoadListener {
public:
    using ScreenType = Screen;
    using Member = KivMember<Screen>;

    static inline const std::vector<Member> kMembers{};
    static inline const std::vector<KivSelector> kSelectors{};

    // New, init, then autoreleased; null when init fails.
    static Screen* create() { return ox::createObject<Screen>(); }

    ox::SEL_MenuHandler onResolveMenuSelector(ox::Ref* target, const char* selectorName) override {
        (void)target;
        (void)selectorName;
        return nullptr;
    }

    ox::SEL_CONTROL onResolveControlSelector(ox::Ref* target, const char* selectorName) override {
        if (target != selfRef())
            return nullptr;
        for (const KivSelector& selector : Screen::kSelectors)
            if (std::strcmp(selector.name, selectorName) == 0)
                return selector.handler;
        return nullptr;
    }

    bool onAssignMember(ox::Ref* target, const char* memberName, ox::Node* node) override {
        if (target != selfRef())
            return true;
        const std::vector<Member>& members = Screen::kMembers;
        for (size_t i = 0; i < members.size(); ++i) {
            if (std::strcmp(members[i].name, memberName) != 0)
                continue;
            if (m_named.size() < members.size())
                m_named.resize(members.size(), false);
            m_named[i] = true;
            if (!members[i].bind(static_cast<Screen&>(*this), node))
                kiv::logMemberFault(members[i].file, members[i].line);
            break;
        }
        return true;
    }

    void onNodeLoaded(ox::Node* node, ox::NodeLoader* loader) override {
        (void)node;
        (void)loader;
        if (!m_layoutRoot)
            return;
        m_layoutRoot = false;
        const std::vector<Member>& members = Screen::kMembers;
        for (size_t i = 0; i < members.size(); ++i)
            if (i >= m_named.size() || !m_named[i])
                kiv::logMemberFault(members[i].file, members[i].line);
    }

    // Told by the class's loader when the screen is the root (and so the binding target) of the layout being
    // read.
    void markLayoutRoot() { m_layoutRoot = true; }

protected:
    KivScreen() = default;

    // The screen read from "kivi/<layout>", autoreleased; null (with a log line) when the file is missing or
    // broken or its root is another class.
    static Screen* fromLayout(const char* layout) {
        ox::Node* root = KivLoaderFactory::loadNodeFromLayout(layout);
        auto* screen = dynamic_cast<Screen*>(root);
        if (root && !screen)
            kiv::logNotTheScreen(layout, root, typeid(Screen));
        return screen;
    }

    // The same through a reader of the screen's own, handed back in `reader`: a screen that runs its layout's
    // timelines long after the read keeps it (the timelines live in the reader).
    static Screen* fromLayout(const char* layout, ox::RefPtr<ox::NodeReader>& reader) {
        reader = ox::NodeReader::create(ox::NodeLoaderLibrary::getInstance());
        reader->setResourceRoot("kivi/");
        const std::string path = std::string("kivi/") + layout;
        ox::Node* root = reader->readNodeGraphFromFile(path.c_str());
        auto* screen = dynamic_cast<Screen*>(root);
        if (root && !screen)
            kiv::logNotTheScreen(layout, root, typeid(Screen));
        return screen;
    }

private:
    ox::Ref* selfRef() { return static_cast<ox::Ref*>(static_cast<NodeBase*>(this)); }

    std::vector<bool> m_named;
    bool m_layoutRoot = false;
};

// The loader of a layout class (CRTP): `loader()` and a create-node hook giving `Built::create()`, on one of
// the reader's base loader kinds (ox::LayerLoader, ox::SpriteLoader, ox::ControlLoader,
// ox::ControlButtonLoader, ox::ScrollViewLoader, ox::LabelTTFLoader). A loader that takes properties of its
// own overrides onHandlePropType and passes the rest to BaseLoader's. One line per class:
//   class KivTipsCtrlLoader final : public KivNodeLoader<KivTipsCtrlLoader, KivTipsCtrl> {};
template <class Self, class Built, class BaseLoader = ox::LayerLoader>
class KivNodeLoader : public BaseLoader {
public:
    // A new loader, autoreleased.
    static Self* loader() {
        Self* made = new Self();
        made->autorelease();
        return made;
    }

    ox::Node* createNode(ox::Node* parent, ox::NodeReader* reader) override {
        static_assert(std::is_same_v<decltype(Built::create()), Built*>,
                      "the class needs a create() of its own, or the loader builds its base");
        Built* node = Built::create();
        if constexpr (kiv::TakesLayoutRootMark<Built>::value) {
            // The document's root binds the document's members when the read has no owner.
            if (node && !parent && reader && !reader->getOwner())
                node->markLayoutRoot();
        }
        return node;
    }
};

// Screens that other code reaches while they are shown: the newest live instance, null while none lives. A
// second instance takes the pointer over; destroying either clears it.
template <class Screen>
class KivLiveInstance {
public:
    static Screen* getInstance() { return s_live ? static_cast<Screen*>(s_live) : nullptr; }

    KivLiveInstance(const KivLiveInstance&) = delete;
    KivLiveInstance& operator=(const KivLiveInstance&) = delete;

protected:
    KivLiveInstance() { s_live = this; }
    ~KivLiveInstance() { s_live = nullptr; }

private:
    static inline KivLiveInstance* s_live = nullptr;
};

// The integer an opener sets on a popup it may open for several purposes and reads back in its listener.
template <class Tag = unsigned int>
class KivCallerTag {
public:
    void setCustomData(Tag tag) { m_customData = tag; }
    Tag getCustomData() const { return m_customData; }

private:
    Tag m_customData = 0;
};
