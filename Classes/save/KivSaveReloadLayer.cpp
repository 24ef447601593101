#include "save/KivSaveReloadLayer.h"

#include <cstring>

#include "base/Log.h"
#include "layout/NodeLoaderLibrary.h"
#include "layout/NodeReader.h"

namespace {
const char* const kLayout = "kivi/save_reload.kivi";
}

KivSaveReloadLayer* KivSaveReloadLayer::create() {
    return ox::createObject<KivSaveReloadLayer>();
}

KivSaveReloadLayer* KivSaveReloadLayer::layer(KivSaveReloadEvent* listener) {
    ox::RefPtr<ox::NodeLoaderLibrary> library(ox::NodeLoaderLibrary::library());
    library->registerNodeLoader("KivSaveReloadLayer", KivSaveReloadLayerLoader::loader());
    ox::RefPtr<ox::NodeReader> reader(ox::NodeReader::create(library));
    reader->setResourceRoot("kivi/");
    ox::Node* root = reader->readNodeGraphFromFile(kLayout);
    auto* dialog = dynamic_cast<KivSaveReloadLayer*>(root);
    if (!dialog) {
        ox::logError("KivSaveReloadLayer: %s gave no KivSaveReloadLayer", kLayout);
        return nullptr;
    }
    if (!dialog->m_reload)
        ox::logError("%s function:%s line:%d", __FILE__, __FUNCTION__, __LINE__);
    if (!dialog->m_reloadFail)
        ox::logError("%s function:%s line:%d", __FILE__, __FUNCTION__, __LINE__);
    dialog->setNeedReload(dialog->m_needReload);
    dialog->m_listener = listener;
    return dialog;
}

void KivSaveReloadLayer::setNeedReload(bool needReload) {
    m_needReload = needReload;
    if (m_reload)
        m_reload->setVisible(needReload);
    if (m_reloadFail)
        m_reloadFail->setVisible(!needReload);
}

void KivSaveReloadLayer::onOk(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Kept alive through the call: the listener may take the dialog's scene down.
    ox::RefPtr<KivSaveReloadLayer> self(this);
    if (m_listener)
        m_listener->onSaveReloadEvent();
    removeFromParent();
}

void KivSaveReloadLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    removeFromParent();
}

bool KivSaveReloadLayer::onTouchBegan(ox::Touch* touch) {
    (void)touch;
    // The dialog's buttons come first; whatever they leave stops here instead of reaching the slots below.
    return true;
}

bool KivSaveReloadLayer::onAssignMember(ox::Ref* target, const char* memberName, ox::Node* node) {
    if (target != this)
        return false;
    if (std::strcmp(memberName, "reload") == 0) {
        m_reload = node;
        return true;
    }
    if (std::strcmp(memberName, "reload_fail") == 0) {
        m_reloadFail = node;
        return true;
    }
    return false;
}

ox::SEL_CONTROL KivSaveReloadLayer::onResolveControlSelector(ox::Ref* target, const char* selectorName) {
    if (target != this)
        return nullptr;
    if (std::strcmp(selectorName, "on_ok") == 0)
        return static_cast<ox::SEL_CONTROL>(&KivSaveReloadLayer::onOk);
    if (std::strcmp(selectorName, "on_close") == 0) {
        return static_cast<ox::SEL_CONTROL>(&KivSaveReloadLayer::onClose);
    }
    return nullptr;
}

KivSaveReloadLayerLoader* KivSaveReloadLayerLoader::loader() {
    auto* loader = new KivSaveReloadLayerLoader();
    loader->autorelease();
    return loader;
}

ox::Node* KivSaveReloadLayerLoader::createNode(ox::Node* parent, ox::NodeReader* reader) {
    (void)parent;
    (void)reader;
    return KivSaveReloadLayer::create();
}
