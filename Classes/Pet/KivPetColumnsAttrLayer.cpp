#include "Pet/KivPetColumnsAttrLayer.h"

#include <cstdio>
#include <string>

#include "Pet.h"
#include "RoleBattleAttrInfo.h"
#include "kiv/KivMemberArray.h"
#include "label/LabelTTF.h"

// The five base stats, then the nineteen values ("hp", ...), then the nineteen bonuses beside them ("hp1", ...).
const std::vector<KivPetColumnsAttrLayer::Member> KivPetColumnsAttrLayer::kMembers = [] {
    std::vector<Member> members = {
        KIV_MEMBER_AT("endurance", m_baseLabels, 0), KIV_MEMBER_AT("power", m_baseLabels, 1),
        KIV_MEMBER_AT("magic", m_baseLabels, 2),     KIV_MEMBER_AT("strength", m_baseLabels, 3),
        KIV_MEMBER_AT("quick", m_baseLabels, 4),
    };
    for (const auto& rows :
         {kiv::attrLabelRows<ScreenType, &ScreenType::m_valueLabels>(kiv::kAttrLabelNames, __FILE__, __LINE__),
          kiv::attrLabelRows<ScreenType, &ScreenType::m_bonusLabels>(kiv::kAttrLabelNames1, __FILE__, __LINE__)})
        members.insert(members.end(), rows.begin(), rows.end());
    return members;
}();

KivPetColumnsAttrLayer* KivPetColumnsAttrLayer::layer() {
    KivPetColumnsAttrLayer* panel = fromLayout("pet_attr.kivi");
    if (panel)
        panel->initialize();
    return panel;
}

std::string KivPetColumnsAttrLayer::baseStatText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%0.1f", static_cast<double>(value));
    return text;
}

std::string KivPetColumnsAttrLayer::bonusText(int value) {
    return "+ " + std::to_string(value);
}

void KivPetColumnsAttrLayer::updateUi(const Pet* pet) {
    if (!pet)
        return;
    const RoleAttrInfo own = pet->getRoleInfo().getAttrInfo();
    const float base[kBaseLabelCount] = {own.stamina, own.strength, own.magic, own.defence, own.dexterity};
    for (size_t i = 0; i < kBaseLabelCount; ++i)
        if (m_baseLabels[i])
            m_baseLabels[i]->setString(baseStatText(base[i]));
    kiv::writeAttrLabels(m_valueLabels, own.battleAttr);
    const RoleBattleAttrInfo added = pet->getAddBattleAttrInfo();
    for (size_t i = 0; i < kiv::kAttrLabelCount; ++i) {
        ox::LabelTTF* label = m_bonusLabels[i];
        if (!label)
            continue;
        const int bonus = kiv::attrLabelValue(added, i);
        label->setVisible(bonus > 0);
        if (bonus > 0)
            label->setString(bonusText(bonus));
    }
}
