#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
}

// The small popup with a skill's name and description ("skill_comment.kivi") that the battle's skill bar
// shows while a skill cell is held.
class KivSkillCommentCtrl final : public KivScreen<KivSkillCommentCtrl> {
public:
    static const std::vector<Member> kMembers;

    // The popup, autoreleased; null when the layout cannot be read.
    static KivSkillCommentCtrl* layer();

    // "skill_name" the skill's name, "skill_comment" its description; a skill the table lacks shows both
    // empty.
    void setSkillId(unsigned skillId);
    unsigned getSkillId() const { return m_skillId; }

private:
    ox::LabelTTF* m_name = nullptr;
    ox::LabelTTF* m_comment = nullptr;
    unsigned m_skillId = 0;
};

class KivSkillCommentCtrlLoader final : public KivNodeLoader<KivSkillCommentCtrlLoader, KivSkillCommentCtrl> {};
