#include "battle/KivBattleWinLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BItemBox.h"
#include "HeroDataCenter.h"
#include "game/RandomTestSupport.h"
#include "game/battle/BattleScreenTestSupport.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivPlayerCtrl.h"
#include "label/LabelTTF.h"
#include "level/LevelInfo.h"
#include "scene/Layer.h"
#include "sprite/Sprite.h"
#include "sprite/TextureCache.h"

namespace {

// The first level's first encounter (map 10101, index 1): two monsters 40011, 16 coins, 40 experience and a
// 60 percent chance of one herb 19001.
constexpr unsigned kLevelMap = 10101;
constexpr int kLevelTeam = 1;
constexpr unsigned kLevel = 101;
// Six monsters of the demo town: 66 coins, 181 experience, awards by chance.
constexpr int kSixTeam = 13;

class KivBattleWinLayerTest : public battletest::BattleScreenFixture {
protected:
    // The text of the card's or screen's label of that name, "" without one.
    static std::string textOf(ox::Node* root, const char* name) {
        auto* label = root ? dynamic_cast<ox::LabelTTF*>(root->getChildByName(name)) : nullptr;
        return label ? label->getString() : std::string();
    }
};

TEST_F(KivBattleWinLayerTest, TheGradeFollowsDeathsAndRoundsAndTheAwardsMoveTheAnchor) {
    struct Case {
        int deaths, rounds;
        const char* image;
    };
    const Case cases[] = {
        {0, 1, "program/icon_zdpj_06.png"}, {0, 2, "program/icon_zdpj_06.png"}, {0, 3, "program/icon_zdpj_05.png"},
        {0, 4, "program/icon_zdpj_05.png"}, {0, 5, "program/icon_zdpj_04.png"}, {1, 1, "program/icon_zdpj_01.png"},
        {2, 4, "program/icon_zdpj_01.png"}, {1, 5, "program/icon_zdpj_02.png"}, {1, 6, "program/icon_zdpj_02.png"},
        {3, 7, "program/icon_zdpj_03.png"}, {1, 8, "program/icon_zdpj_03.png"}, {1, 9, "program/icon_zdpj_04.png"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(KivBattleWinLayer::judgementImage(c.deaths, c.rounds), c.image)
            << c.deaths << " deaths in " << c.rounds << " rounds";
    EXPECT_FLOAT_EQ(KivBattleWinLayer::awardAnchorX(0), 0.25f);
    EXPECT_FLOAT_EQ(KivBattleWinLayer::awardAnchorX(1), 0.33f);
    EXPECT_FLOAT_EQ(KivBattleWinLayer::awardAnchorX(2), 0.5f);
    EXPECT_EQ(KivBattleWinLayer::petExp(181, 0), 181);
    EXPECT_EQ(KivBattleWinLayer::petExp(181, 10), 199) << "truncated, 199.1";
    EXPECT_EQ(KivBattleWinLayer::petExp(40, 25), 50);
}

TEST_F(KivBattleWinLayerTest, AWonLevelBattlePaysShowsItsCardsAndHandsItsResultToTheLevelRun) {
    WorldLayer* map = world(kLevel);
    Pet* pet = addLineUpPet();
    KivBattleScene* fight = battle(kLevelTeam, BATTLE_TYPE_NORMAL, kLevelMap);
    ASSERT_NE(fight, nullptr);
    BItemBox* box = BItemBox::getInstance();
    const int coinsBefore = box->getCoin();
    const int herbsBefore = box->getItemCount(19001);
    ox::EventLog::clear();
    KivBattleWinLayer* screen = nullptr;
    {
        randomtest::ScriptedRolls rolls;
        rolls.percent(10);  // the herb's 60 percent chance is won
        screen = KivBattleWinLayer::layer(kLevelMap, kLevelTeam);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(rolls.pending(), 0u);
    }
    fight->addChild(screen, KivBattleScene::kResultZOrder);

    EXPECT_EQ(map->getBattleState(), BattleStateCleanUp);
    EXPECT_EQ(map->getBattleResult(), BattleResultWin);
    EXPECT_EQ(box->getCoin(), coinsBefore + 16);
    EXPECT_EQ(box->getItemCount(19001), herbsBefore + 1);
    EXPECT_EQ(screen->getBaseExp(), 40);

    // Hero first, then the line-up's pet; the other two cards stay hidden.
    ASSERT_NE(screen->getCard(0), nullptr);
    EXPECT_TRUE(screen->getCard(0)->isVisible());
    EXPECT_EQ(textOf(screen->getCard(0), "exp_label"), "EXP+40");
    EXPECT_TRUE(screen->getCard(1)->isVisible());
    EXPECT_EQ(textOf(screen->getCard(1), "name"), pet->getNewName());
    EXPECT_EQ(textOf(screen->getCard(1), "exp_label"), "EXP+40");
    EXPECT_FALSE(screen->getCard(2)->isVisible());
    EXPECT_FALSE(screen->getCard(3)->isVisible());
    EXPECT_EQ(pet->getBattleCount(), 1);

    // One award: the first cell shows it, the anchor sits at a third.
    auto* award0 = dynamic_cast<KivEquipmentCtrl*>(screen->getChildByName("award_0"));
    auto* award1 = dynamic_cast<KivEquipmentCtrl*>(screen->getChildByName("award_1"));
    ASSERT_NE(award0, nullptr);
    ASSERT_NE(award1, nullptr);
    EXPECT_TRUE(award0->isVisible());
    EXPECT_FALSE(award1->isVisible());
    EXPECT_FLOAT_EQ(screen->getAwardLayer()->getAnchorPoint().x, 0.33f);

    // The grade of a clean win in round 0 or so: the best.
    ox::Texture2D* best = ox::TextureCache::getInstance()->addImage("program/icon_zdpj_06.png");
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(screen->getJudgement()->getTexture(), best);

    // The level run keeps the result of a team outside the story.
    const LevelBattleResultInfo& result = screen->getResult();
    EXPECT_EQ(result.levelId, kLevel);
    EXPECT_EQ(result.teamIndex, kLevelTeam);
    EXPECT_EQ(result.awardItemIds[0], 19001u);
    EXPECT_EQ(result.awardItemIds[1], 0u);
    EXPECT_EQ(result.members[0].roleType, FIGHT_ROLE_TYPE_PET);
    EXPECT_EQ(result.members[1].roleType, FIGHT_ROLE_TYPE_HERO);
    ASSERT_EQ(map->getLevelInfo().getLevelBattleResults().size(), 1u);
    EXPECT_EQ(map->getLevelInfo().getLevelBattleResults()[0].teamIndex, kLevelTeam);

    // The won battle's event, then one per monster slot, in slot order (two slots of the same monster).
    const std::vector<std::string> wanted = {"type=24 param=10101 count=1", "type=3 param=40011 count=1",
                                             "type=3 param=40011 count=1"};
    EXPECT_EQ(events("event"), wanted);

    // The counters start empty and count up after their delays, the coins first.
    ox::LabelTTF* coins = dynamic_cast<ox::LabelTTF*>(screen->getChildByName("coin_in_icon"));
    ox::LabelTTF* exp = dynamic_cast<ox::LabelTTF*>(screen->getChildByName("exp_in_icon"));
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(exp, nullptr);
    EXPECT_EQ(coins->getString(), "");
    frames(30);  // 0.5 s: the coins count, the experience waits until 0.58 s
    EXPECT_EQ(coins->getString().substr(0, 1), "+");
    EXPECT_EQ(exp->getString(), "");
    frames(100);
    EXPECT_EQ(coins->getString(), "+16");
    EXPECT_EQ(exp->getString(), "+40");
}

TEST_F(KivBattleWinLayerTest, APetAtTheHerosLevelGainsNothingWhileTheHeroGains) {
    world();
    HeroDataCenter::getInstance()->getRoleInfo().addExp(310);  // level 3, 226 short of level 4
    Pet* pet = addLineUpPet();
    ASSERT_TRUE(pet->getRoleInfo().addExp(500));  // level 3, 36 short of level 4
    ASSERT_EQ(pet->getRoleInfo().getLevel(), 3);
    KivBattleScene* fight = battle(kSixTeam);
    ASSERT_NE(fight, nullptr);
    KivBattleWinLayer* screen = KivBattleWinLayer::layer(kTown, kSixTeam);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getBaseExp(), 181);
    EXPECT_EQ(textOf(screen->getCard(0), "exp_label"), "EXP+181");
    EXPECT_EQ(textOf(screen->getCard(1), "exp_label"), "EXP+0");
    EXPECT_FALSE(screen->getCard(1)->getChildByName("upgrade")->isVisible());
    EXPECT_EQ(pet->getRoleInfo().getLevel(), 3);
    EXPECT_EQ(pet->getBattleCount(), 1) << "a battle counts whether or not its experience was taken";
}

TEST_F(KivBattleWinLayerTest, TheScreenTakesTheTapsMeantForTheBattleBelow) {
    world();
    KivBattleScene* fight = battle();
    ASSERT_NE(fight, nullptr);
    frames(200);  // past the banner, when the quit button opens its panel
    KivBattleWinLayer* screen = KivBattleWinLayer::layer(kTown, kDemoTeam);
    ASSERT_NE(screen, nullptr);
    fight->addChild(screen, KivBattleScene::kResultZOrder);
    frames(1);
    ox::EventLog::clear();
    // The battle's quit button, under the screen: its panel stays closed.
    ox::Node* quit = fight->getChildByName("quite_battle_btn");
    tap(quit);
    EXPECT_FALSE(fight->getChildByName("quite_battle_layer")->isVisible());
    EXPECT_FALSE(hasEvent("battle", "quit panel shown"));
    // Without the screen the same tap reaches the button.
    screen->removeFromParent();
    frames(1);
    tap(quit);
    EXPECT_TRUE(hasEvent("battle", "quit panel shown"));
}

}  // namespace
