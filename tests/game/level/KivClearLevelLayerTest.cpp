/*
 * Exercises the sweep popup, which fights a level's teams over again on the device clock and pays
 * out battle by battle. The fixture adds teams and monsters to the test database, replaces the
 * clock with a field and records the story events as strings. A test opens a popup, starts, stops
 * or pays through its handlers, moves the clock with after(), and reads the rows and labels the
 * ticks have produced. Paying takes the sweep off the clock, so it then goes on by ticks alone.
 */
#include "level/KivClearLevelLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BItemBox.h"
#include "GameConfigDb.h"
#include "GameEventCenter.h"
#include "battle/BattleTeam.h"
#include "battle/MonsterAiDb.h"
#include "game/level/LevelScreenTestSupport.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "level/KivClearLevelItemBase.h"
#include "level/KivClearLevelWorkingLayer.h"
#include "platform/HostCall.h"
#include "scene/Scene.h"
#include "shop/KivDiamondQuickBuyLayer.h"

namespace {

// Level 101's teams of 3, 4 and 6 monsters (30, 45 and 105 s); challenge 201's two teams of three. The first
// team of 101 may give two of item 10009 (worth 200 coins) at a chance of 50 and always one 10001. Monster
// 7001 is worth 10 coins and 20 experience (10 coins at the ratio 0.5), 7002 and 7003 5 coins each: on
// average (30 + 200 + 80 + 120) / 3 = 143 coins a battle.
const char* const kSweepSql =
    "INSERT INTO game_config VALUES ('CoinExpRatio', '0.5');"
    "INSERT INTO item VALUES (10009, 1, 200, 10, 0, 'Gold leaf', 'icon/item_10001.png', 'Gold.', 1, 0, 0, 0,"
    " '', 0, 0);"
    "CREATE TABLE monster_team(level_id INTEGER, map_id INTEGER, map_index INTEGER, role_id INTEGER,"
    " need_story INTEGER, boss_team INTEGER, ignoreResult INTEGER, monster_1 INTEGER, monster_2 INTEGER,"
    " monster_3 INTEGER, monster_4 INTEGER, monster_5 INTEGER, monster_6 INTEGER, award_1 TEXT, award_2 TEXT);"
    "INSERT INTO monster_team VALUES"
    " (101, 10101, 1, 0, 0, 0, 0, 7001, 7002, 7003, 0, 0, 0, '50#10009#2#0', '100#10001#1#0'),"
    " (101, 10101, 2, 0, 0, 0, 0, 7001, 7001, 7001, 7001, 0, 0, '', ''),"
    " (101, 10101, 3, 0, 1, 0, 0, 7001, 0, 0, 0, 0, 0, '', ''),"
    " (101, 10102, 1, 0, 0, 0, 0, 7001, 7001, 7001, 7001, 7001, 7001, '', ''),"
    " (201, 20101, 1, 0, 0, 0, 0, 7002, 7002, 7002, 0, 0, 0, '', ''),"
    " (201, 20101, 2, 0, 0, 0, 0, 7003, 7003, 7003, 0, 0, 0, '', '');"
    "CREATE TABLE monster_ai(id INTEGER, roleId INTEGER, level INTEGER, exp INTEGER, coin INTEGER);"
    "INSERT INTO monster_ai VALUES (7001, 0, 1, 20, 10), (7002, 0, 1, 0, 5), (7003, 0, 1, 0, 5);";

class KivClearLevelLayerTest : public levelscreentest::LevelScreenFixture {
protected:
    // The base fixture comes first, then the extra rows, and only then the stores that read them;
    // GameConfigDb is purged in between so that CoinExpRatio is looked up again.
    void SetUp() override {
        LevelScreenFixture::SetUp();
        gametest::makeDbRows(packagePath("data.db"), kSweepSql);
        Db3Reader::resetCopiedFlag();
        GameConfigDb::purge();
        MonsterTeamDb::createInstance();
        MonsterAiDb::createInstance();
        BattleTeam::createInstance();
        // The lambda reads uptimeMs at each call, so changing that field moves the time the sweep
        // sees, with no real waiting.
        host->define("android/os/SystemClock", "elapsedRealtime", "()J",
                     [this](const std::vector<ox::HostValue>&) { return ox::HostValue::longInteger(uptimeMs); });
        GameEventCenter::Receivers receivers;
        receivers.story = [this](GameEventType type, int param, int count) {
            events.push_back(std::to_string(type) + ":" + std::to_string(param) + ":" + std::to_string(count));
        };
        GameEventCenter::setReceivers(receivers);
        story->setStoryIdDirectly(4010105);
    }
    void TearDown() override {
        // The scenes go first, while the stores their layers use still exist. The stores follow in
        // the reverse order of creation, and the receivers are reset because they hold a pointer
        // to this fixture.
        ox::Director::purgeDirector();
        GameEventCenter::resetReceivers();
        BattleTeam::deleteInstance();
        MonsterAiDb::deleteInstance();
        MonsterTeamDb::deleteInstance();
        GameConfigDb::purge();
        LevelScreenFixture::TearDown();
    }

