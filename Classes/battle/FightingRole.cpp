/*
 * Holds what fighters share on the battlefield: nodes, hit points, buffs and looks. init builds
 * the nodes, then a subclass's create calls fillHpBar, which reads the subclass's data. Damage
 * enters through decHp, which lets an absorb or shield buff take the hit, or else lowers the HP
 * through setHp and calls die at 0. Buffs live in one state slot and a list, and attack and
 * defence are worked out from them at each query. update brings a standing fighter back to idle
 * when an animation ends.
 */
#include "battle/FightingRole.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "StoryManager.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "battle/BattlePhaseDataCenter.h"
#include "battle/Buff.h"
#include "battle/FightRoleType.h"
#include "battle/KivBattleScene.h"
#include "controls/ControlButton.h"
#include "kiv/KivLoaderFactory.h"
#include "kiv/KivMonsterHpCtrl.h"
#include "kiv/KivStrokeLabelTTF.h"
#include "skeleton/SkeletonAnimation.h"
#include "skill/UseSkillHelper.h"
#include "sprite/Scale9Sprite.h"
#include "sprite/Sprite.h"

namespace {

enum ArmatureType { ARMATURE_TYPE_ARMATURE = 0, ARMATURE_TYPE_SKELETON = 1 };

const char* const kIdle = "idle";
const char* const kFont = "fonts/DejaVuSans.ttf";
constexpr uint8_t kShadowOpacity = 153;
constexpr int kShadowZOrder = -1;
constexpr int kTouchZOrder = -5;
constexpr int kHpBarZOrder = 2;
constexpr int kFlagZOrder = 3;
constexpr int kEffectZOrder = 10;
constexpr float kTargetFlagY = 20;
constexpr float kHpBarGap = 8;
// The player's figures that lie down when they fall; every other one leaves a ghost.
constexpr unsigned kNoGhostRoles[] = {101, 102, 103};

void report(const std::string& text) {
    ox::EventLog::emit("battle", text);
}

ox::Armature* makeArmature(const std::string& file) {
    ox::ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/" + file + ".ExportJson");
    return ox::Armature::create(file);
}

bool isNoGhostRole(unsigned roleId) {
    return std::find(std::begin(kNoGhostRoles), std::end(kNoGhostRoles), roleId) != std::end(kNoGhostRoles);
}

unsigned currentStoryId() {
    const StoryManager* story = StoryManager::getInstance();
    return story ? story->getCurrentStoryId() : 0;
}

// The sum of the up values less the down values, as a percentage factor.
int percentFactor(const FightingRole& fighter, int upType, int downType) {
    // Ups of 30 and downs of 10 give 120, so a base attack of 55 becomes 55 * 120 / 100 = 66.
    // Several buffs of one type add up; they do not multiply.
    return 100 + fighter.getBuffAttributeValue(upType) - fighter.getBuffAttributeValue(downType);
}

}  // namespace

FightingRole::FightingRole() = default;

FightingRole::~FightingRole() {
    // The buffs' armatures go with this node's children; deleting the buffs must not reach back.
    if (m_stateDebuff)
        m_stateDebuff->forgetOwner();
    for (auto& buff : m_buffs)
        buff->forgetOwner();
}

