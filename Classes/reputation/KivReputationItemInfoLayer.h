#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class Sprite;
}  // namespace ox
class KivTipsCtrl;

// Told when the buy popup wants to close (after a purchase or by its close button); the listener removes it.
class KivReputationItemInfoLayerEvent {
public:
    virtual ~KivReputationItemInfoLayerEvent() = default;
    virtual void onReputationItemInfoLayerClose() = 0;
};

// The buy popup of the reputation shop ("reputation_item_info.kivi"): one item with its icon, name, count
// owned and description, and its price in reputation coins. Buying takes the price and adds one of the item.
class KivReputationItemInfoLayer final : public KivScreen<KivReputationItemInfoLayer> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup for the item, autoreleased; null when the layout cannot be read. The listener (not owned, may
    // be null: the popup then removes itself) adds it.
    static KivReputationItemInfoLayer* layer(unsigned itemId, KivReputationItemInfoLayerEvent* listener);

    // With the coins for the price: takes them, adds one of the item to the inventory and closes. Short of
    // coins: the toast "NotEnoughReputationCoin", and the popup stays. An item the shop does not sell is not
    // sold (logged).
    void onBuy(ox::Ref* sender, unsigned int controlEvent);
    void onClose(ox::Ref* sender, unsigned int controlEvent);

    unsigned getItemId() const { return m_itemId; }

private:
    void initialize();
    void close();

    KivTipsCtrl* m_tipsCtrl = nullptr;
    ox::Sprite* m_icon = nullptr;
    ox::LabelTTF* m_name = nullptr;
    ox::LabelTTF* m_has = nullptr;
    ox::LabelTTF* m_description = nullptr;
    ox::LabelTTF* m_buyCoin = nullptr;

    unsigned m_itemId = 0;
    KivReputationItemInfoLayerEvent* m_listener = nullptr;
};

class KivReputationItemInfoLayerLoader final
    : public KivNodeLoader<KivReputationItemInfoLayerLoader, KivReputationItemInfoLayer> {};