    KivClearLevelLayer* open(unsigned levelId) {
        KivClearLevelLayer* sweep = KivClearLevelLayer::layer(levelId);
        if (sweep)
            ox::Director::getInstance()->getRunningScene()->addChild(sweep);
        return sweep;
    }
    // The device clock moves on; the popup's tick (every 0.1 s) runs once.
    void after(int seconds) {
        // The clock jumps the whole way at once and stands still during the frames. At 60 frames a
        // second 7 frames last about 0.117 s, just over one tick.
        uptimeMs += seconds * 1000LL;
        frames(7);
    }
    static std::string label(const KivClearLevelLayer* sweep, const char* member) {
        const ox::LabelTTF* text = sweep->getLabel(member);
        return text ? text->getString() : "<none>";
    }
    static std::string rows(const KivClearLevelLayer* sweep) {
        std::string kinds;
        // The type indexes the string: 1 is B for a beginning, 2 W for a battle, 3 E for the end.
        // A further type would need its letter here.
        for (const KivClearLevelItemBase* row : sweep->getRows())
            kinds += "-BWE"[row->getItemType()];
        return kinds;
    }
    static std::string tip(const KivClearLevelLayer* sweep) {
        return sweep->getTips() && sweep->getTips()->getLabel() ? sweep->getTips()->getLabel()->getString() : "";
    }
    int count(const std::string& event) const {
        int n = 0;
        for (const std::string& e : events)
            n += e == event;
        return n;
    }