// Returns false only when Node::init fails. A missing role row, sprite, animation or layout leaves
// the fighter without that part, which is why the other methods test the node pointers before use.
bool FightingRole::init(unsigned roleId) {
    if (!ox::Node::init())
        return false;
    m_roleId = roleId;
    m_roleDbInfo = RoleDbInfo();
    const RoleDb* roles = RoleDb::getInstance();
    if (!roles || !roles->loadRoleDbInfo(roleId, m_roleDbInfo)) {
        ox::logError("FightingRole: role %u has no row in the role table", roleId);
        m_roleDbInfo.id = roleId;
    }
    m_displayName = m_roleDbInfo.name;
    m_normalAttack.initialize(kNormalAttackId, false);
    m_hold.initialize(kHoldId, false);

    if (ox::Sprite* shadow = ox::Sprite::create("program/shadow.png")) {
        shadow->setOpacity(kShadowOpacity);
        addChild(shadow, kShadowZOrder);
    }
    // The order matters: the touch button takes its size and parent from the body, and
    // getRoleSize, which places the flag and the HP bar below, reads the button.
    buildAnimation();
    buildTouchButton();

    const ox::Size role = getRoleSize();
    m_targetFlag = KivLoaderFactory::loadNodeFromLayout("target_flag.kivi");
    if (m_targetFlag) {
        m_targetFlag->setPosition(-role.width / 2, kTargetFlagY);
        m_targetFlag->setVisible(false);
        addChild(m_targetFlag, kFlagZOrder);
    }
    m_hpBar = KivMonsterHpCtrl::layer();
    if (m_hpBar) {
        const ox::Size bar = m_hpBar->getContentSize();
        // Centred over the figure: a bar 100 wide on a role 180 high goes to (-50, 188).
        m_hpBar->setPosition(-bar.width / 2, role.height + kHpBarGap);
        addChild(m_hpBar, kHpBarZOrder);
    }
    m_ghost = makeArmature("die_hun");
    if (m_ghost) {
        m_ghost->setVisible(false);
        addChild(m_ghost);
    }
    return true;
}

void FightingRole::buildAnimation() {
    const std::string name = m_roleDbInfo.armature;
    if (m_roleDbInfo.armatureType == ARMATURE_TYPE_ARMATURE) {
        m_armature = makeArmature(name);
        if (m_armature) {
            m_armature->getAnimation()->play(kIdle);
            addChild(m_armature);
        }
    } else if (m_roleDbInfo.armatureType == ARMATURE_TYPE_SKELETON) {
        m_skeleton =
            ox::SkeletonAnimation::createWithFile("spine/" + name + ".json", "spine/" + name + ".atlas");
        if (m_skeleton) {
            m_skeleton->setAnimation(0, kIdle, true);
            addChild(m_skeleton);
        }
    }
    if (!getArmatureNode())
        ox::logError("FightingRole: role %u has no animation \"%s\" of type %d", m_roleId, name.c_str(),
                     m_roleDbInfo.armatureType);
}

void FightingRole::buildTouchButton() {
    ox::Node* body = getArmatureNode();
    ox::Size size;
    // With useAabb the box comes from the role row, scaled like the body: a half width of 40 at an
    // x scale of -1.5 gives 40 * 1.5 * 2 = 120, fabs keeping a mirrored body's width positive.
    // Otherwise the body's content size is used; with neither, the size stays zero.
    if (m_roleDbInfo.useAabb) {
        const float scaleX = body ? std::fabs(body->getScaleX()) : 1;
        const float scaleY = body ? body->getScaleY() : 1;
        size = ox::Size(m_roleDbInfo.halfBoxX * scaleX * 2, m_roleDbInfo.halfBoxY * scaleY);
    } else if (body) {
        size = body->getContentSize();
    }
    m_touchButton = ox::ControlButton::create(ox::Scale9Sprite::create());
    if (!m_touchButton)
        return;
    m_touchButton->setAdjustBackgroundImage(false);
    m_touchButton->setZoomOnTouchDown(false);
    m_touchButton->setPreferredSize(size);
    m_touchButton->setAnchorPoint(ox::Vec2(0.5f, 0));
    m_touchButton->addTargetWithActionForControlEvents(this, &FightingRole::onSelect,
                                                       ox::ControlEvent::TouchUpInside);
    if (body) {
        // Standing on the body's own origin, so it follows the body's scale and moves.
        m_touchButton->setPosition(body->getAnchorPointInPoints());
        body->addChild(m_touchButton, kTouchZOrder);
    } else {
        addChild(m_touchButton, kTouchZOrder);
    }
}

