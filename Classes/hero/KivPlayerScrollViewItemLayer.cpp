/*
 * Loads the profile's attribute page and writes the hero's base attributes, own battle values and
 * added bonuses into three label arrays, once in layer() and again whenever the owner calls
 * updateUi().
 */
#include "hero/KivPlayerScrollViewItemLayer.h"

#include <string>

#include "HeroDataCenter.h"
#include "label/LabelTTF.h"

// The three label arrays are handed to a shared template as member pointers, which makes the
// binding rows for them.
const std::vector<KivPlayerScrollViewItemLayer::Member> KivPlayerScrollViewItemLayer::kMembers =
    kiv::attrPanelRows<KivPlayerScrollViewItemLayer, &KivPlayerScrollViewItemLayer::m_baseLabels,
                       &KivPlayerScrollViewItemLayer::m_valueLabels,
                       &KivPlayerScrollViewItemLayer::m_bonusLabels>(__FILE__, __LINE__);

const std::vector<KivSelector> KivPlayerScrollViewItemLayer::kSelectors = {
    KIV_SELECTOR("on_equip", onEquip),
};

KivPlayerScrollViewItemLayer* KivPlayerScrollViewItemLayer::layer() {
    KivPlayerScrollViewItemLayer* page = fromLayout("player_attr_item.kivi");
    if (page)
        page->updateUi();
    return page;
}

void KivPlayerScrollViewItemLayer::updateUi() {
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    if (!hero)
        return;
    const RoleAttrInfo base = hero->getBaseAttrInfo();
    // The order has to match m_baseLabels: stamina goes to label 0 and dexterity to label 4.
    const float stats[kiv::kBaseLabelCount] = {base.stamina, base.strength, base.magic, base.defence,
                                               base.dexterity};
    // The cast drops the fraction, so 12.9 shows as 12; a label that was not bound is skipped.
    for (size_t i = 0; i < kiv::kBaseLabelCount; ++i)
        if (m_baseLabels[i])
            m_baseLabels[i]->setString(std::to_string(static_cast<int>(stats[i])));
    kiv::writeAttrLabels(m_valueLabels, hero->getSelfBattleAttrInfo());
    kiv::writeBonusLabels(m_bonusLabels, hero->getAddBattleAttrInfo());
}

void KivPlayerScrollViewItemLayer::onEquip(ox::Ref*, unsigned int) {}
