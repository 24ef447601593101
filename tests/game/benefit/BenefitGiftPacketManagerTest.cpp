/*
 * Checks the sign-in week, the seven-day rewards and the newcomer gifts of
 * BenefitGiftPacketManager over small SQL tables and a clock the tests move by hand. A test makes
 * the internet time known, gets the manager through benefits(), lets time pass with wait, and uses
 * tickSecond for the manager to notice a new day. Awards land in BItemBox, whose coins and
 * diamonds show what was paid. Tests of saving go through restart(), after which pointers taken
 * from the old manager must be fetched again.
 */
#include "benefit/BenefitGiftPacketManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BItemBox.h"
#include "HintManager.h"
#include "benefit/Benefit7Days.h"
#include "benefit/BenefitFreshman.h"
#include "benefit/BenefitInfoChangeEvent.h"
#include "benefit/BenefitSignIn.h"
#include "benefit/BenefitSignInEvent.h"
#include "direct/PrizeMissionManager.h"
#include "game/RewardTestSupport.h"
#include "save/SaveFile.h"

namespace {

using playertest::localTime;
using States = std::vector<int>;

// An award cell holds an item id and a count, parted by a comma. The second sign-in row has ten
// times the counts of the first, so a count alone tells which week's row is in use: 100 or 1000
// for Monday. The freshman times are cumulative, so the second gift waits 900 - 300 = 600 seconds
// of its own.
const char* const kTables =
    "CREATE TABLE benefit_sign_in(day1 TEXT, day2 TEXT, day3 TEXT, day4 TEXT, day5 TEXT, day6 TEXT, day7 "
    "TEXT);"
    "INSERT INTO benefit_sign_in VALUES ('90001,100', '90001,200', '90001,300', '80001,1', '80001,2', "
    "'80001,3', '80001,4'),"
    " ('90001,1000', '90001,2000', '90001,3000', '80001,10', '80001,20', '80001,30', '80001,40');"
    "CREATE TABLE benefit_7days(day_id INTEGER, award_1 TEXT, award_2 TEXT, day_title TEXT, description "
    "TEXT);"
    "INSERT INTO benefit_7days VALUES (1, '90001,500', '80001,5', 'Day 1', 'First'), (2, '80001,7', '', "
    "'Day 2', 'Second'), (3, '90001,900', '', 'Day 3', 'Third');"
    "CREATE TABLE benefit_freshman(award_index INTEGER, award_id INTEGER, award_count INTEGER,"
    " time_in_second INTEGER);"
    "INSERT INTO benefit_freshman VALUES (0, 90001, 10, 300), (1, 90001, 20, 900), (2, 80001, 3, 1800);";

// Counts the callbacks of both event interfaces apart, so a test can check that one happened
// exactly once and not merely at all.
class Listener final : public BenefitSignInEvent, public BenefitInfoChangeEvent {
public:
    void onSignInUpdate() override { ++signIns; }
    void onBenefitInfoChange() override { ++changes; }
    int signIns = 0;
    int changes = 0;
};

class BenefitGiftPacketManagerTest : public rewardtest::RewardFixture {
protected:
    void SetUp() override {
        rewardtest::RewardFixture::SetUp();
        // The tables must be in place before a test first calls benefits(), because the manager
        // builds its award lists from them.
        startGame(std::string(kTables) + rewardtest::storyAndLocksSql({}, {}));
        BItemBox::createInstance();
    }
    // The singletons these tests create go first and the base fixture last, the reverse of the
    // order in SetUp.
    void TearDown() override {
        BenefitGiftPacketManager::deleteInstance();
        BItemBox::deleteInstance();
        PrizeMissionManager::deleteInstance();
        rewardtest::RewardFixture::TearDown();
    }

    // Repeated calls give the same manager, with its state kept. After deleteInstance the next
    // call builds a new one from the save data.
    static BenefitGiftPacketManager* benefits() { return BenefitGiftPacketManager::createInstance(); }

    // The seven states from Monday to Sunday: 1 is today and still open, 2 is signed, 3 is a day
    // to come and 4 is a past day that was missed.
    static States signInStates(const BenefitSignIn& signIn) {
        States states;
        for (int day = 0; day < BenefitSignIn::kDays; ++day)
            states.push_back(signIn.getBenefitSignInState(day));
        return states;
    }