    long long uptimeMs = 3600 * 1000LL;
    std::vector<std::string> events;
};

TEST_F(KivClearLevelLayerTest, BattleTimesGoByTeamSizeAndThePassesMultiplyThem) {
    struct Case {
        int monsters;
        int seconds;
    };
    // Up to three monsters take 30 s, the fourth adds 15 and the fifth and sixth 30 each, so 4
    // take 45, 5 take 75 and 6 take 105.
    for (const Case& c : {Case{1, 30}, Case{3, 30}, Case{4, 45}, Case{5, 75}, Case{6, 105}}) {
        MonsterTeamDbInfo team;
        for (int i = 0; i < c.monsters; ++i)
            team.monsters[i] = 7001;
        EXPECT_EQ(KivClearLevelLayer::battleSeconds(team), c.seconds) << c.monsters;
    }
    KivClearLevelLayer* sweep = open(101);
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(sweep->getTeams().size(), 3u) << "the story team is left out";
    // 30 + 45 + 105 = 180 s. Five passes give 5 x 180 = 900 s, the 15:00 below.
    EXPECT_EQ(label(sweep, "total_time"), "03:00");
    EXPECT_EQ(label(sweep, "total_battle_count"), "3");
    // Rounded up: 429 coins cost 1 diamond, and the 2145 coins of five passes cost 3.
    EXPECT_EQ(label(sweep, "need_diamond"), "1") << "143 x 3 coins";
    sweep->onSelectFiveTime(nullptr, 0);
    EXPECT_EQ(label(sweep, "total_time"), "15:00");
    EXPECT_EQ(label(sweep, "total_battle_count"), "15");
    EXPECT_EQ(label(sweep, "need_diamond"), "3") << "143 x 15 coins";
    EXPECT_TRUE(shown(sweep->getContainer("five_time_container")->getChildByTag(1)));
    EXPECT_FALSE(shown(sweep->getContainer("one_time_container")->getChildByTag(1)));
}

TEST_F(KivClearLevelLayerTest, ThePriceIsAThousandCoinsADiamondOfTheBattlesNotYetStarted) {
    EXPECT_EQ(KivClearLevelLayer::coinsPerTeam({}), 0);
    // 1500 x 15 = 22500 coins, rounded up to 23 diamonds. With the fourth battle started, three
    // are finished and 12 are charged: 18000 coins, 18 diamonds.
    EXPECT_EQ(KivClearLevelLayer::diamondPrice(1500, 3, 5, 0), 23);
    EXPECT_EQ(KivClearLevelLayer::diamondPrice(1500, 3, 5, 4), 18);
    EXPECT_EQ(KivClearLevelLayer::diamondPrice(1500, 3, 1, 3), 2) << "the battle under way still counts";
    EXPECT_EQ(KivClearLevelLayer::diamondPrice(0, 3, 1, 0), 0);
}

TEST_F(KivClearLevelLayerTest, TheSweepFightsTeamAfterTeamAndStoppingDropsTheBattleUnderWay) {
    KivClearLevelLayer* sweep = open(101);
    ASSERT_NE(sweep, nullptr);
    const int coins = box->getCoin();
    sweep->onStart(nullptr, 0);
    EXPECT_TRUE(sweep->isRunning());
    EXPECT_TRUE(shown(sweep->getContainer("working_container")));
    EXPECT_FALSE(shown(sweep->getContainer("prepare_container")));
    after(0);
    EXPECT_EQ(rows(sweep), "BW");
    EXPECT_EQ(label(sweep, "current_battle_count"), "1/3");
    EXPECT_EQ(label(sweep, "current_time_left"), "03:00");
    after(29);
    EXPECT_EQ(rows(sweep), "BW") << "the first battle takes 30 s";
    // 29 + 1 s is exactly the first team's 30 s, so a battle ends as its time is reached, not
    // after it.
    after(1);
    EXPECT_EQ(rows(sweep), "BWW");
    const auto* first = dynamic_cast<const KivClearLevelWorkingLayer*>(sweep->getRows()[1]);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isAwarded());
    // Only the monsters' coins are paid: 10 + 5 + 5 = 20. The experience that counts towards the
    // diamond price adds nothing here. Item 10009 comes by chance and is therefore not checked.
    EXPECT_EQ(first->getLabel("coin_in_icon")->getString(), "20");
    EXPECT_EQ(box->getCoin(), coins + 20);
    EXPECT_EQ(box->getItemCount(10001), 1) << "the sure award";
    EXPECT_EQ(label(sweep, "current_time_left"), "02:30");

    after(20);
    sweep->onStop(nullptr, 0);
    EXPECT_FALSE(sweep->isRunning());
    EXPECT_EQ(rows(sweep), "BWE") << "the second battle goes without reward";
    EXPECT_EQ(box->getCoin(), coins + 20);
    // A start time of 0 means that no clock is running, so the 100 s that follow add no rows.
    EXPECT_EQ(sweep->getStartTime(), 0u);
    EXPECT_TRUE(events.empty()) << "stopping fires nothing";
    after(100);
    EXPECT_EQ(rows(sweep), "BWE");
}

