/*
 * Runs the lucky bag manager against small SQL tables: a daily bag that opens once its missions
 * are done, and a diamond bag that the clock refills. The fixture packages the tables, opens a
 * save slot and creates the supporting managers, but the bag manager is built only on the first
 * call of bag(), which then reads the tables and the save. A test that wants other tables or a
 * reload therefore deletes the managers concerned first. Time-driven changes happen in tickSecond
 * and need a known internet time. Rewards are random, so tests either draw many times or compare
 * against a copy taken earlier.
 */
#include "luckyBag/LuckyBagManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "PetManager.h"
#include "base/Clock.h"
#include "base/EventLog.h"
#include "game/RewardTestSupport.h"
#include "game/RoleTestSupport.h"
#include "hero/FollowPetManager.h"
#include "save/SaveFile.h"
#include "scenery/SceneryManager.h"

namespace {

using playertest::localTime;
using Ids = std::vector<unsigned>;

// Pets by rarity: 0 the cards 70001 and 70002, 1 the card 70003, 2 the card 70004; one spirit for each star
// level and rarity a bag can give.
const char* const kPetSql =
    "CREATE TABLE pet(activeItemId INTEGER, activeItemCount INTEGER, id INTEGER, rareType INTEGER,"
    " starLevel INTEGER, isSprite INTEGER);"
    "INSERT INTO pet VALUES (70001, 10, 3001, 0, 1, 0), (70002, 10, 3002, 0, 1, 0), (70003, 10, 3003, 1, 2, "
    "0),"
    " (70004, 10, 3004, 2, 3, 0), (70101, 30, 3101, 1, 4, 1), (70102, 30, 3102, 2, 5, 1),"
    " (70103, 30, 3103, 3, 5, 1), (70104, 30, 3104, 3, 6, 1);";

// A row lists type, text, count and id, so its last number is what missionIds returns. Type 3
// occurs twice, under ids 3 and 7; in the other rows id and type are equal.
const char* const kMissionSql =
    "CREATE TABLE luckybag_mission(mission_type INTEGER, content TEXT, mission_count INTEGER, id INTEGER);"
    "INSERT INTO luckybag_mission VALUES (1, 'Sweep', 3, 1), (2, 'Steal', 2, 2), (3, 'Kill 10', 10, 3),"
    " (4, 'Duel', 1, 4), (5, 'Catch', 1, 5), (6, 'Scenery', 1, 6), (3, 'Kill 20', 20, 7);";

// Three kill missions only, so the running missions are known.
const char* const kKillMissionSql =
    "CREATE TABLE luckybag_mission(mission_type INTEGER, content TEXT, mission_count INTEGER, id INTEGER);"
    "INSERT INTO luckybag_mission VALUES (3, 'Kill 3', 3, 1), (3, 'Kill 5', 5, 2), (3, 'Kill 2', 2, 3);";

// Keeps the singletons of one test apart from the next and gives the tests short ways to reach
// missions, rewards and positions.
class LuckyBagManagerTest : public rewardtest::RewardFixture {
protected:
    void SetUp() override {
        rewardtest::RewardFixture::SetUp();
        // The seed is fixed before anything is drawn, so the tests that rely on many draws see the
        // same sequence on each run.
        ox::Random::seed48(20240315);
        startWith(kMissionSql);
    }
    void TearDown() override {
        // These singletons would otherwise carry their positions, pets and missions into the next
        // test. They go before the base fixture takes down what its own SetUp built.
        LuckyBagManager::deleteInstance();
        PetManager::deleteInstance();
        FollowPetManager::deleteInstance();
        roletest::deleteRoleTables();
        rewardtest::RewardFixture::TearDown();
    }

