/*
 * Builds a battle from its layout and drives it as a machine of phases. scene() sets the type,
 * places both sides and enters the prepare phase. After that update() runs the current phase and,
 * when it ends, first looks for a dead side and otherwise lets onPhaseEnd() pick the next phase,
 * so turns circle from attacker selection through buffs and an action back to selection. The
 * attacker, the auto mode and the game over flag live in the BattlePhaseDataCenter, which the
 * scene creates and deletes; while game over is set the machine stands still.
 */
#include "battle/KivBattleScene.h"

#include <string>

#include "BGMManager.h"
#include "BItemBox.h"
#include "GameConfigDb.h"
#include "Helper.h"
#include "LockUiManager.h"
#include "MapLayer.h"
#include "StoryManager.h"
#include "TextDb.h"
#include "User.h"
#include "WorldLayer.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "armature/ArmatureDataManager.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "battle/BattleLaterLink.h"
#include "battle/BattlePhaseFactory.h"
#include "battle/BattleTeam.h"
#include "battle/FightRoleType.h"
#include "battle/FightingAssister.h"
#include "battle/FightingHero.h"
#include "battle/FightingMonster.h"
#include "battle/FightingPet.h"
#include "battle/KivBattleSingleoutResultLayer.h"
#include "battle/MonsterTeamDb.h"
#include "battle/SingleOutManager.h"
#include "controls/ControlButton.h"
#include "direct/PrizeMissionManager.h"
#include "kiv/KivBlurSprite.h"
#include "kiv/KivGetItemsCtrl.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "level/LevelChallengeManager.h"
#include "luckyBag/LuckyBagManager.h"
#include "save/SaveFile.h"
#include "scene/Scene.h"
#include "scene/TransitionScene.h"
#include "skill/SkillDb.h"

namespace {

void report(const std::string& text) {
    ox::EventLog::emit("battle", text);
}

unsigned currentStoryId() {
    const StoryManager* story = StoryManager::getInstance();
    return story ? story->getCurrentStoryId() : 0;
}

// Empty slots are skipped, so a side without any fighter counts as dead. One living fighter is
// enough to return false.
bool sideDead(const std::array<FightingRole*, 6>& side) {
    for (const FightingRole* fighter : side)
        if (fighter && !fighter->isDead())
            return false;
    return true;
}

// Layout nodes may be absent, so they are shown and hidden through this null check.
void showNode(ox::Node* node, bool visible) {
    if (node)
        node->setVisible(visible);
}

void requestSave() {
    if (SaveFile* file = SaveFile::getInstance())
        file->setNeedSaveFlag(true);
}

// The level run of the world layer under the battle; null for a battle outside a game (a hook's, a test's).
const LevelInfo* currentLevelInfo() {
    const WorldLayer* world = WorldLayer::getInstance();
    return world ? &world->getLevelInfo() : nullptr;
}

// "duel with 2002 won: 1 wins, 0 losses"
void reportDuel(unsigned npcId, const char* how) {
    // The counts are read now, so the callers add the win or loss before they report it.
    SingleOutManager* counts = SingleOutManager::getInstance();
    report("duel with " + std::to_string(npcId) + " " + how + ": " +
           std::to_string(counts ? counts->getSingleOutWinCount(npcId) : 0) + " wins, " +
           std::to_string(counts ? counts->getSingleOutLoseCount(npcId) : 0) + " losses");
}

}  // namespace

const std::vector<KivBattleScene::Member> KivBattleScene::kMembers = {
    KIV_MEMBER("bg", m_bg),
    KIV_MEMBER("boss_bg", m_bossBg),
    KIV_MEMBER("start_auto_btn", m_startAutoBtn),
    KIV_MEMBER("stop_auto_btn", m_stopAutoBtn),
    KIV_MEMBER("auto_battle_text", m_autoBattleText),
    KIV_MEMBER("quite_battle_layer", m_quitLayer),
    KIV_MEMBER("quite_battle_btn", m_quitBtn),
    KIV_MEMBER("node_all_attack", m_allAttackNode),
    KIV_MEMBER("buttons", m_buttons),
    KIV_MEMBER("auto_battle_lock_flag", m_autoLockFlag),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER("skill_name_left", m_skillNameLeft),
    KIV_MEMBER("skill_name_right", m_skillNameRight),
    KIV_MEMBER("quit_ttf", m_quitText),
};

const std::vector<KivSelector> KivBattleScene::kSelectors = {
    KIV_SELECTOR("on_start_auto", onStartAuto),     KIV_SELECTOR("on_stop_auto", onStopAuto),
    KIV_SELECTOR("on_quite_battle", onQuiteBattle), KIV_SELECTOR("on_quite_ok", onQuiteOk),
    KIV_SELECTOR("on_quite_cancel", onQuiteCancel),
};