TEST_F(KivClearLevelLayerTest, TheStoryStepsLevelAndTheNewestChallengeLevelAreRefused) {
    story->setStoryIdDirectly(4010102);  // its level is 101
    KivClearLevelLayer* sweep = open(101);
    ASSERT_NE(sweep, nullptr);
    sweep->onStart(nullptr, 0);
    EXPECT_FALSE(sweep->isRunning());
    EXPECT_EQ(tip(sweep), "The level of the story step under way cannot be swept.");
    // Paying starts a sweep that is not yet running, so it must meet the same refusal as the start
    // button.
    sweep->onCompleteByDiamond(nullptr, 0);
    EXPECT_FALSE(sweep->isRunning()) << "paying starts no refused sweep";

    story->setStoryIdDirectly(4010104);  // the first branch is open: 203 is the last challenge level opened
    sweep = open(203);
    ASSERT_NE(sweep, nullptr);
    sweep->onStart(nullptr, 0);
    EXPECT_FALSE(sweep->isRunning());
    EXPECT_EQ(tip(sweep), "The newest challenge level cannot be swept yet.");
}

TEST_F(KivClearLevelLayerTest, PayingFinishesABattleATickOnceAndAChallengeSweepFiresItsEvents) {
    // A device up for less than the sweep takes: paying still ends a battle every tick.
    uptimeMs = 100 * 1000LL;
    // Two teams x five passes x 30 s = 300 s, against an uptime of 100 s, so a start time reckoned
    // back from the clock by the sweep's length would fall below zero.
    KivClearLevelLayer* sweep = open(201);
    ASSERT_NE(sweep, nullptr);
    sweep->onSelectFiveTime(nullptr, 0);
    const int price = sweep->getPrice();
    // Three monsters of 5 coins make 15 a battle; 10 x 15 = 150 coins round up to 1 diamond.
    EXPECT_EQ(price, 1) << "(15 + 15) / 2 coins a battle, ten battles";

    // Short of diamonds: the quick buy opens over the sweep and the sweep runs on.
    box->decDiamond(box->getDiamond(), DEC_DIAMOND_BUY_ITEM);
    // With no diamonds left the call still starts the sweep, on the clock and unpaid.
    sweep->onCompleteByDiamond(nullptr, 0);
    EXPECT_TRUE(sweep->isRunning()) << "it started the sweep";
    bool quickBuy = false;
    for (ox::Node* child : sweep->getChildren())
        quickBuy = quickBuy || dynamic_cast<KivDiamondQuickBuyLayer*>(child) != nullptr;
    EXPECT_TRUE(quickBuy);
    EXPECT_NE(sweep->getStartTime(), 0u);

    box->addDiamond(5, ADD_DIAMOND_DEBUG);
    sweep->onCompleteByDiamond(nullptr, 0);
    EXPECT_EQ(box->getDiamond(), 5 - price);
    // The start time is dropped although the sweep goes on: from here a tick ends a battle
    // whatever the clock says.
    EXPECT_EQ(sweep->getStartTime(), 0u);
    EXPECT_TRUE(sweep->isPaid());
    sweep->onCompleteByDiamond(nullptr, 0);
    EXPECT_EQ(box->getDiamond(), 5 - price) << "paid once";
    frames(6);
    EXPECT_EQ(label(sweep, "current_time_left"), "00:00");
    // Ten battles need a tick of 6 frames each; the limit stops the loop if the sweep does not
    // end.
    for (int tick = 0; tick < 11 && sweep->isRunning(); ++tick)
        frames(6);
    EXPECT_FALSE(sweep->isRunning());
    EXPECT_EQ(count("4:0:0"), 5) << "one per pass";
    EXPECT_EQ(count("21:0:0"), 1);
    EXPECT_EQ(rows(sweep).size(), 5u * 3 + 1) << "five passes of a beginning and two battles, then the end";
    EXPECT_EQ(rows(sweep).back(), 'E');
}

}  // namespace
