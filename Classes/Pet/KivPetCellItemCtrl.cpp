/*
 * Fills one pet card cell from a pet table row and keeps its particle circling while the cell is
 * on stage. setPetDbInfo stores the pet id, then picks icon, rarity badge, hint and piece progress
 * from the row, PetManager and the bag. The stored id is what the opacity step looks up later, and
 * setNewFlag changes nodes that setPetDbInfo resets, so it takes effect only when called
 * afterwards.
 */
#include "Pet/KivPetCellItemCtrl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "BItemBox.h"
#include "PetDb.h"
#include "PetManager.h"
#include "battle/TeamUi.h"
#include "label/LabelTTF.h"
#include "scene/Layer.h"
#include "sprite/Scale9Sprite.h"
#include "sprite/Sprite.h"

namespace {

using teamui::setText;
using teamui::show;

constexpr float kTurn = 6.28318f;

// Sets the scale after the image is chosen; a null sprite skips the scaling.
void setIcon(ox::Sprite* sprite, const char* path) {
    teamui::showImage(sprite, path);
    if (sprite)
        sprite->setScale(KivPetCellItemCtrl::kIconScale);
}

}  // namespace

const std::vector<KivPetCellItemCtrl::Member> KivPetCellItemCtrl::kMembers = {
    KIV_MEMBER("icon", m_icon),
    KIV_MEMBER("gray_icon", m_grayIcon),
    KIV_MEMBER("new_flag", m_newFlag),
    KIV_MEMBER("rare_normal", m_rareNormal),
    KIV_MEMBER("rare_silver", m_rareSilver),
    KIV_MEMBER("rare_gold", m_rareGold),
    KIV_MEMBER("rare_platinum", m_rarePlatinum),
    KIV_MEMBER("hint", m_hint),
    KIV_MEMBER("serial_number", m_serialNumber),
    KIV_MEMBER("pet_name", m_petName),
    KIV_MEMBER("piece_ratio", m_pieceRatio),
    KIV_MEMBER("pet_node", m_petNode),
    KIV_MEMBER("particle", m_particle),
    KIV_MEMBER("piece_bar", m_pieceBar),
    KIV_MEMBER("piece_full_bar", m_pieceFullBar),
    KIV_MEMBER("piece_bar_layer", m_pieceBarLayer),
};

const std::vector<KivSelector> KivPetCellItemCtrl::kSelectors = {};

void KivPetCellItemCtrl::onEnter() {
    KivScreen::onEnter();
    // The callback captures this, so onExit removes it under the same key.
    schedule([this](float dt) { tick(dt); }, "pet_cell_particle");
}

void KivPetCellItemCtrl::onExit() {
    unschedule("pet_cell_particle");
    KivScreen::onExit();
}

ox::Vec2 KivPetCellItemCtrl::particlePosition(float elapsed) {
    return ox::Vec2(22 - 20 * std::cos(kTurn * elapsed), 22 - 20 * std::sin(kTurn * elapsed));
}

void KivPetCellItemCtrl::tick(float dt) {
    m_elapsed += dt;
    if (m_particle)
        m_particle->setPosition(particlePosition(m_elapsed));
}

void KivPetCellItemCtrl::setPetDbInfo(const PetDbInfo& pet) {
    const PetBaseDbInfo& row = pet.petBaseDbInfo;
    m_petId = static_cast<unsigned>(row.id);
    // Clears what an earlier card may have left visible, since the steps below mostly just turn
    // nodes on.
    for (ox::Node* node : std::initializer_list<ox::Node*>{m_petNode, m_newFlag, m_rareNormal, m_rareSilver,
                                                           m_rareGold, m_rarePlatinum, m_particle, m_hint})
        show(node, false);
    setIcon(m_icon, pet.roleDbInfo.smallIcon);
    setIcon(m_grayIcon, pet.roleDbInfo.smallIcon);

    const PetManager* pets = PetManager::getInstance();
    // Without a PetManager the card counts as inactive and shows the gray icon.
    const bool active = pets && pets->isPetCardActive(m_petId);
    show(m_petNode, active);
    show(m_grayIcon, !active);
    // Other rarities leave the badges hidden.
    if (row.rareType == RARE_TYPE_SILVER)
        show(m_rareSilver, true);
    else if (row.rareType == RARE_TYPE_GOLD)
        show(m_rareGold, true);
    else if (row.rareType == RARE_TYPE_PLATINUM)
        show(m_rarePlatinum, true);
    setText(m_serialNumber, std::to_string(row.petIndex));
    setText(m_petName, pet.roleDbInfo.name);
    setOpacityByActiveState();
    if (pets && pets->isPetActivable(m_petId)) {
        show(m_particle, true);
        show(m_hint, true);
    }

    show(m_pieceBarLayer, !row.isSprite && !active);
    const BItemBox* box = BItemBox::getInstance();
    const int count = box ? box->getItemCount(static_cast<unsigned>(row.activeItemId)) : 0;
    const int need = row.activeItemCount;
    setText(m_pieceRatio, std::to_string(count) + "/" + std::to_string(need));
    // 3 of 10 pieces scales the bar to 0.3 and 12 of 10 is capped at 1; a need of 0 skips the
    // division and shows a full bar.
    if (m_pieceBar)
        m_pieceBar->setScaleX(need > 0 ? std::min(static_cast<float>(count) / static_cast<float>(need), 1.0f) : 1.0f);
    show(m_pieceFullBar, count >= need);
}

// Also switches m_petNode, replacing the visibility setPetDbInfo took from the active state.
void KivPetCellItemCtrl::setNewFlag(bool shown) {
    show(m_petNode, shown);
    show(m_newFlag, shown);
}

void KivPetCellItemCtrl::setOpacityByActiveState() {
    const PetManager* pets = PetManager::getInstance();
    const unsigned char opacity = pets && pets->isPetCardActive(m_petId) ? kActiveOpacity : kInactiveOpacity;
    if (m_serialNumber)
        m_serialNumber->setOpacity(opacity);
    if (m_petName)
        m_petName->setOpacity(opacity);
}