// Starts the fighter at full HP, with or without a bar. getMaxHp and getLevel are virtual and read
// the subclass's data, which must be bound by now.
void FightingRole::fillHpBar() {
    setHp(getMaxHp());
    if (!m_hpBar)
        return;
    m_hpBar->setLevel(getLevel());
    m_hpBar->setName(m_displayName.c_str());
}

void FightingRole::setBattleSlot(bool player, int slot) {
    m_battleName = std::string(player ? "player_" : "monster_") + std::to_string(slot);
    if (m_touchButton)
        m_touchButton->setName(m_battleName);
}

// --- virtual operations

void FightingRole::playAnimation(const char* name) {
    if (!name)
        return;
    // An armature already on this movement is not restarted, while a skeleton starts it over. The
    // skeleton's animation does not loop here; update puts idle back once it is complete.
    if (m_armature) {
        if (m_armature->getAnimation()->getCurrentMovementID() != name)
            m_armature->getAnimation()->play(name);
    } else if (m_skeleton) {
        m_skeleton->setAnimation(0, name, false);
    }
}

void FightingRole::setHp(int hp) {
    // Stored as given, without a clamp: decHp keeps its result at 0 or above and addHp caps its
    // own at the maximum.
    m_hp = hp;
    if (!m_hpBar)
        return;
    const int maxHp = getMaxHp();
    // 45 of 60 gives 0.75; a maximum of 0 gives an empty bar instead of a division by zero.
    m_hpBar->setHpRatio(maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0);
    m_hpBar->setVisible(hp >= 1);
    m_hpBar->setHp(hp, maxHp);
}

int FightingRole::getMaxHp() const {
    return getBattleAttrInfo().hp;
}

int FightingRole::getAd() const {
    return getBattleAttrInfo().ad *
           percentFactor(*this, BUFF_EFFECT_TYPE_ATTACK_UP, BUFF_EFFECT_TYPE_ATTACK_DOWN) / 100;
}

int FightingRole::getAp() const {
    return getBattleAttrInfo().ap *
           percentFactor(*this, BUFF_EFFECT_TYPE_ATTACK_UP, BUFF_EFFECT_TYPE_ATTACK_DOWN) / 100;
}

namespace {

int defenceWithBuffs(const FightingRole& fighter, int defence) {
    int value =
        defence * percentFactor(fighter, BUFF_EFFECT_TYPE_DEFENCE_UP, BUFF_EFFECT_TYPE_DEFENCE_DOWN) / 100;
    const Buff* state = fighter.getDebuff();
    // Petrification adds its own percentage on top of the buffed defence: 60 with a state value of
    // 50 becomes 90.
    if (state && state->getEffectType() == BUFF_EFFECT_TYPE_PETRIFY)
        value = static_cast<int>(value * (100 + state->getValue()) / 100.0);
    return value;
}

}  // namespace

int FightingRole::getAdDefense() const {
    return defenceWithBuffs(*this, getBattleAttrInfo().adDefense);
}

int FightingRole::getApDefense() const {
    return defenceWithBuffs(*this, getBattleAttrInfo().apDefense);
}

int FightingRole::getSpeed() const {
    if (getRoleType() == FIGHT_ROLE_TYPE_HERO && currentStoryId() == kFastHeroStoryId)
        return 99999999;
    return getBattleAttrInfo().speed;
}

// Damage type 1 sets ad against adDefense, type 2 sets ap against apDefense, with buffs counted on
// both sides. With ad 80, a skill value of 150 and a defence of 30 the result is 80 * 150 / 100 -
// 30 = 90; the skill's value does not scale the defence. An unknown skill or another damage type
// counts as a normal attack. There is no lower limit here, so a strong defence gives a negative
// result.
int FightingRole::getSkillDamageValue(unsigned skillId, FightingRole* target) {
    if (!target)
        return 0;
    if (skillId == kNormalAttackId)
        return getAd() - target->getAdDefense();
    const SkillInfo* skill = getFightSkillById(static_cast<int>(skillId));
    const int damageType = skill ? skill->getDbInfo().damageType : 0;
    const int value = skill ? skill->getValue() : 0;
    if (damageType == 1)
        return getAd() * value / 100 - target->getAdDefense();
    if (damageType == 2)
        return getAp() * value / 100 - target->getApDefense();
    return getAd() - target->getAdDefense();
}

