#pragma once

#include "kiv/KivScreen.h"

class KivEquipmentCtrl;

namespace ox {
class ControlButton;
class LabelTTF;
}  // namespace ox

class KivDiamondShopItemEvent {
public:
    virtual ~KivDiamondShopItemEvent() = default;
    // The player chose the item to buy.
    virtual void onKivDiamondShopItemSelect(unsigned itemId) = 0;
};

// One item of the shop's item tab ("shop_item.kivi"): its cell, name, description and diamond price.
class KivDiamondShopItem final : public KivScreen<KivDiamondShopItem> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The cell, filled, autoreleased; null when the layout cannot be read. The listener is not owned.
    static KivDiamondShopItem* layer(unsigned itemId, KivDiamondShopItemEvent* listener);

    void onSelect(ox::Ref* sender, unsigned int controlEvent);

    unsigned getItemId() const { return m_itemId; }
    KivEquipmentCtrl* getIcon() const { return m_icon; }

private:
    void updateUi();

    ox::ControlButton* m_select = nullptr;
    ox::LabelTTF* m_name = nullptr;
    ox::LabelTTF* m_desc = nullptr;
    ox::LabelTTF* m_diamond = nullptr;
    KivEquipmentCtrl* m_icon = nullptr;
    ox::Node* m_hint = nullptr;

    unsigned m_itemId = 0;
    KivDiamondShopItemEvent* m_listener = nullptr;
};

class KivDiamondShopItemLoader final : public KivNodeLoader<KivDiamondShopItemLoader, KivDiamondShopItem> {};
