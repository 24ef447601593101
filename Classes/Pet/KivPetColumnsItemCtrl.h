#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace ox

class KivStarLevelCtrl;
class Pet;

// One cell of the roster's cage grid ("pet_columns_item.kivi"). Its root holds three views found by tag, of
// which the roster shows one: 0 a pet (its select button tag 0, its selection mark tag 1), 1 an empty cage, 2
// the next cage for sale (its expand button tag 0).
class KivPetColumnsItemCtrl final : public KivScreen<KivPetColumnsItemCtrl> {
public:
    static constexpr int kPetViewTag = 0;
    static constexpr int kEmptyViewTag = 1;
    static constexpr int kExpandViewTag = 2;
    static constexpr int kSelectButtonTag = 0;
    static constexpr int kSelectedMarkTag = 1;
    static constexpr int kExpandButtonTag = 0;
    // Buy types of a "pet_cage" row.
    static constexpr int kBuyFree = 0;
    static constexpr int kBuyCoin = 1;
    static constexpr int kBuyDiamond = 2;

    static const std::vector<Member> kMembers;

    // The cell from its layout, autoreleased; null when the layout cannot be read.
    static KivPetColumnsItemCtrl* layer();

    // The pet's small icon, "lv%d", stars and whether it sits in the battle team. Null changes nothing.
    void initialize(const Pet* pet);
    // The price of the next cage from its "pet_cage" row (cage index = today's cage count); no row changes
    // nothing.
    void updateExpandLayer();

    ox::Node* getPetView() const { return getChildByTag(kPetViewTag); }
    ox::Node* getEmptyView() const { return getChildByTag(kEmptyViewTag); }
    ox::Node* getExpandView() const { return getChildByTag(kExpandViewTag); }
    ox::ControlButton* getSelectButton() const;
    ox::Node* getSelectedMark() const;
    ox::ControlButton* getExpandButton() const;

private:
    ox::Sprite* m_petIcon = nullptr;
    ox::LabelTTF* m_petLv = nullptr;
    KivStarLevelCtrl* m_starLevel = nullptr;
    ox::Sprite* m_battleFlag = nullptr;
    ox::LabelTTF* m_freeExpand = nullptr;
    ox::Node* m_costCoinExpand = nullptr;
    ox::Node* m_costDiamondExpand = nullptr;
    ox::LabelTTF* m_coinParam = nullptr;
    ox::LabelTTF* m_diamondParam = nullptr;
};

class KivPetColumnsItemCtrlLoader final : public KivNodeLoader<KivPetColumnsItemCtrlLoader, KivPetColumnsItemCtrl> {
};
