/*
 * Fills one row of the pet list from the managers' present data and turns a tap on it into a call
 * to its listener. layer() builds a single row from the layout, while KivPetChoiceLayer builds its
 * rows itself and calls initialize() directly. The texts are written once, so a later change of
 * the pet needs another initialize().
 */
#include "Pet/KivPetChoiceItemLayer.h"

#include "HangPetManager.h"
#include "Pet.h"
#include "PetManager.h"
#include "battle/TeamUi.h"
#include "label/LabelTTF.h"
#include "sprite/Sprite.h"

const std::vector<KivPetChoiceItemLayer::Member> KivPetChoiceItemLayer::kMembers = {
    KIV_MEMBER("icon", m_icon),
    KIV_MEMBER("name", m_name),
    KIV_MEMBER("level", m_level),
    KIV_MEMBER("hang", m_hang),
};

const std::vector<KivSelector> KivPetChoiceItemLayer::kSelectors = {
    KIV_SELECTOR("on_select", onSelect),
};

KivPetChoiceItemLayer* KivPetChoiceItemLayer::layer(int waterId, PetChocieItemSelectedEvent* listener) {
    KivPetChoiceItemLayer* row = fromLayout("pet_choice_item.kivi");
    if (row)
        row->initialize(waterId, listener);
    return row;
}

void KivPetChoiceItemLayer::initialize(int waterId, PetChocieItemSelectedEvent* listener) {
    // Kept before the pet is looked up, so a row whose pet is not found still reports its water id
    // when tapped.
    m_waterId = waterId;
    m_listener = listener;
    const PetManager* pets = PetManager::getInstance();
    const Pet* pet = pets ? pets->getPetByWaterId(waterId) : nullptr;
    if (!pet)
        return;
    teamui::showImage(m_icon, pet->getRoleInfo().getRoleDbInfo().smallIcon);
    teamui::setText(m_name, pet->getNewName());
    teamui::setText(m_level, "lv" + std::to_string(pet->getRoleInfo().getLevel()));
    const HangPetManager* hang = HangPetManager::getInstance();
    teamui::show(m_hang, hang && hang->isPetHanging(static_cast<unsigned>(waterId)));
}

void KivPetChoiceItemLayer::onSelect(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (m_listener)
        m_listener->onPetChocieItemSelected(static_cast<unsigned>(m_waterId));
}