    // Saves, reopens the slot and makes the manager again as a new game scene does.
    void restart() {
        // Saving comes before the delete, while the old manager still holds the state that has to
        // reach the slot.
        saveAndReopen();
        BenefitGiftPacketManager::deleteInstance();
        benefits();
    }
};

TEST_F(BenefitGiftPacketManagerTest, WithoutAnInternetTimeOnlyTheNewcomerGiftsExist) {
    BenefitGiftPacketManager* manager = benefits();
    EXPECT_EQ(manager->getBenefitSignIn(), nullptr);
    EXPECT_EQ(manager->getBenefit7Days(), nullptr);
    ASSERT_NE(manager->getBenefitFreshman(), nullptr);
    wait(400);  // the first gift's time is over, but nothing is told without a trusted day
    EXPECT_FALSE(manager->hasReceivableAwards());
    // A tick has to work while the sign-in and seven-day parts are still null.
    tickSecond(manager);

    // The manager is not made again: the pointer from above gains both parts once the time is
    // known.
    knowInternetTime(localTime(2024, 3, 13, 9, 0));
    EXPECT_NE(manager->getBenefitSignIn(), nullptr);
    EXPECT_NE(manager->getBenefit7Days(), nullptr);
    EXPECT_TRUE(manager->hasReceivableAwards());
    // The gift question is answered apart from the general one, and stays false while today's
    // sign-in is open.
    EXPECT_FALSE(manager->hasReceivableGiftAwards());
}

TEST_F(BenefitGiftPacketManagerTest, TheWeekdaysOfTheSignInWeek) {
    knowInternetTime(localTime(2024, 3, 13, 9, 0));  // a Wednesday
    BenefitSignIn* signIn = benefits()->getBenefitSignIn();
    ASSERT_NE(signIn, nullptr);
    // Weekdays count from Monday as 0, so Wednesday is 2.
    EXPECT_EQ(signIn->getWeekday(), 2);
    signIn->setBenefitSignInState(0, true);
    // Monday was signed just now, Tuesday passed unsigned, Wednesday is open and the other four
    // are still to come.
    EXPECT_EQ(signInStates(*signIn), (States{2, 4, 1, 3, 3, 3, 3}));
    EXPECT_TRUE(signIn->hasReceivableSignInAwards());
    EXPECT_EQ(signIn->getInfoByWeekIndex(2).itemId, 90001u);
    EXPECT_EQ(signIn->getInfoByWeekIndex(2).count, 300);
    // Valid indexes are 0 to 6. One past the end gives an empty award with item id 0, and a
    // negative day gives state 0, so callers need no range check of their own.
    EXPECT_EQ(signIn->getInfoByWeekIndex(7).itemId, 0u);
    EXPECT_EQ(signIn->getBenefitSignInState(-1), 0);
    signIn->setBenefitSignInState(2, true);
    // With today signed nothing is left to take: the missed Tuesday does not count as receivable.
    EXPECT_FALSE(signIn->hasReceivableSignInAwards());

    struct Case {
        const char* what;
        time_t a;
        time_t b;
        bool sameWeek;
    };
    // The first two cases sit on both sides of the week's edge: Sunday 23:59:59 still belongs to
    // the week begun on Monday, and one second later does not. A time of 0 stands for no time and
    // matches no week.
    const Case weeks[] = {
        {"Monday and Sunday", localTime(2024, 3, 11, 0, 0), localTime(2024, 3, 17, 23, 59, 59), true},
        {"Sunday and the next Monday", localTime(2024, 3, 17, 23, 59, 59), localTime(2024, 3, 18, 0, 0),
         false},
        {"the base week", localTime(2015, 10, 26, 0, 0), localTime(2015, 11, 1, 12, 0), true},
        {"no time", 0, localTime(2024, 3, 13, 9, 0), false},
    };
    for (const Case& c : weeks) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BenefitSignIn::isInSameWeek(static_cast<unsigned>(c.a), static_cast<unsigned>(c.b)),
                  c.sameWeek);
    }
    // Sunday is the last day, 6, and not the first.
    EXPECT_EQ(BenefitSignIn::conventToWeekdays(static_cast<unsigned>(localTime(2024, 3, 17, 23, 0))), 6);
    // Days are counted from Monday 26 October 2015, so the 28th is 2 days on, whatever the hour.
    EXPECT_EQ(BenefitSignIn::dayDistance(static_cast<unsigned>(localTime(2015, 10, 28, 6, 0))), 2);
}