    // The tables with these missions, "LuckyBagButton" open, the pet model.
    void startWith(const std::string& missions) {
        package(roletest::batch(std::string(kPetSql) + missions +
                                rewardtest::storyAndLocksSql({"LuckyBagButton"}, {})));
        // Comes after the packaging and before any manager is created, so that the managers read
        // the tables just packaged.
        Db3Reader::resetCopiedFlag();
        // Only the first call in a test opens the slot and creates the user, story and lock
        // managers. A later call, made to swap tables, keeps them together with the save, which is
        // what lets a test load an old save against new tables. A test that changes the pets has
        // to delete PetManager before calling again.
        if (!SaveFile::getInstance()) {
            openSlot();
            user = User::createInstance();
            StoryManager::createInstance();
            LockUiManager::createInstance();
        }
        roletest::createRoleTables();
        PetManager::createInstance();
    }

    // Creates the manager on the first call and hands back the same one afterwards; moveTo relies
    // on this, since it steps through one call and reads through another. After deleteInstance the
    // next call builds a new manager, and pointers to the old one are dead.
    static LuckyBagManager* bag() { return LuckyBagManager::createInstance(); }

    // Keeps the slot order, so the result can be compared with the order in the save and not just
    // as a set.
    static Ids missionIds() {
        Ids ids;
        for (const LuckyBagCurMission& m : bag()->getMissions())
            ids.push_back(static_cast<unsigned>(m.missionId));
        return ids;
    }

    // Hands out a copy, so a reward taken earlier stays as it was when the manager later swaps or
    // redraws. The check is not a fatal one because gtest allows those only in functions that
    // return void.
    static LuckyBagReward reward(int which) {
        LuckyBagReward r;
        EXPECT_TRUE(bag()->getLuckyBagReward(r, which));
        return r;
    }

