#pragma once

#include "base/Ref.h"
#include "layout/LayerLoader.h"
#include "layout/MemberAssigner.h"
#include "layout/SelectorResolver.h"
#include "scene/Layer.h"

namespace ox {
class Node;
class Touch;
}  // namespace ox

// Told when the player confirms the reload dialog.
class KivSaveReloadEvent {
public:
    virtual ~KivSaveReloadEvent() = default;
    virtual void onSaveReloadEvent() = 0;
};

// The reload dialog ("save_reload.kivi") of the save-slot scene: offers to restore a slot from its back-up
// ("reload") or reports that the restore failed ("reload_fail"). "on_ok" tells the listener and closes,
// "on_close" only closes. It takes every touch below it while shown, and never owns its listener.
class KivSaveReloadLayer final : public ox::Layer, public ox::MemberAssigner, public ox::SelectorResolver {
public:
    static KivSaveReloadLayer* create();
    // The dialog built from its layout showing the restore view, autoreleased; null when the layout is
    // missing or broken.
    static KivSaveReloadLayer* layer(KivSaveReloadEvent* listener);

    // true shows "reload" and hides "reload_fail"; false the other way round.
    void setNeedReload(bool needReload);
    bool getNeedReload() const { return m_needReload; }
    void setListener(KivSaveReloadEvent* listener) { m_listener = listener; }

    void onOk(ox::Ref* sender, unsigned int controlEvent);
    void onClose(ox::Ref* sender, unsigned int controlEvent);

    bool onTouchBegan(ox::Touch* touch) override;

    bool onAssignMember(ox::Ref* target, const char* memberName, ox::Node* node) override;
    ox::SEL_CONTROL onResolveControlSelector(ox::Ref* target, const char* selectorName) override;

    ox::Node* getReloadView() const { return m_reload.get(); }
    ox::Node* getReloadFailView() const { return m_reloadFail.get(); }

private:
    ox::RefPtr<ox::Node> m_reload;
    ox::RefPtr<ox::Node> m_reloadFail;
    KivSaveReloadEvent* m_listener = nullptr;
    bool m_needReload = true;
};

class KivSaveReloadLayerLoader final : public ox::LayerLoader {
public:
    static KivSaveReloadLayerLoader* loader();
    ox::Node* createNode(ox::Node* parent, ox::NodeReader* reader) override;
};
