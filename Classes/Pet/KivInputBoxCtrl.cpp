/*
 * Lets the player type a short text in a popup and hands an OK press to a listener if the text is
 * short enough. layer() stores the texts before it creates the field, but the labels take them
 * only in onEnter(), so a later setText() shows at the next entry. While the player types, the
 * delegate callbacks switch the length hint. The listener gets the box itself, not the text, and
 * can read it through getInputContent().
 */
#include "Pet/KivInputBoxCtrl.h"

#include "TextDb.h"
#include "base/EventLog.h"
#include "controls/ControlButton.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "sprite/Scale9Sprite.h"

const std::vector<KivInputBoxCtrl::Member> KivInputBoxCtrl::kMembers = {
    KIV_MEMBER("tips_label", m_tipsLabel), KIV_MEMBER("length_tip", m_lengthTip),
    KIV_MEMBER("button_ok", m_okBtn),      KIV_MEMBER("box_bg", m_boxBg),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
};

const std::vector<KivSelector> KivInputBoxCtrl::kSelectors = {
    KIV_SELECTOR("on_ok", onOkBtn),
    KIV_SELECTOR("on_close", onClose),
};

KivInputBoxCtrl* KivInputBoxCtrl::layer(KivInputBoxCtrlEvent* listener, const char* tip, const char* okText) {
    KivInputBoxCtrl* box = fromLayout("input_box_ctrl.kivi");
    if (!box)
        return nullptr;
    box->setText(tip, okText);
    box->initialize(listener);
    return box;
}

void KivInputBoxCtrl::setText(const char* tip, const char* okText) {
    if (tip)
        m_tip = tip;
    if (okText)
        m_okText = okText;
}

void KivInputBoxCtrl::initialize(KivInputBoxCtrlEvent* listener) {
    m_listener = listener;
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    // A repeated call stops here with the new listener in place: the existing field and what was
    // typed into it stay.
    if (!m_boxBg || m_editBox)
        return;
    const ox::Size frame = m_boxBg->getContentSize();
    const ox::Size size(frame.width - kEditInset, frame.height);
    m_editBox = ox::EditBox::create(size, ox::Scale9Sprite::create());
    if (!m_editBox)
        return;
    m_editBox->setDelegate(this);
    m_editBox->setAnchorPoint(ox::Vec2(0.5f, 0.5f));
    // Centred on half its own width, the field starts at the frame's left edge and leaves the
    // whole inset at the right: in a frame 300 wide it spans 0 to 264.
    m_editBox->setPosition(ox::Vec2(size.width / 2, size.height / 2));
    m_editBox->setTag(kEditTag);
    m_editBox->setName(kEditName);
    m_editBox->setInputMode(ox::EditBoxInputMode::Any);
    m_editBox->setText("");
    m_boxBg->addChild(m_editBox, 1);
}

void KivInputBoxCtrl::onEnter() {
    KivScreen::onEnter();
    if (m_tipsLabel)
        m_tipsLabel->setString(m_tip);
    if (m_okBtn) {
        m_okBtn->setTitleForState(m_okText, ox::ControlState::Normal);
        m_okBtn->setTitleForState(m_okText, ox::ControlState::Highlighted);
    }
}

void KivInputBoxCtrl::editBoxEditingDidBegin(ox::EditBox* /*editBox*/) {
    if (m_lengthTip)
        m_lengthTip->setVisible(false);
}

void KivInputBoxCtrl::editBoxTextChanged(ox::EditBox* /*editBox*/, const std::string& text) {
    if (m_lengthTip)
        m_lengthTip->setVisible(text.empty());
}

void KivInputBoxCtrl::editBoxReturn(ox::EditBox* /*editBox*/) {}

void KivInputBoxCtrl::onOkBtn(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // The limit counts bytes, not characters: five 3-byte characters make 15 and pass, six make 18
    // and are refused.
    if (isShortEnough(getInputContent())) {
        if (m_listener)
            m_listener->onInputBoxOkBtn(this);
        return;
    }
    if (m_tipsCtrl)
        m_tipsCtrl->showTips(TextDb::getText("TipsNameTooLong").c_str());
    ox::EventLog::emit("pets", "a text of " + std::to_string(getInputContent().size()) +
                                   " bytes is refused: too long");
}

void KivInputBoxCtrl::onClose(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // The listener is not told about a close.
    removeFromParent();
}

// Without a field this gives the empty text, which counts as short enough, so OK still reaches the
// listener.
std::string KivInputBoxCtrl::getInputContent() const {
    return m_editBox ? m_editBox->getText() : std::string();
}

// Has an effect only once initialize() has created the field.
void KivInputBoxCtrl::setMaxLength(int maxLength) {
    if (m_editBox)
        m_editBox->setMaxLength(maxLength);
}
