/*
 * Runs the battle scene through its phases and its ways out: win, loss, no result, quitting and
 * escape. open() pushes the battle and runs it until it is on screen, while build() only
 * constructs it, so nothing moves until the test steps it. The tests set the attacker, mode and
 * skill in the shared BattlePhaseDataCenter, enter a phase, and read the outcome from the phase
 * sequence, the world layer, the managers and the event log. That log keeps its lines until it is
 * cleared, so several tests clear it just before the action they judge.
 */
#include "battle/KivBattleScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameTutorial/TutorailManager.h"
#include "Pet.h"
#include "StoryManager.h"
#include "WorldLayer.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "battle/BattlePhaseGetAway.h"
#include "battle/Buff.h"
#include "battle/FightingPet.h"
#include "battle/KivBattleSingleoutResultLayer.h"
#include "controls/ControlButton.h"
#include "BigMapManager.h"
#include "game/RandomTestSupport.h"
#include "game/battle/BattleTestSupport.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "level/LevelChallengeManager.h"
#include "scene/TransitionScene.h"

namespace {

// Encounters of the packaged demo town: three monsters, a boss team, a team without results, a duel's team,
// and a key the table lacks.
constexpr unsigned kTown = 1000;
constexpr int kDemoTeam = 11;
constexpr int kBossTeam = 12;
constexpr int kNoResultTeam = 14;
constexpr int kDuelTeam = 9;
constexpr int kNoTeam = 99;
constexpr unsigned kDuelNpc = 2002;
constexpr float kFrame = 1.0f / 60;

class KivBattleSceneTest : public battletest::BattleFixture {
protected:
    // The held transition and world layer are let go first, so they no longer lean on the managers
    // deleted after them. The managers are deleted whether or not the test made them, which keeps
    // an early exit from leaking one into the next test.
    void TearDown() override {
        m_transition.reset();
        m_world.reset();
        BigMapManager::deleteInstance();
        LevelDb::deleteInstance();
        StoryManager::deleteInstance();
        TutorailManager::deleteInstance();
        battletest::BattleFixture::TearDown();
    }

    // A world layer for the battle to write into, in the level run of `levelId` (0: the run without a level,
    // which needs no table). It is in no scene, so its own frame never runs: what it holds is what the battle
    // wrote.
    WorldLayer* world(unsigned levelId = 0) {
        // The level table has to exist before the layer's level info is reset to an id from it.
        if (levelId != 0)
            LevelDb::createInstance();
        // The fixture's reference is what keeps the layer alive, as no scene holds it; the raw
        // pointer returned is good until the next world() call or m_world.reset().
        m_world = WorldLayer::create();
        if (levelId != 0)
            m_world->getLevelInfo().reset(levelId);
        return m_world.get();
    }

    // The battle built, not shown: nothing runs unless the test steps it.
    KivBattleScene* build(int index, BattleType type = BATTLE_TYPE_NORMAL, unsigned map = kTown) {
        // A transition that is never pushed is not held by the director, so the fixture keeps it
        // for as long as the test uses the battle.
        m_transition = KivBattleScene::scene(map, index, type, false);
        EXPECT_NE(m_transition, nullptr);
        return KivBattleScene::getInstance();
    }
    // The battle pushed, as its openers do, and run until it is on screen.
    KivBattleScene* open(int index, BattleType type = BATTLE_TYPE_NORMAL) {
        auto* transition =
            static_cast<ox::TransitionScene*>(KivBattleScene::scene(kTown, index, type, false));
        EXPECT_NE(transition, nullptr);
        // The incoming scene is noted before the push, so the check below shows that the
        // transition has finished and handed over to the battle itself.
        ox::Scene* battle = transition->getInScene();
        ox::Director::getInstance()->pushScene(transition);
        frames(37);
        EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), battle);
        return KivBattleScene::getInstance();
    }
    // Runs frames until the line shows in the battle log, at most `limit`; the frames it took.
    int framesUntil(const std::string& line, int limit) {
        // The log is read before each frame, so a line already there gives 0. With a limit of 200
        // the last look comes after 199 frames, and a line logged by the 200th gives -1.
        for (int n = 0; n < limit; ++n) {
            if (hasEvent("battle", line))
                return n;
            frames(1);
        }
        return -1;
    }

    // A pet in battle position 0 and an assister in position 3 beside the hero; the pet's water id.
    unsigned fillTeam() {
        // Only these two need placing: the hero stands in slot 4 even in tests that never call
        // this.
        Pet* pet = PetManager::getInstance()->addPet(3001, false);
        BattleTeam* team = BattleTeam::getInstance();
        team->setPosInfo(0, static_cast<unsigned>(pet->getWaterId()), 0);
        team->setPosInfo(3, 5001, 3);
        return static_cast<unsigned>(pet->getWaterId());
    }

    // Steps the battle's machine and lists the phases it passes, until phase 1 or a phase that waits: by hand
    // for a battle that is not on screen, else frame by frame, so that the skills' moves and animations play.
    std::vector<int> steps(KivBattleScene* battle, int limit, const std::function<void(int)>& onPhase = {}) {
        // Starts with the current phase, so the caller must have entered one before; if that is
        // already phase 1, the loop does not run.
        std::vector<int> seen{battle->getCurrenPhase()};
        // A waiting phase never changes, so such a run uses up the whole limit and the list simply
        // ends with that phase.
        for (int i = 0; i < limit && seen.back() != BATTLE_PHASE_ATTACKER_SELECTION; ++i) {
            // The callback is called before every step, so it may see the same phase many times,
            // and it does not see phase 1: for 2, 8, 1 it gets only 2 and 8.
            if (onPhase)
                onPhase(seen.back());
            if (battle->isRunning())
                frames(1);
            else
                battle->update(kFrame);
            // Phases are sampled between steps; one entered and left within a single step would
            // not be listed.
            if (battle->getCurrenPhase() != seen.back())
                seen.push_back(battle->getCurrenPhase());
        }
        return seen;
    }
    // The longest a demo skill runs, in frames.
    static constexpr int kSkillFrames = 600;

    // Holds the transition of a battle made by build(); a battle from open() belongs to the
    // director's scene stack.
    ox::RefPtr<ox::Scene> m_transition;
    ox::RefPtr<WorldLayer> m_world;
};