// The order matters: placePlayers() needs the battle type, and onInit() looks at the boss
// background that setMonsterInfo() has shown or hidden. The result is the transition that wraps
// the scene, ready for the director.
ox::Scene* KivBattleScene::scene(unsigned mapId, int mapIndex, BattleType type, bool /*flag*/) {
    KivBattleScene* battle = fromLayout("battle.kivi");
    if (!battle)
        return nullptr;
    battle->m_tipsCtrl = kiv::ownTipsInPlaceOf(battle->m_tipsCtrl);
    battle->m_dataCenter->setBattleType(type);
    battle->setMonsterInfo(mapId, mapIndex);
    battle->onInit();
    ox::Scene* holder = ox::Scene::create();
    holder->addChild(battle);
    return ox::TransitionProgressInOut::create(kTransitionSeconds, holder);
}

void KivBattleScene::endInWorld(int result) {
    if (WorldLayer* world = WorldLayer::getInstance()) {
        world->setBattleResult(result);
        world->setBattleState(BattleStateCleanUp);
    }
}

// Each of the four steps is followed by its reverse, so a round ends where it began. A round is 8
// moves of 0.03 s, or 0.24 s, and three rounds take 0.72 s. A repeat count below 1 is raised to 1.
ox::FiniteTimeAction* KivBattleScene::createShakeAction(int repeats) {
    const ox::Vec2 steps[] = {{-10, 0}, {10, 0}, {0, 10}, {0, -10}};
    std::vector<ox::FiniteTimeAction*> moves;
    for (const ox::Vec2& step : steps) {
        moves.push_back(ox::MoveBy::create(0.03f, step));
        moves.push_back(ox::MoveBy::create(0.03f, ox::Vec2(-step.x, -step.y)));
    }
    return ox::Repeat::create(ox::Sequence::create(moves), static_cast<unsigned>(repeats < 1 ? 1 : repeats));
}

KivBattleScene::KivBattleScene() {
    ox::ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/SkillCommon.ExportJson");
    // Made in the constructor so that it exists before scene() sets the type; popups such as
    // KivBattlePrepareLayer reach it through getInstance().
    m_dataCenter = BattlePhaseDataCenter::createInstance();
}

KivBattleScene::~KivBattleScene() {
    // The time scale belongs to the director and not to this scene, so a battle left during slow
    // motion would slow down whatever follows it.
    if (ox::Director* director = ox::Director::getInstanceIfExists())
        director->getScheduler()->setTimeScale(1.0f);
    // A newer battle may have made its own data centre current meanwhile; this battle's own goes either way.
    delete m_dataCenter;
    delete m_phase;
}

// --- building the battle

void KivBattleScene::setMonsterInfo(unsigned mapId, int mapIndex) {
    // Reads the monster team and builds the field from it. m_boss has to be set before the sides
    // are placed and the background chosen, because all three steps depend on it.
    scheduleUpdate();
    m_mapId = mapId;
    m_mapIndex = mapIndex;
    MonsterTeamDbInfo team;
    // Without the table the error is logged and the build goes on with the default team record.
    if (const MonsterTeamDb* teams = MonsterTeamDb::getInstance())
        teams->loadDbInfo(mapId, mapIndex, team);
    else
        ox::logError("KivBattleScene: no monster_team table for map %u index %d", mapId, mapIndex);
    m_ignoreResult = team.ignoreResult;
    m_boss = team.bossTeam;
    m_dataCenter->setEscapeRate(kEscapeRate);

    // Looked up before anyone is placed, since the placeholders are its children. When it is
    // missing, the fighters are added to the scene itself at the origin.
    m_battleField = getChildByTag(kBattleFieldTag);
    if (!m_battleField)
        ox::logError("KivBattleScene: battle.kivi has no battle field (tag %d)", kBattleFieldTag);
    placeMonsters(team.monsters);
    placePlayers();
    m_dataCenter->refrontRoles();
    m_dataCenter->setParentLayer(this);
    report("start map " + std::to_string(mapId) + " index " + std::to_string(mapIndex) + " type " +
           std::to_string(m_dataCenter->getBattleType()) + (m_boss ? " boss" : "") + " monsters " +
           std::to_string(m_monsterCount));

    if (BGMManager* music = BGMManager::getInstance())
        music->playMusic(
            GameConfigDb::getStringValue(m_boss ? "BossBattleMusic" : "NormalBattleMusic").c_str());
    setupBackground();
}