// The tick notices each new local day; a new week takes the next row of awards (after the last, the first
// again) and clears every sign-in.
TEST_F(BenefitGiftPacketManagerTest, ANewWeekMovesToTheNextRowAndClearsTheSignIns) {
    // Three seconds before midnight: two ticks reach 23:59:59, and three more end at 00:00:02 on
    // Monday.
    knowInternetTime(localTime(2024, 3, 17, 23, 59, 57));  // Sunday
    BenefitGiftPacketManager* manager = benefits();
    BenefitSignIn* signIn = manager->getBenefitSignIn();
    Listener listener;
    signIn->setEvent(&listener);
    // Saturday and Sunday are signed so that the change of week has something to clear.
    signIn->setBenefitSignInState(6, true);
    signIn->setBenefitSignInState(5, true);
    EXPECT_EQ(signIn->getWeekIndex(), 0);
    for (int s = 0; s < 2; ++s)
        tickSecond(manager);
    EXPECT_EQ(listener.signIns, 0);

    for (int s = 0; s < 3; ++s)
        tickSecond(manager);  // past midnight
    // Several ticks fall after midnight, yet the new day is told once.
    EXPECT_EQ(listener.signIns, 1);
    EXPECT_EQ(signIn->getWeekIndex(), 1);
    EXPECT_EQ(signInStates(*signIn), (States{1, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(signIn->getInfoByWeekIndex(0).count, 1000);

    // Tuesday is the same week: the row stays.
    wait(86400);
    tickSecond(manager);
    EXPECT_EQ(listener.signIns, 2);
    EXPECT_EQ(signIn->getWeekIndex(), 1);
    // Monday was left unsigned, so it turns from open (1) to missed (4).
    EXPECT_EQ(signInStates(*signIn), (States{4, 1, 3, 3, 3, 3, 3}));

    // Six days after Tuesday is the next Monday. The table has two rows, so the index goes from 1
    // back to 0.
    wait(6 * 86400);
    tickSecond(manager);
    EXPECT_EQ(signIn->getWeekIndex(), 0);
    EXPECT_EQ(signIn->getInfoByWeekIndex(0).count, 100);
    // The listener lives on this test's stack, while the manager lives until TearDown, so it is
    // detached first.
    signIn->setEvent(nullptr);
}

TEST_F(BenefitGiftPacketManagerTest, TheSignInIsSavedAndAWeekAwayAdvancesOneRow) {
    knowInternetTime(localTime(2024, 3, 13, 9, 0));
    BenefitSignIn* signIn = benefits()->getBenefitSignIn();
    signIn->setBenefitSignInState(0, true);
    signIn->setBenefitSignInState(2, true);
    const unsigned signedAt = signIn->getSignInTime();
    restart();
    SaveFile* file = SaveFile::getInstance();
    // The save has one flag for each weekday from Monday, 1 for signed. Missed and coming days are
    // both 0, since those states are worked out again from the date on loading.
    EXPECT_EQ(file->getStringItem("BenefitSignInState"), "1#0#1#0#0#0#0");
    EXPECT_EQ(file->getUintItem("BenefitSignInTime"), signedAt);
    EXPECT_EQ(file->getUintItem("BenefitSignInIndex"), 0u);
    signIn = benefits()->getBenefitSignIn();
    EXPECT_EQ(signInStates(*signIn), (States{2, 4, 2, 3, 3, 3, 3}));

    // Three weeks later: the saved sign-ins are of another week, and the next row only is taken.
    BenefitGiftPacketManager::deleteInstance();
    // No manager exists while the three weeks pass, so the change of week is found on loading and
    // not by a tick. 21 days later is a Wednesday again.
    wait(21 * 86400);
    signIn = benefits()->getBenefitSignIn();
    EXPECT_EQ(signInStates(*signIn), (States{4, 4, 1, 3, 3, 3, 3}));
    EXPECT_EQ(signIn->getWeekIndex(), 1);
}

TEST_F(BenefitGiftPacketManagerTest, EachSevenDayRewardOpensOnALaterCalendarDay) {
    // One hour before midnight, so that a short wait is enough to show that the calendar day
    // counts and not 24 hours.
    knowInternetTime(localTime(2024, 3, 13, 23, 0));
    BenefitGiftPacketManager* manager = benefits();
    Benefit7Days* days = manager->getBenefit7Days();
    ASSERT_NE(days, nullptr);
    ASSERT_EQ(days->getInfos().size(), 3u);
    Benefit7DaysInfo* first = days->getBenefit7DaysInfo(1);
    Benefit7DaysInfo* second = days->getBenefit7DaysInfo(2);
    EXPECT_EQ(first->getState(), BENEFIT_7DAYS_OBTAINABLE);
    EXPECT_EQ(second->getState(), BENEFIT_7DAYS_NOT_YET);
    EXPECT_EQ(days->getBenefit7DaysInfo(9), nullptr);
    EXPECT_STREQ(first->getDbInfo().title, "Day 1");
    // An empty award cell gives item id 0, which means no second award.
    EXPECT_EQ(second->getDbInfo().award2.itemId, 0u);
    Listener listener;
    second->setBeneifitInfoEvent(&listener);

    // The screen takes day 1.
    first->doReceiveAwards();
    // doReceiveAwards is followed by setting the state and the time by hand. Day 2 opens only on a
    // later day than this obtain time.
    first->setState(BENEFIT_7DAYS_OBTAINED);
    first->setObtainTime(user->getInternetTime());
    EXPECT_EQ(BItemBox::getInstance()->getCoin(), 500);
    EXPECT_EQ(BItemBox::getInstance()->getDiamond(), 5);
    EXPECT_FALSE(days->isTodayCanObtain(1));
    EXPECT_FALSE(days->isTodayCanObtain(2));  // the same calendar day
    EXPECT_FALSE(days->hasReceivableBenefit7DaysAwards());
    tickSecond(manager);
    EXPECT_EQ(second->getState(), BENEFIT_7DAYS_NOT_YET);

    wait(3600);  // past midnight
    tickSecond(manager);
    EXPECT_EQ(second->getState(), BENEFIT_7DAYS_OBTAINABLE);
    EXPECT_EQ(listener.changes, 1);
    EXPECT_TRUE(days->hasReceivableBenefit7DaysAwards());
    EXPECT_FALSE(days->isTodayCanObtain(3));  // day 2 not taken
    second->setBeneifitInfoEvent(nullptr);

    // Read before the restart, which deletes the object that first points to.
    const unsigned obtained = first->getObtainTime();
    restart();
    // Groups of day, state and obtain time: day 1 is obtained (2) at its time, day 2 is obtainable
    // (0) and day 3 not yet open (1), both with time 0.
    EXPECT_EQ(SaveFile::getInstance()->getStringItem("Benefit7DaysInfo"),
              "1#2#" + std::to_string(obtained) + "#2#0#0#3#1#0");
    days = benefits()->getBenefit7Days();
    EXPECT_EQ(days->getBenefit7DaysInfo(1)->getState(), BENEFIT_7DAYS_OBTAINED);
    EXPECT_EQ(days->getBenefit7DaysInfo(2)->getState(), BENEFIT_7DAYS_OBTAINABLE);
    EXPECT_EQ(days->getBenefit7DaysInfo(3)->getState(), BENEFIT_7DAYS_NOT_YET);
}

// Gifts of 300, 900 and 1800 cumulative seconds: each waits its share after the one before was taken, and a
// restart counts the current gift again from the manager's creation.
TEST_F(BenefitGiftPacketManagerTest, NewcomerGiftsFollowOneAnother) {
    knowInternetTime(localTime(2024, 3, 13, 9, 0));
    BenefitFreshman* gifts = benefits()->getBenefitFreshman();
    EXPECT_EQ(gifts->getCurrentIndex(), 0);
    struct Step {
        double wait;
        long long countDown;
        bool receivable;
    };
    // The waits add up to 0, 299, 300 and 800 seconds. At 300 the gift becomes receivable, and
    // beyond that the countdown stays at 0 and does not go negative.
    const Step first[] = {{0, 300, false}, {299, 1, false}, {1, 0, true}, {500, 0, true}};
    for (const Step& s : first) {
        wait(s.wait);
        EXPECT_EQ(gifts->getCountBackWardsTime(), s.countDown);
        EXPECT_EQ(gifts->hasReceivableBenefitFreshmanAwards(), s.receivable);
    }
    EXPECT_EQ(gifts->getBenefitFreshmanInfo(0)->getState(), BENEFIT_FRESHMAN_RECEIVABLE);
    EXPECT_TRUE(benefits()->hasReceivableBenefitAwards());

    // The screen hands the gift over and starts the next countdown.
    BenefitFreshmanInfo* gift = gifts->getBenefitFreshmanInfo(0);
    gift->doReceiveAwards();
    gift->setState(BENEFIT_FRESHMAN_RECEIVED);
    // The next countdown starts from this moment, so the 500 seconds the first gift lay waiting
    // are not credited to the second. The state is set before setNextCountBackWardsTime, which
    // moves on to a gift not yet received.
    gifts->setFreshmanTime(user->getCurrentTime());
    gifts->setNextCountBackWardsTime();
    EXPECT_EQ(BItemBox::getInstance()->getCoin(), 10);
    EXPECT_EQ(gifts->getCurrentIndex(), 1);
    EXPECT_EQ(gifts->getCountBackWardsTime(), 600);
    wait(600);
    EXPECT_TRUE(gifts->hasReceivableBenefitFreshmanAwards());

    // A gift waiting to be taken is saved as such but counts down again after a restart.
    restart();
    // Pairs of gift index and state: gift 0 is received (2), gift 1 receivable (1) and gift 2
    // still counting (0).
    EXPECT_EQ(SaveFile::getInstance()->getStringItem("BenefitFreshmanInfo"), "0#2#1#1#2#0");
    gifts = benefits()->getBenefitFreshman();
    EXPECT_EQ(gifts->getCurrentIndex(), 1);
    EXPECT_EQ(gifts->getBenefitFreshmanInfo(1)->getState(), BENEFIT_FRESHMAN_COUNTING);
    EXPECT_EQ(gifts->getCountBackWardsTime(), 600);
    wait(600);
    EXPECT_TRUE(gifts->hasReceivableBenefitFreshmanAwards());

    for (int index : {1, 2})
        gifts->getBenefitFreshmanInfo(index)->setState(BENEFIT_FRESHMAN_RECEIVED);
    gifts->setNextCountBackWardsTime();
    // With all three gifts received there is no current one: the index is -1 and both times are 0.
    EXPECT_EQ(gifts->getCurrentIndex(), -1);
    EXPECT_EQ(gifts->getCurCountTime(), 0);
    EXPECT_EQ(gifts->getCountBackWardsTime(), 0);
    EXPECT_FALSE(gifts->hasReceivableBenefitFreshmanAwards());
}

TEST_F(BenefitGiftPacketManagerTest, MissingTablesAndBrokenCellsGiveNoAwards) {
    package(
        "CREATE TABLE benefit_sign_in(day1 TEXT, day2 TEXT, day3 TEXT, day4 TEXT, day5 TEXT, day6 TEXT, day7 "
        "TEXT);"
        "INSERT INTO benefit_sign_in VALUES ('90001,100', 'lots', '', '80001,1', '80001,2', '80001,3', "
        "'80001,4');");
    // Reset after the new package is written and before the manager is made, so that the manager
    // reads these tables.
    Db3Reader::resetCopiedFlag();
    knowInternetTime(localTime(2024, 3, 13, 9, 0));
    // The capture starts before the manager is created, because the tables are read and the log
    // lines written during its creation.
    gametest::LogCapture log;
    BenefitGiftPacketManager* manager = benefits();
    BenefitSignIn* signIn = manager->getBenefitSignIn();
    EXPECT_EQ(signIn->getInfoByWeekIndex(1).itemId, 0u);
    // An empty cell also gives no award, but unlike the unreadable one before it, it is not
    // logged.
    EXPECT_EQ(signIn->getInfoByWeekIndex(2).itemId, 0u);
    // A bad cell costs its own day only; the rest of the row still loads.
    EXPECT_EQ(signIn->getInfoByWeekIndex(3).count, 1);
    // A missing table leaves the part in place with an empty list, so callers get no null pointer.
    EXPECT_TRUE(manager->getBenefit7Days()->getInfos().empty());
    EXPECT_TRUE(manager->getBenefitFreshman()->getInfos().empty());
    EXPECT_EQ(manager->getBenefitFreshman()->getCurrentIndex(), -1);
    // One line for the broken cell, one for each missing table.
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(manager->hasReceivableAwards());  // today's sign-in is still there
}

// The HUD's total hint includes the benefits button's red mark.
TEST_F(BenefitGiftPacketManagerTest, TheTotalHintAsksTheBenefits) {
    HintManager* hints = HintManager::getInstance();
    EXPECT_FALSE(hints->hasTotalHint());  // no benefits manager
    benefits();
    EXPECT_FALSE(hints->hasTotalHint());  // no internet time
    knowInternetTime(localTime(2024, 3, 13, 9, 0));
    EXPECT_TRUE(hints->hasTotalHint());  // today's sign-in
    // Today's sign-in and day 1 must both be taken before the hint goes out. The first newcomer
    // gift still has its 300 seconds to run.
    benefits()->getBenefitSignIn()->setBenefitSignInState(2, true);
    benefits()->getBenefit7Days()->getBenefit7DaysInfo(1)->setState(BENEFIT_7DAYS_OBTAINED);
    EXPECT_FALSE(hints->hasTotalHint());
    HintManager::deleteInstance();
}

}  // namespace
