#pragma once

#include "kiv/KivScreen.h"

class KivColorTextCtrl;

// The notice popup of the save-slot scene ("game_notice.kivi"): the remote "ColorNotice" text, scrolling in
// the "content" area.
class KivGameNoticeLayer final : public KivScreen<KivGameNoticeLayer> {
public:
    static constexpr float kFontSize = 28;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup with its text, autoreleased; null when the layout cannot be read. The caller adds it.
    static KivGameNoticeLayer* layer();

    void initialize();

    void onClose(ox::Ref* sender, unsigned int controlEvent);

    ox::Node* getContent() const { return m_content; }
    KivColorTextCtrl* getText() const { return m_text; }

private:
    ox::Node* m_content = nullptr;
    KivColorTextCtrl* m_text = nullptr;  // inside the content's scroll view
};

class KivGameNoticeLayerLoader final : public KivNodeLoader<KivGameNoticeLayerLoader, KivGameNoticeLayer> {};
