/*
 * Loads a buff's table row, hangs its effect armature on the owner's node, and takes armature and
 * HP bar icon away again on destruction. The destructor calls back into the owner, so an owner
 * that goes first has to call forgetOwner. The icon itself is added by the owner's addBuff, not
 * here.
 */
#include "battle/Buff.h"

#include <cmath>

#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "battle/FightingRole.h"
#include "kiv/KivMonsterHpCtrl.h"

Buff::Buff(unsigned buffId, int rounds, int value, FightingRole* owner, unsigned skillId)
    : m_owner(owner),
      m_value(value),
      m_round(rounds),
      m_originalValue(value),
      m_originalRound(rounds),
      m_skillId(skillId) {
    BuffDb::loadDbInfo(buffId, m_dbInfo);
    if (m_dbInfo.armatureFile.empty() || !m_owner)
        return;
    ox::ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/" + m_dbInfo.armatureFile +
                                                                ".ExportJson");
    m_armature = ox::Armature::create(m_dbInfo.armatureFile);
    if (!m_armature)
        return;
    m_armature->getAnimation()->play(m_dbInfo.movement);
    // A mirrored owner has a negative x scale; fabs keeps the effect from being mirrored with it.
    m_armature->setScaleX(std::fabs(m_owner->getOriginalScaleX()));
    m_armature->setScaleY(m_owner->getOriginalScaleY());
    m_armature->setPosition(0, m_owner->getRoleSize().height * m_owner->getOriginalScaleY());
    m_owner->addChild(m_armature, 1);
}

Buff::~Buff() {
    if (m_armature)
        m_armature->removeFromParent();
    if (!m_owner)
        return;
    if (KivMonsterHpCtrl* bar = m_owner->getHpBar())
        bar->removeBuffIcon(m_dbInfo.id);
    m_owner->setArmatureColor(ox::Color3B::white());
}

void Buff::resetRound() {
    m_value = m_originalValue;
    m_round = m_originalRound;
}
