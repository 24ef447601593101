#pragma once

#include "kiv/KivScreen.h"
#include "shop/IapDb.h"

namespace ox {
class LabelTTF;
class Sprite;
}  // namespace ox

class KivIapItemEvent {
public:
    virtual ~KivIapItemEvent() = default;
    // The player chose to buy the diamond pack.
    virtual void onKivIapItemSelect(const char* productId) = 0;
};

// One diamond pack in the shop's first tab ("iap_item.kivi"): its name, icon, diamonds, bonus and price.
class KivIapItem final : public KivScreen<KivIapItem> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The cell, filled, autoreleased; null when the layout cannot be read. The listener is not owned.
    static KivIapItem* layer(const IapDbInfo& pack, KivIapItemEvent* listener);

    void onBuy(ox::Ref* sender, unsigned int controlEvent);

    const IapDbInfo& getPack() const { return m_pack; }

private:
    void updateUi();

    ox::LabelTTF* m_name = nullptr;
    ox::LabelTTF* m_diamond = nullptr;
    ox::LabelTTF* m_extraDiamond = nullptr;
    ox::LabelTTF* m_rmb = nullptr;
    ox::Sprite* m_icon = nullptr;
    ox::Node* m_extra = nullptr;

    IapDbInfo m_pack;
    KivIapItemEvent* m_listener = nullptr;
};

class KivIapItemLoader final : public KivNodeLoader<KivIapItemLoader, KivIapItem> {};
