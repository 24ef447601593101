#include "hero/FollowPet.h"

#include "HeroDataCenter.h"
#include "base/Log.h"

namespace {

// Without a hero model the hero has no fame, so only fame pets that need none are open.
int heroFame() {
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    return hero ? hero->getHeroFame() : 0;
}

}  // namespace

bool FollowPet::init(unsigned id, const FollowPetDbInfo* row) {
    m_row = row;
    m_role = RoleDbInfo();
    m_role.id = id;
    RoleDb* roles = RoleDb::getInstance();
    if (roles && roles->loadRoleDbInfo(m_role))
        return true;
    // The pet stays in the list with an empty role record: no name, icon or figure.
    ox::logPrint(ox::LogPriority::Warn, "orvix",
                 "FollowPet: data.db role has no row %u for its follow_pet row", id);
    return false;
}

bool FollowPet::isLocked() const {
    if (!m_row)
        return false;
    switch (m_row->condition_type) {
        case 1:
            return !m_bought;
        case 2:
            return heroFame() < m_row->condition;
        default:
            return false;
    }
}

bool FollowPet::isFuncOpen() const {
    if (m_row && m_row->func_type == FollowPetFuncDoubleExp && m_following)
        return true;
    return m_funcOpen;
}