// Puts a fighter on the layout's placeholder and records where it belongs. The original position,
// scale and z-order are stored as the values to return to after a move, as attacker selection does
// with the z-order.
void KivBattleScene::place(FightingRole* fighter, bool player, int slot, int tag, int zOrder) {
    ox::Node* placeholder = m_battleField ? m_battleField->getChildByTag(tag) : nullptr;
    if (m_battleField && !placeholder)
        ox::logError("KivBattleScene: battle.kivi has no placeholder %d", tag);
    const ox::Vec2 position = placeholder ? placeholder->getPosition() : ox::Vec2();
    const float scale = placeholder ? placeholder->getScale() : 1;
    fighter->setPosition(position);
    fighter->setOriginalPosition(position);
    // The player's side faces the monsters.
    fighter->setOriginalScaleX(player ? -scale : scale);
    fighter->setOriginalScaleY(scale);
    fighter->setOriginalZOrder(zOrder);
    // Slots 0 to 2 form the front row and 3 to 5 the back row.
    fighter->setPosFront(slot < 3);
    fighter->setBattleSlot(player, slot);
    ox::Node* parent = m_battleField ? m_battleField : this;
    parent->addChild(fighter, zOrder);
    // The arrays here and the data centre hold the same fighter at the same index, and the two
    // must be changed together. The pointers are not owned: the scene graph keeps the fighters
    // alive.
    if (player) {
        m_players[slot] = fighter;
        m_dataCenter->setPlayerByIndex(slot, fighter);
    } else {
        m_monsters[slot] = fighter;
        m_dataCenter->setMonsterByIndex(slot, fighter);
    }
}

// An id of 0 is an empty slot, and a monster that cannot be created leaves its slot empty as well.
// m_monsterCount rises only for those really placed.
void KivBattleScene::placeMonsters(const unsigned (&monsters)[6]) {
    const int base = m_boss ? kBossMonsterPlaceholderTag : kMonsterPlaceholderTag;
    for (int i = 0; i < BattlePhaseDataCenter::kSlotCount; ++i) {
        if (monsters[i] == 0)
            continue;
        FightingMonster* monster = FightingMonster::create(monsters[i]);
        if (!monster)
            continue;
        // Lower slots are drawn in front: slot 0 gets z-order 6 and slot 5 gets 1.
        place(monster, false, i, base + i, 6 - i);
        ++m_monsterCount;
    }
}

void KivBattleScene::placePlayers() {
    const int base = m_boss ? kBossPlayerPlaceholderTag : kPlayerPlaceholderTag;
    // In a duel the chosen pet stands alone in kDuelSlot, and the line-up is not read.
    if (m_dataCenter->getBattleType() == BATTLE_TYPE_SINGLE_OUT) {
        const SingleOutManager* duels = SingleOutManager::getInstance();
        if (FightingPet* pet = FightingPet::create(duels ? duels->getSingleOutPet() : 0))
            place(pet, true, kDuelSlot, base + kDuelSlot, 6);
        return;
    }
    BattleTeam* team = BattleTeam::getInstance();
    if (!team) {
        ox::logError("KivBattleScene: no battle team");
        return;
    }
    for (int i = 0; i < BattlePhaseDataCenter::kSlotCount; ++i) {
        // Looked up by position, because i is the place on the field here and also selects the
        // placeholder tag.
        const TeamPosInfo* slot = team->getPosInfoByPos(i);
        if (!slot || slot->memberId == 0)
            continue;
        FightingRole* fighter = nullptr;
        if (slot->roleType == FIGHT_ROLE_TYPE_ASSISTER)
            fighter = FightingAssister::create(slot->memberId);
        else if (slot->roleType == FIGHT_ROLE_TYPE_PET)
            fighter = FightingPet::create(slot->memberId);
        else if (slot->roleType == FIGHT_ROLE_TYPE_HERO)
            fighter = FightingHero::create();
        if (fighter)
            place(fighter, true, i, base + i, i + 7);
    }
}

// Both backgrounds are hidden first, so that exactly one of them is shown whatever the layout had
// visible. Outside boss battles a blurred picture of the current map is added as well, when the
// map has a texture.
void KivBattleScene::setupBackground() {
    showNode(m_bossBg, false);
    showNode(m_bg, false);
    if (m_boss) {
        showNode(m_bossBg, true);
    } else {
        const WorldLayer* world = WorldLayer::getInstance();
        const MapLayer* map = world ? world->getCurrentMap() : nullptr;
        if (ox::Texture2D* texture = map ? map->getBattleBgTexture() : nullptr) {
            m_blurBackground = KivBlurSprite::createWithTexture(texture);
            if (m_blurBackground) {
                m_blurBackground->setColor(ox::Color3B::white());
                const ox::Size size = getContentSize();
                m_blurBackground->setPosition(size.width / 2, size.height / 2);
                m_blurBackground->setFlipY(true);
                m_blurBackground->setBlurSize(1);
                addChild(m_blurBackground, kBackgroundZOrder);
            }
        }
        showNode(m_bg, true);
    }
    showNode(m_battleField, true);
}

