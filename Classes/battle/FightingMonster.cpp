/*
 * Builds a monster fighter from its monster_ai row and handles taps on it as an enemy target.
 * create copies the row, derives attributes and skill levels from role and level, then runs init
 * and fills the HP bar; later queries read these copies instead of the table. A tap has to pass
 * the checks on phase, skill bar, target flag and target type before the choice is stored in
 * BattlePhaseDataCenter.
 */
#include "battle/FightingMonster.h"

#include <algorithm>
#include <string>

#include "PetManager.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "battle/KivBattleSkillSelectionLayer.h"
#include "battle/BattlePhaseDataCenter.h"
#include "battle/BattlePhase.h"
#include "battle/FightRoleType.h"
#include "battle/KivBattleScene.h"
#include "GameTutorial/TutorailManager.h"
#include "kiv/KivLoaderFactory.h"
#include "skill/UseSkillHelper.h"

FightingMonster* FightingMonster::create(unsigned monsterId) {
    const MonsterAiDb* table = MonsterAiDb::getInstance();
    const MonsterAiDbInfo* row = table ? table->loadDbInfo(monsterId) : nullptr;
    if (!row) {
        ox::logError("FightingMonster: monster %u has no monster_ai row", monsterId);
        return nullptr;
    }
    auto* monster = new FightingMonster();
    monster->m_row = *row;
    BRoleInfo role;
    role.init(row->roleId);
    // The level must be set before the attributes are read, as they are taken for that level.
    role.forceSetLevel(row->level);
    monster->m_attributes = role.getAttrInfo().battleAttr;
    for (int i = 0; i < MonsterAiDbInfo::kSkillCount; ++i) {
        SkillSlot& slot = monster->m_slots[i];
        slot.info = row->skills[i];
        // Id 0 marks an empty slot; its SkillInfo is left without a skill.
        if (slot.info.skillId == 0)
            continue;
        slot.skill.initialize(slot.info.skillId, false);
        // Skills gain one level for every six monster levels: 1 to 6 give 1, 7 gives 2, 20 gives 1
        // + 19 / 6 = 4, capped at the skill's maxLevel. initialize has to come first, since the
        // cap is read from the record it sets up.
        slot.skill.setLevel(std::min(1 + (row->level - 1) / 6, slot.skill.getDbInfo().maxLevel));
    }
    if (!monster->init(row->roleId)) {
        delete monster;
        return nullptr;
    }
    monster->autorelease();
    monster->fillHpBar();
    return monster;
}

int FightingMonster::getRoleType() const {
    return FIGHT_ROLE_TYPE_MONSTER;
}

int FightingMonster::getLevel() const {
    return m_row.level;
}

SkillInfo* FightingMonster::getFightSkillById(int skillId) {
    // Slots come first, so a slot with the normal attack's id wins over the fighter's own record.
    // Empty slots are skipped, or a lookup of 0 would match one.
    for (SkillSlot& slot : m_slots)
        if (slot.info.skillId != 0 && static_cast<int>(slot.info.skillId) == skillId)
            return &slot.skill;
    return skillId == static_cast<int>(kNormalAttackId) ? ownRecord(skillId) : nullptr;
}

MonsterSkillInfo FightingMonster::getMonsterSkillInfo(int slot) const {
    return slot >= 0 && slot < MonsterAiDbInfo::kSkillCount ? m_slots[slot].info : MonsterSkillInfo();
}

void FightingMonster::onSelect(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    const KivBattleScene* scene = KivBattleScene::getInstance();
    BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    if (!scene || !center || scene->getCurrenPhase() != BATTLE_PHASE_ACTION_SELECTION)
        return;
    const KivBattleSkillSelectionLayer* bar = KivBattleSkillSelectionLayer::getInstance();
    if (!bar || !bar->isEnabled() || !isTargetFlagShown())
        return;
    const int targetType = center->getTargetType();
    if (targetType != 1 && targetType != 3)
        return;
    TargetSelectionInfo choice;
    choice.enemy = this;
    choice.allEnemies = targetType == 3;
    // A refused choice leaves the stored selection as it was.
    if (UseSkillHelper::canUseSkill(center->getAttacker(), center->getSelectedSkillId(), choice)) {
        center->setTargetSelectionInfo(choice);
        ox::EventLog::emit("battle", "target " + getBattleName() + " chosen for skill " +
                                         std::to_string(center->getSelectedSkillId()));
    }
    if (TutorailManager* tutorials = TutorailManager::getInstance())
        tutorials->nextStep();
}

bool FightingMonster::canBeArrested() const {
    const PetManager* pets = PetManager::getInstance();
    return !m_arrested && m_row.arrestPetId != 0 && pets && pets->isPetCardActive(m_row.arrestPetId);
}

void FightingMonster::addArrestEffect() {
    if (m_arrestEffect)
        return;
    m_arrestEffect = KivLoaderFactory::loadNodeFromLayout("arrest_effect.kivi");
    if (!m_arrestEffect)
        return;
    m_arrestEffect->setPosition(0, getRoleSize().height / 2);
    addChild(m_arrestEffect);
}

void FightingMonster::removeArrestEffect() {
    if (!m_arrestEffect)
        return;
    m_arrestEffect->removeFromParent();
    // The pointer must not outlive the removed node; null also lets addArrestEffect load a new
    // one.
    m_arrestEffect = nullptr;
}