using Phases = std::vector<int>;

TEST_F(KivBattleSceneTest, TheMachineGoesWhereTheAttackerAndTheModeSendIt) {
    fillTeam();
    struct Case {
        const char* what;
        bool player;
        int slot;
        bool autoMode;
        bool stunned;
        Phases expected;
    };
    // Phase 2 is the buff phase that opens every turn here, 3 waits for a choice, 6 is the
    // monster's own move, and 8 is where the player's fighters act by themselves. Only the hero
    // passes through 3 in auto mode.
    const Case cases[] = {
        {"the hero in auto mode passes phase 3", true, 4, true, false, {2, 3, 8, 1}},
        {"a pet in auto mode", true, 0, true, false, {2, 8, 1}},
        {"a pet in manual mode waits in phase 3", true, 0, false, false, {2, 3}},
        {"the hero in manual mode waits in phase 3", true, 4, false, false, {2, 3}},
        {"an assister acts by itself whatever the mode", true, 3, false, false, {2, 8, 1}},
        {"a monster", false, 0, true, false, {2, 6, 1}},
        {"a stunned attacker skips its turn", true, 0, true, true, {2, 1}},
    };
    for (const Case& c : cases) {
        KivBattleScene* battle = open(kDemoTeam);
        ASSERT_NE(battle, nullptr);
        BattlePhaseDataCenter* center = battle->getDataCenter();
        FightingRole* attacker = c.player ? battle->getPlayer(c.slot) : battle->getMonster(c.slot);
        ASSERT_NE(attacker, nullptr) << c.what;
        // Stunned cases get buff 2, read back through getDebuff(), the others buff 3, read from
        // the buff list. Both start with 2 rounds, so a single countdown leaves the 1 checked
        // below.
        attacker->addBuff(c.stunned ? 2 : 3, 10, 2, 13001);
        center->setAttacker(attacker);
        center->setAutoMode(c.autoMode);
        // The round of the buff once its phase has ended, before the attacker's skill (which may give it the
        // same buff anew) has acted.
        const auto round = [&] {
            const Buff* buff = c.stunned ? attacker->getDebuff()
                                         : (attacker->getBuffs().empty() ? nullptr : attacker->getBuffs().front());
            return buff ? buff->getRound() : -1;
        };
        int roundAfterBuffPhase = -1;
        battle->changeToPhase(BATTLE_PHASE_BUFF_EFFECT);
        EXPECT_EQ(steps(battle, kSkillFrames,
                        [&](int phase) {
                            // Taken once, at the first call in a later phase, so that a skill
                            // renewing the buff cannot change the figure.
                            if (phase != BATTLE_PHASE_BUFF_EFFECT && roundAfterBuffPhase < 0)
                                roundAfterBuffPhase = round();
                        }),
                  c.expected)
            << c.what;
        // A stunned attacker goes from 2 straight to 1, where the callback is not called, so its
        // round is read here.
        if (roundAfterBuffPhase < 0)
            roundAfterBuffPhase = round();
        // Frozen or not, the attacker's buffs counted down once when its buff phase ended.
        EXPECT_EQ(roundAfterBuffPhase, 1) << c.what;
        // The old battle must be off the stack before the next case opens its own, since the
        // battle is reached through a single instance.
        ox::Director::getInstance()->popScene();
        frames(2);
    }
}

