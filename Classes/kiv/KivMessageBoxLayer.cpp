/*
 * Fills a two-button dialog from stored texts and passes its presses on to a listener. The factory
 * stores the texts and the listener first; the content label and the buttons are written only in
 * onEnter(), so a later setText() shows at the next entry. The warning line works differently and
 * changes its nodes at once.
 */
#include "kiv/KivMessageBoxLayer.h"

#include "base/Director.h"
#include "controls/ControlButton.h"
#include "label/LabelTTF.h"

namespace {
constexpr float kWarningContentDrop = 0.6f;
}

const std::vector<KivMessageBoxLayer::Member> KivMessageBoxLayer::kMembers = {
    KIV_MEMBER("content", m_content),          KIV_MEMBER("ok_btn", m_okBtn),
    KIV_MEMBER("cancel_btn", m_cancelBtn),     KIV_MEMBER("warning", m_warning),
    KIV_MEMBER("warning_node", m_warningNode),
};

const std::vector<KivSelector> KivMessageBoxLayer::kSelectors = {
    KIV_SELECTOR("on_ok", onOkBtn),
    KIV_SELECTOR("on_cancel", onCancelBtn),
};

KivMessageBoxLayer* KivMessageBoxLayer::layer(KivMessageLayerEvent* listener, const char* content,
                                              const char* okTitle, const char* cancelTitle) {
    KivMessageBoxLayer* box = fromLayout("message_box.kivi");
    if (!box)
        return nullptr;
    box->setText(content, okTitle, cancelTitle);
    box->initialize(listener);
    return box;
}

void KivMessageBoxLayer::initialize(KivMessageLayerEvent* listener) {
    m_listener = listener;
    // Hides the warning again, so showWarningNode() has to come after this call.
    if (m_warningNode)
        m_warningNode->setVisible(false);
}

void KivMessageBoxLayer::setText(const char* content, const char* okTitle, const char* cancelTitle) {
    if (content)
        m_contentText = content;
    if (okTitle)
        m_okTitle = okTitle;
    if (cancelTitle)
        m_cancelTitle = cancelTitle;
}

void KivMessageBoxLayer::showWarningNode(const char* text) {
    if (m_warningNode)
        m_warningNode->setVisible(true);
    if (m_warning)
        m_warning->setString(text ? text : "");
    // Scales the current height, so calls add up: a content at 200 goes to 120, and a second call
    // takes it to 72.
    if (m_content)
        m_content->setPositionY(m_content->getPositionY() * kWarningContentDrop);
}

void KivMessageBoxLayer::onEnter() {
    KivScreen::onEnter();
    if (m_content)
        m_content->setString(m_contentText);
    if (m_okBtn) {
        m_okBtn->setTitleForState(m_okTitle, ox::ControlState::Normal);
        // The pressed state gets the same title, so the text does not change under the finger.
        m_okBtn->setTitleForState(m_okTitle, ox::ControlState::Highlighted);
        m_okBtn->setVisible(!m_okTitle.empty());
    }
    if (m_cancelBtn) {
        m_cancelBtn->setTitleForState(m_cancelTitle, ox::ControlState::Normal);
        m_cancelBtn->setTitleForState(m_cancelTitle, ox::ControlState::Highlighted);
        m_cancelBtn->setVisible(true);
    }
    // An empty cancel title selects the one-button form, undoing the visibility set just above; in
    // a window 960 wide OK moves to x 480.
    if (m_cancelTitle.empty()) {
        // One button: OK alone, centred in the window.
        if (m_okBtn)
            m_okBtn->setPositionX(ox::Director::getInstance()->getWinSize().width * 0.5f);
        if (m_cancelBtn)
            m_cancelBtn->setVisible(false);
    }
}

void KivMessageBoxLayer::onOkBtn(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Without a listener the press has no effect. The call comes last because the listener may
    // remove the box in it.
    if (m_listener)
        m_listener->onMessageBoxOkBtn(this);
}

void KivMessageBoxLayer::onCancelBtn(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (m_listener)
        m_listener->onMessageBoxCancelBtn(this);
}
