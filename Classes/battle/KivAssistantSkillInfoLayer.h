#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class Sprite;
}  // namespace ox

class SkillInfo;

// The description of one assister skill, shown while the player holds its icon ("assistant_skill_info.kivi").
// Its child with tag 0 is the plate; the opener centres the popup by half its width.
class KivAssistantSkillInfoLayer final : public KivScreen<KivAssistantSkillInfoLayer> {
public:
    static constexpr int kPlateTag = 0;

    static const std::vector<Member> kMembers;

    // The popup, empty; autoreleased, null when the layout cannot be read.
    static KivAssistantSkillInfoLayer* layer();

    // Shows the popup with the skill's icon, level, name and description; a skill of the assister's own that
    // the hero's level has not unlocked yet also names the level it needs. The skill is not owned.
    void setSkillInfo(const SkillInfo* skill, bool heroSkill);
    const SkillInfo* getSkillInfo() const { return m_skill; }

private:
    ox::Sprite* m_icon = nullptr;
    ox::LabelTTF* m_name = nullptr;
    ox::LabelTTF* m_level = nullptr;
    ox::LabelTTF* m_unlockLevel = nullptr;
    ox::LabelTTF* m_description = nullptr;

    const SkillInfo* m_skill = nullptr;
    bool m_heroSkill = false;
};

class KivAssistantSkillInfoLayerLoader final
    : public KivNodeLoader<KivAssistantSkillInfoLayerLoader, KivAssistantSkillInfoLayer> {};