TEST_F(KivBattleSceneTest, AChosenSkillIsPaidRecordedAndRewardedAndACancelledOneIsPaidBack) {
    fillTeam();
    for (const bool cancelled : {false, true}) {
        KivBattleScene* battle = open(kDemoTeam);
        BattlePhaseDataCenter* center = battle->getDataCenter();
        FightingRole* pet = battle->getPlayer(0);
        FightingRole* monster = battle->getMonster(0);
        const SkillInfo* skill = pet->getFightSkillByIndex(0);
        ASSERT_NE(skill, nullptr);
        const int cost = skill->getUpgradeInfo().usePoint;
        // With a free skill a refund would look the same as no payment, so the cost has to be
        // above zero.
        ASSERT_GT(cost, 0);
        center->setAttacker(pet);
        battle->changeToPhase(BATTLE_PHASE_BUFF_EFFECT);
        // The log still holds the first pass's cast and mission lines, which would break the check
        // that a cancelled skill is not counted.
        ox::EventLog::clear();
        const Phases seen = steps(battle, kSkillFrames, [&](int phase) {
            // The callback plays the part of the player: the choice is made while phase 3 waits,
            // and the cancel comes once phase 5 is running and the skill has been chosen.
            if (phase == BATTLE_PHASE_ACTION_SELECTION) {
                center->setSelectedSkillId(skill->getId());
                center->setTargetSelectionInfo(TargetSelectionInfo{nullptr, monster, false, false});
            }
            if (phase == BATTLE_PHASE_RUN_SKILL && cancelled)
                center->setCancelSkill(true);
        });
        EXPECT_EQ(seen, (Phases{2, 3, 5, 1})) << cancelled;
        std::vector<unsigned> history;
        center->getPlayerSkillHistory(history);
        const std::string use = "addSkillUseTimes " + std::to_string(skill->getId());
        if (cancelled) {
            // 6 is the balance before the choice, so the whole cost has come back and no reward
            // was added.
            EXPECT_EQ(center->getBluePoint(), 6);
            EXPECT_TRUE(history.empty());
            EXPECT_FALSE(hasEvent("mission", use));
            EXPECT_EQ(center->getAttacker(), pet) << "the same attacker chooses again";
        } else {
            // The cost comes off the 6 and a cast earns 2 back: a cost of 3 would leave 5.
            EXPECT_EQ(center->getBluePoint(), 6 - cost + 2);
            EXPECT_EQ(history, (std::vector<unsigned>{skill->getId()}));
            EXPECT_TRUE(hasEvent("mission", use));
            EXPECT_TRUE(hasEvent("battle", "cast " + std::to_string(skill->getId()) +
                                               " level 1 by player_0 pet on monster_0"));
        }
        ox::Director::getInstance()->popScene();
        frames(2);
    }
}

TEST_F(KivBattleSceneTest, GameOverStopsTheMachineAndClearingItGoesOnFromTheEndedPhase) {
    KivBattleScene* battle = open(kDemoTeam);
    BattlePhaseDataCenter* center = battle->getDataCenter();
    FightingRole* hero = battle->getPlayer(4);
    center->setAttacker(battle->getMonster(0));
    battle->changeToPhase(BATTLE_PHASE_BUFF_EFFECT);
    frames(1);
    ASSERT_EQ(battle->getCurrenPhase(), BATTLE_PHASE_MONSTER_AI);
    // The monster's skill fells the hero, the only player fighter: the battle is lost as the phase ends.
    hero->decHp(9999, false, 13001);
    ASSERT_GE(framesUntil("end lost", kSkillFrames), 0);
    EXPECT_TRUE(center->getGameOver());
    EXPECT_TRUE(hasEvent("battle", "end lost"));
    EXPECT_TRUE(hasEvent("battle", "KivBattleLoseLayer::layer()"));
    // Five more frames show that the machine stands still in the phase it was ending, instead of
    // going on to phase 1.
    frames(5);
    EXPECT_EQ(battle->getCurrenPhase(), BATTLE_PHASE_MONSTER_AI);
    // A revive as the defeat screen gives it: the ended phase's transition follows.
    hero->revive(hero->getMaxHp());
    // The hero is alive again before the flag is cleared, so the machine does not resume with a
    // fallen side.
    center->setGameOver(false);
    frames(1);
    EXPECT_EQ(battle->getCurrenPhase(), BATTLE_PHASE_ATTACKER_SELECTION);
    // Still one: neither the stopped frames nor the resumption asked for the defeat screen again.
    EXPECT_EQ(countEvents("battle", "KivBattleLoseLayer::layer() not built"), 1);
}

