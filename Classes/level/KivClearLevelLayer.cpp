/*
 * Runs a sweep from a repeating tick: m_battlesStarted counts the battles begun over all passes,
 * and onTick() compares the device clock with the start time of the next one to decide whether to
 * close a battle's row and open another. layer() loads the teams and derives their times and
 * average coins once; start() resets the run and leaves the first rows to the next tick. Paying
 * moves no battles itself, it only sets m_paid, which makes the following ticks due at once.
 * updateUi() prints the stored m_price, so updateDiamond() has to come before it.
 */
#include "level/KivClearLevelLayer.h"

#include <algorithm>
#include <string>

#include "BItemBox.h"
#include "GameConfigDb.h"
#include "GameEventCenter.h"
#include "Helper.h"
#include "MyDevice.h"
#include "StoryManager.h"
#include "battle/MonsterAiDb.h"
#include "controls/ControlButton.h"
#include "controls/ScrollView.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivPowerCtrl.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "level/KivClearLevelBeginningLayer.h"
#include "level/KivClearLevelEndingLayer.h"
#include "level/KivClearLevelWorkingLayer.h"
#include "level/LevelChallengeManager.h"
#include "level/LevelDb.h"
#include "level/LevelScreens.h"
#include "luckyBag/LuckyBagManager.h"
#include "shop/KivDiamondQuickBuyLayer.h"

namespace {

using levelscreens::setText;
using levelscreens::show;

constexpr int kCoinsPerDiamond = 1000;

// Minutes are not folded into hours: 3725 seconds read "62:05".
std::string clockText(int seconds) {
    return formatTextString("%02d:%02d", seconds / 60, seconds % 60);
}

}  // namespace

const std::vector<KivClearLevelLayer::Member> KivClearLevelLayer::kMembers = {
    KIV_MEMBER("prepare_container", m_prepareContainer),
    KIV_MEMBER("one_time_container", m_oneTimeContainer),
    KIV_MEMBER("five_time_container", m_fiveTimeContainer),
    KIV_MEMBER("working_container", m_workingContainer),
    KIV_MEMBER("total_battle_count", m_totalBattleCount),
    KIV_MEMBER("total_time", m_totalTime),
    KIV_MEMBER("current_time_left", m_currentTimeLeft),
    KIV_MEMBER("current_battle_count", m_currentBattleCount),
    KIV_MEMBER("need_diamond", m_needDiamond),
    KIV_MEMBER("start_btn", m_startBtn),
    KIV_MEMBER("stop_btn", m_stopBtn),
    KIV_MEMBER("complete_by_diamond_btn", m_completeByDiamondBtn),
    KIV_MEMBER("scroll_view", m_scrollView),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER("power_ctrl", m_powerCtrl),
};

const std::vector<KivSelector> KivClearLevelLayer::kSelectors = {
    KIV_SELECTOR("on_cancel", onCancel),
    KIV_SELECTOR("on_start", onStart),
    KIV_SELECTOR("on_stop", onStop),
    KIV_SELECTOR("on_complete_by_diamond", onCompleteByDiamond),
    KIV_SELECTOR("on_select_one_time", onSelectOneTime),
    KIV_SELECTOR("on_select_five_time", onSelectFiveTime),
};

KivClearLevelLayer* KivClearLevelLayer::layer(unsigned levelId) {
    KivClearLevelLayer* sweep = fromLayout("clear_level.kivi");
    if (!sweep)
        return nullptr;
    // The id has to be set first, as initialize() loads the teams by it.
    sweep->m_levelId = levelId;
    sweep->initialize();
    return sweep;
}

// Counts filled slots only, id 0 being an empty one: ids 7, 0, 9, 4, 2 make four monsters and 45
// seconds. A count outside four to six takes the default 30, even one above six.
int KivClearLevelLayer::battleSeconds(const MonsterTeamDbInfo& team) {
    const int monsters = static_cast<int>(
        std::count_if(std::begin(team.monsters), std::end(team.monsters), [](unsigned id) { return id != 0; }));
    switch (monsters) {
        case 4:
            return 45;
        case 5:
            return 75;
        case 6:
            return 105;
        default:
            return 30;
    }
}

