/*
 * Tests the shared state of a battle: who acts next, who stands in front, the blue and yellow
 * points, the defenders a choice stands for and the records kept of deaths and skills. The fixture
 * creates one data centre and put() enters stub fighters in it; the tests then change the fighters
 * directly and ask the centre for the outcome. The search for the next attacker goes on from the
 * last one, so successive calls to turns() in a test depend on each other. The centre is also the
 * point pool that skills consult for their cooldown.
 */
#include "battle/BattlePhaseDataCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/KivBattleSkillSelectionLayer.h"
#include "game/battle/BattleTestSupport.h"
#include "sprite/Sprite.h"

namespace {

using battletest::StubFighter;

// A data centre with stub fighters of the given speeds in the given slots (0 for an empty slot).
class DataCenterTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        battletest::BattleFixture::SetUp();
        center = BattlePhaseDataCenter::createInstance();
    }

    StubFighter* put(bool player, int slot, int speed) {
        StubFighter* fighter =
            StubFighter::place(root, center, player ? FIGHT_ROLE_TYPE_PET : FIGHT_ROLE_TYPE_MONSTER, slot);
        fighter->attributes.speed = speed;
        return fighter;
    }

    // The next `n` attackers by battle name.
    std::vector<std::string> turns(int n) {
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) {
            // Each call moves the battle on by one turn. Null means that nobody is left alive.
            FightingRole* attacker = center->selectNextAttacker();
            names.push_back(attacker ? attacker->getBattleName() : "none");
        }
        return names;
    }

    BattlePhaseDataCenter* center = nullptr;
};

using Names = std::vector<std::string>;

// The swap puts player_0 in monster_1's old place at the end, so it acts after player_1 and
// monster_0 although all three have speed 10. A stable sort would have put player_0 second.
TEST_F(DataCenterTest, EqualSpeedsAreOnlyMovedByTheirExchangesWithOthersAcrossTheSides) {
    // Players first, then monsters: player_0 (10), player_1 (10), monster_0 (10), monster_1 (30). The
    // exchange sort swaps monster_1 with player_0 first; the equal ones are never swapped with each other.
    put(true, 0, 10);
    put(true, 1, 10);
    put(false, 0, 10);
    put(false, 1, 30);
    EXPECT_EQ(turns(5), (Names{"monster_1", "player_1", "monster_0", "player_0", "monster_1"}));
}

// The order by speed is player_0, monster_2, player_4. Once player_4 is dead, the search passes
// over its place and wraps to player_0; revived, it is found again right after monster_2.
TEST_F(DataCenterTest, TheSearchWrapsRoundSkipsTheDeadAndTakesBackTheRevived) {
    put(true, 0, 30);
    StubFighter* slow = put(true, 4, 10);
    put(false, 2, 20);
    EXPECT_EQ(turns(4), (Names{"player_0", "monster_2", "player_4", "player_0"}));

    slow->decHp(1000, false, 10000);
    EXPECT_EQ(turns(3), (Names{"monster_2", "player_0", "monster_2"}));
    slow->revive(50);
    EXPECT_EQ(turns(2), (Names{"player_4", "player_0"}));
}

TEST_F(DataCenterTest, ALoneLivingFighterActsAgainAndACancelledSkillKeepsTheAttacker) {
    StubFighter* last = put(true, 0, 5);
    put(false, 0, 50)->decHp(1000, false, 10000);
    EXPECT_EQ(turns(2), (Names{"player_0", "player_0"}));

    put(false, 1, 40);
    // While this is set, the selection returns the current attacker without moving on, so the
    // faster monster_1 has to wait until it is cleared.
    center->setCancelSkill(true);
    EXPECT_EQ(turns(2), (Names{"player_0", "player_0"}));
    center->setCancelSkill(false);
    EXPECT_EQ(turns(1), (Names{"monster_1"}));

    last->decHp(1000, false, 10000);
    center->getMonsterByIndex(1)->decHp(1000, false, 10000);
    EXPECT_EQ(center->selectNextAttacker(), nullptr);
}

TEST_F(DataCenterTest, SpeedsAreReadAfreshAtEverySelection) {
    StubFighter* a = put(true, 0, 10);
    put(false, 0, 20);
    EXPECT_EQ(turns(1), (Names{"monster_0"}));
    a->attributes.speed = 30;
    // The order is rebuilt: player_0 now leads, and the search goes on after monster_0, now second.
    EXPECT_EQ(turns(2), (Names{"player_0", "monster_0"}));
}

