#pragma once

#include <string>

#include "controls/EditBox.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
}  // namespace ox

class KivInputBoxCtrl;
class KivTipsCtrl;

// Told when OK is pressed on a text short enough; the listener decides the rest (and closes the box).
class KivInputBoxCtrlEvent {
public:
    virtual ~KivInputBoxCtrlEvent() = default;
    virtual void onInputBoxOkBtn(KivInputBoxCtrl* box) = 0;
};

// The one-line text input popup ("input_box_ctrl.kivi") the roster renames a pet with: a tip line, a text
// field and an OK button. Texts of 16 bytes or more (UTF-8, as typed) are refused here with the toast
// "TipsNameTooLong"; shorter ones, the empty text included, go to the listener.
class KivInputBoxCtrl final : public KivScreen<KivInputBoxCtrl>, public ox::EditBoxDelegate {
public:
    // Texts must stay below this many bytes.
    static constexpr size_t kMaxNameBytes = 16;
    static constexpr float kEditInset = 36;
    static constexpr int kEditTag = 0;
    static constexpr const char* kEditName = "input_edit_box";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup with its texts and listener (not owned), autoreleased; null when the layout cannot be read.
    // The caller adds it.
    static KivInputBoxCtrl* layer(KivInputBoxCtrlEvent* listener, const char* tip, const char* okText);

    // A null text keeps the one stored. They show when the popup enters the stage.
    void setText(const char* tip, const char* okText);
    // Keeps the listener and puts an empty text field into "box_bg".
    void initialize(KivInputBoxCtrlEvent* listener);

    // Whether the box passes a text on: fewer than 16 bytes.
    static bool isShortEnough(const std::string& text) { return text.size() < kMaxNameBytes; }

    void onEnter() override;

    void editBoxEditingDidBegin(ox::EditBox* editBox) override;
    void editBoxTextChanged(ox::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(ox::EditBox* editBox) override;

    // Hands a short enough text to the listener; a longer one toasts "TipsNameTooLong" and the box stays.
    void onOkBtn(ox::Ref* sender, unsigned int controlEvent);
    void onClose(ox::Ref* sender, unsigned int controlEvent);

    std::string getInputContent() const;
    // Characters the field takes (the roster does not limit it).
    void setMaxLength(int maxLength);

    ox::EditBox* getEditBox() const { return m_editBox; }
    KivTipsCtrl* getTipsCtrl() const { return m_tipsCtrl; }

private:
    ox::LabelTTF* m_tipsLabel = nullptr;
    ox::LabelTTF* m_lengthTip = nullptr;
    ox::ControlButton* m_okBtn = nullptr;
    ox::Node* m_boxBg = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;

    std::string m_tip;
    std::string m_okText;
    KivInputBoxCtrlEvent* m_listener = nullptr;
    ox::EditBox* m_editBox = nullptr;  // child of "box_bg"
};

class KivInputBoxCtrlLoader final : public KivNodeLoader<KivInputBoxCtrlLoader, KivInputBoxCtrl> {};