// Sums the worth of every team, then divides by the number of teams, dropping the fraction. The
// early return for an empty list also keeps that division from dividing by zero.
int KivClearLevelLayer::coinsPerTeam(const std::vector<MonsterTeamDbInfo>& teams) {
    if (teams.empty())
        return 0;
    const float ratio = GameConfigDb::getFloatValue("CoinExpRatio");
    const MonsterAiDb* monsters = MonsterAiDb::getInstance();
    BItemBox* box = BItemBox::getInstance();
    int sum = 0;
    for (const MonsterTeamDbInfo& team : teams) {
        for (unsigned id : team.monsters) {
            const MonsterAiDbInfo* monster = id != 0 && monsters ? monsters->loadDbInfo(id) : nullptr;
            if (monster)
                sum += monster->coin + static_cast<int>(static_cast<float>(monster->exp) * ratio);
        }
        // Awards tied to a story are left out of the price, as are entries without an item.
        for (const MonsterTeamAwardInfo& award : team.awards) {
            if (award.itemId == 0 || award.storyId != 0 || !box)
                continue;
            // The chance is a percentage, so the share is the expected number of items: chance 25
            // and count 2 give 0.5, and a purchase price of 300 then adds 150 coins.
            const float share = static_cast<float>(award.chance * award.count) / 100.0f;
            sum += static_cast<int>(static_cast<float>(box->getItemDbInfo(award.itemId).purchasePrice) * share);
        }
    }
    return sum / static_cast<int>(teams.size());
}

// The battle under way is still charged in full; only those already ended come off. With 800 coins
// a team, 3 teams and 5 passes the price is 12000 coins, 12 diamonds; once 4 battles have started,
// 3 have ended, leaving 9600 coins, rounded up to 10 diamonds.
int KivClearLevelLayer::diamondPrice(int coinsPerTeam, int teams, int passes, int battlesStarted) {
    int coins = coinsPerTeam * teams * passes;
    if (battlesStarted > 0)
        coins += coinsPerTeam * (1 - battlesStarted);
    if (coins <= 0)
        return 0;
    return (coins + kCoinsPerDiamond - 1) / kCoinsPerDiamond;
}

void KivClearLevelLayer::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    if (const MonsterTeamDb* teams = MonsterTeamDb::getInstance()) {
        teams->loadDbInfos(m_levelId, m_teams);
        // Teams that need a story are dropped before times and coins are derived, so battle
        // counts, m_teamSeconds and the price all cover the same teams.
        m_teams.erase(std::remove_if(m_teams.begin(), m_teams.end(),
                                     [](const MonsterTeamDbInfo& team) { return team.needStory; }),
                      m_teams.end());
    }
    for (int tag = 0; tag < 2; ++tag) {
        m_oneTimeLooks[static_cast<size_t>(tag)] = m_oneTimeContainer ? m_oneTimeContainer->getChildByTag(tag) : nullptr;
        m_fiveTimeLooks[static_cast<size_t>(tag)] =
            m_fiveTimeContainer ? m_fiveTimeContainer->getChildByTag(tag) : nullptr;
    }
    // Appends one entry per team, so m_teamSeconds shares its indexes with m_teams; this holds
    // because initialize() runs once per popup.
    for (const MonsterTeamDbInfo& team : m_teams)
        m_teamSeconds.push_back(battleSeconds(team));
    m_coinsPerTeam = coinsPerTeam(m_teams);
    updateDiamond();
    updateUi();
}

// Off the stage no tick runs, but the device clock goes on. After a return, overdue battles are
// caught up one per tick, since onTick() handles a single battle at a time.
void KivClearLevelLayer::onEnter() {
    KivScreen::onEnter();
    schedule(&KivClearLevelLayer::onTick, kUpdateSeconds);
}

void KivClearLevelLayer::onExit() {
    unschedule(&KivClearLevelLayer::onTick);
    KivScreen::onExit();
}

int KivClearLevelLayer::getPassSeconds() const {
    int seconds = 0;
    for (int s : m_teamSeconds)
        seconds += s;
    return seconds;
}

// Whole passes come first, then the teams already fought in the current pass. With teams of 30, 45
// and 75 seconds, battle 4 starts at 1 * 150 + 30 = 180. Times count from the start of the sweep,
// so a late tick does not delay the battles after it.
int KivClearLevelLayer::battleStartSeconds(int n) const {
    const int teams = teamCount();
    if (teams == 0)
        return 0;
    int seconds = (n / teams) * getPassSeconds();
    for (int i = 0; i < n % teams; ++i)
        seconds += m_teamSeconds[static_cast<size_t>(i)];
    return seconds;
}

void KivClearLevelLayer::updateDiamond() {
    m_price = diamondPrice(m_coinsPerTeam, teamCount(), m_passes, m_battlesStarted);
}

void KivClearLevelLayer::onSelectOneTime(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    m_passes = 1;
    updateDiamond();
    updateUi();
}

void KivClearLevelLayer::onSelectFiveTime(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    m_passes = kFivePasses;
    updateDiamond();
    updateUi();
}

