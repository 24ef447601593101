#pragma once

#include "kiv/KivScreen.h"
#include "shop/GiftPackageDb.h"

namespace ox {
class LabelTTF;
class Sprite;
}  // namespace ox

// The discounted sale of the shop's sale tab ("time_sales_item.kivi"): a discounted twin (type 3), its price
// and the price of the package it discounts.
class KivTimeSalesItem final : public KivScreen<KivTimeSalesItem> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The cell for the twin, filled, autoreleased; null when the layout cannot be read.
    static KivTimeSalesItem* layer(GIFT_PACKAGE_TYPE package);

    // Starts the purchase; the spirit twin (13) is refused at 100 pet cages or more.
    void onBuy(ox::Ref* sender, unsigned int controlEvent);

    GIFT_PACKAGE_TYPE getPackage() const { return m_package; }

private:
    void updateUi();

    ox::Sprite* m_icon = nullptr;
    ox::LabelTTF* m_originPrice = nullptr;
    ox::LabelTTF* m_sellingPrice = nullptr;

    GIFT_PACKAGE_TYPE m_package = GIFT_PACKAGE_XS_YUANBAO;
    GiftPackageDbInfo m_row;
};

class KivTimeSalesItemLoader final : public KivNodeLoader<KivTimeSalesItemLoader, KivTimeSalesItem> {};
