#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Scale9Sprite;
class Sprite;
}  // namespace ox

// What the item detail popup asks of its opener, which carries it out and removes the popup.
class KivItemInfoLayerEvent {
public:
    virtual ~KivItemInfoLayerEvent() = default;
    virtual void onItemInfoLayerClose() = 0;
    virtual void onItemInfoLayerSell() = 0;
    virtual void onItemInfoLayerUse() = 0;
    virtual void onItemInfoLayerRead() = 0;
};

// The detail of one item ("item_info.kivi"): icon over its rarity frame, name, count owned, rarity and kind,
// both descriptions and the selling price, with the buttons the item allows (sell, use, read, or just OK).
// It changes nothing itself: each button tells the listener.
class KivItemInfoLayer final : public KivScreen<KivItemInfoLayer> {
public:
    static constexpr float kIconBgSize = 84;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup for the item, autoreleased; null when the layout cannot be read. The listener is not owned
    // and may be null (the buttons then do nothing). The caller adds the popup and removes it.
    static KivItemInfoLayer* layer(unsigned itemId, KivItemInfoLayerEvent* listener);

    void initialize();
    void updateUi();

    void onClose(ox::Ref* sender, unsigned int controlEvent);
    void onSell(ox::Ref* sender, unsigned int controlEvent);
    void onUse(ox::Ref* sender, unsigned int controlEvent);
    void onRead(ox::Ref* sender, unsigned int controlEvent);

    unsigned getItemId() const { return m_itemId; }

private:
    ox::Sprite* m_icon = nullptr;
    ox::Scale9Sprite* m_iconBg = nullptr;
    ox::LabelTTF* m_name = nullptr;
    ox::LabelTTF* m_has = nullptr;
    ox::LabelTTF* m_itemLevel = nullptr;
    ox::LabelTTF* m_itemType = nullptr;
    ox::LabelTTF* m_description = nullptr;
    ox::LabelTTF* m_descriptionDetailed = nullptr;
    ox::Node* m_canSell = nullptr;
    ox::Node* m_canNotSell = nullptr;
    ox::LabelTTF* m_sellCoin = nullptr;
    ox::ControlButton* m_okBtn = nullptr;
    ox::ControlButton* m_useBtn = nullptr;
    ox::ControlButton* m_readBtn = nullptr;
    ox::ControlButton* m_bigUseBtn = nullptr;
    ox::ControlButton* m_bigReadBtn = nullptr;
    ox::ControlButton* m_bigSellBtn = nullptr;
    ox::ControlButton* m_smallSellBtn = nullptr;

    unsigned m_itemId = 0;
    KivItemInfoLayerEvent* m_listener = nullptr;
};

class KivItemInfoLayerLoader final : public KivNodeLoader<KivItemInfoLayerLoader, KivItemInfoLayer> {};