// The slot before a back slot is three lower: 3 stands behind 0, 4 behind 1 and 5 behind 2. Slot 4
// counts as front at once because slot 1 is empty, slot 3 only after the fighter in slot 0 has
// died.
TEST_F(DataCenterTest, TheBackRowMovesUpWhenTheSlotBeforeItIsEmptyOrFalls) {
    StubFighter* front = put(true, 0, 10);
    StubFighter* behind = put(true, 3, 10);
    StubFighter* alone = put(true, 4, 10);
    StubFighter* monsterBehind = put(false, 5, 10);
    put(false, 2, 10);
    center->refrontRoles();
    EXPECT_FALSE(behind->isPosFront());
    EXPECT_TRUE(alone->isPosFront());
    EXPECT_FALSE(monsterBehind->isPosFront());

    front->decHp(1000, false, 10000);
    EXPECT_FALSE(behind->isPosFront()) << "only the next selection recomputes the rows";
    center->refrontRoles();
    EXPECT_TRUE(behind->isPosFront());
    EXPECT_TRUE(front->isPosFront()) << "slots 0 to 2 keep their mark";

    BattleFighters near;
    // Slot 0 keeps its front mark but its fighter is dead, so the two that moved up are the only
    // ones near, listed in slot order.
    EXPECT_EQ(center->getPlayerAliveAndNear(near), 2);
    EXPECT_EQ(near[0], behind);
    EXPECT_EQ(near[1], alone);
}

// A reset gives 6 blue and 3 yellow points; the caps are 12 and 4, the floor is 0. So 8 on 6 stops
// at 12 instead of 14, and 7 from 6 at 0 instead of -1. The last row mixes all four changes: 6 + 2
// - 1 = 7 blue and 3 + 1 - 1 = 3 yellow.
TEST_F(DataCenterTest, PointsStopAtTheirCapsAndFloorsAndEveryChangeButTheResetRefreshesThePips) {
    struct Case {
        const char* what;
        int addBlue, addYellow, decBlue, decYellow;
        int blue, yellow;
    };
    const Case cases[] = {
        {"8 blue on 6", 8, 0, 0, 0, 12, 3},
        {"5 yellow on 3", 0, 5, 0, 0, 6, 4},
        {"4 yellow from 3", 0, 0, 0, 4, 6, 0},
        {"7 blue from 6", 0, 0, 7, 0, 0, 3},
        {"2 and 1 more, 1 and 1 less", 2, 1, 1, 1, 7, 3},
    };
    KivBattleSkillSelectionLayer* bar = KivBattleSkillSelectionLayer::layer();
    ASSERT_NE(bar, nullptr);
    root->addChild(bar);
    auto litPips = [bar] {
        int lit = 0;
        for (int i = 0; i < KivBattleSkillSelectionLayer::kPipCount; ++i)
            if (bar->getPip(i) && bar->getPip(i)->isVisible())
                ++lit;
        return lit;
    };
    for (const Case& c : cases) {
        center->resetSkillPoint();
        // The reset does not touch the pips, so they are brought in line by hand before the
        // changes under test.
        bar->updatePoints();
        center->addSkillPoint(c.addBlue, c.addYellow);
        center->decBluePoint(c.decBlue);
        center->decYellowPoint(c.decYellow);
        EXPECT_EQ(center->getBluePoint(), c.blue) << c.what;
        EXPECT_EQ(center->getYellowPoint(), c.yellow) << c.what;
        EXPECT_EQ(litPips(), c.blue + c.yellow) << c.what;
    }
    // The last case left 7 blue and 3 yellow, so one more yellow lights 11 pips. After the reset
    // the pools hold 9 together.
    center->addSkillPoint(0, 1);
    ASSERT_EQ(litPips(), 11);
    center->resetSkillPoint();
    EXPECT_EQ(center->getBluePoint(), 6);
    EXPECT_EQ(center->getYellowPoint(), 3);
    EXPECT_EQ(litPips(), 11) << "the reset leaves the pips to the next refresh";
}

TEST_F(DataCenterTest, ASkillIsInCooldownWhileItsPoolHoldsLessThanItsCost) {
    StubFighter* hero = put(true, 4, 10);
    SkillInfo& attack = hero->learn(1001);         // costs 3 blue
    SkillInfo& capture = hero->learn(6007, true);  // an auxiliary skill: costs 1 yellow
    ASSERT_EQ(attack.getUpgradeInfo().usePoint, 3);
    ASSERT_EQ(capture.getUpgradeInfo().usePoint, 1);
    EXPECT_FALSE(attack.isInCd());
    // 6 - 4 leaves 2 blue points, one short of the cost of 3.
    center->decBluePoint(4);
    EXPECT_TRUE(attack.isInCd());
    EXPECT_TRUE(hero->isInCd(1001));
    EXPECT_FALSE(hero->isInCd(10000));
    EXPECT_FALSE(capture.isInCd()) << "the yellow points are untouched";
    center->decYellowPoint(3);
    EXPECT_TRUE(capture.isInCd());

    BattlePhaseDataCenter::deleteInstance();
    center = nullptr;
    EXPECT_FALSE(attack.isInCd()) << "without a battle no skill is in cooldown";
}

