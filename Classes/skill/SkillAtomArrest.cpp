#include "skill/SkillAtomArrest.h"

#include "battle/BattleLaterLink.h"

bool SkillAtomArrest::onCheckPresentationEnd() {
    return !m_popup || !m_popup->isVisible();
}

void SkillAtomArrest::onStart() {
    SkillAtom::onStart();
    m_popup = BattleLaterLink::showArrest(getSkill());
}