// Returns false, with a tip shown and the state untouched, when the level may not be swept: the
// current story's level, or the last enabled challenge level unless it is also the last level of
// all.
bool KivClearLevelLayer::start() {
    const StoryManager* story = StoryManager::getInstance();
    if (story && story->getDbInfo().levelId > 0 && static_cast<unsigned>(story->getDbInfo().levelId) == m_levelId) {
        levelscreens::showTip(m_tipsCtrl, "TipsCannotClearStoryLevel");
        return false;
    }
    const LevelChallengeManager* challenges = LevelChallengeManager::getInstance();
    if (challenges && m_levelId == challenges->getLastEnableLevelId() && m_levelId != challenges->getLastLevelId()) {
        levelscreens::showTip(m_tipsCtrl, "TipsCannotClearChallengeLevel");
        return false;
    }
    m_running = true;
    m_paid = false;
    m_startTime = MyDevice::getTickCountInSecond();
    m_battlesStarted = 0;
    // The rows leave the container before the list is cleared, as m_rows is the only record of
    // which children to remove.
    for (KivClearLevelItemBase* row : m_rows)
        row->removeFromParent();
    m_rows.clear();
    layoutRows();
    updateUi();
    return true;
}

void KivClearLevelLayer::onStart(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    start();
}

// The start of battle n is also the end of battle n - 1, so one due tick does both. With teams of
// 30 and 45 seconds and one pass, second 0 opens the pass and battle 1, second 30 closes it and
// opens battle 2, and second 75 closes that and adds the ending row. Without teams the first tick
// goes straight to the ending row, and no modulo by zero is reached.
void KivClearLevelLayer::onTick(float dt) {
    (void)dt;
    if (!m_running)
        return;
    const int teams = teamCount();
    const int n = m_battlesStarted;
    const unsigned now = MyDevice::getTickCountInSecond();
    // Once paid, each tick ends a battle, however long the device has been up.
    if (m_paid || now >= m_startTime + static_cast<unsigned>(battleStartSeconds(n))) {
        if (n > 0) {
            // The finished battle's row has to be handled before new rows are added, while it is
            // still last. The type check guards the cast, since a row whose layout failed to load
            // never enters m_rows.
            if (!m_rows.empty() && m_rows.back()->getItemType() == KivClearLevelItemBase::ItemTypeWorking)
                static_cast<KivClearLevelWorkingLayer*>(m_rows.back())
                    ->setAward(m_teams[static_cast<size_t>((n - 1) % teams)]);
            // The battle just ended was the last of its pass, so the challenge event and the lucky
            // bag count go once per pass, not per battle.
            if (n % teams == 0) {
                const LevelDb* levels = LevelDb::getInstance();
                const LevelDbInfo* row = levels ? levels->loadLevelDbInfo(m_levelId) : nullptr;
                if (row && row->levelType == LevelTypeChallenge)
                    GameEventCenter::onGameEventNotify(GameEventChallengeLevel, 0, 0);
                if (LuckyBagManager* bag = LuckyBagManager::getInstance())
                    bag->addClearLevelTimes();
            }
        }
        if (n < teams * m_passes) {
            if (n % teams == 0)
                addRow(KivClearLevelBeginningLayer::layer(n / teams + 1));
            addRow(KivClearLevelWorkingLayer::layer(n % teams + 1, m_teamSeconds[static_cast<size_t>(n % teams)]));
            m_battlesStarted = n + 1;
        } else {
            addRow(KivClearLevelEndingLayer::layer());
            m_running = false;
            m_paid = false;
            m_startTime = 0;
            m_battlesStarted = 0;
            GameEventCenter::onGameEventNotify(GameEventSweepFinish, 0, 0);
        }
        if (m_battlesStarted > 0)
            updateDiamond();
        layoutRows();
    }
    updateUi();
}

// Charges the price of the battles left and lets the ticks finish them. If the sweep is idle it is
// started first, and it keeps running at normal speed when the diamonds fall short and the
// purchase popup opens for the difference.
void KivClearLevelLayer::onCompleteByDiamond(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (!m_running && !start())
        return;
    // A second press while the paid battles are still being ended must not charge again.
    if (m_paid)
        return;
    BItemBox* box = BItemBox::getInstance();
    const int diamonds = box ? box->getDiamond() : 0;
    if (diamonds < m_price) {
        if (KivDiamondQuickBuyLayer* buy = KivDiamondQuickBuyLayer::layer(m_price - diamonds))
            addChild(buy, kQuickBuyZOrder);
        return;
    }
    if (box)
        box->decDiamond(m_price, DEC_DIAMOND_CLEAR_LEVEL);
    m_paid = true;
    m_startTime = 0;
}

