/*
 * Runs the state behind two reward bags that share one position on a looping track. The daily bag
 * goes from waiting, through its missions, to ready; the diamond bag becomes ready when local noon
 * passes. update() drives both about once a second: it settles the reward for the current
 * position, moves the position on, then marks the bag ready. Rewards are drawn from the pet
 * tables, richer at fixed positions, and kept until the position asks for another. The constructor
 * loads the mission table and then the saved state, filling whatever is absent with fresh draws.
 */
#include "luckyBag/LuckyBagManager.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "GameTypes.h"
#include "Helper.h"
#include "LockUiManager.h"
#include "PetManager.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "save/SaveFile.h"
#include "scenery/SceneryManager.h"

namespace {

// Null until createInstance() has returned, so code run from the constructor cannot reach the
// manager through getInstance().
LuckyBagManager* g_instance = nullptr;

// Left out of the draw once all scenery stages are finished; resetMission() and doLoad() test for
// the same id.
constexpr int kSceneryMissionId = 6;
// Positions whose rewards are always richer.
constexpr int kRichPosition = 4;
constexpr int kRichestPosition = 9;
// Cards per bag, indexed by the reward type, so the order must follow the type values. The largest
// count equals the scene's fifteen card slots; a larger one would need more slots there.
constexpr int kCardsOfType[] = {0, 10, 10, 15};
constexpr unsigned kDaySeconds = 86400;

// Without the scenery stages a stage counts as left.
bool allSceneryFinished() {
    const SceneryManager* scenery = SceneryManager::getInstance();
    return scenery && scenery->isAllSceneryFinish();
}

// Relies on the state values being consecutive from waiting to ready. doLoad() treats 0
// separately, as a bag that has no state yet.
bool isState(unsigned state) {
    return state >= LUCKY_BAG_WAITING && state <= LUCKY_BAG_READY;
}

// One entry of a pool, uniformly; 0 for an empty pool.
unsigned pick(const std::vector<unsigned>& pool) {
    if (pool.empty())
        return 0;
    return pool[static_cast<size_t>(Helper::randomIndex(static_cast<int>(pool.size())))];
}

void append(std::vector<unsigned>& to, const std::vector<unsigned>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

// Creates the manager on the first call and returns the same one afterwards. The constructor reads
// the save, the pets and the scenery, so those should exist by then; without pets the rewards come
// out empty.
LuckyBagManager* LuckyBagManager::createInstance() {
    if (!g_instance)
        g_instance = new LuckyBagManager();
    return g_instance;
}

LuckyBagManager* LuckyBagManager::getInstance() {
    return g_instance;
}

// Does not save. Clearing the pointer lets a later createInstance() build a new manager from the
// save file.
void LuckyBagManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

LuckyBagManager::LuckyBagManager() {
    // The rows must be there before doLoad(), which looks saved missions up in them and draws new
    // ones from them.
    LuckyBagMissionDb::loadLuckyBagMissionDbInfo(m_rows);
    doLoad();
}

// --- missions

LuckyBagCurMission LuckyBagManager::missionOf(int missionId, int finishCount) const {
    // Joins an id and a count with the table's type, text and target, which is why the save holds
    // just the two numbers. An id that is not in the table yields a mission with nothing but those
    // two set.
    LuckyBagCurMission mission;
    mission.missionId = missionId;
    mission.finishCount = finishCount;
    for (const LuckyBagMissionDbInfo& row : m_rows) {
        if (row.id != missionId)
            continue;
        mission.missionType = row.missionType;
        std::memcpy(mission.content, row.content, sizeof mission.content);
        mission.missionCount = row.missionCount;
        return mission;
    }
    return mission;
}

// Draws ids until one is neither running nor the excluded scenery mission. Ids are taken to run
// from 1 to the number of rows. The loop ends only if such an id exists, which resetMission()
// ensures by limiting how many it asks for.
int LuckyBagManager::randomMissionIndex(bool sceneryFinished) const {
    for (;;) {
        const int id = Helper::randomIndex(static_cast<int>(m_rows.size())) + 1;
        if (id == kSceneryMissionId && sceneryFinished)
            continue;
        const bool running = std::any_of(m_missions.begin(), m_missions.end(),
                                         [id](const LuckyBagCurMission& m) { return m.missionId == id; });
        if (!running)
            return id;
    }
}

void LuckyBagManager::resetMission() {
    // Cleared first, so the missions of the previous round may be drawn again.
    m_missions.clear();
    const bool sceneryFinished = allSceneryFinished();
    const int rowCount = static_cast<int>(m_rows.size());
    // With 8 rows and the scenery finished, 7 ids remain and the full set is drawn. With 3 rows
    // the scenery id is beyond the table, so nothing is subtracted.
    const int acceptable = rowCount - (sceneryFinished && rowCount >= kSceneryMissionId ? 1 : 0);
    // The draw needs three ids to choose from; a shorter table runs fewer missions rather than draw forever.
    const int count = std::min(kMissionCount, acceptable);
    if (count < kMissionCount)
        ox::logError("LuckyBagManager: table \"luckybag_mission\" offers %d missions, %d run",
                     std::max(0, acceptable), std::max(0, count));
    for (int i = 0; i < count; ++i)
        m_missions.push_back(missionOf(randomMissionIndex(sceneryFinished), 0));
}

void LuckyBagManager::addMissionFinishCount(DailyMissionType type) {
    // Emitted before the checks below, so the event appears even when nothing is counted.
    ox::EventLog::emit("luckybag", "count " + std::to_string(static_cast<int>(type)));
    if (m_dailyState != LUCKY_BAG_MISSIONS)
        return;
    const LockUiManager* locks = LockUiManager::getInstance();
    if (!locks || !locks->isUiUnlocked("LuckyBagButton"))
        return;
    // Every running mission of this type advances, not just the first. The cap keeps progress at
    // the target: 2 of 3 becomes 3, and a further call leaves it at 3.
    for (LuckyBagCurMission& mission : m_missions)
        if (mission.missionType == type)
            mission.finishCount = std::min(mission.finishCount + 1, mission.missionCount);
}

bool LuckyBagManager::isMissionFinish(int index) const {
    if (index < 0 || index >= static_cast<int>(m_missions.size()))
        return false;
    const LuckyBagCurMission& mission = m_missions[static_cast<size_t>(index)];
    return mission.finishCount >= mission.missionCount;
}

bool LuckyBagManager::allMissionsFinished() const {
    // Without missions the answer is no; otherwise an empty mission table would make the daily bag
    // ready by itself.
    if (m_missions.empty())
        return false;
    for (int i = 0; i < static_cast<int>(m_missions.size()); ++i)
        if (!isMissionFinish(i))
            return false;
    return true;
}

const char* LuckyBagManager::getDailyMissionContent(int index) const {
    if (index < 0 || index >= static_cast<int>(m_missions.size()))
        return "";
    // Points into the mission list, so the text is valid only until the missions are drawn again.
    return m_missions[static_cast<size_t>(index)].content;
}

// Copies the mission out; on a bad index the caller's object is left as it was.
bool LuckyBagManager::getMissionDbInfoByIndex(LuckyBagCurMission& mission, int index) const {
    if (index < 0 || index >= static_cast<int>(m_missions.size()))
        return false;
    mission = m_missions[static_cast<size_t>(index)];
    return true;
}

// --- bags

bool LuckyBagManager::isLuckyBagCanOpen() const {
    return m_dailyState == LUCKY_BAG_READY || m_diamondState == LUCKY_BAG_READY;
}

bool LuckyBagManager::isLuckBagHasMission() const {
    return m_dailyState == LUCKY_BAG_MISSIONS;
}

void LuckyBagManager::updateDailyFlashStartTime() {
    m_dailyStartTime = Helper::getInternetTime();
}

unsigned LuckyBagManager::getFlashBackCountTime() const {
    // Added in 64 bits so that a late start time plus the refill period cannot wrap around and
    // look already due.
    const unsigned long long due = static_cast<unsigned long long>(m_dailyStartTime) + kDailyRefillSeconds;
    const unsigned long long now = Helper::getInternetTime();
    return due < now ? 0 : static_cast<unsigned>(due - now);
}

bool LuckyBagManager::getLuckyBagReward(LuckyBagReward& reward, int which) const {
    if (which != kDailyBag && which != kDiamondBag)
        return false;
    reward = which == kDailyBag ? m_dailyReward : m_diamondReward;
    return true;
}

void LuckyBagManager::addCurBagIndex() {
    ++m_curBagIndex;
    // Positions count from 1: after the tenth comes 1 again, not 0.
    if (m_curBagIndex > kBagPositions)
        m_curBagIndex = 1;
}

void LuckyBagManager::randomRewarType(int which) {
    // 70 in 100 give type 1, 20 type 2 and 10 type 3. The two fixed positions then override the
    // roll, so m_curBagIndex must still be the bag's own position here.
    const int roll = Helper::randomIndex(100);
    int type = roll < 70 ? LUCKY_BAG_TYPE_1 : roll < 90 ? LUCKY_BAG_TYPE_2 : LUCKY_BAG_TYPE_3;
    if (m_curBagIndex == kRichPosition)
        type = LUCKY_BAG_TYPE_2;
    else if (m_curBagIndex == kRichestPosition)
        type = LUCKY_BAG_TYPE_3;
    rewardOf(which).rewardType = type;
}

unsigned LuckyBagManager::randomSpirit() const {
    // Tested from the rarest down: 2 in 100 give six stars platinum, 8 five stars platinum, 20
    // five stars gold and the other 70 four stars silver. A roll of 93 fails the first test and
    // passes the second: five stars, platinum.
    const int roll = Helper::randomIndex(100);
    int starLevel = 4;
    RareType rarity = RARE_TYPE_SILVER;
    if (roll >= 98) {
        starLevel = 6;
        rarity = RARE_TYPE_PLATINUM;
    } else if (roll >= 90) {
        starLevel = 5;
        rarity = RARE_TYPE_PLATINUM;
    } else if (roll >= 70) {
        starLevel = 5;
        rarity = RARE_TYPE_GOLD;
    }
    std::vector<unsigned> spirits;
    if (const PetManager* pets = PetManager::getInstance())
        pets->getSpiritPetsByStarLevel(spirits, starLevel, rarity);
    if (spirits.empty())
        ox::logError("LuckyBagManager: table \"pet\" has no spirit of star level %d and rarity %d; no pet",
                     starLevel, static_cast<int>(rarity));
    return pick(spirits);
}

// Draws a whole new reward for the bag: type first, then pet and cards, since the type decides
// both the pools and the card count.
void LuckyBagManager::resetReward(int which) {
    if (which != kDailyBag && which != kDiamondBag)
        return;
    randomRewarType(which);
    LuckyBagReward& reward = rewardOf(which);

    // Pools by rarity 0 to 2, the index being cast straight to RareType.
    std::vector<unsigned> pets[3];
    std::vector<unsigned> cards[3];
    if (const PetManager* manager = PetManager::getInstance())
        for (int rarity = 0; rarity < 3; ++rarity) {
            manager->getPetCardsByRateType(pets[rarity], cards[rarity], static_cast<RareType>(rarity));
            // A pet without a card piece (one that only a gift package gives) adds no card to the pool.
            std::vector<unsigned>& pool = cards[rarity];
            pool.erase(std::remove(pool.begin(), pool.end(), 0u), pool.end());
        }

    // Splits the pet draw 80 to 20 between the type's usual rarity and the next one up. For type
    // 2, a roll of 79 takes rarity 1 and a roll of 80 takes rarity 2; for type 3 the upper part is
    // a spirit.
    const int roll = Helper::randomIndex(100);
    std::vector<unsigned> pool;
    switch (reward.rewardType) {
        case LUCKY_BAG_TYPE_1:
            reward.petId = pick(pets[roll < 80 ? 0 : 1]);
            pool = cards[0];
            break;
        case LUCKY_BAG_TYPE_2:
            reward.petId = pick(pets[roll < 80 ? 1 : 2]);
            pool = cards[0];
            append(pool, cards[1]);
            break;
        default:
            reward.petId = roll < 80 ? pick(pets[2]) : randomSpirit();
            // The merged pool is drawn evenly per card, not per rarity: with 30, 10 and 10 cards,
            // the first rarity comes up three times in five.
            pool = cards[0];
            append(pool, cards[1]);
            append(pool, cards[2]);
            break;
    }
    reward.pieces.clear();
    // Cards are drawn independently, so one may appear several times. With an empty pool the list
    // stays empty instead of filling with zeros, and doLoad() recognises an empty list as a reward
    // to draw again.
    if (!pool.empty())
        for (int i = 0; i < kCardsOfType[reward.rewardType]; ++i)
            reward.pieces.push_back(pick(pool));
    if (reward.petId == 0 || reward.pieces.empty())
        ox::logError("LuckyBagManager: table \"pet\" gives bag %d of type %d pet %u and %zu cards", which,
                     reward.rewardType, reward.petId, reward.pieces.size());
    // Ties the reward to the position it was drawn for; judgeBag() compares this to decide whether
    // it can be kept.
    reward.bagIndex = m_curBagIndex;
}

void LuckyBagManager::repleceRewards() {
    // The position stamps move along with the rewards, so each stays tied to the position it was
    // drawn for.
    std::swap(m_dailyReward, m_diamondReward);
}

// Makes the bag's reward belong to the current position, before the position moves on. A matching
// reward is kept. Otherwise the other bag's reward is taken over if it has the right position and
// that bag is not ready, so a bag waiting to be opened does not lose its contents to a swap.
// Failing both, a new one is drawn.
void LuckyBagManager::judgeBag(int which) {
    if (which == kDailyBag) {
        if (m_dailyReward.bagIndex == m_curBagIndex)
            return;
        if (m_diamondReward.bagIndex == m_curBagIndex && m_diamondState == LUCKY_BAG_WAITING)
            repleceRewards();
        else
            resetReward(kDailyBag);
    } else if (which == kDiamondBag) {
        if (m_diamondReward.bagIndex == m_curBagIndex)
            return;
        if (m_dailyReward.bagIndex == m_curBagIndex && m_dailyState != LUCKY_BAG_READY)
            repleceRewards();
        else
            resetReward(kDiamondBag);
    }
}

bool LuckyBagManager::needFlashLuckyBag(unsigned now, unsigned last) {
    // A last check after now (the checks step one a second, which may run ahead of the clock) is no time
    // passed, never a wrapped-around day.
    if (now > last && now - last > kDaySeconds - 1)
        return true;
    tm noon = Helper::getLocalTime(now);
    noon.tm_hour = 12;
    noon.tm_min = 0;
    noon.tm_sec = 0;
    // Lets mktime work out daylight saving for noon itself, which may differ from the current hour
    // on the day the clocks change.
    noon.tm_isdst = -1;
    const time_t noonTime = mktime(&noon);
    // True when today's noon lies after the last check and not after now: 11:59:59 to 12:00:00
    // counts, 12:00:00 to 12:00:01 does not.
    return static_cast<time_t>(last) < noonTime && static_cast<time_t>(now) >= noonTime;
}

void LuckyBagManager::update(float dt) {
    m_elapsed += dt;
    if (m_lastCheckTime == 0)
        m_lastCheckTime = Helper::getInternetTime();
    // A time of 0 means no time is known yet, so both bags stand still. The elapsed time keeps
    // adding up, and the check runs on the first frame that has a time.
    if (!(m_elapsed > 1.0f) || m_lastCheckTime == 0)
        return;
    if (m_dailyState == LUCKY_BAG_WAITING) {
        if (getFlashBackCountTime() == 0) {
            m_dailyState = LUCKY_BAG_MISSIONS;
            m_flash = true;
        }
    } else if (m_dailyState == LUCKY_BAG_MISSIONS && allMissionsFinished()) {
        // The order matters: the reward is settled for the current position, and only then does
        // the position advance for whichever bag comes next.
        judgeBag(kDailyBag);
        addCurBagIndex();
        m_dailyState = LUCKY_BAG_READY;
    }
    // Set to zero rather than reduced by one second, so a long frame leads to one check, not
    // several.
    m_elapsed = 0;
    const unsigned now = Helper::getInternetTime();
    if (needFlashLuckyBag(now, m_lastCheckTime)) {
        // Moves the last check past this noon, so the following checks do not fill the bag a
        // second time.
        m_lastCheckTime = now;
        judgeBag(kDiamondBag);
        addCurBagIndex();
        m_diamondState = LUCKY_BAG_READY;
    }
    // Advances by one per check instead of copying the clock. After a pause the value therefore
    // lags behind, and a noon passed in between is still noticed.
    ++m_lastCheckTime;
}

// --- saving

void LuckyBagManager::doSave(SaveFile* file) {
    if (!file)
        return;
    // Flat pairs of id and count, for example 2, 1, 5, 0 for two missions; doLoad() reads them
    // back in steps of two.
    std::vector<unsigned> missions;
    for (const LuckyBagCurMission& mission : m_missions) {
        missions.push_back(static_cast<unsigned>(mission.missionId));
        missions.push_back(static_cast<unsigned>(mission.finishCount));
    }
    file->setUintItem("lucky_bag_cur_bag_index", static_cast<unsigned>(m_curBagIndex));
    file->setUintItem("lucky_bag_daily_mission_state", static_cast<unsigned>(m_dailyState));
    file->setUintItem("lucky_bag_daimond_mission_state", static_cast<unsigned>(m_diamondState));
    file->setUintItem("lucky_bag_daily_flash_start_time", m_dailyStartTime);
    file->setStringItem("lucky_bag_cur_mission", SaveFile::combineUintValues(missions));
    file->setUintItem("lucky_bag_daily_reward_type", static_cast<unsigned>(m_dailyReward.rewardType));
    file->setUintItem("lucky_bag_daily_reward_petid", m_dailyReward.petId);
    file->setStringItem("lucky_bag_daily_reward_piece", SaveFile::combineUintValues(m_dailyReward.pieces));
    file->setUintItem("lucky_bag_diamond_reward_type", static_cast<unsigned>(m_diamondReward.rewardType));
    file->setUintItem("lucky_bag_diamond_reward_petid", m_diamondReward.petId);
    file->setStringItem("lucky_bag_diamond_reward_piece",
                        SaveFile::combineUintValues(m_diamondReward.pieces));
    // Becomes the last check time on loading, which lets update() notice a noon that passed while
    // the game was closed.
    file->setUintItem("luckyBag_last_login_time", Helper::getInternetTime());
    file->setUintItem("luckyBag_is_first_show_flashed_node", m_flash ? 1u : 0u);
}

void LuckyBagManager::doLoad() {
    bool redraw = false;
    const SaveFile* file = SaveFile::getInstance();
    if (file && file->isValid()) {
        const unsigned position = file->getUintItem("lucky_bag_cur_bag_index");
        // A stored 0 is accepted as it is; with an unset diamond bag the step at the end of
        // loading turns it into position 1.
        m_curBagIndex = position <= static_cast<unsigned>(kBagPositions) ? static_cast<int>(position) : 1;
        const unsigned daily = file->getUintItem("lucky_bag_daily_mission_state");
        const unsigned diamond = file->getUintItem("lucky_bag_daimond_mission_state");
        // An unknown state starts the bag as in a new game.
        m_dailyState = isState(daily) ? static_cast<int>(daily) : 0;
        m_diamondState = isState(diamond) ? static_cast<int>(diamond) : 0;
        if (position > static_cast<unsigned>(kBagPositions) || (daily != 0 && !isState(daily)) ||
            (diamond != 0 && !isState(diamond)))
            ox::logError(
                "LuckyBagManager: save items \"lucky_bag_cur_bag_index\" %u, "
                "\"lucky_bag_daily_mission_state\" %u, \"lucky_bag_daimond_mission_state\" %u out of "
                "range; replaced",
                position, daily, diamond);
        m_dailyStartTime = file->getUintItem("lucky_bag_daily_flash_start_time");
        const std::vector<unsigned> missions =
            SaveFile::splitUnitValue(file->getStringItem("lucky_bag_cur_mission").c_str());
        // A leftover value without a partner is ignored.
        for (size_t i = 0; i + 1 < missions.size(); i += 2)
            m_missions.push_back(missionOf(static_cast<int>(missions[i]), static_cast<int>(missions[i + 1])));
        const bool scenery =
            std::any_of(m_missions.begin(), m_missions.end(),
                        [](const LuckyBagCurMission& m) { return m.missionId == kSceneryMissionId; });
        // The scenery mission cannot be drawn once every stage is finished, so a saved set
        // containing it is replaced as a whole, including the progress of the other missions.
        redraw = scenery && allSceneryFinished();
        m_dailyReward.rewardType = static_cast<int>(file->getUintItem("lucky_bag_daily_reward_type"));
        m_dailyReward.petId = file->getUintItem("lucky_bag_daily_reward_petid");
        m_dailyReward.pieces =
            SaveFile::splitUnitValue(file->getStringItem("lucky_bag_daily_reward_piece").c_str());
        m_diamondReward.rewardType = static_cast<int>(file->getUintItem("lucky_bag_diamond_reward_type"));
        m_diamondReward.petId = file->getUintItem("lucky_bag_diamond_reward_petid");
        m_diamondReward.pieces =
            SaveFile::splitUnitValue(file->getStringItem("lucky_bag_diamond_reward_piece").c_str());
        m_lastCheckTime = file->getUintItem("luckyBag_last_login_time");
    }
    if (m_missions.empty() || redraw)
        resetMission();
    // Both draws come before the position step below, because a reward's type and stamp depend on
    // the current position.
    if (m_dailyReward.petId == 0 || m_dailyReward.pieces.empty())
        resetReward(kDailyBag);
    if (m_diamondReward.petId == 0 || m_diamondReward.pieces.empty())
        resetReward(kDiamondBag);
    // A bag without a state starts with its missions at once, with no refill wait.
    if (m_dailyState == 0) {
        m_dailyState = LUCKY_BAG_MISSIONS;
        m_flash = true;
    }
    // Likewise the first diamond bag is ready immediately, without waiting for noon, and uses up a
    // position just as one filled by update() does.
    if (m_diamondState == 0) {
        addCurBagIndex();
        m_diamondState = LUCKY_BAG_READY;
    }
}