// A choice is written as player, monster, all players, all monsters. A flag wins over the fighter
// beside it, so allies gives p0 and p4, not p4 alone.
TEST_F(DataCenterTest, DefendersFollowTheChoice) {
    StubFighter* p0 = put(true, 0, 10);
    StubFighter* p2 = put(true, 2, 10);
    StubFighter* p4 = put(true, 4, 10);
    StubFighter* m1 = put(false, 1, 10);
    StubFighter* m3 = put(false, 3, 10);
    // A dead p2 separates the two kinds of choice: one for all allies leaves it out, one for p2
    // itself still returns it.
    p2->decHp(1000, false, 10000);

    struct Case {
        const char* what;
        TargetSelectionInfo choice;
        BattleFighters expected;
    };
    TargetSelectionInfo allies{p4, nullptr, true, false};
    TargetSelectionInfo enemies{nullptr, m3, false, true};
    TargetSelectionInfo one{p2, m1, false, false};
    TargetSelectionInfo enemy{nullptr, m1, false, false};
    const Case cases[] = {
        {"all allies: the living ones in slot order", allies, {p0, p4}},
        {"all enemies", enemies, {m1, m3}},
        {"the ally before the enemy, dead or not", one, {p2}},
        {"the enemy", enemy, {m1}},
    };
    for (const Case& c : cases) {
        BattleFighters out;
        c.choice.getDefenders(out);
        EXPECT_EQ(out, c.expected) << c.what;
        EXPECT_TRUE(c.choice.hasTargetSelected()) << c.what;
    }
    EXPECT_FALSE(TargetSelectionInfo().hasTargetSelected());
}

TEST_F(DataCenterTest, RecordsOfTheBattle) {
    StubFighter* pet = put(true, 1, 10);
    StubFighter* hero = StubFighter::create(FIGHT_ROLE_TYPE_HERO, 101);
    root->addChild(hero);
    center->setPlayerByIndex(4, hero);
    StubFighter* killed = put(false, 0, 10);
    put(false, 2, 10);
    // One pet dies twice, so a total of 2 below shows that deaths are counted, not dead fighters.
    // Its entry comes first although it stands in slot 1, because the member list closes up over
    // empty slots.
    pet->decHp(1000, false, 13001);
    pet->revive(10);
    pet->decHp(1000, false, 13002);
    killed->decHp(1000, false, 1001);

    std::array<MyTeamMember, 6> members;
    center->getFightTeamMembers(members);
    EXPECT_EQ(members[0].roleType, FIGHT_ROLE_TYPE_PET);
    EXPECT_EQ(members[0].deadCount, 2);
    EXPECT_EQ(members[1].roleId, 101u);
    EXPECT_EQ(members[2].roleType, 0);
    EXPECT_EQ(center->getPlayerDeadNumbers(), 2);

    std::vector<MonsterDeadOfSkill> kills;
    center->getMonstersDeadOfSkill(kills);
    // Every monster placed has an entry in slot order; skill 0 marks the one still standing.
    ASSERT_EQ(kills.size(), 2u);
    EXPECT_EQ(kills[0].skillId, 1001u);
    EXPECT_EQ(kills[1].skillId, 0u) << "a monster that did not die";

    // The history grows to 1001, 10000, 1001. Removing 1001 takes only the first match, and
    // removing 4242, which is not there, changes nothing. The automatic count of 2 covers the
    // entries added after setAutoMode(true).
    center->addToPlayerSkillHistory(1001);
    center->setAutoMode(true);
    center->addToPlayerSkillHistory(10000);
    center->addToPlayerSkillHistory(1001);
    center->removeFromSkillHistory(1001);
    center->removeFromSkillHistory(4242);
    std::vector<unsigned> history;
    center->getPlayerSkillHistory(history);
    EXPECT_EQ(history, (std::vector<unsigned>{10000, 1001}));
    EXPECT_EQ(center->getAutoModeSkillHistoryCount(), 2);
}

// Creating a centre registers it as the pool that SkillInfo asks; deleting it clears the
// registration only while it is still the registered one.
TEST_F(DataCenterTest, ItIsTheBattlePointPoolForItsLifetime) {
    EXPECT_NE(SkillInfo::getBattlePointPool(), nullptr);
    EXPECT_EQ(SkillInfo::getBattlePointPool()->getBluePoint(), 6);
    // A newer battle's centre takes over; the older one, deleted later by its owner, leaves it alone.
    BattlePhaseDataCenter* older = center;
    center = BattlePhaseDataCenter::createInstance();
    center->decBluePoint(1);
    EXPECT_EQ(SkillInfo::getBattlePointPool()->getBluePoint(), 5);
    // createInstance() did not delete the centre before it, so the test has to do so through its
    // own pointer.
    delete older;
    EXPECT_EQ(BattlePhaseDataCenter::getInstance(), center);
    EXPECT_EQ(SkillInfo::getBattlePointPool()->getBluePoint(), 5);
    BattlePhaseDataCenter::deleteInstance();
    center = nullptr;
    EXPECT_EQ(SkillInfo::getBattlePointPool(), nullptr);
}

}  // namespace