TEST_F(KivBattleSceneTest, AKeyWithoutATeamIsWonAsTheBannerHidesAndTheWinGoesBackToTheFirstScene) {
    WorldLayer* map = world();
    // Kept to look at once the won battle has left the scene stack.
    const ox::RefPtr<KivBattleScene> battle(open(kNoTeam));
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(map->getBattleState(), BattleStateInBattle);
    EXPECT_EQ(battle->getMonsterCount(), 0);
    EXPECT_EQ(battle->getCurrenPhase(), BATTLE_PHASE_PREPARE);
    const int waited = framesUntil("end won", 200);
    // The banner holds 2.2 s (132 frames) from the frame the battle came on screen.
    EXPECT_GE(waited, 130);
    EXPECT_LE(waited, 134);
    EXPECT_TRUE(hasEvent("battle", "KivBattleWinLayer::layer(1000, 99) not built"));
    EXPECT_TRUE(battle->getDataCenter()->getGameOver());
    EXPECT_FALSE(battle->getChildByName("buttons")->isVisible());
    // What the victory screen writes and where its ok goes.
    EXPECT_EQ(map->getBattleState(), BattleStateCleanUp);
    EXPECT_EQ(map->getBattleResult(), BattleResultWin);
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), root);
}

TEST_F(KivBattleSceneTest, ABossTeamFightsInManualModeWithBossMusicAndItsOwnPlaceholders) {
    // The saved setting asks for auto, so the manual mode below is the boss battle's doing.
    User::getInstance()->setAutoBattle(true);
    KivBattleScene* battle = build(kBossTeam);
    ASSERT_TRUE(battle->isBossBattle());
    EXPECT_FALSE(battle->isAuto());
    EXPECT_TRUE(hasEvent("music", "play music/bgm_boss.mp3 loop"));
    EXPECT_TRUE(battle->getChildByName("boss_bg")->isVisible());
    EXPECT_FALSE(battle->getChildByName("bg")->isVisible());
    ox::Node* field = battle->getBattleFieldNode();
    // The placeholder tag is a base plus the slot: 30000 + 4 for the hero and 40000 + 1 for the
    // monster in a boss battle, where a normal one uses 10000 and 20000.
    const ox::Node* heroPlace = field->getChildByTag(30004);
    const ox::Node* monsterPlace = field->getChildByTag(40001);
    EXPECT_EQ(battle->getPlayer(4)->getPosition(), heroPlace->getPosition());
    EXPECT_EQ(battle->getMonster(1)->getPosition(), monsterPlace->getPosition());
    // The player's side is mirrored by a negative x scale, while monsters keep the placeholder's
    // own scale.
    EXPECT_FLOAT_EQ(battle->getPlayer(4)->getOriginalScaleX(), -heroPlace->getScale());
    EXPECT_FLOAT_EQ(battle->getMonster(1)->getArmatureNode()->getScaleX(), monsterPlace->getScale());
}

TEST_F(KivBattleSceneTest, ANormalBattlePlacesBothSidesAndFollowsTheSavedAutoSetting) {
    fillTeam();
    User::getInstance()->setAutoBattle(true);
    KivBattleScene* battle = build(kDemoTeam);
    EXPECT_TRUE(battle->isAuto());
    EXPECT_TRUE(hasEvent("music", "play music/bgm_battle.mp3 loop"));
    EXPECT_TRUE(battle->getChildByName("bg")->isVisible());
    EXPECT_EQ(battle->getBlurBackground(), nullptr) << "no world layer, so no map behind the battle";
    EXPECT_EQ(battle->getMonsterCount(), 3);
    ox::Node* field = battle->getBattleFieldNode();
    struct Case {
        FightingRole* fighter;
        int tag, zOrder;
        bool front;
        const char* name;
    };
    // In these rows player slot n draws at 7 + n and monster slot n at 6 - n, so each listed
    // player fighter is drawn over each monster.
    const Case cases[] = {
        {battle->getPlayer(0), 10000, 7, true, "player_0"},
        {battle->getPlayer(3), 10003, 10, false, "player_3"},
        {battle->getPlayer(4), 10004, 11, true, "player_4"},
        {battle->getMonster(0), 20000, 6, true, "monster_0"},
        {battle->getMonster(1), 20001, 5, true, "monster_1"},
        {battle->getMonster(3), 20003, 3, false, "monster_3"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.fighter, nullptr) << c.name;
        EXPECT_EQ(c.fighter->getParent(), field) << c.name;
        EXPECT_EQ(c.fighter->getPosition(), field->getChildByTag(c.tag)->getPosition()) << c.name;
        EXPECT_EQ(c.fighter->getZOrder(), c.zOrder) << c.name;
        EXPECT_EQ(c.fighter->getOriginalZOrder(), c.zOrder) << c.name;
        EXPECT_EQ(c.fighter->isPosFront(), c.front) << c.name;
        EXPECT_EQ(c.fighter->getTouchButton()->getName(), c.name);
    }
    // Unfilled slots stay null. The three monsters sit in slots 0, 1 and 3, so the count must not
    // be used as an upper bound for slot numbers.
    EXPECT_EQ(battle->getPlayer(1), nullptr);
    EXPECT_EQ(battle->getMonster(2), nullptr);
    EXPECT_EQ(battle->getPlayer(3)->getRoleType(), FIGHT_ROLE_TYPE_ASSISTER);
    EXPECT_EQ(battle->getPlayer(0)->getRoleType(), FIGHT_ROLE_TYPE_PET);
}

