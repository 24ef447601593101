#pragma once

#include "kiv/KivScreen.h"

class KivTipsCtrl;

namespace ox {
class LabelTTF;
class Sprite;
}  // namespace ox

// The opener of the count chooser performs the purchase and removes the popup.
class KivDiamondShopBuyLayerEvent {
public:
    virtual ~KivDiamondShopBuyLayerEvent() = default;
    // The player confirmed and owns enough diamonds for getBuyCount() of getItemId().
    virtual void onKivDiamondShopBuyLayerOk() = 0;
    virtual void onKivDiamondShopBuyLayerClose() = 0;
};

// The count chooser of an item sold for diamonds ("diamond_shop_buy.kivi"): the item, how many the player
// owns, the unit and total price. It compares the diamonds and hands the decision to its opener; it never
// removes itself.
class KivDiamondShopBuyLayer final : public KivScreen<KivDiamondShopBuyLayer> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup for the item, autoreleased; null when the layout cannot be read. The listener is not owned.
    static KivDiamondShopBuyLayer* layer(unsigned itemId, KivDiamondShopBuyLayerEvent* listener);

    void updateUi();

    // Tells the listener, or shows "NotEnoughDiamonds" when the total is more than the diamonds owned.
    void onOk(ox::Ref* sender, unsigned int controlEvent);
    // Tells the listener on touch-up-inside only.
    void onClose(ox::Ref* sender, unsigned int controlEvent);
    // +1, +10, -1 (never below 1), -10 (1 at 10 or less).
    void onAdd(ox::Ref* sender, unsigned int controlEvent);
    void onAddAdd(ox::Ref* sender, unsigned int controlEvent);
    void onSub(ox::Ref* sender, unsigned int controlEvent);
    void onSubSub(ox::Ref* sender, unsigned int controlEvent);

    unsigned getItemId() const { return m_itemId; }
    int getBuyCount() const { return m_buyCount; }
    // The item's "diamond_price" times the count.
    int getTotalDiamonds() const;
    KivTipsCtrl* getTipsCtrl() const { return m_tipsCtrl; }

private:
    void setBuyCount(int count);

    ox::Sprite* m_icon = nullptr;
    ox::LabelTTF* m_name = nullptr;
    ox::LabelTTF* m_desc = nullptr;
    ox::LabelTTF* m_has = nullptr;
    ox::LabelTTF* m_priceDiamond = nullptr;
    ox::LabelTTF* m_buyCountLabel = nullptr;
    ox::LabelTTF* m_totalDiamond = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;

    unsigned m_itemId = 0;
    int m_diamondPrice = 0;
    int m_buyCount = 1;
    KivDiamondShopBuyLayerEvent* m_listener = nullptr;
};

class KivDiamondShopBuyLayerLoader final
    : public KivNodeLoader<KivDiamondShopBuyLayerLoader, KivDiamondShopBuyLayer> {};
