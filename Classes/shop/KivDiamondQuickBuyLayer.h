#pragma once

#include <string>

#include "kiv/KivScreen.h"
#include "shop/IapDb.h"

namespace ox {
class LabelTTF;
}

// The diamond quick-buy popup ("diamond_quick_buy.kivi"): shown wherever diamonds run short, it offers the
// smallest diamond pack that gives more diamonds than are missing and starts its real-money purchase. The
// grant arrives later, through IAPManager, whatever screen is open then.
class KivDiamondQuickBuyLayer final : public KivScreen<KivDiamondQuickBuyLayer> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup for a need, autoreleased; null when the layout cannot be read. The opener adds it.
    static KivDiamondQuickBuyLayer* layer(int diamondsNeeded);
    // The one way the game's screens open the popup: made for the need and added as a child of `parent`
    // (null: the running scene) above its other children. Reports "diamond quick buy <need> offers <id>"
    // (area "shop"). Null when it could not be shown.
    static KivDiamondQuickBuyLayer* openOver(ox::Node* parent, int diamondsNeeded);

    // The first pack, in the store's order, whose diamonds and bonus together exceed the need. When none
    // does (a need of 1100 or more) the largest pack is offered: a player short of more than one pack can
    // still buy one and then another. False only when there are no packs.
    static bool packForNeed(int diamondsNeeded, IapDbInfo& pack);

    void initialize(int diamondsNeeded);
    // Starts the purchase of the offered pack and closes.
    void onBuy(ox::Ref* sender, unsigned int controlEvent);
    void onClose(ox::Ref* sender, unsigned int controlEvent);

    const std::string& getProductId() const { return m_productId; }
    int getNeed() const { return m_need; }

private:
    ox::LabelTTF* m_lackDiamond = nullptr;
    ox::LabelTTF* m_diamond = nullptr;
    ox::LabelTTF* m_rmb = nullptr;

    std::string m_productId;
    int m_need = 0;
};

class KivDiamondQuickBuyLayerLoader final
    : public KivNodeLoader<KivDiamondQuickBuyLayerLoader, KivDiamondQuickBuyLayer> {};
