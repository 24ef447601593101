#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class Sprite;
}  // namespace ox

// What the sell popup asks of its opener, which does the selling and removes the popup.
class KivItemSellLayerEvent {
public:
    virtual ~KivItemSellLayerEvent() = default;
    virtual void onItemSellLayerOk() = 0;
    virtual void onItemSellLayerClose() = 0;
};

// Choosing how many of an item to sell ("item_sell.kivi"): 1 to the count owned, with the price of one and
// the coins the chosen count brings. It sells nothing itself: OK tells the listener, which reads
// getSellCount().
class KivItemSellLayer final : public KivScreen<KivItemSellLayer> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup for the item, autoreleased; null when the layout cannot be read. The listener is not owned
    // and may be null. The caller adds the popup and removes it.
    static KivItemSellLayer* layer(unsigned itemId, KivItemSellLayerEvent* listener);

    void initialize();
    void updateUi();

    // What the openers do on OK: takes `count` of the item out of the bag and pays count x its selling price
    // in coins. False, with nothing paid, when the bag holds fewer (or there is no game).
    static bool sell(unsigned itemId, int count);

    int getSellCount() const { return m_sellCount; }
    unsigned getItemId() const { return m_itemId; }

    void onOk(ox::Ref* sender, unsigned int controlEvent);
    void onClose(ox::Ref* sender, unsigned int controlEvent);
    void onAdd(ox::Ref* sender, unsigned int controlEvent);
    void onSub(ox::Ref* sender, unsigned int controlEvent);
    void onMax(ox::Ref* sender, unsigned int controlEvent);

private:
    int ownedCount() const;

    ox::Sprite* m_icon = nullptr;
    ox::Node* m_pieceFlag = nullptr;
    ox::LabelTTF* m_name = nullptr;
    ox::LabelTTF* m_has = nullptr;
    ox::LabelTTF* m_priceCoin = nullptr;
    ox::LabelTTF* m_sellCountLabel = nullptr;
    ox::LabelTTF* m_totalCoin = nullptr;

    unsigned m_itemId = 0;
    KivItemSellLayerEvent* m_listener = nullptr;
    int m_sellCount = 1;
};

class KivItemSellLayerLoader final : public KivNodeLoader<KivItemSellLayerLoader, KivItemSellLayer> {};
