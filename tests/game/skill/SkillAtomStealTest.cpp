#include "skill/SkillAtomSteal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BItemBox.h"
#include "base/Director.h"
#include "battle/Buff.h"
#include "battle/FightingMonster.h"
#include "battle/KivBattleScene.h"
#include "game/RandomTestSupport.h"
#include "game/skill/SkillTestSupport.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "scene/TransitionScene.h"

namespace {

// The hero's steal (Pilfer, level 1: 60, 40, 25, 10 and 5 percent for rarities 0 to 4) and its catch, whose
// level gives no chance at all.
constexpr unsigned kPilfer = 6005;
constexpr unsigned kCapture = 6007;
// The demo town's encounter 11; its monster in slot 3 (40012, role 4001) keeps 8 coins, a Glowing herb
// (19001, rarity 0) and an Iron shard (60001, rarity 0).
constexpr int kDemoTeam = 11;
constexpr unsigned kHerb = 19001;
constexpr unsigned kShard = 60001;
// A monster of the tests' own with an Ember core (60002, rarity 2) and no coin.
constexpr const char* kMonsterRows =
    "INSERT INTO monster_ai VALUES (49010, 4001, 0, 1, 0, 0, 0, 0, 60002, 0, 0, '13001#100', '0', '0');";

class SkillAtomStealTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        battletest::BattleFixture::SetUp();
        gametest::makeDbRows(writablePath("data.db"), kMonsterRows);
        MonsterAiDb::deleteInstance();
        MonsterAiDb::createInstance();
        auto* transition = static_cast<ox::TransitionScene*>(KivBattleScene::scene(1000, kDemoTeam, BATTLE_TYPE_NORMAL, false));
        ASSERT_NE(transition, nullptr);
        ox::Director::getInstance()->pushScene(transition);
        frames(37);
        battle = KivBattleScene::getInstance();
        hero = battle->getPlayer(4);
        tips = dynamic_cast<KivTipsCtrl*>(battle->getChildByName("tips_ctrl"));
        ASSERT_NE(tips, nullptr);
    }

    // One steal of the attacker's skill from the monster.
    void steal(FightingRole* monster, unsigned skillId = kPilfer) {
        auto atom = skilltest::makeAtom({{"Type", "SkillAtomSteal"}, {"RelativeRoleCard", "Defender"}}, skillId, hero,
                                        monster);
        atom->update(skilltest::kFrame);
    }
    std::string toast() const { return tips->getLabel()->getString(); }

    KivBattleScene* battle = nullptr;
    FightingRole* hero = nullptr;
    KivTipsCtrl* tips = nullptr;
};

