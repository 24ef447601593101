#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
}  // namespace ox

class Assister;

// Told once an assister was bought.
class AssistantUnLockLayerEvent {
public:
    virtual ~AssistantUnLockLayerEvent() = default;
    virtual void onAssistantUnLockLayerEventUpgrade() = 0;
};

// How to get an assister ("assistant_unlock.kivi"): the price in coins and in diamonds for one still to be
// bought, or the title of the story step that makes it available for any other.
class KivAssistantUnLockLayer final : public KivScreen<KivAssistantUnLockLayer> {
public:
    static constexpr int kAssisterTypeToBuy = 2;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup for the assister, filled; autoreleased, null when the layout cannot be read. The opener adds
    // it; neither the assister nor the listener is owned.
    static KivAssistantUnLockLayer* layer(Assister* assister, AssistantUnLockLayerEvent* listener);

    // The money panel while the assister is still to be bought, else the story panel.
    void updateUi();

    // Short of coins: the buy-coins popup over this one. Otherwise the assister is bought at exactly its
    // price, the game is saved, the listener told and the popup closed. Nothing for one already bought.
    void onCoinBuy(ox::Ref* sender, unsigned int controlEvent);
    // The same with diamonds; short of them, the diamond quick buy for the whole price.
    void onYuanbaoBuy(ox::Ref* sender, unsigned int controlEvent);
    void onOk(ox::Ref* sender, unsigned int controlEvent);

    Assister* getAssister() const { return m_assister; }

private:
    bool toBuy() const;
    void bought();

    ox::Node* m_nodeMoney = nullptr;
    ox::Node* m_nodeStory = nullptr;
    ox::ControlButton* m_btnCoin = nullptr;
    ox::LabelTTF* m_coin = nullptr;
    ox::ControlButton* m_btnYuanbao = nullptr;
    ox::LabelTTF* m_yuanbao = nullptr;
    ox::ControlButton* m_btnOk = nullptr;
    ox::LabelTTF* m_story = nullptr;

    Assister* m_assister = nullptr;
    AssistantUnLockLayerEvent* m_listener = nullptr;
};

// Registered under "KivAssistantUnLockLayer".
class KivAssistantrUnLockLayerLoader final
    : public KivNodeLoader<KivAssistantrUnLockLayerLoader, KivAssistantUnLockLayer> {};