int FightingRole::getSkillAddHpValue(unsigned skillId, FightingRole* target) {
    const SkillInfo* skill = getFightSkillById(static_cast<int>(skillId));
    // The heal is a share of the target's maximum HP, not of the caster's attributes: 500 with a
    // skill value of 20 gives 100.
    return target && skill ? target->getMaxHp() * skill->getValue() / 100 : 0;
}

int FightingRole::getSkillAddBuffValue(unsigned skillId, unsigned /*buffId*/) {
    const SkillInfo* skill = getFightSkillById(static_cast<int>(skillId));
    return skill ? skill->getBuffValue() : 0;
}

int FightingRole::getSkillAddBuffRound(unsigned skillId, unsigned /*buffId*/) {
    const SkillInfo* skill = getFightSkillById(static_cast<int>(skillId));
    return skill ? skill->getBuffRound() : 0;
}

int FightingRole::getSkillLevel(unsigned skillId) {
    if (skillId == kNormalAttackId || skillId == kHoldId)
        return 1;
    const SkillInfo* skill = getFightSkillById(static_cast<int>(skillId));
    return skill ? skill->getLevel() : 0;
}

int FightingRole::getSkillAddBuffProbability(unsigned skillId) {
    const SkillInfo* skill = getFightSkillById(static_cast<int>(skillId));
    return skill ? skill->getBufferProbability() : 0;
}

int FightingRole::getSkillEffectType(unsigned skillId) {
    const SkillInfo* skill = getFightSkillById(static_cast<int>(skillId));
    return skill ? skill->getDbInfo().effectType : 0;
}

bool FightingRole::isInCd(unsigned skillId) {
    if (skillId == kNormalAttackId || skillId == kHoldId)
        return false;
    const SkillInfo* skill = getFightSkillById(static_cast<int>(skillId));
    // A skill without a record counts as cooling down, so callers see it as unavailable.
    return !skill || skill->isInCd();
}