    // Moves the bag to a position.
    static void moveTo(int position) {
        // Steps go forward only and wrap from 10 to 1, so going from 4 to 1 takes seven steps. A
        // position outside 1 to 10 would never be reached and the loop would not end.
        while (bag()->getCurBagIndex() != position)
            bag()->addCurBagIndex();
    }
};

TEST_F(LuckyBagManagerTest, ANewGameStartsAtPositionOneWithTheDiamondBagReady) {
    LuckyBagManager* manager = bag();
    EXPECT_EQ(manager->getCurBagIndex(), 1);
    EXPECT_EQ(manager->getDiamondState(), LUCKY_BAG_READY);
    EXPECT_EQ(manager->getDailyMissionState(), LUCKY_BAG_MISSIONS);
    EXPECT_TRUE(manager->getIsFirstShowMissionFlashNode());
    EXPECT_TRUE(manager->isLuckyBagCanOpen());
    EXPECT_TRUE(manager->isLuckBagHasMission());
    const Ids ids = missionIds();
    ASSERT_EQ(ids.size(), 3u);
    // A set drops repeats, so a size of 3 means that no mission fills two slots.
    EXPECT_EQ(std::set<unsigned>(ids.begin(), ids.end()).size(), 3u);
    for (int i = 0; i < 3; ++i) {
        LuckyBagCurMission mission;
        ASSERT_TRUE(manager->getMissionDbInfoByIndex(mission, i));
        EXPECT_EQ(mission.finishCount, 0);
        EXPECT_STREQ(manager->getDailyMissionContent(i), mission.content);
        EXPECT_FALSE(manager->isMissionFinish(i));
    }
    // Slot 3 is one past the last: the lookup reports failure, and the text is an empty string
    // rather than a null pointer.
    LuckyBagCurMission untouched;
    EXPECT_FALSE(manager->getMissionDbInfoByIndex(untouched, 3));
    EXPECT_STREQ(manager->getDailyMissionContent(3), "");
    for (int which : {LuckyBagManager::kDailyBag, LuckyBagManager::kDiamondBag}) {
        // Both bags hold a reward from the start, without a call to resetReward. The type is not
        // known here, so the check uses the smallest card count, 10 for types 1 and 2, where type
        // 3 gives 15.
        const LuckyBagReward r = reward(which);
        EXPECT_NE(r.petId, 0u);
        EXPECT_GE(r.pieces.size(), 10u);
    }
    LuckyBagReward none;
    EXPECT_FALSE(manager->getLuckyBagReward(none, 2));

    // Position 10 is the last one, and the step from it leads back to 1, not to 11.
    moveTo(10);
    manager->addCurBagIndex();
    EXPECT_EQ(manager->getCurBagIndex(), 1);
}

// Positions 4 and 9 always give types 2 and 3; each type draws its pet and its cards from its own pools.
TEST_F(LuckyBagManagerTest, RewardsComeFromThePoolsOfTheirType) {
    // The three arrays are indexed by reward type; entry 0 is a filler because types start at 1.
    // Against the pet table, type 1 gives pets of rarity 0 and 1, type 2 those of rarity 1 and 2,
    // and type 3 the rarity 2 pet or a spirit.
    const std::set<unsigned> petsOfType[] = {
        {}, {3001, 3002, 3003}, {3003, 3004}, {3004, 3101, 3102, 3103, 3104}};
    // The card pools grow with the type: rarity 0 for type 1, up to rarity 1 for type 2 and up to
    // rarity 2 for type 3. Spirit cards such as 70101 are in none of them.
    const std::set<unsigned> cardsOfType[] = {
        {}, {70001, 70002}, {70001, 70002, 70003}, {70001, 70002, 70003, 70004}};
    const size_t cardCount[] = {0, 10, 10, 15};
    std::set<int> typesSeen;
    std::set<unsigned> spiritsSeen;
    // Positions 4 and 9 alone put types 2 and 3 into typesSeen, so the final check on it really
    // proves that position 1 can give type 1.
    for (int position : {1, 4, 9}) {
        moveTo(position);
        for (int draw = 0; draw < 2000; ++draw) {
            // Draws anew for the current position, which is why bagIndex must equal the position
            // below.
            bag()->resetReward(LuckyBagManager::kDiamondBag);
            const LuckyBagReward r = reward(LuckyBagManager::kDiamondBag);
            if (position == 4) {
                ASSERT_EQ(r.rewardType, LUCKY_BAG_TYPE_2);
            } else if (position == 9) {
                ASSERT_EQ(r.rewardType, LUCKY_BAG_TYPE_3);
            }
            // Fatal checks, because the type is used as an array index next and a value above 3
            // would read past the end.
            ASSERT_GE(r.rewardType, 1);
            ASSERT_LE(r.rewardType, 3);
            typesSeen.insert(r.rewardType);
            EXPECT_EQ(r.bagIndex, position);
            EXPECT_EQ(petsOfType[r.rewardType].count(r.petId), 1u) << r.petId;
            ASSERT_EQ(r.pieces.size(), cardCount[r.rewardType]);
            for (unsigned card : r.pieces)
                EXPECT_EQ(cardsOfType[r.rewardType].count(card), 1u) << card;
            // Ordinary pets end at 3004 and spirits begin at 3101, so 3100 separates them. All
            // four spirits have to turn up over the draws.
            if (r.petId > 3100)
                spiritsSeen.insert(r.petId);
        }
    }
    EXPECT_EQ(typesSeen, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(spiritsSeen, (std::set<unsigned>{3101, 3102, 3103, 3104}));
}

// A pet that no card piece activates (the gift packages' pets) may come out of a bag, but gives the bag no
// card of item 0.
TEST_F(LuckyBagManagerTest, PetsWithoutACardPieceGiveNoCard) {
    // Both managers go, because the pet manager has to be rebuilt to know the two added pets.
    // These have rarity 0 and 1, which puts both within the type 1 pool that position 1 can draw
    // from.
    LuckyBagManager::deleteInstance();
    PetManager::deleteInstance();
    startWith(std::string(kMissionSql) + "INSERT INTO pet VALUES (0, 0, 3005, 0, 1, 0), (0, 0, 3006, 1, 2, 0);");
    std::set<unsigned> pets;
    for (int draw = 0; draw < 500; ++draw) {
        bag()->resetReward(LuckyBagManager::kDailyBag);
        const LuckyBagReward r = reward(LuckyBagManager::kDailyBag);
        pets.insert(r.petId);
        // With an empty list the loop below would pass without having checked a card.
        ASSERT_FALSE(r.pieces.empty());
        for (unsigned card : r.pieces)
            ASSERT_NE(card, 0u) << "type " << r.rewardType;
    }
    EXPECT_EQ(pets.count(3005), 1u);
    EXPECT_EQ(pets.count(3006), 1u);
}

// A kill counts only if the daily bag is running its missions and its button is not locked. The
// first part checks the cap on the counts, the second tries the two conditions one at a time.
TEST_F(LuckyBagManagerTest, MissionsCountOnlyWhileTheyRunAndTheBagIsUnlocked) {
    LuckyBagManager::deleteInstance();
    startWith(kKillMissionSql);
    LuckyBagManager* manager = bag();
    ASSERT_EQ(missionIds().size(), 3u);
    manager->addStealItemTimes();  // no steal mission
    // A kill advances each running kill mission at once, so five kills complete all three missions
    // instead of the 3 + 5 + 2 = 10 that separate counting would take.
    for (int kill = 0; kill < 5; ++kill)
        manager->addKillMonsterTimes();
    for (const LuckyBagCurMission& m : manager->getMissions())
        EXPECT_EQ(m.finishCount, m.missionCount) << m.missionId;  // 3, 5 and 2: capped

    struct Case {
        const char* what;
        int state;
        bool unlocked;
        int counted;
    };
    // The first row meets both conditions and each of the others breaks exactly one, so a wrong
    // count points at the condition that failed.
    const Case cases[] = {
        {"running and unlocked", LUCKY_BAG_MISSIONS, true, 1},
        {"waiting for the refill", LUCKY_BAG_WAITING, true, 0},
        {"ready", LUCKY_BAG_READY, true, 0},
        {"locked", LUCKY_BAG_MISSIONS, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lock and story managers are rebuilt so that they read this case's lock rows. The bag
        // manager is kept, so the pointer taken above stays valid through the loop.
        LockUiManager::deleteInstance();
        StoryManager::deleteInstance();
        package(roletest::batch(
            std::string(kPetSql) + kKillMissionSql +
            rewardtest::storyAndLocksSql(
                {}, c.unlocked ? std::vector<std::string>{} : std::vector<std::string>{"LuckyBagButton"})));
        Db3Reader::resetCopiedFlag();
        StoryManager::createInstance();
        LockUiManager::createInstance();
        // Clears the counts left by the previous case, which start out full. The state is set
        // after the reset so that the case decides it.
        manager->resetMission();
        manager->setDailyMissionState(c.state);
        manager->addKillMonsterTimes();
        for (const LuckyBagCurMission& m : manager->getMissions())
            EXPECT_EQ(m.finishCount, c.counted);
    }
}

// Missions done -> the daily bag is ready at the next position; collected -> it waits three hours and runs
// new missions.
TEST_F(LuckyBagManagerTest, TheDailyBagOpensWhenItsMissionsAreDoneAndRefillsThreeHoursLater) {
    LuckyBagManager::deleteInstance();
    startWith(kKillMissionSql);
    knowInternetTime(localTime(2024, 3, 15, 14, 0));
    LuckyBagManager* manager = bag();
    // Cleared here so that the check at the end of the test can show that the refill raised the
    // flag again.
    manager->setIsFirstShowMissionFlashNode(false);
    tickSecond(manager);
    EXPECT_EQ(manager->getDailyMissionState(), LUCKY_BAG_MISSIONS);
    // Five kills finish the missions, but the bag opens only at the next tick, not inside the kill
    // call.
    for (int kill = 0; kill < 5; ++kill)
        manager->addKillMonsterTimes();
    tickSecond(manager);
    EXPECT_EQ(manager->getDailyMissionState(), LUCKY_BAG_READY);
    EXPECT_EQ(manager->getCurBagIndex(), 2);
    EXPECT_EQ(reward(LuckyBagManager::kDailyBag).bagIndex, 1);  // kept for the position it was opened at

    // The screen collects the bag.
    manager->setDailyMissionState(LUCKY_BAG_WAITING);
    // The countdown starts from this time. The collecting side has to make all these calls itself:
    // state, start time, new missions and a new reward.
    manager->updateDailyFlashStartTime();
    manager->resetMission();
    manager->resetReward(LuckyBagManager::kDailyBag);
    // Three hours are 3 * 3600 = 10800 seconds.
    EXPECT_EQ(manager->getFlashBackCountTime(), 10800u);
    // The wait of 10797 seconds and one tick come to 10798, so the bag still waits. The three
    // ticks after that pass the end, and the countdown must rest at 0 instead of wrapping, as it
    // is unsigned.
    wait(10800 - 3);
    tickSecond(manager);
    EXPECT_EQ(manager->getDailyMissionState(), LUCKY_BAG_WAITING);
    EXPECT_GT(manager->getFlashBackCountTime(), 0u);
    for (int s = 0; s < 3; ++s)
        tickSecond(manager);
    EXPECT_EQ(manager->getFlashBackCountTime(), 0u);
    EXPECT_EQ(manager->getDailyMissionState(), LUCKY_BAG_MISSIONS);
    EXPECT_TRUE(manager->getIsFirstShowMissionFlashNode());
}

// The table checks the refill rule on its own; the second part runs the same rule through ticks
// and follows the state and the position.
TEST_F(LuckyBagManagerTest, TheDiamondBagRefillsAtNoonOrAfterADay) {
    struct Case {
        const char* what;
        time_t last;
        time_t now;
        bool refill;
    };
    // In the row "a day but a second" noon of the 15th lies between the two times, yet 86399
    // seconds bring no refill, so a noon passed on an earlier date is not enough by itself. In the
    // last row now is one second behind last; as an unsigned difference that would be 4294967295,
    // far more than a day, and must not refill.
    const Case cases[] = {
        {"a second before noon", localTime(2024, 3, 15, 11, 59, 58), localTime(2024, 3, 15, 11, 59, 59),
         false},
        {"noon", localTime(2024, 3, 15, 11, 59, 59), localTime(2024, 3, 15, 12, 0, 0), true},
        {"after noon", localTime(2024, 3, 15, 12, 0, 0), localTime(2024, 3, 15, 12, 0, 1), false},
        {"overnight, before noon", localTime(2024, 3, 15, 13, 0), localTime(2024, 3, 16, 11, 0), false},
        {"a day but a second", localTime(2024, 3, 15, 11, 0), localTime(2024, 3, 16, 10, 59, 59), false},
        {"a whole day", localTime(2024, 3, 15, 11, 0), localTime(2024, 3, 16, 11, 0), true},
        {"a day and a second", localTime(2024, 3, 15, 13, 0), localTime(2024, 3, 16, 13, 0, 1), true},
        {"the check ran ahead", localTime(2024, 3, 15, 12, 0, 1), localTime(2024, 3, 15, 12, 0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The function takes now first and last second, the reverse of the order in the table.
        EXPECT_EQ(
            LuckyBagManager::needFlashLuckyBag(static_cast<unsigned>(c.now), static_cast<unsigned>(c.last)),
            c.refill);
    }

    knowInternetTime(localTime(2024, 3, 15, 11, 59, 57));
    LuckyBagManager* manager = bag();
    // A new game starts with this bag ready, so it has to be set to waiting before a refill can be
    // seen.
    manager->setDiamondState(LUCKY_BAG_WAITING);  // collected
    for (int s = 0; s < 2; ++s)
        tickSecond(manager);
    EXPECT_EQ(manager->getDiamondState(), LUCKY_BAG_WAITING);
    // The two ticks before reached 11:59:59. The third lands on noon and refills the bag; the
    // fourth must change nothing more.
    for (int s = 0; s < 2; ++s)
        tickSecond(manager);
    EXPECT_EQ(manager->getDiamondState(), LUCKY_BAG_READY);
    EXPECT_EQ(manager->getCurBagIndex(), 2);
    EXPECT_EQ(reward(LuckyBagManager::kDiamondBag).bagIndex, 1);  // drawn before the step
    // Further ticks after noon must not find the same noon again, or the position would move on
    // with each of them.
    for (int s = 0; s < 5; ++s)
        tickSecond(manager);
    EXPECT_EQ(manager->getCurBagIndex(), 2);  // once
}

TEST_F(LuckyBagManagerTest, NothingAdvancesWithoutAnInternetTime) {
    LuckyBagManager* manager = bag();
    manager->setDiamondState(LUCKY_BAG_WAITING);
    manager->setDailyMissionState(LUCKY_BAG_WAITING);
    // Two days exceed both the three hours of the daily bag and the full day of the diamond bag,
    // so only the unknown internet time can be holding them back.
    wait(2 * 86400);
    for (int s = 0; s < 3; ++s)
        tickSecond(manager);
    EXPECT_EQ(manager->getDiamondState(), LUCKY_BAG_WAITING);
    EXPECT_EQ(manager->getDailyMissionState(), LUCKY_BAG_WAITING);
    // A last check time of 0 shows that the ticks recorded no check either.
    EXPECT_EQ(manager->getLastCheckTime(), 0u);
}

// A reward drawn for the current position stays with it; the other bag's reward is taken over when that bag
// is not about to be opened; otherwise a new one is drawn.
TEST_F(LuckyBagManagerTest, RewardsStayWithTheirPosition) {
    LuckyBagManager* manager = bag();
    manager->resetReward(LuckyBagManager::kDiamondBag);  // drawn for position 1
    const LuckyBagReward diamond = reward(LuckyBagManager::kDiamondBag);
    const LuckyBagReward daily = reward(LuckyBagManager::kDailyBag);  // drawn before the first position
    // Index 0 matches no position, as these run from 1 to 10, so the daily reward counts as not
    // yet settled.
    ASSERT_EQ(daily.bagIndex, 0);

    manager->setDiamondState(LUCKY_BAG_WAITING);
    // The daily reward is not for position 1, the diamond one is, and the diamond bag is only
    // waiting. The two rewards therefore change places: the diamond bag ends up with the old daily
    // cards, so nothing is lost or doubled.
    manager->judgeBag(LuckyBagManager::kDailyBag);
    EXPECT_EQ(reward(LuckyBagManager::kDailyBag).pieces, diamond.pieces);
    EXPECT_EQ(reward(LuckyBagManager::kDailyBag).bagIndex, 1);
    EXPECT_EQ(reward(LuckyBagManager::kDiamondBag).pieces, daily.pieces);
    // A second call must find the index matching and leave things alone; swapping again would undo
    // the first call.
    manager->judgeBag(LuckyBagManager::kDailyBag);  // already for this position
    EXPECT_EQ(reward(LuckyBagManager::kDailyBag).pieces, diamond.pieces);

    // The daily reward is for this position, but the daily bag is ready: the diamond bag draws its own.
    manager->setDailyMissionState(LUCKY_BAG_READY);
    // The diamond bag holds the former daily reward, which was not drawn for position 1. Taking
    // the daily one back would change a bag the player is about to open, so the last check makes
    // sure that it is untouched.
    manager->judgeBag(LuckyBagManager::kDiamondBag);
    EXPECT_EQ(reward(LuckyBagManager::kDiamondBag).bagIndex, 1);
    EXPECT_EQ(reward(LuckyBagManager::kDailyBag).pieces, diamond.pieces);
}

TEST_F(LuckyBagManagerTest, TheBagsSurviveASave) {
    knowInternetTime(localTime(2024, 3, 15, 14, 0));
    LuckyBagManager* manager = bag();
    // Position, state, start time and flag are moved away from a new game's values, so a field
    // that was not saved would show up after the reload.
    manager->addCurBagIndex();
    manager->setDiamondState(LUCKY_BAG_WAITING);
    manager->updateDailyFlashStartTime();
    const Ids ids = missionIds();
    const LuckyBagReward daily = reward(LuckyBagManager::kDailyBag);
    const LuckyBagReward diamond = reward(LuckyBagManager::kDiamondBag);
    manager->setIsFirstShowMissionFlashNode(false);

    SaveFile* file = saveAndReopen();
    EXPECT_EQ(file->getUintItem("lucky_bag_cur_bag_index"), 2u);
    // States are stored as plain numbers, 2 for running missions and 1 for waiting, so renumbering
    // the constants would change the meaning of existing saves.
    EXPECT_EQ(file->getUintItem("lucky_bag_daily_mission_state"), 2u);
    EXPECT_EQ(file->getUintItem("lucky_bag_daimond_mission_state"), 1u);
    EXPECT_EQ(file->getUintItem("lucky_bag_daily_flash_start_time"), user->getInternetTime());
    // Mission id and finished count alternate in slot order, joined by '#': unstarted missions 6,
    // 2 and 4 would give 6#0#2#0#4#0.
    EXPECT_EQ(
        file->getStringItem("lucky_bag_cur_mission"),
        std::to_string(ids[0]) + "#0#" + std::to_string(ids[1]) + "#0#" + std::to_string(ids[2]) + "#0");
    EXPECT_EQ(file->getUintItem("lucky_bag_daily_reward_petid"), daily.petId);
    EXPECT_EQ(file->getStringItem("lucky_bag_diamond_reward_piece"),
              SaveFile::combineUintValues(diamond.pieces));
    EXPECT_EQ(file->getUintItem("luckyBag_last_login_time"), user->getInternetTime());
    EXPECT_EQ(file->getUintItem("luckyBag_is_first_show_flashed_node"), 0u);

    // Only a newly built manager reads the save, and the local pointer has to be fetched again
    // since the old object is gone.
    LuckyBagManager::deleteInstance();
    manager = bag();
    EXPECT_EQ(manager->getCurBagIndex(), 2);
    EXPECT_EQ(manager->getDiamondState(), LUCKY_BAG_WAITING);
    EXPECT_EQ(missionIds(), ids);
    EXPECT_EQ(reward(LuckyBagManager::kDailyBag).pieces, daily.pieces);
    EXPECT_EQ(reward(LuckyBagManager::kDailyBag).rewardType, daily.rewardType);
    EXPECT_EQ(reward(LuckyBagManager::kDailyBag).bagIndex, 0);  // not saved
    EXPECT_EQ(reward(LuckyBagManager::kDiamondBag).petId, diamond.petId);
    EXPECT_EQ(manager->getLastCheckTime(), user->getInternetTime());
    EXPECT_TRUE(manager->getIsFirstShowMissionFlashNode());  // not read back

    // Broken and partial saves: a mission the table lacks counts as done, a reward without a pet is drawn
    // again, and the scenery mission stays while a scenery is left (without the stages, one is).
    LuckyBagManager::deleteInstance();
    // Reads as the pairs (6, 0), (99, 4) and (2, 1): an unstarted scenery mission, an id the table
    // lacks, and a steal mission with one of its two steals done.
    file->setStringItem("lucky_bag_cur_mission", "6#0#99#4#2#1");
    file->setUintItem("lucky_bag_daily_reward_petid", 0);
    // Position 57 lies outside 1 to 10, and the load falls back to position 1.
    file->setUintItem("lucky_bag_cur_bag_index", 57);
    ox::EventLog::clear();
    gametest::LogCapture log;
    manager = bag();
    EXPECT_EQ(missionIds(), (Ids{6, 99, 2}));
    EXPECT_TRUE(manager->isMissionFinish(1));
    EXPECT_STREQ(manager->getDailyMissionContent(1), "");
    EXPECT_EQ(manager->getMissions()[2].finishCount, 1);
    EXPECT_NE(reward(LuckyBagManager::kDailyBag).petId, 0u);
    EXPECT_EQ(manager->getCurBagIndex(), 1);
    EXPECT_EQ(log.lines().size(), 1u);

    // Every scenery stage finished (a stage with nothing to find is): the saved scenery mission is replaced.
    LuckyBagManager::deleteInstance();
    PetManager::deleteInstance();
    // The save still holds the mission string set above, with mission 6 in its first slot, so this
    // load meets it again with the scenery finished.
    startWith(std::string(kMissionSql) +
              "CREATE TABLE scenery(levelId INTEGER, title TEXT); INSERT INTO scenery VALUES (10001, 'Done');");
    ASSERT_TRUE(SceneryManager::createInstance()->isAllSceneryFinish());
    // This call builds the bag manager, so it must run before the scenery manager with its
    // finished stage is deleted.
    const Ids redrawn = missionIds();
    SceneryManager::deleteInstance();
    ASSERT_EQ(redrawn.size(), 3u);
    EXPECT_EQ(std::count(redrawn.begin(), redrawn.end(), 6u), 0);
}

// Without the table the manager still has to be created and ticked; it runs with an empty mission
// list.
TEST_F(LuckyBagManagerTest, AMissingMissionTableRunsNoMissions) {
    LuckyBagManager::deleteInstance();
    startWith("");
    knowInternetTime(localTime(2024, 3, 15, 14, 0));
    gametest::LogCapture log;
    LuckyBagManager* manager = bag();
    EXPECT_TRUE(manager->getMissions().empty());
    EXPECT_EQ(log.lines().size(), 2u);  // the table, and the missions it cannot offer
    // A plain check that no mission is unfinished holds for an empty list, so this tick would show
    // a bag opened by mistake.
    tickSecond(manager);
    EXPECT_EQ(manager->getDailyMissionState(), LUCKY_BAG_MISSIONS);  // never done without missions
}

// The follow pet's mark: a bag to open, or missions that are new to the player.
TEST_F(LuckyBagManagerTest, TheFollowPetShowsTheLuckyBagsHint) {
    package(roletest::batch(std::string(kPetSql) + kMissionSql + "CREATE TABLE follow_pet(id INTEGER);" +
                            rewardtest::storyAndLocksSql({"LuckyBagButton"}, {})));
    // The added follow_pet table has to be in place before the manager below is created.
    Db3Reader::resetCopiedFlag();
    FollowPetManager* follow = FollowPetManager::createInstance();
    // Switches off the follow pet's other hint, leaving the lucky bag as the only thing that
    // decides the result.
    follow->setFirstShowHangPetHint(false);
    // Must be asked before bag() is first called: with no bag manager there is no hint, although a
    // new one would have its diamond bag ready.
    EXPECT_FALSE(follow->showFollowPetHint());  // no lucky bag
    LuckyBagManager* manager = bag();
    struct Case {
        int daily;
        int diamond;
        bool flash;
        bool hint;
    };
    // A ready bag of either kind is enough for the hint. The flash flag counts only while missions
    // run, so the last row, with the flag set but both bags waiting, shows none.
    const Case cases[] = {
        {LUCKY_BAG_MISSIONS, LUCKY_BAG_READY, false, true},
        {LUCKY_BAG_MISSIONS, LUCKY_BAG_WAITING, true, true},
        {LUCKY_BAG_MISSIONS, LUCKY_BAG_WAITING, false, false},
        {LUCKY_BAG_READY, LUCKY_BAG_WAITING, false, true},
        {LUCKY_BAG_WAITING, LUCKY_BAG_WAITING, true, false},
    };
    for (const Case& c : cases) {
        manager->setDailyMissionState(c.daily);
        manager->setDiamondState(c.diamond);
        manager->setIsFirstShowMissionFlashNode(c.flash);
        EXPECT_EQ(follow->showFollowPetHint(), c.hint) << c.daily << " " << c.diamond << " " << c.flash;
    }
}

}  // namespace
