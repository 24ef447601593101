#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class Layer;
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
// "on_close" and the back key only close, in either view, so the player is never held on the dialog. It
// takes every touch below it while shown, and never owns its listener.
class KivSaveReloadLayer final : public KivScreen<KivSaveReloadLayer> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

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
    void keyBackClicked() override;

    ox::Layer* getReloadView() const { return m_reload; }
    ox::Layer* getReloadFailView() const { return m_reloadFail; }

private:
    ox::Layer* m_reload = nullptr;
    ox::Layer* m_reloadFail = nullptr;
    KivSaveReloadEvent* m_listener = nullptr;
    bool m_needReload = true;
};

class KivSaveReloadLayerLoader final : public KivNodeLoader<KivSaveReloadLayerLoader, KivSaveReloadLayer> {};
