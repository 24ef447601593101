/*
 * Builds the notice popup in two steps: the layout is read first, which binds the content node,
 * and then that node is filled with the configured text. Closing just removes the popup from its
 * parent.
 */
#include "kiv/KivGameNoticeLayer.h"

#include "UmengWrapper.h"
#include "kiv/KivColorTextCtrl.h"
#include "kiv/KivScrollingText.h"

const std::vector<KivGameNoticeLayer::Member> KivGameNoticeLayer::kMembers = {
    KIV_MEMBER("content", m_content),
};

const std::vector<KivSelector> KivGameNoticeLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
};

KivGameNoticeLayer* KivGameNoticeLayer::layer() {
    KivGameNoticeLayer* notice = fromLayout("game_notice.kivi");
    // Filling needs the bound content node, so a failed read skips it and returns null.
    if (notice)
        notice->initialize();
    return notice;
}

void KivGameNoticeLayer::initialize() {
    m_text = kiv::fillWithScrollingText(m_content, UmengWrapper::getCustomProperty("ColorNotice"), kFontSize);
}

void KivGameNoticeLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    removeFromParent();
}
