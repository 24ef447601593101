/*
 * Loads the fame tiers once into m_tiers and writes them to the paired name and threshold labels.
 * updateUi() compares the hero's fame with each tier's threshold and with the next one to choose
 * colours. This relies on the tiers being in ascending order of fame.
 */
#include "hero/KivFameLayer.h"

#include "HeroDataCenter.h"
#include "Helper.h"
#include "TextDb.h"
#include "kiv/KivMemberArray.h"
#include "label/LabelTTF.h"

const std::vector<KivFameLayer::Member> KivFameLayer::kMembers = {
    KIV_MEMBER_AT("name0", m_names, 0),   KIV_MEMBER_AT("name1", m_names, 1),   KIV_MEMBER_AT("name2", m_names, 2),
    KIV_MEMBER_AT("name3", m_names, 3),   KIV_MEMBER_AT("name4", m_names, 4),   KIV_MEMBER_AT("name5", m_names, 5),
    KIV_MEMBER_AT("name6", m_names, 6),   KIV_MEMBER_AT("name7", m_names, 7),   KIV_MEMBER_AT("name8", m_names, 8),
    KIV_MEMBER_AT("name9", m_names, 9),   KIV_MEMBER_AT("name10", m_names, 10), KIV_MEMBER_AT("fame0", m_fames, 0),
    KIV_MEMBER_AT("fame1", m_fames, 1),   KIV_MEMBER_AT("fame2", m_fames, 2),   KIV_MEMBER_AT("fame3", m_fames, 3),
    KIV_MEMBER_AT("fame4", m_fames, 4),   KIV_MEMBER_AT("fame5", m_fames, 5),   KIV_MEMBER_AT("fame6", m_fames, 6),
    KIV_MEMBER_AT("fame7", m_fames, 7),   KIV_MEMBER_AT("fame8", m_fames, 8),   KIV_MEMBER_AT("fame9", m_fames, 9),
    KIV_MEMBER_AT("fame10", m_fames, 10),
};

KivFameLayer* KivFameLayer::layer() {
    KivFameLayer* popup = fromLayout("fame.kivi");
    if (popup)
        popup->initialize();
    return popup;
}

void KivFameLayer::initialize() {
    // Emptied first, so a repeated call starts from a clean list. Without hero data it stays empty
    // and updateUi() leaves the labels untouched.
    m_tiers.clear();
    if (const HeroDataCenter* hero = HeroDataCenter::getInstance())
        hero->getFameDbInfo(m_tiers);
    updateUi();
}

void KivFameLayer::updateUi() {
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    const unsigned fame = hero ? static_cast<unsigned>(hero->getHeroFame()) : 0;
    const std::string fameWord = TextDb::getText("fame");
    // A table of fewer than eleven tiers leaves the rest of the labels as the layout has them.
    const int count = static_cast<int>(m_tiers.size()) < kTierCount ? static_cast<int>(m_tiers.size()) : kTierCount;
    // Does not check its index; callers keep it below count.
    auto threshold = [this](int i) { return static_cast<unsigned>(m_tiers[i].fameCount); };
    for (int i = 0; i < count; ++i) {
        ox::LabelTTF* name = m_names[i];
        ox::LabelTTF* need = m_fames[i];
        if (name) {
            name->setString(m_tiers[i].fameName);
            name->setColor(kNotReachedColor);
        }
        if (need) {
            need->setString(formatTextString("(%u %s)", threshold(i), fameWord.c_str()));
            need->setColor(kNotReachedColor);
            need->setVisible(true);
        }
        // Both labels were just set to the not-reached look, so an unreached tier is finished
        // here. With thresholds 0, 100 and 300 and a fame of 150, the third tier stops at this
        // point.
        if (fame < threshold(i))
            continue;
        if (need)
            need->setVisible(false);
        if (!name)
            continue;
        // The top tier shown has no next threshold to compare with, and testing this first keeps
        // threshold(i + 1) from reading past the list. In the example above, tier 0 is black
        // because 150 reaches 100, and tier 1 is current because 150 is below 300.
        const bool last = i == kTierCount - 1 || i + 1 >= count;
        name->setColor(last || fame < threshold(i + 1) ? kCurrentColor : kReachedColor);
    }
}
