#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
}

// Hears that the diamonds of a revive were spent.
class KivBattleLoseReviveCtrlEvent {
public:
    virtual ~KivBattleLoseReviveCtrlEvent() = default;
    virtual void onKivBattleLoseReviveCtrlRevive() = 0;
};

// The revive button of the defeat screen ("battle_lose_revive_ctrl.kivi"), placed twice in that screen's
// layout: the price in diamonds and the diamond icon. A tap spends the price and tells the listener; a
// player short of diamonds gets the quick-buy popup for the shortfall instead.
class KivBattleLoseReviveCtrl final : public KivScreen<KivBattleLoseReviveCtrl> {
public:
    static constexpr const char* kLayout = "battle_lose_revive_ctrl.kivi";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The widget, autoreleased; null when the layout cannot be read.
    static KivBattleLoseReviveCtrl* layer();

    // Stores the three values, writes the price and shows the diamond.
    void initialize(int price, int reviveCount, KivBattleLoseReviveCtrlEvent* listener);

    void onReviveByDiamond(ox::Ref* sender, unsigned int controlEvent);

    int getPrice() const { return m_price; }
    int getReviveCount() const { return m_reviveCount; }
    ox::LabelTTF* getPriceLabel() const { return m_priceLabel; }

private:
    ox::LabelTTF* m_priceLabel = nullptr;
    ox::Node* m_diamond = nullptr;
    int m_price = 0;
    int m_reviveCount = 0;
    KivBattleLoseReviveCtrlEvent* m_listener = nullptr;
};

// At a layout's root the loader makes a bare widget (the layout's children fill it); placed inside the defeat
// screen's layout it reads its own layout, so both revive buttons are whole.
class KivBattleLoseReviveCtrlLoader final : public KivNodeLoader<KivBattleLoseReviveCtrlLoader, KivBattleLoseReviveCtrl> {
public:
    ox::Node* createNode(ox::Node* parent, ox::NodeReader* reader) override;
};
