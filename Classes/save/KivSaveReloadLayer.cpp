#include "save/KivSaveReloadLayer.h"

#include "scene/Layer.h"

const std::vector<KivSaveReloadLayer::Member> KivSaveReloadLayer::kMembers = {
    KIV_MEMBER("reload", m_reload),
    KIV_MEMBER("reload_fail", m_reloadFail),
};

const std::vector<KivSelector> KivSaveReloadLayer::kSelectors = {
    KIV_SELECTOR("on_ok", onOk),
    KIV_SELECTOR("on_close", onClose),
};

KivSaveReloadLayer* KivSaveReloadLayer::layer(KivSaveReloadEvent* listener) {
    KivSaveReloadLayer* dialog = fromLayout("save_reload.kivi");
    if (!dialog)
        return nullptr;
    dialog->setNeedReload(dialog->m_needReload);
    dialog->m_listener = listener;
    // The newest keypad delegate takes the back key, so the dialog on top closes first.
    dialog->setKeypadEnabled(true);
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

void KivSaveReloadLayer::keyBackClicked() {
    onClose(this, 0);
}
