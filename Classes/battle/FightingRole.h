#pragma once

#include <memory>
#include <string>
#include <vector>

#include "RoleBattleAttrInfo.h"
#include "RoleDb.h"
#include "base/Types.h"
#include "scene/Node.h"
#include "skill/SkillInfo.h"

namespace ox {
class Armature;
class ControlButton;
class SkeletonAnimation;
}  // namespace ox

class Buff;
class KivMonsterHpCtrl;

// One figure on the battle field: the hero, an assister, a pet or a monster. The base shows the role's
// animation (an armature or a skeleton, by the role row's "armature_type"), its shadow, an HP bar with buff
// icons, a target flag and a ghost for the dead; it holds HP, buffs and the per-skill hit marks, computes
// attack, defence and skill values, takes damage and healing, and turns a tap into a target choice. The
// kinds say where level, attributes and skills come from. Fighters are children of the battle field node and
// die with the battle scene.
class FightingRole : public ox::Node {
public:
    static constexpr unsigned kNormalAttackId = SkillConfigDbInfo::kNormalAttackId;
    static constexpr unsigned kHoldId = SkillConfigDbInfo::kHoldId;
    // The story step during which the hero outruns everyone.
    static constexpr unsigned kFastHeroStoryId = 4010402;

    ~FightingRole() override;

    // Reads the role row and builds the figure: the records of skills 10000 and 10001, the shadow, the
    // animation, the touch button, the target flag, the HP bar and the hidden ghost. Called by every kind's
    // create; false when the role has no row.
    bool init(unsigned roleId);
    using ox::Node::init;

    // --- virtual operations
    // Armature: plays the movement unless it is the current one; skeleton: sets it on track 0, not looping.
    virtual void playAnimation(const char* name);
    virtual int getHp() const { return m_hp; }
    // Stores HP; the HP bar shows the ratio and the numbers and is visible only while HP >= 1.
    virtual void setHp(int hp);
    virtual int getMaxHp() const;
    // Attack x (100 + attack up - attack down) / 100, integer arithmetic.
    virtual int getAd() const;
    virtual int getAp() const;
    // Defence x (100 + defence up - defence down) / 100; a petrified fighter's then x (100 + value) / 100.
    virtual int getAdDefense() const;
    virtual int getApDefense() const;
    virtual int getSpeed() const;
    // May be 0 or negative; the damage atom turns it into at least 1.
    virtual int getSkillDamageValue(unsigned skillId, FightingRole* target);
    // The target's max HP x the skill's value / 100.
    virtual int getSkillAddHpValue(unsigned skillId, FightingRole* target);
    virtual int getSkillAddBuffValue(unsigned skillId, unsigned buffId);
    virtual int getSkillAddBuffRound(unsigned skillId, unsigned buffId);
    // 1 for 10000 and 10001, else the level of the fighter's record (0 without one).
    virtual int getSkillLevel(unsigned skillId);
    virtual int getSkillAddBuffProbability(unsigned skillId);
    virtual int getSkillEffectType(unsigned skillId);
    // False for 10000 and 10001, else the record's cooldown (true without a record).
    virtual bool isInCd(unsigned skillId);
    virtual int getRoleType() const = 0;  // FightRoleType
    virtual int getLevel() const = 0;
    virtual int getFightSkillCount() const = 0;
    // Null when out of range.
    virtual SkillInfo* getFightSkillByIndex(int index) = 0;
    // Null when the fighter has no such skill.
    virtual SkillInfo* getFightSkillById(int skillId) = 0;
    virtual RoleBattleAttrInfo getBattleAttrInfo() const = 0;
    // The tap on the touch button; the base does nothing.
    virtual void onSelect(ox::Ref* sender, unsigned int controlEvent);
    // After every change of buffs; the base does nothing.
    virtual void onBuffsChanged() {}

    // --- hit points
    // Nothing on a fighter already dead. Otherwise an absorb buff turns the hit into healing and is used
    // up, a shield takes one from its value; either marks the fighter and the current attacker damage-failed.
    // Else HP drops (never below 0) with a shake and a damage label; a fighter that falls counts a death,
    // records the killing skill, loses its buffs and lies, shows its ghost or, a monster, fades out; the last
    // monster to fall slows the battle down.
    void decHp(int damage, bool critical, unsigned skillId);
    // HP + n, at most max HP, with a green label.
    void addHp(int n);
    // Hides the ghost, shows the body, plays "idle" and heals by hp.
    void revive(int hp);
    bool isDead() const { return m_hp < 1; }

    // --- buffs: one state-debuff slot and a list of the others in the order added
    // A buff of an id already held is only reset (value and rounds as first made); a new state debuff
    // replaces the one in the slot; anything else joins the list. Its icon goes on the HP bar.
    void addBuff(unsigned buffId, int value, int rounds, unsigned skillId);
    // Every buff loses a round; those left without rounds go.
    void decBuffRound();
    void clearInvalidBuffs();
    // The state debuff and every debuff of the list go; buffs stay.
    void removeAllDebuffs();
    void removeAllbuffs();
    // A sleeping fighter loses its debuffs; otherwise nothing.
    void wakeUp();
    bool hasAnyDebuff() const;
    // Stunned, asleep or petrified: the fighter loses its turns.
    bool isFrozen() const;
    // The state debuff, or null.
    Buff* getDebuff() const { return m_stateDebuff.get(); }
    std::vector<Buff*> getBuffs() const;
    // The sum of the values of every held buff of that effect type (list and slot).
    int getBuffAttributeValue(int effectType) const;