void KivBattleScene::onInit() {
    if (m_quitLayer) {
        m_quitLayer->setVisible(false);
        m_quitLayer->setZOrder(kQuitPanelZOrder);
    }
    const User* user = User::getInstance();
    // The visibility set by setupBackground() tells a boss battle here. Such a battle starts in
    // manual mode even when the player's setting is auto, and the setting itself is not changed.
    const bool bossShown = m_bossBg && m_bossBg->isVisible();
    m_dataCenter->setAutoMode(user && user->isAutoBattle() && !bossShown);
    refreshAutoButtons();
    const LockUiManager* locks = LockUiManager::getInstance();
    // With no lock manager the feature is treated as locked, as in onStartAuto().
    showNode(m_autoLockFlag, !locks || !locks->isUiUnlocked(kAutoBattleLock));
    if (WorldLayer* world = WorldLayer::getInstance())
        world->setBattleState(BattleStateInBattle);
    // KivBattlePrepareLayer reads the auto mode when it is made, so the mode must be settled
    // before this phase begins.
    changeToPhase(BATTLE_PHASE_PREPARE);
    BattleLaterLink::skillBar(BattleLaterLink::SkillBarCall::Create);
}

// --- the machine

void KivBattleScene::changeToPhase(int type) {
    // The old phase is fully taken down before the next is created, so two phases never exist side
    // by side. Deleting it here means that no caller may use a phase pointer it took before this
    // call.
    if (m_phase) {
        const int ending = m_phase->getType();
        if (ending == BATTLE_PHASE_AUTO || ending == BATTLE_PHASE_MONSTER_AI ||
            ending == BATTLE_PHASE_RUN_SKILL)
            showSkillName(false);
        m_phase->uninitialize();
        delete m_phase;
        m_phase = nullptr;
    }
    m_phase = BattlePhaseFactory::creatyByType(type);
    // A type the factory does not make leaves the scene without a phase, and update() then does
    // nothing.
    if (!m_phase)
        return;
    report("phase " + std::to_string(type));
    // The phase is already stored at this point, so getCurrenPhase() gives the new type while
    // initialize() runs.
    m_phase->initialize();
    // Comes after initialize() so that a skill selected in there is the one whose name is shown.
    if (type == BATTLE_PHASE_RUN_SKILL || type == BATTLE_PHASE_MONSTER_AI || type == BATTLE_PHASE_AUTO)
        showSkillName(true);
}

// Returns -1 when there is no phase.
int KivBattleScene::getCurrenPhase() const {
    return m_phase ? m_phase->getType() : -1;
}

bool KivBattleScene::isAuto() const {
    return m_dataCenter->getAutoMode();
}

void KivBattleScene::update(float dt) {
    if (m_dataCenter->getGameOver() || !m_phase)
        return;
    m_phase->update(dt);
    if (m_phase->isEnd()) {
        // The check comes before the next phase is chosen, so a turn never starts against a side
        // that has just fallen. After a game over the ended phase stays in place, and a revive
        // continues from it.
        detectGameOver();
        if (!m_dataCenter->getGameOver())
            onPhaseEnd(m_phase->getType());
        return;
    }
    // Refreshed on each frame of a running phase because the auto mode also changes without a tap
    // on these buttons, for example when the quit panel opens.
    refreshAutoButtons();
    showNode(m_quitBtn, true);
}

