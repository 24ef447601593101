#pragma once

#include <string>

#include "cutscenes/TalkInfo.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace ox
class KivColorTextCtrl;

// The dialogue box ("talk.kivi"): the speaker's name and portrait, the line typed out one character every
// 0.02 s, and up to three buttons with which a character offers a duel, a fight, a help page or a way out.
// Made once by the game scene's load step (hidden) and kept as long as the game scene; the talk command shows
// one line in it at a time.
class KivTalkLayer final : public KivScreen<KivTalkLayer>, public KivLiveInstance<KivTalkLayer> {
public:
    static constexpr float kTypeInterval = 0.02f;
    static constexpr int kButtonCount = 3;
    static constexpr int kPlayGuideZOrder = 10;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The box from its layout, hidden, autoreleased; null when the layout cannot be read.
    static KivTalkLayer* layer();

    // Shows a line: the name, the portrait, no character of the text yet, the offered buttons, and the reward
    // of the speaker's duel or of the big-map fight when the line has buttons.
    void startTalk(const TalkInfo& info);
    // Empties the text and hides the box.
    void stopTalk();
    bool isTalking() const { return isVisible(); }
    bool isTyping() const;
    // Shows the whole text at once.
    void stopType();
    // False while the portrait runs an action; otherwise true exactly when the line offers no button.
    bool canStop() const;
    bool hasBtn() const;
    // A button function ran since the line started.
    bool isManualStoped() const { return m_manualStoped; }
    // Performs a button function: "singleout", "fight", "cancel" or "explain#<guide id>"; any other name ends
    // the line as "cancel" does.
    void onFunction(const std::string& name);

    const TalkInfo& getTalkInfo() const { return m_info; }
    int getTalkerId() const { return m_talkerId; }

    void onBtn1(ox::Ref* sender, unsigned int controlEvent);
    void onBtn2(ox::Ref* sender, unsigned int controlEvent);
    void onBtn3(ox::Ref* sender, unsigned int controlEvent);

    void onEnter() override;
    void onExit() override;

private:
    void typeStep(float dt);
    void showButton(ox::ControlButton* button, const char* title);
    // The reward icon and count of the speaker's unbeaten duel, else of the big-map fight; false for none.
    bool fillReward();
    void showReward(unsigned itemId, int count);
    void fight();

    ox::LabelTTF* m_name = nullptr;
    KivColorTextCtrl* m_text = nullptr;
    ox::Node* m_textBg = nullptr;
    ox::Node* m_clickFlag = nullptr;
    ox::Sprite* m_roleIcon = nullptr;
    ox::ControlButton* m_btn1 = nullptr;
    ox::ControlButton* m_btn2 = nullptr;
    ox::ControlButton* m_btn3 = nullptr;
    ox::Node* m_item = nullptr;
    ox::Sprite* m_itemIcon = nullptr;
    ox::LabelTTF* m_count = nullptr;

    TalkInfo m_info;
    int m_talkerId = 0;
    bool m_manualStoped = false;
    bool m_hasButtons = false;
};

class KivTalkLayerLoader final : public KivNodeLoader<KivTalkLayerLoader, KivTalkLayer> {};