TEST_F(KivBattleSceneTest, ATeamWithoutResultsLeavesAtOnceAndCountsEachMonsterSlotOnce) {
    WorldLayer* map = world();
    KivBattleScene* battle = open(kNoResultTeam);
    ASSERT_EQ(battle->getMonsterCount(), 2);
    ox::EventLog::clear();
    // The third argument is the skill that dealt the blow; it returns in the mission lines below
    // as the killer's skill id.
    battle->getMonster(0)->decHp(9999, false, 10000);
    battle->getMonster(2)->decHp(9999, false, 1001);
    ASSERT_GE(framesUntil("end without result", 600), 0);
    EXPECT_EQ(map->getBattleState(), BattleStateCleanUp);
    EXPECT_EQ(map->getBattleResult(), BattleResultNoResult);
    EXPECT_FALSE(hasEvent("battle", "KivBattleWinLayer"));
    EXPECT_FALSE(hasEvent("battle", "KivBattleLoseLayer"));
    EXPECT_EQ(countEvents("luckybag", "count 3"), 2);
    // Both slots hold monster 4001, yet each death is counted, so the count goes by slot and not
    // by monster id.
    EXPECT_EQ(countEvents("mission", "addKillOneMonster 4001"), 2);
    EXPECT_EQ(countEvents("mission", "addSkillKillOneMonster 10000 4001"), 1);
    EXPECT_EQ(countEvents("mission", "addSkillKillOneMonster 1001 4001"), 1);
    frames(1);
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), root);
}

TEST_F(KivBattleSceneTest, TheLastMonsterToFallSlowsTheBattleOnceAndAHitOnItAfterwardsDoesNothing) {
    KivBattleScene* battle = open(kDemoTeam);
    ox::Scheduler* scheduler = ox::Director::getInstance()->getScheduler();
    battle->getMonster(0)->decHp(9999, false, 10000);
    battle->getMonster(1)->decHp(9999, false, 10000);
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 1);
    battle->getMonster(3)->decHp(9999, false, 10000);
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 0.4f);
    ASSERT_NE(battle->getChildByName("battle_win_effect"), nullptr);
    // 0.4 s of the slowed clock: a second of frames.
    frames(61);
    // 61 frames at a scale of 0.4 make about 0.407 s of slowed time, just past the 0.4 s.
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 1);
    // These run at full pace and add about 0.167 s, which brings the total to about 0.57 s, past
    // the effect's 0.5 s.
    frames(10);
    EXPECT_EQ(battle->getChildByName("battle_win_effect"), nullptr) << "gone after 0.5 s";
    // A blow to a monster already dead must not count a second death or start the slowdown again.
    battle->getMonster(3)->decHp(9999, false, 10000);
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 1);
    EXPECT_EQ(battle->getChildByName("battle_win_effect"), nullptr);
    EXPECT_EQ(battle->getMonster(3)->getDeadNumber(), 1);
}