TEST_F(SkillAtomStealTest, CoinThenItemsThenNothingEachWithItsToastAndCounters) {
    auto* monster = static_cast<FightingMonster*>(battle->getMonster(3));
    BItemBox* box = BItemBox::getInstance();
    const int coins = box->getCoin();
    const int herbs = box->getItemCount(kHerb);

    // Coin and items are left: a roll of 0 of 2 takes the coin.
    {
        randomtest::ScriptedRolls rolls;
        rolls.index(2, 0);
        monster->addBuff(7, 0, 3, 13002);  // asleep
        steal(monster);
        EXPECT_EQ(rolls.pending(), 0u);
    }
    EXPECT_EQ(box->getCoin(), coins + 8);
    EXPECT_TRUE(monster->isCoinStealed());
    EXPECT_EQ(monster->getDebuff(), nullptr) << "a steal wakes the monster";
    EXPECT_EQ(toast(), "Stole 8 coins!");
    EXPECT_TRUE(hasEvent("mission", "addStealCoin 8"));
    EXPECT_EQ(countEvents("mission", "addStealPeople 4001"), 1);
    EXPECT_EQ(countEvents("luckybag", "count 2"), 1);

    // Only items are left: one of the two at random, then its chance (60) against a roll.
    struct Attempt {
        int pick;
        int roll;
        bool stolen;
    };
    for (const Attempt a : {Attempt{1, 61, false}, Attempt{0, 60, true}}) {
        randomtest::ScriptedRolls rolls;
        rolls.index(2, a.pick);
        rolls.percent(a.roll);
        monster->addBuff(7, 0, 3, 13002);
        steal(monster);
        EXPECT_EQ(rolls.pending(), 0u);
        EXPECT_EQ(monster->isItemStealed(), a.stolen);
        EXPECT_EQ(monster->getDebuff(), nullptr) << "any attempt at an item wakes it";
    }
    EXPECT_EQ(box->getCoin(), coins + 8);
    EXPECT_EQ(box->getItemCount(kHerb), herbs + 1);
    EXPECT_EQ(box->getItemCount(kShard), 0);
    std::vector<unsigned> stolen;
    battle->getDataCenter()->getStealItems(stolen);
    EXPECT_EQ(stolen, std::vector<unsigned>{kHerb});
    EXPECT_EQ(countEvents("mission", "addStealItemCounts 19001"), 1);
    EXPECT_EQ(countEvents("mission", "addStealPeople 4001"), 2) << "the failed attempt counts no steal";
    EXPECT_EQ(countEvents("luckybag", "count 2"), 2);
    EXPECT_EQ(toast(), "The steal failed.") << "the item's own toast comes 2 s later";
    frames(125);
    EXPECT_EQ(toast(), "Stole Glowing herb!");

    // Coin and item are taken.
    randomtest::ScriptedRolls rolls;
    steal(monster);
    EXPECT_EQ(toast(), "Nothing left to steal.");
    EXPECT_EQ(countEvents("mission", "addStealPeople 4001"), 2);
}

TEST_F(SkillAtomStealTest, TheChanceOfAnItemIsTheSkillLevelsValueForItsRarity) {
    FightingMonster* monster = FightingMonster::create(49010);
    battle->getBattleFieldNode()->addChild(monster);
    // A skill whose level gives rarity 2 nothing: no attempt, no roll, the monster sleeps on.
    monster->addBuff(7, 0, 3, 13002);
    {
        randomtest::ScriptedRolls rolls;
        rolls.percent(0);
        steal(monster, kCapture);
        EXPECT_EQ(rolls.pending(), 1u);
    }
    EXPECT_EQ(toast(), "Your skill is too low to steal from it.");
    EXPECT_NE(monster->getDebuff(), nullptr);
    EXPECT_FALSE(monster->isItemStealed());
    // Pilfer gives rarity 2 the chance 25.
    for (const int roll : {26, 25}) {
        randomtest::ScriptedRolls rolls;
        rolls.percent(roll);
        steal(monster);
        EXPECT_EQ(monster->isItemStealed(), roll == 25) << roll;
    }
    EXPECT_EQ(BItemBox::getInstance()->getItemCount(60002), 1);
    EXPECT_EQ(SkillAtomSteal::chanceOfRarity(SkillUpgradeDbInfo{}, 5), 0);
}

TEST_F(SkillAtomStealTest, AStealGivenAPresentationTimeEndsAtOnce) {
    auto atom = skilltest::makeAtom(
        {{"Type", "SkillAtomSteal"}, {"RelativeRoleCard", "Defender"}, {"UsePresentationTime", "1"}, {"Time", "5"}},
        kPilfer, hero, battle->getMonster(0));
    randomtest::ScriptedRolls rolls;
    rolls.index(2, 0);
    atom->update(skilltest::kFrame);
    EXPECT_TRUE(atom->isTimeout());
    // Without it the atom lasts its time.
    auto timed = skilltest::makeAtom({{"Type", "SkillAtomSteal"}, {"RelativeRoleCard", "Defender"}, {"Time", "5"}},
                                     kPilfer, hero, battle->getMonster(0));
    timed->update(skilltest::kFrame);
    EXPECT_FALSE(timed->isTimeout());
}

}  // namespace