// Rows of finished battles stay in the log; only a working row at the end is removed, before it
// has been given an award. GameEventSweepFinish is sent only by a sweep that runs to its end in
// onTick().
void KivClearLevelLayer::onStop(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    m_running = false;
    m_paid = false;
    m_startTime = 0;
    m_battlesStarted = 0;
    if (!m_rows.empty() && m_rows.back()->getItemType() == KivClearLevelItemBase::ItemTypeWorking) {
        m_rows.back()->removeFromParent();
        m_rows.pop_back();
    }
    addRow(KivClearLevelEndingLayer::layer());
    layoutRows();
    updateUi();
}

// Leaving the stage runs onExit(), which ends the ticks; a running sweep gets no ending row and no
// finish event.
void KivClearLevelLayer::onCancel(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    removeFromParent();
}

// Accepts null, so callers can pass a failed layout straight in. Only rows handed to the container
// enter m_rows. The anchor at the top centre is what layoutRows() relies on when it places each
// row by its upper edge.
void KivClearLevelLayer::addRow(KivClearLevelItemBase* row) {
    if (!row || !m_scrollView || !m_scrollView->getContainer())
        return;
    row->ignoreAnchorPointForPosition(false);
    row->setAnchorPoint(ox::Vec2(0.5f, 1));
    m_scrollView->getContainer()->addChild(row);
    m_rows.push_back(row);
}

// Stacks the rows downwards from the top of the content, oldest first. With a view 300 high and
// rows of 40 and 60, the content stays 300 high and the upper edges lie at 300 and 260; once the
// rows exceed the view, the content grows with them.
void KivClearLevelLayer::layoutRows() {
    if (!m_scrollView)
        return;
    const ox::Size view = m_scrollView->getViewSize();
    float total = 0;
    for (const KivClearLevelItemBase* row : m_rows)
        total += row->getItemHeight();
    const float height = std::max(view.height, total);
    m_scrollView->setContentSize(ox::Size(view.width, height));
    float top = height;
    for (KivClearLevelItemBase* row : m_rows) {
        row->setPosition(ox::Vec2(view.width / 2, top));
        top -= row->getItemHeight();
    }
    // Brings the lower end of the content, where the newest row lies, into view after each change.
    m_scrollView->setContentOffset(m_scrollView->maxContainerOffset());
}

void KivClearLevelLayer::updateUi() {
    show(m_workingContainer, m_running);
    show(m_stopBtn, m_running);
    show(m_completeByDiamondBtn, m_running);
    show(m_prepareContainer, !m_running);
    show(m_startBtn, !m_running);
    const int battles = teamCount() * m_passes;
    if (m_running) {
        // Computed in signed 64 bits because the clock may already be past the planned end, where
        // unsigned arithmetic would wrap to a huge value; the result is then held at 0. Once paid,
        // m_startTime is 0 and no longer usable, so the time left is simply 0.
        const long long left = m_paid ? 0
                                      : static_cast<long long>(getTotalSeconds()) + m_startTime -
                                            static_cast<long long>(MyDevice::getTickCountInSecond());
        setText(m_currentTimeLeft, clockText(static_cast<int>(std::max(0LL, left))));
        setText(m_currentBattleCount, formatTextString("%d/%d", m_battlesStarted, battles));
    } else {
        show(m_oneTimeLooks[1], m_passes == 1);
        show(m_oneTimeLooks[0], m_passes != 1);
        show(m_fiveTimeLooks[0], m_passes == 1);
        show(m_fiveTimeLooks[1], m_passes != 1);
        setText(m_totalBattleCount, formatTextString("%d", battles));
        setText(m_totalTime, clockText(getTotalSeconds()));
    }
    setText(m_needDiamond, formatTextString("%d", m_price));
}

// Looks labels up by their layout names; null or a name not listed gives null.
ox::LabelTTF* KivClearLevelLayer::getLabel(const char* member) const {
    const std::string name = member ? member : "";
    if (name == "total_battle_count")
        return m_totalBattleCount;
    if (name == "total_time")
        return m_totalTime;
    if (name == "current_time_left")
        return m_currentTimeLeft;
    if (name == "current_battle_count")
        return m_currentBattleCount;
    if (name == "need_diamond")
        return m_needDiamond;
    return nullptr;
}

ox::Node* KivClearLevelLayer::getContainer(const char* member) const {
    const std::string name = member ? member : "";
    if (name == "prepare_container")
        return m_prepareContainer;
    if (name == "one_time_container")
        return m_oneTimeContainer;
    if (name == "five_time_container")
        return m_fiveTimeContainer;
    if (name == "working_container")
        return m_workingContainer;
    return nullptr;
}
