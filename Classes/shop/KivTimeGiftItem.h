#pragma once

#include "kiv/KivScreen.h"
#include "shop/GiftPackageDb.h"

namespace ox {
class LabelTTF;
class Layer;
class Sprite;
}  // namespace ox

class KivTimeGiftItemEvent {
public:
    virtual ~KivTimeGiftItemEvent() = default;
    // The player chose the sale entry: the shop goes to its sale tab.
    virtual void onKivTimeGiftItemGotoTimePackage() = 0;
};

// One entry of the shop's timed list ("time_gift_item.kivi"): the free coins for a video (package 4), the
// entry to the running sale (the "discount_entry" record), or a limited-time package for sale.
class KivTimeGiftItem final : public KivScreen<KivTimeGiftItem> {
public:
    static constexpr const char* kDiscountEntry = "discount_entry";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The cell, filled, autoreleased; null when the layout cannot be read. The listener is not owned.
    static KivTimeGiftItem* layer(KivTimeGiftItemEvent* listener, GiftPackageDbInfo package);

    // Starts the package's purchase; the spirit package (8) is refused at 100 pet cages or more.
    void onBuy(ox::Ref* sender, unsigned int controlEvent);
    // A rewarded video for the free coins, or "HasNotVideo".
    void onPlayVideo(ox::Ref* sender, unsigned int controlEvent);
    void onGotoTimePackage(ox::Ref* sender, unsigned int controlEvent);

    const GiftPackageDbInfo& getPackage() const { return m_package; }
    bool isDiscountEntry() const;

private:
    void updateUi();

    ox::LabelTTF* m_freeCoinTitle = nullptr;
    ox::LabelTTF* m_specialSellTitle = nullptr;
    ox::LabelTTF* m_normalTitle = nullptr;
    ox::LabelTTF* m_sellingPrice = nullptr;
    ox::Sprite* m_giftIcon = nullptr;
    ox::Layer* m_freeCoinBottom = nullptr;
    ox::Layer* m_specialSellBottom = nullptr;
    ox::Layer* m_normalBottom = nullptr;
    ox::Node* m_xingDingEffect = nullptr;

    GiftPackageDbInfo m_package;
    KivTimeGiftItemEvent* m_listener = nullptr;
};

class KivTimeGiftItemLoader final : public KivNodeLoader<KivTimeGiftItemLoader, KivTimeGiftItem> {};
