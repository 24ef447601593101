/*
 * Builds the popup from its layout and fills its two labels from the skill's table row; the id is
 * kept even when the row or a label is absent.
 */
#include "skill/KivSkillCommentCtrl.h"

#include "label/LabelTTF.h"
#include "skill/SkillDb.h"

const std::vector<KivSkillCommentCtrl::Member> KivSkillCommentCtrl::kMembers = {
    KIV_MEMBER("skill_name", m_name),
    KIV_MEMBER("skill_comment", m_comment),
};

KivSkillCommentCtrl* KivSkillCommentCtrl::layer() {
    return fromLayout("skill_comment.kivi");
}

void KivSkillCommentCtrl::setSkillId(unsigned skillId) {
    m_skillId = skillId;
    SkillConfigDbInfo row;
    SkillDb::loadSkillDbInfo(skillId, row);
    if (m_name)
        m_name->setString(row.name);
    if (m_comment)
        m_comment->setString(row.commonDesc);
}