    // --- turns and records
    void addActRound() { ++m_actRound; }
    int getActRound() const { return m_actRound; }
    int getDeadNumber() const { return m_deadNumber; }
    // The skill that killed the fighter last; 0 when it never died.
    unsigned GetSkillToDeath() const { return m_skillToDeath; }
    unsigned getRoleId() const { return m_roleId; }
    const RoleDbInfo& getRoleDbInfo() const { return m_roleDbInfo; }
    // The name on the HP bar (the node's own name, Node::getName, is the fighter's battle name).
    const std::string& getName() const { return m_displayName; }
    // "player_<slot>" or "monster_<slot>" once placed; the touch button carries it too.
    void setBattleSlot(bool player, int slot);
    const std::string& getBattleName() const { return m_battleName; }

    // --- nodes and looks
    void showHp(bool show);
    KivMonsterHpCtrl* getHpBar() const { return m_hpBar; }
    // Shown: the ghost (when visible) or else the body is tinted in a loop, green for an ally target type
    // (2, 4, 6) of the selected skill, red otherwise. Hidden: both stop and turn white again.
    void showTargetFlag(bool show);
    bool isTargetFlagShown() const;
    ox::Node* getTargetFlag() const { return m_targetFlag; }
    // The body's opacity, unless the ghost is visible.
    void setArmatureOpacity(uint8_t opacity);
    void setArmatureColor(const ox::Color3B& color);
    // The armature or the skeleton, whichever the role uses.
    ox::Node* getArmatureNode() const;
    // The current movement or skeleton animation, or "".
    std::string getCurAnimation() const;
    // The touch button's size.
    ox::Size getRoleSize() const;
    ox::ControlButton* getTouchButton() const { return m_touchButton; }
    ox::Armature* getGhost() const { return m_ghost; }
    // "shanbi" (evade), "baoji" (critical hit), "mianyi" (blocked): the movement of "battle_piaozi" at the
    // fighter's height for 1 s.
    void addBattleEffect(const char* name);
    // "shanbi" and a hop away from the other side and back.
    void playEvadeEffect();
    // The body fades to opacity 1 and the ghost shows.
    void showDeadAmarture();

    // --- marks
    void setDamaged(bool damaged) { m_damaged = damaged; }
    bool isDamaged() const { return m_damaged; }
    void setDamageFail(bool failed) { m_damageFail = failed; }
    bool isDamageFail() const { return m_damageFail; }
    void setPosFront(bool front) { m_posFront = front; }
    bool isPosFront() const { return m_posFront; }

    // --- placement (the body takes the scales; the fighter node the position and z-order)
    void setOriginalPosition(const ox::Vec2& position) { m_originalPosition = position; }
    const ox::Vec2& getOriginalPosition() const { return m_originalPosition; }
    void setOriginalScaleX(float scale);
    float getOriginalScaleX() const { return m_originalScaleX; }
    void setOriginalScaleY(float scale);
    float getOriginalScaleY() const { return m_originalScaleY; }
    void setOriginalZOrder(int z) { m_originalZOrder = z; }
    int getOriginalZOrder() const { return m_originalZOrder; }

    void onEnter() override;
    void onExit() override;
    // While alive: a finished movement or an empty skeleton track goes back to "idle".
    void update(float dt) override;

protected:
    FightingRole();

    // The kinds fill HP (to the max) and the HP bar's level, name and HP once they know their role.
    void fillHpBar();
    void setDisplayName(const std::string& name) { m_displayName = name; }
    SkillInfo* ownRecord(int skillId);
    // The ally tap of the hero, assisters and pets.
    void selectAsAlly();

private:
    void buildAnimation();
    void buildTouchButton();
    void showChangeLabel(int amount, const ox::Color3B& color);
    void die(unsigned skillId);

    RoleDbInfo m_roleDbInfo;
    unsigned m_roleId = 0;
    std::string m_displayName;
    std::string m_battleName;
    int m_hp = 0;
    int m_actRound = 0;
    int m_deadNumber = 0;
    unsigned m_skillToDeath = 0;
    SkillInfo m_normalAttack;
    SkillInfo m_hold;

    std::unique_ptr<Buff> m_stateDebuff;
    std::vector<std::unique_ptr<Buff>> m_buffs;

    bool m_posFront = false;
    bool m_damaged = false;
    bool m_damageFail = false;
    ox::Vec2 m_originalPosition;
    float m_originalScaleX = 1;
    float m_originalScaleY = 1;
    int m_originalZOrder = 0;

    ox::Armature* m_armature = nullptr;
    ox::SkeletonAnimation* m_skeleton = nullptr;
    ox::ControlButton* m_touchButton = nullptr;
    ox::Node* m_targetFlag = nullptr;
    KivMonsterHpCtrl* m_hpBar = nullptr;
    ox::Armature* m_ghost = nullptr;
};
