/*
 * Turns the type name from a skill script into a new atom object. A constant table pairs each name
 * with a function that allocates the matching class, and create searches it from the top. The
 * result is a bare atom: Skill::addAtom takes ownership, then gives it its skill, fighters and
 * properties.
 */
#include "skill/SkillAtomFactory.h"

#include <cstring>

#include "skill/SkillAtomAddBuff.h"
#include "skill/SkillAtomAddHp.h"
#include "skill/SkillAtomAnimation.h"
#include "skill/SkillAtomArrest.h"
#include "skill/SkillAtomBlackScreen.h"
#include "skill/SkillAtomDamage.h"
#include "skill/SkillAtomDelay.h"
#include "skill/SkillAtomFadeoutSprite.h"
#include "skill/SkillAtomMovableAnimation.h"
#include "skill/SkillAtomMovableSprite.h"
#include "skill/SkillAtomMoveRole.h"
#include "skill/SkillAtomNextEnemy.h"
#include "skill/SkillAtomRemoveAllDebuffs.h"
#include "skill/SkillAtomRevive.h"
#include "skill/SkillAtomRoleAnimation.h"
#include "skill/SkillAtomRoleEffect.h"
#include "skill/SkillAtomScreenShake.h"
#include "skill/SkillAtomSceneEffect.h"
#include "skill/SkillAtomShowUI.h"
#include "skill/SkillAtomSlow.h"
#include "skill/SkillAtomSockBlood.h"
#include "skill/SkillAtomSound.h"
#include "skill/SkillAtomSteal.h"

namespace {

// Gives every atom class a creator with the same signature, so that plain function pointers fit in
// one table. T must derive from SkillAtom and be default constructible.
template <typename T>
SkillAtom* make() {
    return new T();
}

struct Kind {
    const char* name;
    SkillAtom* (*make)();
};

// The names are matched against script data, so renaming a class must not change its string here.
// A new kind needs its header included above and a row in this table, or its script entries
// produce no atom.
const Kind kKinds[] = {
    {"SkillAtomAnimation", &make<SkillAtomAnimation>},
    {"SkillAtomMovableAnimation", &make<SkillAtomMovableAnimation>},
    {"SkillAtomFadeoutSprite", &make<SkillAtomFadeoutSprite>},
    {"SkillAtomDamage", &make<SkillAtomDamage>},
    {"SkillAtomDelay", &make<SkillAtomDelay>},
    {"SkillAtomMovableSprite", &make<SkillAtomMovableSprite>},
    {"SkillAtomSceneEffect", &make<SkillAtomSceneEffect>},
    {"SkillAtomAddBuff", &make<SkillAtomAddBuff>},
    {"SkillAtomRemoveAllDebuffs", &make<SkillAtomRemoveAllDebuffs>},
    {"SkillAtomAddHp", &make<SkillAtomAddHp>},
    {"SkillAtomSockBlood", &make<SkillAtomSockBlood>},
    {"SkillAtomRevive", &make<SkillAtomRevive>},
    {"SkillAtomMoveRole", &make<SkillAtomMoveRole>},
    {"SkillAtomRoleAnimation", &make<SkillAtomRoleAnimation>},
    {"SkillAtomRoleEffect", &make<SkillAtomRoleEffect>},
    {"SkillAtomSound", &make<SkillAtomSound>},
    {"SkillAtomBlackScreen", &make<SkillAtomBlackScreen>},
    {"SkillAtomScreenShake", &make<SkillAtomScreenShake>},
    {"SkillAtomSlow", &make<SkillAtomSlow>},
    {"SkillAtomArrest", &make<SkillAtomArrest>},
    {"SkillAtomSteal", &make<SkillAtomSteal>},
    {"SkillAtomNextEnemy", &make<SkillAtomNextEnemy>},
    {"SkillAtomShowUI", &make<SkillAtomShowUI>},
};

}  // namespace

SkillAtom* SkillAtomFactory::create(const char* typeName) {
    if (!typeName)
        return nullptr;
    // The comparison is exact and case-sensitive: "SkillAtomDelay" gives a delay atom,
    // "skillatomdelay" gives null.
    for (const Kind& kind : kKinds)
        if (std::strcmp(kind.name, typeName) == 0)
            return kind.make();
    return nullptr;
}
