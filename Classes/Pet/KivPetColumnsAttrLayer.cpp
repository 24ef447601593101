/*
 * Shows a pet's attributes as text, copying them into labels each time updateUi() is called.
 * Nothing is kept of the pet, so the owner must call updateUi() again after a level, skill or
 * jewel change.
 */
#include "Pet/KivPetColumnsAttrLayer.h"

#include <cstdio>
#include <string>

#include "Pet.h"
#include "RoleBattleAttrInfo.h"
#include "kiv/KivMemberArray.h"
#include "label/LabelTTF.h"

// The five base stats, then the nineteen values ("hp", ...), then the nineteen bonuses beside them ("hp1", ...).
const std::vector<KivPetColumnsAttrLayer::Member> KivPetColumnsAttrLayer::kMembers =
    kiv::attrPanelRows<KivPetColumnsAttrLayer, &KivPetColumnsAttrLayer::m_baseLabels,
                       &KivPetColumnsAttrLayer::m_valueLabels, &KivPetColumnsAttrLayer::m_bonusLabels>(__FILE__,
                                                                                                      __LINE__);

KivPetColumnsAttrLayer* KivPetColumnsAttrLayer::layer() {
    KivPetColumnsAttrLayer* panel = fromLayout("pet_attr.kivi");
    if (panel)
        panel->initialize();
    return panel;
}

std::string KivPetColumnsAttrLayer::baseStatText(float value) {
    // One decimal, so 12.34 shows as "12.3"; snprintf cuts anything longer than the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%0.1f", static_cast<double>(value));
    return text;
}

void KivPetColumnsAttrLayer::updateUi(const Pet* pet) {
    if (!pet)
        return;
    const RoleAttrInfo own = pet->getRoleInfo().getAttrInfo();
    // The order must match the slots of m_baseLabels, since the loop below pairs them by index
    // alone.
    const float base[kBaseLabelCount] = {own.stamina, own.strength, own.magic, own.defence, own.dexterity};
    for (size_t i = 0; i < kBaseLabelCount; ++i)
        if (m_baseLabels[i])
            m_baseLabels[i]->setString(baseStatText(base[i]));
    kiv::writeAttrLabels(m_valueLabels, own.battleAttr);
    kiv::writeBonusLabels(m_bonusLabels, pet->getAddBattleAttrInfo());
}
