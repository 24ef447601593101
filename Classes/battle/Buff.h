#pragma once

#include "battle/BuffDb.h"

namespace ox {
class Armature;
}

class FightingRole;

// One timed effect on one fighter: a raise or cut of attack or defence, a poison, a stun, sleep or
// petrification, an absorb or a shield (BuffEffectType). Owned by the fighter that holds it; made by the
// fighter's addBuff.
class Buff final {
public:
    // Reads the row of the id (a missing row gives effect type 0, no icon, no animation, white) and, with an
    // animation file, puts its armature on the owner.
    Buff(unsigned buffId, int rounds, int value, FightingRole* owner, unsigned skillId);
    // Removes its armature and its icon from the owner's HP bar and sets the owner's colour back to white.
    ~Buff();

    const BuffDbInfo& getDbInfo() const { return m_dbInfo; }
    int getEffectType() const { return m_dbInfo.effectType; }
    int getValue() const { return m_value; }
    int getRound() const { return m_round; }
    void decRound() { --m_round; }
    void decValue(int n) { m_value -= n; }
    void setRound(int round) { m_round = round; }
    // Value and rounds back to those it was made with.
    void resetRound();
    unsigned getSkillId() const { return m_skillId; }
    ox::Armature* getArmature() const { return m_armature; }
    // The owner is going away with its children: deleting the buff then touches nothing of it.
    void forgetOwner() {
        m_owner = nullptr;
        m_armature = nullptr;
    }

    bool isDebuff() const { return BuffDbInfo::isDebuffType(m_dbInfo.effectType); }
    bool isStateDebuff() const { return BuffDbInfo::isStateDebuffType(m_dbInfo.effectType); }
    bool isFrozen() const { return BuffDbInfo::isFrozenType(m_dbInfo.effectType); }

    Buff(const Buff&) = delete;
    Buff& operator=(const Buff&) = delete;

private:
    BuffDbInfo m_dbInfo;
    FightingRole* m_owner;
    ox::Armature* m_armature = nullptr;  // a child of the owner
    int m_value;
    int m_round;
    int m_originalValue;
    int m_originalRound;
    unsigned m_skillId;
};
