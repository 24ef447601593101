#pragma once

#include "RoleDb.h"
#include "hero/FollowPetDb.h"

// One follow pet of the table, with the player's state of it. Owned by FollowPetManager.
class FollowPet final {
public:
    FollowPet() = default;

    // Keeps the row (owned by the manager) and loads the role record of `id`; false when the role table lacks
    // it, and the role record stays empty.
    bool init(unsigned id, const FollowPetDbInfo* row);

    // A diamond pet until it is bought; a fame pet while the hero's fame is below its condition (read at each
    // call, so it unlocks by itself); any other pet never.
    bool isLocked() const;
    bool hasBuyed() const { return m_bought; }
    // Bought stays bought.
    void setBuyed() { m_bought = true; }
    const FollowPetDbInfo* getFollowPetDbInfo() const { return m_row; }
    unsigned getFollowPetId() const { return m_row ? m_row->follow_pet_id : 0; }
    const RoleDbInfo& getRoleDbInfo() const { return m_role; }

    void setFollowing(bool following) { m_following = following; }
    bool isFollowing() const { return m_following; }
    // A double-experience pet has its function open whenever it follows; any other answers the stored flag.
    bool isFuncOpen() const;
    void setFuncOpen(bool open) { m_funcOpen = open; }

private:
    RoleDbInfo m_role;
    const FollowPetDbInfo* m_row = nullptr;
    bool m_bought = false;
    bool m_following = false;
    bool m_funcOpen = false;
};