void KivBattleScene::onPhaseEnd(int type) {
    // The attacker may be null. After a selection phase it is the fighter just chosen, whose turn
    // the following cases carry through.
    FightingRole* attacker = m_dataCenter->getAttacker();
    switch (type) {
        case BATTLE_PHASE_PREPARE:
            changeToPhase(BATTLE_PHASE_ATTACKER_SELECTION);
            break;
        case BATTLE_PHASE_ATTACKER_SELECTION:
            // Puts the drawing order back to that of the placement, so a fighter brought forward
            // in an earlier turn does not stay there.
            for (const auto* side : {&m_players, &m_monsters})
                for (FightingRole* fighter : *side)
                    if (fighter)
                        fighter->setZOrder(fighter->getOriginalZOrder());
            m_dataCenter->refrontRoles();
            // The new attacker's turn is counted first, so updateRound() runs with it included.
            if (attacker)
                attacker->addActRound();
            m_dataCenter->updateRound();
            changeToPhase(BATTLE_PHASE_BUFF_EFFECT);
            break;
        case BATTLE_PHASE_BUFF_EFFECT: {
            // Going back to selection is the default: a missing, frozen or dead attacker loses the
            // turn.
            int next = BATTLE_PHASE_ATTACKER_SELECTION;
            if (attacker && !attacker->isFrozen() && !attacker->isDead()) {
                switch (attacker->getRoleType()) {
                    case FIGHT_ROLE_TYPE_MONSTER:
                        next = BATTLE_PHASE_MONSTER_AI;
                        break;
                    case FIGHT_ROLE_TYPE_ASSISTER:
                        // Assisters act by themselves even in manual mode.
                        next = BATTLE_PHASE_AUTO;
                        break;
                    case FIGHT_ROLE_TYPE_PET:
                        next = isAuto() ? BATTLE_PHASE_AUTO : BATTLE_PHASE_ACTION_SELECTION;
                        break;
                    default:
                        // The hero passes through action selection even in auto mode; the case for
                        // that phase then sends the turn on to the auto phase.
                        next = BATTLE_PHASE_ACTION_SELECTION;
                        break;
                }
            } else if (attacker) {
                report("skip " + attacker->getBattleName() + (attacker->isDead() ? " dead" : " frozen"));
            }
            changeToPhase(next);
            // Comes after the choice above, so a freeze that runs out with this call has still
            // cost the turn. A skipped fighter gets the call too, otherwise its buffs would not
            // count down.
            if (attacker)
                attacker->decBuffRound();
            break;
        }
        case BATTLE_PHASE_ACTION_SELECTION:
            // Cleared before the skill runs, so that a cancel from an earlier turn cannot suppress
            // the end of this one.
            m_dataCenter->setCancelSkill(false);
            // The mode is asked again because the player may have switched to auto while the
            // choice was open.
            changeToPhase(isAuto() ? BATTLE_PHASE_AUTO : BATTLE_PHASE_RUN_SKILL);
            break;
        case BATTLE_PHASE_RUN_SKILL:
            // A cancelled skill earns no skill points, yet the turn is over all the same.
            if (!m_dataCenter->isCancelSkill())
                skillEndOpration();
            changeToPhase(BATTLE_PHASE_ATTACKER_SELECTION);
            break;
        case BATTLE_PHASE_MONSTER_AI:
        case BATTLE_PHASE_GET_AWAY:
            changeToPhase(BATTLE_PHASE_ATTACKER_SELECTION);
            break;
        case BATTLE_PHASE_AUTO:
            skillEndOpration();
            changeToPhase(BATTLE_PHASE_ATTACKER_SELECTION);
            break;
        default:
            break;
    }
}

void KivBattleScene::detectGameOver() {
    const bool monstersDead = isAllMonstersDead();
    // Both values are taken before any branch. If both sides are down, the monsters are tested
    // first and the battle counts as won.
    const bool playersDead = isAllPlayersDead();
    if (!monstersDead && !playersDead)
        return;
    doStatistics(monstersDead);
    const BattleType type = m_dataCenter->getBattleType();
    // A team marked to ignore results goes before win and loss: no result screen appears, and the
    // scene is popped at once.
    if (m_ignoreResult) {
        m_dataCenter->setGameOver(true);
        endInWorld(BattleResultNoResult);
        endBattle("without result");
        ox::Director::getInstance()->popScene();
    } else if (monstersDead) {
        // Game over is set before the result is shown, so update() runs no further phase under the
        // result screen.
        m_dataCenter->setGameOver(true);
        showNode(m_quitLayer, false);
        endBattle("won");
        if (type == BATTLE_TYPE_SINGLE_OUT)
            singleOutWin();
        else
            normalWin();
    } else {
        m_dataCenter->setGameOver(true);
        showNode(m_quitLayer, false);
        endBattle("lost");
        if (type == BATTLE_TYPE_SINGLE_OUT)
            singleOutLose();
        else
            normalLose();
    }
    BattleLaterLink::skillBar(BattleLaterLink::SkillBarCall::HideSkills);
}

void KivBattleScene::endBattle(const char* how) {
    report(std::string("end ") + how + " after round " + std::to_string(m_dataCenter->getBattleRound()));
}

