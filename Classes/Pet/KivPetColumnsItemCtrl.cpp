/*
 * Fills one cell of the cage grid with either a pet or the price of the next cage.
 * KivPetColumnsLayer places the cell, shows one of its three views, calls the matching fill method
 * and attaches its own handlers to the buttons that the getters find by tag. The cell keeps no
 * pet, so it must be initialized again when the pet changes.
 */
#include "Pet/KivPetColumnsItemCtrl.h"

#include <string>

#include "Pet.h"
#include "Pet/KivStarLevelCtrl.h"
#include "PetCageDb.h"
#include "PetManager.h"
#include "battle/TeamUi.h"
#include "controls/ControlButton.h"
#include "kiv/KivChildByTags.h"
#include "label/LabelTTF.h"
#include "sprite/Sprite.h"

const std::vector<KivPetColumnsItemCtrl::Member> KivPetColumnsItemCtrl::kMembers = {
    KIV_MEMBER("pet_icon", m_petIcon),
    KIV_MEMBER("pet_lv", m_petLv),
    KIV_MEMBER("star_level", m_starLevel),
    KIV_MEMBER("battle_flag", m_battleFlag),
    KIV_MEMBER("free_expand", m_freeExpand),
    KIV_MEMBER("cost_coin_expand", m_costCoinExpand),
    KIV_MEMBER("cost_diamond_expand", m_costDiamondExpand),
    KIV_MEMBER("coin_param", m_coinParam),
    KIV_MEMBER("diamond_param", m_diamondParam),
};

KivPetColumnsItemCtrl* KivPetColumnsItemCtrl::layer() {
    return fromLayout("pet_columns_item.kivi");
}

void KivPetColumnsItemCtrl::initialize(const Pet* pet) {
    if (!pet)
        return;
    teamui::showImage(m_petIcon, pet->getRoleInfo().getRoleDbInfo().smallIcon);
    teamui::setText(m_petLv, "lv" + std::to_string(pet->getRoleInfo().getLevel()));
    if (m_starLevel)
        m_starLevel->showStarLevel(pet->getStarLevel());
    const PetManager* pets = PetManager::getInstance();
    teamui::show(m_battleFlag, pets && pets->isPetJoinBattle(static_cast<unsigned>(pet->getWaterId())));
}

void KivPetColumnsItemCtrl::updateExpandLayer() {
    const PetManager* pets = PetManager::getInstance();
    PetCageDbInfo row;
    // The row's index is the number of cages already owned: with 6 cages, row 6 prices the next
    // one.
    row.cageIndex = pets ? pets->getCageCount() : 0;
    if (!PetCageDb::loadPetCageDbInfo(row))
        return;
    teamui::show(m_freeExpand, row.buyType == kBuyFree);
    teamui::show(m_costCoinExpand, row.buyType == kBuyCoin);
    teamui::show(m_costDiamondExpand, row.buyType == kBuyDiamond);
    // Both labels get the price, since at most one of the two cost nodes is visible.
    teamui::setText(m_coinParam, std::to_string(row.buyParam));
    teamui::setText(m_diamondParam, std::to_string(row.buyParam));
}

ox::ControlButton* KivPetColumnsItemCtrl::getSelectButton() const {
    // The expand button has tag 0 as well, so the search has to start at the pet view.
    return kiv::childByTags<ox::ControlButton>(getPetView(), {kSelectButtonTag});
}

ox::Node* KivPetColumnsItemCtrl::getSelectedMark() const {
    return kiv::childByTags(getPetView(), {kSelectedMarkTag});
}

ox::ControlButton* KivPetColumnsItemCtrl::getExpandButton() const {
    return kiv::childByTags<ox::ControlButton>(getExpandView(), {kExpandButtonTag});
}
