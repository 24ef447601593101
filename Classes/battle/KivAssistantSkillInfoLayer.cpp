/*
 * Fills one reusable popup with a skill's data; the opener calls setSkillInfo for each press and
 * places the popup itself.
 */
#include "battle/KivAssistantSkillInfoLayer.h"

#include "Helper.h"
#include "HeroDataCenter.h"
#include "TextDb.h"
#include "battle/TeamUi.h"
#include "label/LabelTTF.h"
#include "skill/SkillInfo.h"
#include "sprite/Sprite.h"

const std::vector<KivAssistantSkillInfoLayer::Member> KivAssistantSkillInfoLayer::kMembers = {
    KIV_MEMBER("icon", m_icon),
    KIV_MEMBER("name", m_name),
    KIV_MEMBER("level", m_level),
    KIV_MEMBER("unlock_level", m_unlockLevel),
    KIV_MEMBER("description", m_description),
};

KivAssistantSkillInfoLayer* KivAssistantSkillInfoLayer::layer() {
    return fromLayout("assistant_skill_info.kivi");
}

void KivAssistantSkillInfoLayer::setSkillInfo(const SkillInfo* skill, bool heroSkill) {
    using namespace teamui;
    // Kept as a plain pointer, so the skill has to outlive its use through getSkillInfo.
    m_skill = skill;
    m_heroSkill = heroSkill;
    setVisible(true);
    if (!skill)
        return;
    showImage(m_icon, skill->getDbInfo().icon);
    setText(m_level, levelText(skill->getLevel()));
    setText(m_name, skill->getDbInfo().name);
    setText(m_description, skill->getDbInfo().commonDesc);
    // Hidden first, since the popup is reused and may still show the line of an earlier skill.
    show(m_unlockLevel, false);
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    // Without hero data the level counts as 1.
    const int heroLevel = hero ? hero->getRoleInfo().getLevel() : 1;
    // A skill lent to the hero gets no unlock line, whatever its level.
    if (!heroSkill && !skill->isUnlocked(heroLevel)) {
        const std::string format = TextDb::getText("PetSkillLockTips");
        setText(m_unlockLevel, formatTextString(format.c_str(), skill->getDbInfo().unlockLevel));
        show(m_unlockLevel, true);
    }
}