// Runs once for each detected end, before the outcome is handled.
void KivBattleScene::doStatistics(bool monstersDead) {
    PrizeMissionManager* missions = PrizeMissionManager::getInstance();
    for (const FightingRole* monster : m_monsters) {
        if (!monster)
            continue;
        if (LuckyBagManager* luckyBag = LuckyBagManager::getInstance())
            luckyBag->addKillMonsterTimes();
        missions->addSkillKillOneMonster(monster->isDead() ? monster->GetSkillToDeath() : 0,
                                         monster->getRoleId());
        missions->addKillOneMonster(monster->getRoleId());
    }
    // What follows concerns duels alone. Taking part is counted for either outcome, winning only
    // when the monsters are dead.
    if (m_dataCenter->getBattleType() != BATTLE_TYPE_SINGLE_OUT)
        return;
    const SingleOutManager* duels = SingleOutManager::getInstance();
    const unsigned npcId = duels ? duels->getSingleOutNpcId() : 0;
    if (LuckyBagManager* luckyBag = LuckyBagManager::getInstance())
        luckyBag->addSingleOutTimes();
    missions->addSingOutTimes();
    if (!monstersDead)
        return;
    // Only a won duel counts as search progress on the big map, as the big map's own rule says.
    BattleLaterLink::bigMap(BattleLaterLink::BigMapRecord::SingleOutCount, npcId);
    missions->addSingOutWinTimes();
    missions->addSingOutWithPeopleWinTimes(npcId);
}

void KivBattleScene::normalWin() {
    showBattleCtrls(false);
    // A fight with a town character is noted on the big map under the level and the index this
    // battle was opened with.
    if (m_dataCenter->getBattleType() == BATTLE_TYPE_NPC) {
        const LevelInfo* level = currentLevelInfo();
        BattleLaterLink::bigMap(BattleLaterLink::BigMapRecord::FightedNpc, level ? level->getLevelId() : 0,
                                m_mapIndex);
    }
    BattleLaterLink::showVictory(m_mapId, m_mapIndex);
    // Adds the number of monsters placed at the start: a team with ids in slots 0, 1 and 4 adds 3.
    if (User* user = User::getInstance())
        user->addKillMonsterCount(m_monsterCount);
    // Asked for last, when the changes above have been made.
    requestSave();
}

// The battle is not popped here: the defeat screen lies over it, and either a revive continues the
// battle or quitting leaves it.
void KivBattleScene::normalLose() {
    showBattleCtrls(false);
    BattleLaterLink::showDefeat();
}

void KivBattleScene::singleOutWin() {
    SingleOutManager* duels = SingleOutManager::getInstance();
    const unsigned npcId = duels ? duels->getSingleOutNpcId() : 0;
    // Read before the win is added, because 0 at this point marks the first win and so the reward.
    // With 1 or more already counted, nothing is given.
    const int winsBefore = duels ? duels->getSingleOutWinCount(npcId) : 0;
    if (duels)
        duels->addSingleOutWinCount(npcId);
    showBattleCtrls(false);
    reportDuel(npcId, "won");
    if (KivBattleSingleoutResultLayer* result = KivBattleSingleoutResultLayer::layer(true))
        addChild(result, kResultZOrder);
    const SingleOutInfo* record = duels ? duels->loadSingleOutInfo(npcId) : nullptr;
    if (winsBefore == 0 && record && record->itemId != 0) {
        // The items go into the box before the popup is made, so the reward is kept even when the
        // popup's layout cannot be read.
        if (BItemBox* box = BItemBox::getInstance())
            box->addItem(record->itemId, record->itemCount, true);
        report("duel first win reward " + std::to_string(record->itemId) + " x " +
               std::to_string(record->itemCount));
        if (KivGetItemsCtrl* popup = KivGetItemsCtrl::layer()) {
            OneItem items[KivGetItemsCtrl::kSlotCount];
            items[0] = OneItem{record->itemId, record->itemCount};
            popup->initItems(items, nullptr, nullptr);
            // It has the same z-order as the result layer but is added later, so it is drawn over
            // it.
            addChild(popup, kResultZOrder);
        }
    }
    requestSave();
}

// Mirrors singleOutWin() without a reward: the loss is counted first, so that the report includes
// it.
void KivBattleScene::singleOutLose() {
    SingleOutManager* duels = SingleOutManager::getInstance();
    const unsigned npcId = duels ? duels->getSingleOutNpcId() : 0;
    if (duels)
        duels->addSingleOutLoseCount(npcId);
    showBattleCtrls(false);
    reportDuel(npcId, "lost");
    if (KivBattleSingleoutResultLayer* result = KivBattleSingleoutResultLayer::layer(false))
        addChild(result, kResultZOrder);
    requestSave();
}

// --- the screen

void KivBattleScene::showTips(const char* text, float delay, const char* icon) {
    if (m_tipsCtrl)
        m_tipsCtrl->showTips(text, delay, icon);
}