TEST_F(KivBattleSceneTest, OnlyAWonDuelCountsAsProgressOnTheBigMap) {
    // A duel in the first big map's town.
    world(11001);
    BigMapManager* bigMaps = BigMapManager::createInstance();
    const unsigned waterId = fillTeam();
    SingleOutManager* duels = SingleOutManager::getInstance();
    // The opponent and the pet are both set before the battle opens, which then fields that pet
    // alone.
    ASSERT_TRUE(duels->beginSingleOut(kDuelNpc));
    duels->setSingleOutPet(waterId);
    // The win comes first, so the second pass shows that a loss leaves the big map's count at 1.
    for (const bool won : {true, false}) {
        ox::EventLog::clear();
        KivBattleScene* battle = open(kDuelTeam, BATTLE_TYPE_SINGLE_OUT);
        ASSERT_NE(battle->getPlayer(4), nullptr);
        // In a duel the pet takes slot 4, where the hero stands in other battles.
        EXPECT_EQ(static_cast<FightingPet*>(battle->getPlayer(4))->getWaterId(), waterId);
        for (int slot : {0, 1, 2, 3, 5})
            EXPECT_EQ(battle->getPlayer(slot), nullptr) << "the pet fights alone";
        if (won)
            battle->getMonster(1)->decHp(9999, false, 10000);
        else
            battle->getPlayer(4)->decHp(9999, false, 13001);
        ASSERT_GE(framesUntil(won ? "end won" : "end lost", 600), 0) << won;
        EXPECT_EQ(countEvents("luckybag", "count 4"), 1) << won;
        EXPECT_EQ(countEvents("mission", "addSingOutTimes"), 1) << won;
        EXPECT_EQ(bigMaps->getCompleteCount(11001, BigMapSearchTypeSingleOut), 1) << won;
        EXPECT_EQ(hasEvent("mission", "addSingOutWinTimes"), won);
        EXPECT_EQ(hasEvent("mission", "addSingOutWithPeopleWinTimes 2002"), won);
        const KivBattleSingleoutResultLayer* result = nullptr;
        for (ox::Node* child : battle->getChildren())
            if (auto* layer = dynamic_cast<KivBattleSingleoutResultLayer*>(child))
                result = layer;
        ASSERT_NE(result, nullptr) << won;
        EXPECT_EQ(result->getZOrder(), KivBattleScene::kResultZOrder);
        EXPECT_EQ(result->isWon(), won);
        ox::Director::getInstance()->popScene();
        frames(2);
    }
    EXPECT_EQ(duels->getSingleOutWinCount(kDuelNpc), 1);
    EXPECT_EQ(duels->getSingleOutLoseCount(kDuelNpc), 1);
    // The first win's reward.
    EXPECT_EQ(BItemBox::getInstance()->getItemCount(70004), 5);
}

TEST_F(KivBattleSceneTest, QuittingWaitsForTheBannerAndLeavesForTheHomeTownFromAMapBattle) {
    WorldLayer* map = world();
    KivBattleScene* battle = open(kDemoTeam);
    ox::Node* panel = battle->getChildByName("quite_battle_layer");
    battle->onQuiteBattle(nullptr, 0);
    EXPECT_FALSE(panel->isVisible()) << "nothing while the banner shows";
    // Quitting is refused until the banner has gone after 132 frames; 140 is past that.
    frames(140);
    ASSERT_NE(battle->getCurrenPhase(), BATTLE_PHASE_PREPARE);

    // Auto is switched on in the battle's data only, so the saved user setting stays off and can
    // be checked afterwards.
    battle->getDataCenter()->setAutoMode(true);
    battle->onQuiteBattle(nullptr, 0);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(battle->isAuto()) << "auto battle rests while the panel is open";
    battle->onQuiteCancel(nullptr, 0);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(battle->isAuto());
    EXPECT_TRUE(User::getInstance()->isAutoBattle() == false) << "the saved setting is untouched";

    battle->onQuiteBattle(nullptr, 0);
    battle->onQuiteOk(nullptr, 0);
    // A second tap in the same frame must not pop the root scene as well.
    battle->onQuiteOk(nullptr, 0);
    EXPECT_EQ(map->getBattleState(), BattleStateCleanUp);
    EXPECT_EQ(map->getBattleResult(), BattleResultNone) << "the run without a level keeps its result";
    // The change to the home town goes on once the map is on top again.
    EXPECT_EQ(map->getTargetMapId(), WorldLayer::kHomeTownMapId);
    EXPECT_EQ(map->getTargetSpawnIndex(), 0u);
    frames(1);
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), root) << "one tap pops one scene";
}

