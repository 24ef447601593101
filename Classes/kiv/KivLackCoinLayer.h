#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Node;
}  // namespace ox

class KivLackCoinLayer;

namespace kiv {
// The one way every screen reaches the shop's diamond quick-buy popup: it offers a store product of more than
// `diamonds` diamonds and is added as a child of `parent`.
void openDiamondQuickBuy(ox::Node* parent, int diamonds);
}  // namespace kiv

// Told once diamonds were turned into coins (also when nothing needed converting).
class KivLackCoinLayerEvent {
public:
    virtual ~KivLackCoinLayerEvent() = default;
    virtual void onKivLackCoinLayerUse(KivLackCoinLayer* layer) = 0;
};

// The coin-shortage popup ("lack_coin.kivi"): shows how many coins an action lacks and offers to buy them at
// 1000 coins a diamond, or to buy diamonds first when the player has too few. It follows the balances every
// frame while it is open, so a purchase made meanwhile switches the offer at once.
class KivLackCoinLayer final : public KivScreen<KivLackCoinLayer>, public KivCallerTag<int> {
public:
    static constexpr int kCoinsPerDiamond = 1000;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // Diamonds that buy a shortfall: rounded up to whole diamonds, 0 for none.
    static int diamondsForShortfall(int coins);

    // The popup for an action costing `neededCoins`, autoreleased; null when the layout cannot be read. The
    // caller adds it over its screen. The listener is not owned and may be null.
    static KivLackCoinLayer* layer(int neededCoins, KivLackCoinLayerEvent* listener);

    void initialize();
    // Shortfall, diamonds and coins offered, and which of the two buttons shows.
    void updateUi();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Spends the diamonds for the shortfall (no more than owned), adds their coins, tells the listener and
    // closes.
    void onUse(ox::Ref* sender, unsigned int controlEvent);
    // Opens the diamond quick-buy popup over this one for the whole price; this popup stays.
    void onBuy(ox::Ref* sender, unsigned int controlEvent);
    void onClose(ox::Ref* sender, unsigned int controlEvent);

    int getNeededCoins() const { return m_neededCoins; }
    // Coins still missing now (0 or less when there are enough).
    int getShortfall() const;

private:
    ox::ControlButton* m_useBtn = nullptr;
    ox::ControlButton* m_buyBtn = nullptr;
    ox::LabelTTF* m_lackCoin = nullptr;
    ox::LabelTTF* m_buyCoin = nullptr;
    ox::LabelTTF* m_useDiamond = nullptr;

    int m_neededCoins = 0;
    KivLackCoinLayerEvent* m_listener = nullptr;
};

class KivLackCoinLayerLoader final : public KivNodeLoader<KivLackCoinLayerLoader, KivLackCoinLayer> {};
