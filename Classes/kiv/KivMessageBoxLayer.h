#pragma once

#include <string>

#include "kiv/KivMessageLayerEvent.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
}  // namespace ox

// The confirmation box ("message_box.kivi"): a content text, an optional warning line and up to two buttons,
// whose presses go to the listener with the box (and its caller tag). Texts show when the box enters the
// scene, so callers set them before adding it. The box never removes itself.
class KivMessageBoxLayer final : public KivScreen<KivMessageBoxLayer>, public KivCallerTag<unsigned int> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The box from its layout with the texts and the listener set, autoreleased; null when the layout cannot
    // be read. The caller adds it where it wants it.
    static KivMessageBoxLayer* layer(KivMessageLayerEvent* listener, const char* content, const char* okTitle,
                                     const char* cancelTitle);

    // Keeps the listener (not owned, may be null) and hides the warning line.
    void initialize(KivMessageLayerEvent* listener);
    // Each text given replaces the stored one; null keeps it.
    void setText(const char* content, const char* okTitle, const char* cancelTitle);
    // Shows the warning line with the text and moves the content down to 0.6 of its height.
    void showWarningNode(const char* text);

    void onEnter() override;

    void onOkBtn(ox::Ref* sender, unsigned int controlEvent);
    void onCancelBtn(ox::Ref* sender, unsigned int controlEvent);

    const std::string& getContentText() const { return m_contentText; }
    const std::string& getOkTitle() const { return m_okTitle; }
    const std::string& getCancelTitle() const { return m_cancelTitle; }
    KivMessageLayerEvent* getListener() const { return m_listener; }

private:
    ox::LabelTTF* m_content = nullptr;
    ox::ControlButton* m_okBtn = nullptr;
    ox::ControlButton* m_cancelBtn = nullptr;
    ox::LabelTTF* m_warning = nullptr;
    ox::Node* m_warningNode = nullptr;

    std::string m_contentText;
    std::string m_okTitle;
    std::string m_cancelTitle;
    KivMessageLayerEvent* m_listener = nullptr;
};

class KivMessageBoxLayerLoader final : public KivNodeLoader<KivMessageBoxLayerLoader, KivMessageBoxLayer> {};