TEST_F(KivBattleSceneTest, QuittingInAStoryChallengeOrEliteLevelLosesTheBattle) {
    struct Case {
        unsigned levelId;
        int result;
        bool challenge;
    };
    // The home town's run, a common story level, a challenge level, the car map.
    LevelChallengeManager* challenges = LevelChallengeManager::createInstance();
    for (const Case& c : {Case{0, BattleResultNone, false}, Case{101, BattleResultLose, false},
                          Case{201, BattleResultLose, true}, Case{301, BattleResultNone, false}}) {
        SCOPED_TRACE(c.levelId);
        // Cleared for each case, so that a level id found afterwards was written by this quit.
        challenges->setRecordLastLevelId(0);
        WorldLayer* map = world(c.levelId);
        KivBattleScene* battle = open(kDemoTeam);
        frames(140);
        battle->onQuiteBattle(nullptr, 0);
        battle->onQuiteOk(nullptr, 0);
        EXPECT_EQ(map->getBattleState(), BattleStateCleanUp);
        EXPECT_EQ(map->getBattleResult(), c.result);
        EXPECT_EQ(map->isBattleLost(), c.result == BattleResultLose);
        EXPECT_EQ(challenges->getRecordLastLevelId(), c.challenge ? 201u : 0u);
        frames(1);
        // The layer is released here because world() creates the new one before its assignment
        // would let go of the old.
        m_world.reset();
    }
    LevelChallengeManager::deleteInstance();
}

TEST_F(KivBattleSceneTest, QuittingATownCharactersFightStaysOnTheMapAndDuelsAndTheFirstStepCannotQuit) {
    WorldLayer* map = world();
    KivBattleScene* battle = open(kDemoTeam, BATTLE_TYPE_NPC);
    frames(140);
    battle->onQuiteBattle(nullptr, 0);
    const auto* text = dynamic_cast<ox::LabelTTF*>(battle->getChildByName("quit_ttf"));
    EXPECT_EQ(text->getString(), TextDb::getText("battle_quit_text"));
    battle->onQuiteOk(nullptr, 0);
    EXPECT_EQ(map->getBattleState(), BattleStateCleanUp);
    EXPECT_EQ(map->getTargetMapId(), 0u) << "no map change";
    frames(2);

    StoryManager::createInstance();  // at the configured first step
    battle = open(kDemoTeam);
    frames(140);
    battle->onQuiteBattle(nullptr, 0);
    EXPECT_FALSE(battle->getChildByName("quite_battle_layer")->isVisible());
    // Without this the duel would also run at the first story step, and the refusal below could
    // come from that instead of from the battle type.
    StoryManager::deleteInstance();

    const unsigned waterId = fillTeam();
    SingleOutManager::getInstance()->beginSingleOut(kDuelNpc);
    SingleOutManager::getInstance()->setSingleOutPet(waterId);
    battle = open(kDuelTeam, BATTLE_TYPE_SINGLE_OUT);
    frames(140);
    battle->onQuiteBattle(nullptr, 0);
    EXPECT_FALSE(battle->getChildByName("quite_battle_layer")->isVisible());
}

TEST_F(KivBattleSceneTest, TheLockedAutoButtonNamesTheStepThatOpensIt) {
    KivBattleScene* battle = open(kDemoTeam);
    EXPECT_TRUE(battle->getChildByName("auto_battle_lock_flag")->isVisible());
    battle->onStartAuto(nullptr, 0);
    EXPECT_FALSE(battle->isAuto());
    const KivTipsCtrl* tips = dynamic_cast<KivTipsCtrl*>(battle->getChildByName("tips_ctrl"));
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->getLabel()->getString(),
              LockUiManager::getInstance()->getUnlockString("AutoBattleButton"));
    // Guards the comparison above, which two empty strings would also pass.
    EXPECT_FALSE(tips->getLabel()->getString().empty());
    battle->onStopAuto(nullptr, 0);
    EXPECT_TRUE(battle->getChildByName("start_auto_btn")->isVisible());
    EXPECT_FALSE(battle->getChildByName("stop_auto_btn")->isVisible());
}

TEST_F(KivBattleSceneTest, AnEscapeSucceedsOnARollBelowTheRate) {
    struct Case {
        int roll;
        bool success;
    };
    for (const Case c : {Case{49, true}, Case{50, false}}) {
        KivBattleScene* battle = open(kDemoTeam);
        // The two rolls sit on either side of this rate, 49 just below and 50 equal to it, so they
        // mean something only while it is 50.
        ASSERT_EQ(battle->getDataCenter()->getEscapeRate(), 50);
        randomtest::ScriptedRolls rolls;
        rolls.percent(c.roll);
        battle->changeToPhase(BATTLE_PHASE_GET_AWAY);
        EXPECT_EQ(static_cast<BattlePhaseGetAway*>(battle->getPhase())->isSuccess(), c.success) << c.roll;
        EXPECT_EQ(rolls.pending(), 0u);
        // No popup to wait for: the phase ends at its first frame and the machine goes on.
        battle->update(kFrame);
        EXPECT_EQ(battle->getCurrenPhase(), BATTLE_PHASE_ATTACKER_SELECTION);
        frames(1);
        EXPECT_EQ(ox::Director::getInstance()->getRunningScene() == root, c.success) << c.roll;
        // A failed escape leaves the battle on the stack, so the test has to take it off.
        if (!c.success) {
            ox::Director::getInstance()->popScene();
            frames(1);
        }
    }
}

