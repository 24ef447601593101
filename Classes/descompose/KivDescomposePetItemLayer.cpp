/*
 * Shows one pet as a selectable row and reports each toggle to the page. A tap on the row flips
 * its selection, adjusts the shared count of selected spirits in DescomposeManager, redraws the
 * mark and then calls the listener, which reads the new state and the stone count back from the
 * row. The row keeps no total; that is the listener's part.
 */
#include "descompose/KivDescomposePetItemLayer.h"

#include "Pet.h"
#include "Pet/KivStarLevelCtrl.h"
#include "PetDb.h"
#include "battle/TeamUi.h"
#include "descompose/DescomposeManager.h"
#include "kiv/KivStrokeLabelTTF.h"
#include "label/LabelTTF.h"
#include "sprite/Sprite.h"

namespace {
constexpr float kIconScale = 0.5f;
}

const std::vector<KivDescomposePetItemLayer::Member> KivDescomposePetItemLayer::kMembers = {
    KIV_MEMBER("icon", m_icon),   KIV_MEMBER("select", m_select), KIV_MEMBER("level", m_level),
    KIV_MEMBER("name", m_name),   KIV_MEMBER("stars", m_stars),   KIV_MEMBER("quality_ttf", m_quality),
};

const std::vector<KivSelector> KivDescomposePetItemLayer::kSelectors = {
    KIV_SELECTOR("on_select", onSelect),
};

KivDescomposePetItemLayer* KivDescomposePetItemLayer::layer(Pet* pet, KivDescomposePetItemlLayerEvent* listener) {
    KivDescomposePetItemLayer* row = fromLayout("descompose_pet_item.kivi");
    if (row)
        row->initialize(pet, listener);
    return row;
}

void KivDescomposePetItemLayer::initialize(Pet* pet, KivDescomposePetItemlLayerEvent* listener) {
    m_pet = pet;
    m_listener = listener;
    if (m_pet) {
        teamui::showImage(m_icon, m_pet->getRoleInfo().getRoleDbInfo().smallIcon);
        if (m_icon)
            m_icon->setScale(kIconScale);
    }
    // The yield is stored once here, so deselecting takes off the same number that selecting
    // added, even if the pet's level changes in between.
    updateStoneCount();
    updateUi();
}

void KivDescomposePetItemLayer::updateUi() {
    // Drawn before the pet is checked, so the mark follows the selection even on a row without a
    // pet.
    teamui::show(m_select, m_selected);
    if (!m_pet)
        return;
    teamui::setText(m_level, "lv" + std::to_string(m_pet->getRoleInfo().getLevel()));
    teamui::setText(m_name, m_pet->getNewName());
    if (m_stars)
        m_stars->showStarLevel(m_pet->getStarLevel());
    teamui::setText(m_quality, teamui::qualityText(m_pet->getRoleInfo().getQuality()));
}

// A level 30 pet yields 30 stones; a row without a pet yields 0.
void KivDescomposePetItemLayer::updateStoneCount() {
    m_stones = m_pet ? m_pet->getRoleInfo().getLevel() : 0;
}

int KivDescomposePetItemLayer::getWarerId() const {
    return m_pet ? m_pet->getWaterId() : 0;
}

bool KivDescomposePetItemLayer::isSpirit() const {
    const PetBaseDbInfo* row = m_pet ? m_pet->getPetBaseDbInfo() : nullptr;
    return row && row->isSprite;
}

void KivDescomposePetItemLayer::onSelect(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // Flipped before anything else, because the spirit count, the mark and the listener all go by
    // the new value.
    m_selected = !m_selected;
    if (isSpirit()) {
        if (DescomposeManager* manager = DescomposeManager::getInstance()) {
            if (m_selected)
                manager->addSelectSpiritDescomposeCount();
            else
                manager->desSelectSpiritDescomposeCount();
        }
    }
    updateUi();
    if (m_listener)
        m_listener->onPetItemSelect(this);
}