// The scale is the director's, so it changes everything the scheduler runs and not this scene
// alone. If the scene goes before the delay is over, its destructor restores the normal speed.
void KivBattleScene::setTimeScale(float duration, float scale) {
    ox::Director::getInstance()->getScheduler()->setTimeScale(scale);
    runAction(ox::Sequence::create(ox::DelayTime::create(duration),
                                   ox::CallFunc::create([this] { stopTimeScale(); })));
}

void KivBattleScene::stopTimeScale() {
    ox::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
}

void KivBattleScene::restorePos() {
    setPosition(0, 0);
}

void KivBattleScene::doScreenShake() {
    // The moves cancel out, but they are relative, so the scene is put explicitly at the origin
    // afterwards and no small offset can add up over many shakes.
    runAction(ox::Sequence::create(createShakeAction(3), ox::CallFunc::create([this] { restorePos(); }),
                                   ox::Place::create(ox::Vec2(0, 0))));
}

// Darkens by tinting: a colour of 10 out of 255 leaves about 4 % of the picture's brightness. Boss
// battles and maps without a battle texture have no blurred background to tint.
void KivBattleScene::setBlackScreen(bool black) {
    if (m_boss || !m_blurBackground)
        return;
    m_blurBackground->setColor(black ? ox::Color3B(10, 10, 10) : ox::Color3B::white());
}

void KivBattleScene::showSkillName(bool show) {
    // Both panels are hidden without asking for the attacker, which may no longer be the one whose
    // panel was shown.
    if (!show) {
        showNode(m_skillNameLeft, false);
        showNode(m_skillNameRight, false);
        return;
    }
    const FightingRole* attacker = m_dataCenter->getAttacker();
    // Monsters use the right panel; any other attacker, or none, uses the left.
    ox::Node* panel =
        attacker && attacker->getRoleType() == FIGHT_ROLE_TYPE_MONSTER ? m_skillNameRight : m_skillNameLeft;
    if (!panel)
        return;
    SkillConfigDbInfo skill;
    // Id 0 means that no skill is selected; the name then comes from the default record.
    if (const unsigned id = m_dataCenter->getSelectedSkillId())
        SkillDb::loadSkillDbInfo(id, skill);
    // A child that is missing or is not a label gives null here, and the panel is still shown with
    // its text unchanged.
    if (auto* text = dynamic_cast<ox::LabelTTF*>(panel->getChildByTag(kSkillNameTextTag)))
        text->setString(skill.name);
    panel->setVisible(true);
}

void KivBattleScene::showBattleCtrls(bool show) {
    showNode(m_buttons, show);
}

bool KivBattleScene::isAllMonstersDead() const {
    return sideDead(m_monsters);
}

bool KivBattleScene::isAllPlayersDead() const {
    return sideDead(m_players);
}

// Resets the hit marks on both sides, so that those of one skill are not taken for results of the
// next.
void KivBattleScene::clearRoleDamageState() {
    for (const auto* side : {&m_players, &m_monsters}) {
        for (FightingRole* fighter : *side) {
            if (!fighter)
                continue;
            fighter->setDamaged(false);
            fighter->setDamageFail(false);
        }
    }
}

void KivBattleScene::skillEndOpration() {
    // Done before the attacker is checked, so the marks are cleared even when nobody is attacking.
    clearRoleDamageState();
    const FightingRole* attacker = m_dataCenter->getAttacker();
    if (!attacker)
        return;
    // Only heroes and pets earn points for the shared pool, each with their own pair of values;
    // assisters and monsters add nothing.
    if (attacker->getRoleType() == FIGHT_ROLE_TYPE_HERO)
        m_dataCenter->addSkillPoint(2, 3);
    else if (attacker->getRoleType() == FIGHT_ROLE_TYPE_PET)
        m_dataCenter->addSkillPoint(2, 0);
}

void KivBattleScene::showGetItemTip(ox::Node* /*node*/, unsigned itemId) {
    // Without an item box the tip is built from a default item record.
    BItemBox* box = BItemBox::getInstance();
    const BItemDbInfo item = box ? box->getItemDbInfo(itemId) : BItemDbInfo();
    const std::string format = TextDb::getText("StealItemSuccess");
    showTips(formatTextString(format.c_str(), item.name).c_str(), 0, nullptr);
}

// Counts down both sides at once, while onPhaseEnd() does it for the attacker alone.
void KivBattleScene::updateBuffRound() {
    for (const auto* side : {&m_players, &m_monsters})
        for (FightingRole* fighter : *side)
            if (fighter)
                fighter->decBuffRound();
}

