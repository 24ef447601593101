#pragma once

#include "BItemDb.h"
#include "kiv/KivLackCoinLayer.h"
#include "kiv/KivScreen.h"

class KivTipsCtrl;

namespace ox {
class LabelTTF;
class Sprite;
}  // namespace ox

// The quick purchase of one item ("item_quick_buy.kivi"), opened by the item guide: a count, and diamonds
// or coins as the currency, whichever the item has a price in (diamonds first). It buys by itself; short of
// the currency it opens the diamond quick-buy or the coin-shortage popup over itself and spends nothing.
class KivItemQuickBuyLayer final : public KivScreen<KivItemQuickBuyLayer>, public KivLackCoinLayerEvent {
public:
    enum Currency { PAY_DIAMOND, PAY_COIN };

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup for the item, autoreleased; null when the layout cannot be read. The opener adds it.
    static KivItemQuickBuyLayer* layer(unsigned itemId);

    void initialize(unsigned itemId);
    void updateContent();

    // Pays the total in the chosen currency, adds the items and closes. A currency the item has no price in
    // buys nothing (its "CantBuyBy..." toast), so an item without a price is never given away.
    void onBuy(ox::Ref* sender, unsigned int controlEvent);
    void onClose(ox::Ref* sender, unsigned int controlEvent);
    // +1, -1 (never below 1), +10, -10 (only above 10).
    void onAdd(ox::Ref* sender, unsigned int controlEvent);
    void onSub(ox::Ref* sender, unsigned int controlEvent);
    void onBigAdd(ox::Ref* sender, unsigned int controlEvent);
    void onBigSub(ox::Ref* sender, unsigned int controlEvent);
    void onCoinSelected(ox::Ref* sender, unsigned int controlEvent);
    void onYuanbaoSelected(ox::Ref* sender, unsigned int controlEvent);

    void onKivLackCoinLayerUse(KivLackCoinLayer* layer) override { (void)layer; }

    int getBuyCount() const { return m_buyCount; }
    Currency getCurrency() const { return m_currency; }
    // The price of one in the chosen currency.
    int getUnitPrice() const;
    const BItemDbInfo& getItem() const { return m_item; }
    KivTipsCtrl* getTipsCtrl() const { return m_tipsCtrl; }

private:
    void setBuyCount(int count);

    ox::LabelTTF* m_price = nullptr;
    ox::LabelTTF* m_buyCountLabel = nullptr;
    ox::LabelTTF* m_totalPrice = nullptr;
    ox::Sprite* m_coinSelected = nullptr;
    ox::Sprite* m_yuanbaoSelected = nullptr;
    ox::Sprite* m_icon1 = nullptr;
    ox::Sprite* m_icon2 = nullptr;
    ox::Sprite* m_icon = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;

    BItemDbInfo m_item;
    int m_buyCount = 1;
    Currency m_currency = PAY_DIAMOND;
};

class KivItemQuickBuyLayerLoader final : public KivNodeLoader<KivItemQuickBuyLayerLoader, KivItemQuickBuyLayer> {};
