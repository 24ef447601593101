#pragma once

#include "BItemBoxEvent.h"
#include "base/Ref.h"
#include "kiv/KivMessageLayerEvent.h"
#include "kiv/KivScreen.h"

class KivMessageBoxLayer;

namespace ox {
class LabelTTF;
}

// The coin purchase popup ("fortune_buy_coin.kivi"): turns a chosen number of diamonds (from 10, in steps
// of 10 and 100) into 1000 coins each. Short of diamonds, a message box offers the shop's diamond packs. It
// follows the inventory while it lives.
class KivFortuneBuyCoinLayer final : public KivScreen<KivFortuneBuyCoinLayer>,
                                     public BItemBoxEvent,
                                     public KivMessageLayerEvent {
public:
    static constexpr int kCoinsPerDiamond = 1000;
    static constexpr int kStartDiamonds = 10;
    // The node tag of the message box offering the shop.
    static constexpr int kBuyDiamondBoxTag = 88028;
    static constexpr int kPopupZOrder = 10;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup, autoreleased; null when the layout cannot be read. The opener adds it.
    static KivFortuneBuyCoinLayer* layer();

    KivFortuneBuyCoinLayer();
    ~KivFortuneBuyCoinLayer() override;

    void onEnter() override;
    void updateUi();

    // Converts, or offers the shop when the diamonds are too few.
    void onOk(ox::Ref* sender, unsigned int controlEvent);
    void onClose(ox::Ref* sender, unsigned int controlEvent);
    void onAdd(ox::Ref* sender, unsigned int controlEvent);
    void onAddAdd(ox::Ref* sender, unsigned int controlEvent);
    void onSub(ox::Ref* sender, unsigned int controlEvent);
    void onSubSub(ox::Ref* sender, unsigned int controlEvent);

    void onItemBoxDiamondChanged() override { updateUi(); }
    void onMessageBoxOkBtn(KivMessageBoxLayer* box) override;
    void onMessageBoxCancelBtn(KivMessageBoxLayer* box) override;

    int getDiamonds() const { return m_diamonds; }
    KivMessageBoxLayer* getMessageBox() const { return m_box.get(); }

private:
    void setDiamonds(int diamonds);

    ox::LabelTTF* m_diamond = nullptr;
    ox::LabelTTF* m_coin = nullptr;
    int m_diamonds = kStartDiamonds;
    // The open message box; taken down with this popup so it never calls a listener that is gone.
    ox::RefPtr<KivMessageBoxLayer> m_box;
};

class KivFortuneBuyCoinLayerLoader final
    : public KivNodeLoader<KivFortuneBuyCoinLayerLoader, KivFortuneBuyCoinLayer> {};