void KivBattleScene::onExit() {
    // Done in onExit(), so the battle music ends on whichever way the scene is left.
    if (BGMManager* music = BGMManager::getInstance())
        music->stopBackgroundMusic();
    KivScreen<KivBattleScene>::onExit();
}

FightingRole* KivBattleScene::getPlayer(int slot) const {
    // A slot outside 0 to 5 gives null, the same as an empty one, so callers need a single check.
    return slot >= 0 && slot < BattlePhaseDataCenter::kSlotCount ? m_players[slot] : nullptr;
}

FightingRole* KivBattleScene::getMonster(int slot) const {
    return slot >= 0 && slot < BattlePhaseDataCenter::kSlotCount ? m_monsters[slot] : nullptr;
}

// --- buttons

void KivBattleScene::refreshAutoButtons() {
    // Exactly one of the two buttons is asked to show, and the text follows the stop button.
    const bool autoMode = isAuto();
    showNode(m_autoBattleText, autoMode);
    showNode(m_stopAutoBtn, autoMode);
    showNode(m_startAutoBtn, !autoMode);
}

void KivBattleScene::onStartAuto(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    const LockUiManager* locks = LockUiManager::getInstance();
    // While locked, the tap only shows the unlock hint and changes neither the battle nor the
    // setting.
    if (!locks || !locks->isUiUnlocked(kAutoBattleLock)) {
        const std::string tip = locks ? locks->getUnlockString(kAutoBattleLock) : std::string();
        report("auto battle locked");
        showTips(tip.c_str());
        return;
    }
    // Set in two places: the data centre rules this battle, and the user's setting is what
    // onInit() reads for the next one.
    m_dataCenter->setAutoMode(true);
    if (User* user = User::getInstance())
        user->setAutoBattle(true);
    refreshAutoButtons();
    report("auto on");
}

void KivBattleScene::onStopAuto(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    m_dataCenter->setAutoMode(false);
    if (User* user = User::getInstance())
        user->setAutoBattle(false);
    refreshAutoButtons();
    report("auto off");
}

void KivBattleScene::onQuiteBattle(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // Quitting is refused during the start banner, in the default story and in duels.
    if (getCurrenPhase() == BATTLE_PHASE_PREPARE ||
        currentStoryId() == GameConfigDb::getUintValue("DefaultStoryId") ||
        m_dataCenter->getBattleType() == BATTLE_TYPE_SINGLE_OUT)
        return;
    if (m_dataCenter->getBattleType() == BATTLE_TYPE_NPC && m_quitText)
        m_quitText->setString(TextDb::getText("battle_quit_text"));
    // Auto mode is switched off so that the hero's and the pets' turns wait for a choice while the
    // panel is open. The user's setting is left alone, and onQuiteCancel() puts the remembered
    // mode back.
    m_savedAutoMode = m_dataCenter->getAutoMode();
    m_dataCenter->setAutoMode(false);
    showNode(m_quitLayer, true);
    report("quit panel shown");
}

void KivBattleScene::onQuiteCancel(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    m_dataCenter->setAutoMode(m_savedAutoMode);
    showNode(m_quitLayer, false);
    report("quit cancelled");
}

void KivBattleScene::onQuiteOk(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // A second tap before the scene has left would pop the scene under the battle too.
    if (m_dataCenter->getGameOver())
        return;
    // Stops update() at once, so no phase can end the battle a second time with a win or a loss.
    m_dataCenter->setGameOver(true);
    showNode(m_quitLayer, false);
    endBattle("quit");
    WorldLayer* world = WorldLayer::getInstance();
    const LevelInfo* level = world ? &world->getLevelInfo() : nullptr;
    const int levelType = level ? level->getLevelType() : 0;
    if (world) {
        world->setBattleState(BattleStateCleanUp);
        // Leaving a story or challenge level counts as a defeat; for other level types the world's
        // result stays untouched.
        if (levelType == LevelTypeCommonStory || levelType == LevelTypeChallenge ||
            levelType == LevelTypeEliteStory)
            world->setBattleResult(BattleResultLose);
    }
    if (levelType == LevelTypeChallenge) {
        if (LevelChallengeManager* challenges = LevelChallengeManager::getInstance())
            challenges->setRecordLastLevelId(level->getLevelId());
    }
    ox::Director::getInstance()->popScene();
    // Only a normal battle sends the player to the home town. After a fight with a town character
    // the player is back on the map below.
    if (world && m_dataCenter->getBattleType() == BATTLE_TYPE_NORMAL)
        world->changeMap(WorldLayer::kHomeTownMapId, 0);
}