TEST_F(KivBattleSceneTest, TapsChooseAlliesOnlyInPhaseThreeAndMonstersNeedTheSkillBar) {
    fillTeam();
    KivBattleScene* battle = build(kDemoTeam);
    BattlePhaseDataCenter* center = battle->getDataCenter();
    FightingRole* pet = battle->getPlayer(0);
    FightingRole* monster = battle->getMonster(0);
    battletest::StubFighter* healer = battletest::StubFighter::create(FIGHT_ROLE_TYPE_PET);
    // Adding the healer to the scene gives it an owner for the rest of the test.
    root->addChild(healer);
    healer->learn(6002);  // a heal of one living ally
    healer->learn(6004);  // a revive of one dead ally
    center->setAttacker(healer);
    battle->changeToPhase(BATTLE_PHASE_ACTION_SELECTION);

    // The normal attack aims at one enemy: allies refuse the tap; without a skill bar monsters do too.
    pet->onSelect(nullptr, ox::ControlEvent::TouchUpInside);
    // Even flagged as a target the monster ignores the tap, which shows that the flag alone is not
    // enough.
    monster->showTargetFlag(true);
    monster->onSelect(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_FALSE(center->getTargetSelectionInfo().hasTargetSelected());

    center->setSelectedSkillId(6002);
    pet->onSelect(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(center->getTargetSelectionInfo().ally, pet);

    // The ally from the last tap is cleared, or it would still count as a selection in the next
    // check.
    center->setTargetSelectionInfo(TargetSelectionInfo());
    center->setSelectedSkillId(6004);
    pet->onSelect(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_FALSE(center->getTargetSelectionInfo().hasTargetSelected()) << "a revive needs a fallen ally";
    pet->decHp(9999, false, 13001);
    pet->onSelect(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(center->getTargetSelectionInfo().ally, pet);

    battle->changeToPhase(BATTLE_PHASE_BUFF_EFFECT);
    center->setTargetSelectionInfo(TargetSelectionInfo());
    center->setSelectedSkillId(6002);
    // The hero is a living ally and would suit skill 6002, so only the phase can be what refuses
    // the tap.
    battle->getPlayer(4)->onSelect(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_FALSE(center->getTargetSelectionInfo().hasTargetSelected()) << "outside phase 3";
}

TEST_F(KivBattleSceneTest, TheBannerEndsWithTheTutorialOfItsStoryStep) {
    StoryManager::createInstance()->setStoryIdDirectly(4010103);
    // Both managers are made before the battle opens, so they are there when the banner ends.
    TutorailManager::createInstance();
    open(kDemoTeam);
    ASSERT_GE(framesUntil("phase 1", 200), 0);
    EXPECT_TRUE(TutorailManager::getInstance()->hasTutorialed(5));
}

TEST_F(KivBattleSceneTest, ScreenEffectsComeBackToRest) {
    KivBattleScene* battle = open(kDemoTeam);
    ox::Scheduler* scheduler = ox::Director::getInstance()->getScheduler();
    battle->doScreenShake();
    frames(10);
    EXPECT_NE(battle->getPosition(), ox::Vec2(0, 0));
    frames(80);
    EXPECT_EQ(battle->getPosition(), ox::Vec2(0, 0));

    battle->setTimeScale(0.5f, 2);
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 2);
    // At double pace 15 frames already make 0.5 s, so one more is past the end.
    frames(16);
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 1);

    battle->getDataCenter()->setAttacker(battle->getMonster(0));
    battle->getDataCenter()->setSelectedSkillId(10000);
    battle->showSkillName(true);
    ox::Node* right = battle->getChildByName("skill_name_right");
    EXPECT_TRUE(right->isVisible());
    EXPECT_FALSE(battle->getChildByName("skill_name_left")->isVisible());
    EXPECT_EQ(dynamic_cast<ox::LabelTTF*>(right->getChildByTag(1))->getString(), "Attack");
    battle->showSkillName(false);
    EXPECT_FALSE(right->isVisible());

    // The scale is set straight on the scheduler, without the battle's own timer, so that only the
    // battle's going can put it back.
    scheduler->setTimeScale(0.4f);
    ox::Director::getInstance()->popScene();
    frames(2);
    EXPECT_EQ(KivBattleScene::getInstance(), nullptr);
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 1) << "a battle that goes leaves the clock at its pace";
    EXPECT_EQ(BattlePhaseDataCenter::getInstance(), nullptr);
}

}  // namespace