void FightingRole::onSelect(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {}

SkillInfo* FightingRole::ownRecord(int skillId) {
    if (skillId == static_cast<int>(kNormalAttackId))
        return &m_normalAttack;
    if (skillId == static_cast<int>(kHoldId))
        return &m_hold;
    return nullptr;
}

// Tap handling shared by hero, assister and pet. Only target types 2, 4 and 6 accept an ally, and
// the choice reaches BattlePhaseDataCenter only after canUseSkill agrees, so a refused tap leaves
// the selection unchanged. Type 4 marks all allies but still carries the tapped fighter.
void FightingRole::selectAsAlly() {
    const KivBattleScene* scene = KivBattleScene::getInstance();
    BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    if (!scene || !center || scene->getCurrenPhase() != BATTLE_PHASE_ACTION_SELECTION)
        return;
    const int targetType = center->getTargetType();
    if (targetType != 2 && targetType != 4 && targetType != 6)
        return;
    TargetSelectionInfo choice;
    choice.ally = this;
    choice.allAllies = targetType == 4;
    if (UseSkillHelper::canUseSkill(center->getAttacker(), center->getSelectedSkillId(), choice)) {
        center->setTargetSelectionInfo(choice);
        report("target " + m_battleName + " chosen for skill " +
               std::to_string(center->getSelectedSkillId()));
    }
}

// --- hit points

void FightingRole::decHp(int damage, bool critical, unsigned skillId) {
    // A hit aimed at a fighter that already fell (a first defender dead before the skill, or one killed
    // earlier by the same skill) changes nothing: no second death, no effects, no slow motion.
    if (isDead())
        return;
    auto absorb = std::find_if(m_buffs.begin(), m_buffs.end(),
                               [](const auto& b) { return b->getEffectType() == BUFF_EFFECT_TYPE_ABSORB; });
    auto shield = std::find_if(m_buffs.begin(), m_buffs.end(),
                               [](const auto& b) { return b->getEffectType() == BUFF_EFFECT_TYPE_SHIELD; });
    // Absorb goes first and is used up by one hit, turning the damage into healing; a shield held
    // as well keeps its count. A shield of value 3 blocks three hits of whatever size and is
    // removed on the third.
    if (absorb != m_buffs.end() || shield != m_buffs.end()) {
        if (absorb != m_buffs.end()) {
            report("absorb " + m_battleName + " " + std::to_string(damage));
            addHp(damage);
            m_buffs.erase(absorb);
        } else {
            report("shield " + m_battleName + " blocks " + std::to_string(damage));
            (*shield)->decValue(1);
            if ((*shield)->getValue() < 1)
                m_buffs.erase(shield);
            addBattleEffect("mianyi");
        }
        onBuffsChanged();
        setDamageFail(true);
        if (BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance())
            if (FightingRole* attacker = center->getAttacker())
                attacker->setDamageFail(true);
        return;
    }

    // Taken before setHp overwrites m_hp. With 30 HP, a damage of 29 leaves 1 and the fighter
    // stands; 30 or 45 brings it to 0 and it falls.
    const bool falls = m_hp - damage < 1;
    setHp(std::max(0, m_hp - damage));
    report("hit " + m_battleName + " skill " + std::to_string(skillId) + " damage " + std::to_string(damage) +
           (critical ? " critical" : "") + " hp " + std::to_string(m_hp) + "/" + std::to_string(getMaxHp()));
    if (ox::Node* body = getArmatureNode())
        body->runAction(KivBattleScene::createShakeAction(1));
    showChangeLabel(damage, ox::Color3B(255, 100, 0));
    if (critical)
        addBattleEffect("baoji");
    if (!falls)
        return;
    // The HP is already 0 here, so update, which stops at isDead, does not play idle over the
    // death animation.
    die(skillId);
    KivBattleScene* scene = KivBattleScene::getInstance();
    // Asked after the fall, so the hit that fells the last monster counts. The effect hangs on the
    // scene because a dying monster turns invisible after 0.3 seconds and would hide a child with
    // it.
    if (scene && scene->isAllMonstersDead()) {
        scene->setTimeScale(0.4f, 0.4f);
        if (ox::Node* effect = KivLoaderFactory::loadNodeFromLayout("battle_win_effect_3.kivi")) {
            scene->addChild(effect, kEffectZOrder);
            effect->runAction(ox::Sequence::create(ox::DelayTime::create(0.5f), ox::RemoveSelf::create()));
        }
    }
}

// There are three ways to fall. A monster waits 0.2 seconds, fades for 0.1 and is hidden; the
// roles in kNoGhostRoles play "die" and stay lying; the others flash an effect and turn into a
// ghost through showDeadAmarture.
void FightingRole::die(unsigned skillId) {
    ++m_deadNumber;
    ox::Node* body = getArmatureNode();
    if (getRoleType() == FIGHT_ROLE_TYPE_MONSTER) {
        stopAllActions();
        if (body) {
            // Also ends the shake that decHp has just started on the body, leaving only the fade.
            body->stopAllActions();
            body->runAction(ox::Sequence::create(ox::DelayTime::create(0.2f), ox::FadeOut::create(0.1f),
                                                 ox::CallFunc::create([this] { setVisible(false); })));
        } else {
            setVisible(false);
        }
    } else if (isNoGhostRole(m_roleId)) {
        playAnimation("die");
    } else {
        if (ox::Armature* effect = makeArmature("ef_battle_huifu")) {
            effect->getAnimation()->play("zzh");
            effect->setPosition(0, getRoleSize().height);
            addChild(effect, kEffectZOrder);
            effect->runAction(ox::Sequence::create(ox::DelayTime::create(0.5f), ox::RemoveSelf::create()));
        }
        stopAllActions();
        runAction(ox::Sequence::create(ox::DelayTime::create(0.1f),
                                       ox::CallFunc::create([this] { showDeadAmarture(); })));
    }
    m_skillToDeath = skillId;
    // Deleting the buffs also takes their icons and armatures away, so a revived fighter starts
    // without them.
    removeAllbuffs();
    report("dead " + m_battleName + " by skill " + std::to_string(skillId));
}

void FightingRole::addHp(int n) {
    // The label and the log show n in full even when the cap cuts it: a fighter at 90 of 100
    // healed by 30 ends at 100, but the label reads 30.
    setHp(std::min(m_hp + n, getMaxHp()));
    report("heal " + m_battleName + " " + std::to_string(n) + " hp " + std::to_string(m_hp) + "/" +
           std::to_string(getMaxHp()));
    showChangeLabel(n, ox::Color3B(0, 255, 0));
}

// Undoes the fall: hides the ghost, brings the body from opacity 1 back to 255 and leaves the
// "die" pose by playing idle. hp is added to the current value, so from 0 it is what the fighter
// returns with, up to its maximum.
void FightingRole::revive(int hp) {
    if (m_ghost)
        m_ghost->setVisible(false);
    if (ox::Node* body = getArmatureNode())
        body->setOpacity(255);
    playAnimation(kIdle);
    addHp(hp);
}

void FightingRole::showChangeLabel(int amount, const ox::Color3B& color) {
    KivStrokeLabelTTF* label = KivStrokeLabelTTF::create(std::to_string(amount), kFont, 36);
    if (!label)
        return;
    label->setColor(color);
    label->setPosition(0, getRoleSize().height - 30);
    addChild(label, kEffectZOrder);
    // Three actions run at once: the label pops for 0.15 seconds (0.025 + 0.025 + 0.1), rises 50
    // in 0.6 seconds, and fades from 0.15 to 0.75. The removal ends the longest of them, so none
    // is cut short.
    label->runAction(ox::Sequence::create(ox::ScaleTo::create(0.025f, 5, 0.2f),
                                          ox::ScaleTo::create(0.025f, 5, 2), ox::ScaleTo::create(0.1f, 1)));
    label->runAction(ox::MoveBy::create(0.6f, ox::Vec2(0, 50)));
    label->runAction(ox::Sequence::create(ox::DelayTime::create(0.15f), ox::FadeOut::create(0.6f),
                                          ox::RemoveSelf::create()));
}

// --- buffs

void FightingRole::addBuff(unsigned buffId, int value, int rounds, unsigned skillId) {
    // A held buff with the same id goes back to the numbers it was made with, and the new ones are
    // ignored: held with 20 for 3 rounds and added again with 30 for 5, it returns to 20 and 3.
    // Ids are compared, not effect types, so two attack buffs with different ids are held side by
    // side.
    if (m_stateDebuff && m_stateDebuff->getDbInfo().id == buffId) {
        m_stateDebuff->resetRound();
        return;
    }
    for (auto& held : m_buffs) {
        if (held->getDbInfo().id == buffId) {
            held->resetRound();
            return;
        }
    }
    auto buff = std::make_unique<Buff>(buffId, rounds, value, this, skillId);
    Buff* added = buff.get();
    // A new state debuff replaces the held one, whose destructor removes its own icon and whitens
    // the body. The new icon and onBuffsChanged therefore come after this step.
    if (buff->isStateDebuff())
        m_stateDebuff = std::move(buff);
    else
        m_buffs.push_back(std::move(buff));
    if (m_hpBar)
        m_hpBar->addBuffIcon(added->getDbInfo());
    report("buff " + m_battleName + " " + std::to_string(buffId) + " value " + std::to_string(value) +
           " rounds " + std::to_string(rounds));
    onBuffsChanged();
}

void FightingRole::decBuffRound() {
    if (m_stateDebuff)
        m_stateDebuff->decRound();
    for (auto& buff : m_buffs)
        buff->decRound();
    clearInvalidBuffs();
    onBuffsChanged();
}

void FightingRole::clearInvalidBuffs() {
    if (m_stateDebuff && m_stateDebuff->getRound() < 1)
        m_stateDebuff.reset();
    // This deletes the Buff objects, so pointers to them from getBuffs must not be used
    // afterwards.
    m_buffs.erase(
        std::remove_if(m_buffs.begin(), m_buffs.end(), [](const auto& b) { return b->getRound() < 1; }),
        m_buffs.end());
}

void FightingRole::removeAllDebuffs() {
    // Only sets the rounds to 0 and leaves the deletion to clearInvalidBuffs. The state slot needs
    // no isDebuff test, as each state type is also a debuff type.
    if (m_stateDebuff)
        m_stateDebuff->setRound(0);
    for (auto& buff : m_buffs)
        if (buff->isDebuff())
            buff->setRound(0);
    clearInvalidBuffs();
    onBuffsChanged();
}

void FightingRole::removeAllbuffs() {
    m_stateDebuff.reset();
    m_buffs.clear();
    onBuffsChanged();
}

void FightingRole::wakeUp() {
    if (m_stateDebuff && m_stateDebuff->getEffectType() == BUFF_EFFECT_TYPE_SLEEP)
        removeAllDebuffs();
}

bool FightingRole::hasAnyDebuff() const {
    return m_stateDebuff ||
           std::any_of(m_buffs.begin(), m_buffs.end(), [](const auto& b) { return b->isDebuff(); });
}

bool FightingRole::isFrozen() const {
    // The slot alone is enough: each frozen type is a state type, and addBuff puts those in the
    // slot, not in the list.
    return m_stateDebuff && m_stateDebuff->isFrozen();
}

// Leaves out the state debuff. The buffs stay owned by m_buffs, and each pointer is good until its
// buff is removed.
std::vector<Buff*> FightingRole::getBuffs() const {
    std::vector<Buff*> list;
    for (const auto& buff : m_buffs)
        list.push_back(buff.get());
    return list;
}

int FightingRole::getBuffAttributeValue(int effectType) const {
    int sum = 0;
    if (m_stateDebuff && m_stateDebuff->getEffectType() == effectType)
        sum += m_stateDebuff->getValue();
    for (const auto& buff : m_buffs)
        if (buff->getEffectType() == effectType)
            sum += buff->getValue();
    return sum;
}

// --- nodes and looks

void FightingRole::showHp(bool show) {
    if (m_hpBar)
        m_hpBar->setVisible(show);
}

void FightingRole::showTargetFlag(bool show) {
    if (m_targetFlag)
        m_targetFlag->setVisible(show);
    ox::Node* body = getArmatureNode();
    if (!show) {
        // Both nodes are reset, because the fighter may have fallen or been revived while the flag
        // showed. The tint repeats forever and can be stopped halfway, hence the white. Other
        // actions running on these two nodes end here as well.
        for (ox::Node* node : {static_cast<ox::Node*>(m_ghost), body}) {
            if (!node)
                continue;
            node->stopAllActions();
            node->setColor(ox::Color3B::white());
        }
        return;
    }
    // A fighter shown as a ghost gets the tint on the ghost, as its body is all but transparent.
    ox::Node* tinted = m_ghost && m_ghost->isVisible() ? m_ghost : body;
    if (!tinted)
        return;
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    const int targetType = center ? center->getTargetType() : 0;
    const bool ally = targetType == 2 || targetType == 4 || targetType == 6;
    const ox::Color3B tint = ally ? ox::Color3B(0, 150, 0) : ox::Color3B(255, 0, 0);
    tinted->runAction(ox::RepeatForever::create(ox::Sequence::create(
        ox::TintTo::create(1, tint.r, tint.g, tint.b), ox::TintTo::create(1, 255, 255, 255))));
}

bool FightingRole::isTargetFlagShown() const {
    return m_targetFlag && m_targetFlag->isVisible();
}

void FightingRole::setArmatureOpacity(uint8_t opacity) {
    // While the ghost shows, the body's opacity of 1 must stand, or the figure would reappear
    // beside its ghost.
    if (m_ghost && m_ghost->isVisible())
        return;
    if (ox::Node* body = getArmatureNode())
        body->setOpacity(opacity);
}

void FightingRole::setArmatureColor(const ox::Color3B& color) {
    if (ox::Node* body = getArmatureNode())
        body->setColor(color);
}

// At most one of the two is set, since buildAnimation makes one or the other; null when neither
// was loaded.
ox::Node* FightingRole::getArmatureNode() const {
    if (m_armature)
        return m_armature;
    return m_skeleton;
}

std::string FightingRole::getCurAnimation() const {
    if (m_armature)
        return m_armature->getAnimation()->getCurrentMovementID();
    if (m_skeleton)
        if (const ox::TrackEntry* entry = m_skeleton->getCurrent(0))
            return entry->getAnimationName();
    return "";
}

// The button's size stands for the figure's size: the HP bar, labels, effects and buff armatures
// are placed by it. Without a button it is zero.
ox::Size FightingRole::getRoleSize() const {
    return m_touchButton ? m_touchButton->getContentSize() : ox::Size();
}

void FightingRole::addBattleEffect(const char* name) {
    ox::Armature* effect = makeArmature("battle_piaozi");
    if (!effect || !name)
        return;
    effect->getAnimation()->play(name);
    effect->setPosition(0, getRoleSize().height);
    addChild(effect, kEffectZOrder);
    effect->runAction(ox::Sequence::create(ox::DelayTime::create(1), ox::RemoveSelf::create()));
}

void FightingRole::playEvadeEffect() {
    addBattleEffect("shanbi");
    ox::Node* body = getArmatureNode();
    if (!body)
        return;
    // Monsters step 20 to the right and back, the others 20 to the left. Both moves are relative,
    // so they cancel out.
    const float away = getRoleType() == FIGHT_ROLE_TYPE_MONSTER ? 20 : -20;
    body->runAction(ox::Sequence::create(ox::MoveBy::create(0.1f, ox::Vec2(away, 0)),
                                         ox::MoveBy::create(0.1f, ox::Vec2(-away, 0))));
}

void FightingRole::showDeadAmarture() {
    // An opacity of 1 out of 255 is almost invisible, yet the body stays a visible node; hiding it
    // would hide the touch button, its child, as well.
    if (ox::Node* body = getArmatureNode())
        body->setOpacity(1);
    if (m_ghost) {
        m_ghost->setVisible(true);
        m_ghost->getAnimation()->playWithIndex(0);
    }
}

void FightingRole::setOriginalScaleX(float scale) {
    m_originalScaleX = scale;
    if (ox::Node* body = getArmatureNode())
        body->setScaleX(scale);
}

void FightingRole::setOriginalScaleY(float scale) {
    m_originalScaleY = scale;
    if (ox::Node* body = getArmatureNode())
        body->setScaleY(scale);
}

// --- frames

void FightingRole::onEnter() {
    ox::Node::onEnter();
    scheduleUpdate();
}

void FightingRole::onExit() {
    unscheduleUpdate();
    ox::Node::onExit();
}

void FightingRole::update(float /*dt*/) {
    // A fallen fighter keeps its last pose; idle must not replace it.
    if (isDead())
        return;
    if (m_armature) {
        if (!m_armature->getAnimation()->isPlaying())
            m_armature->getAnimation()->play(kIdle);
    } else if (m_skeleton) {
        const ox::TrackEntry* entry = m_skeleton->getCurrent(0);
        // Idle returns when the track is empty, or when its entry is complete with no other queued
        // behind it, so a queued animation still gets its turn.
        if (!entry || (!entry->getNext() && entry->isComplete()))
            m_skeleton->setAnimation(0, kIdle, true);
    }
}
