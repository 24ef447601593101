#pragma once

#include <vector>

#include "luckyBag/LuckyBagMissionDb.h"
#include "save/Savable.h"

enum LuckyBagState {
    LUCKY_BAG_WAITING = 1,   // the countdown to the next refill runs
    LUCKY_BAG_MISSIONS = 2,  // the daily missions run (daily bag only)
    LUCKY_BAG_READY = 3,     // the bag can be opened
};

// How rich a bag's reward is.
enum LuckyBagType {
    LUCKY_BAG_TYPE_1 = 1,
    LUCKY_BAG_TYPE_2 = 2,
    LUCKY_BAG_TYPE_3 = 3,
};

// One of the daily bag's running missions.
struct LuckyBagCurMission {
    int missionType = 0;  // DailyMissionType
    char content[512] = {};
    int missionCount = 0;
    int finishCount = 0;
    int missionId = 0;
};

// What one bag gives: a pet and card pieces (one card each, repeats allowed).
struct LuckyBagReward {
    unsigned petId = 0;
    std::vector<unsigned> pieces;
    int rewardType = 0;  // LuckyBagType
    // The bag position it was drawn for; not saved, so 0 after loading.
    int bagIndex = 0;
};

// The lucky bag: a daily bag opened by finishing three random daily missions and a diamond bag refilled once
// a day at local noon, both walking a track of ten positions (4 and 9 always hold richer rewards). Counts
// the missions other features report, refills with the internet time and draws the rewards. A game-scene
// singleton; its save keys begin with "lucky_bag_" and "luckyBag_".
class LuckyBagManager final : public Savable {
public:
    static constexpr int kDailyBag = 0;
    static constexpr int kDiamondBag = 1;
    static constexpr int kBagPositions = 10;
    static constexpr int kMissionCount = 3;
    static constexpr unsigned kDailyRefillSeconds = 10800;

    static LuckyBagManager* createInstance();
    static LuckyBagManager* getInstance();
    static void deleteInstance();

    // The per-frame tick; acts once a second, not before an internet time is known.
    void update(float dt);

    // --- mission counters: one more for every running mission of the kind, while the daily missions run and
    // "LuckyBagButton" is open
    void addClearLevelTimes() { addMissionFinishCount(DAILY_MISSION_CLEAR_LEVEL); }
    void addStealItemTimes() { addMissionFinishCount(DAILY_MISSION_STEAL); }
    void addKillMonsterTimes() { addMissionFinishCount(DAILY_MISSION_KILL); }
    void addSingleOutTimes() { addMissionFinishCount(DAILY_MISSION_SINGLE_OUT); }
    void addCatchPetTimes() { addMissionFinishCount(DAILY_MISSION_CATCH_PET); }
    void addSceneryTimes() { addMissionFinishCount(DAILY_MISSION_SCENERY); }
    // Never beyond a mission's needed count.
    void addMissionFinishCount(DailyMissionType type);

    // --- queries
    int getCurBagIndex() const { return m_curBagIndex; }
    int getDailyMissionState() const { return m_dailyState; }
    int getDiamondState() const { return m_diamondState; }
    // The daily or the diamond bag is ready.
    bool isLuckyBagCanOpen() const;
    // The daily missions run.
    bool isLuckBagHasMission() const;
    bool getIsFirstShowMissionFlashNode() const { return m_flash; }
    // Running mission i has its needed count; false past the missions.
    bool isMissionFinish(int index) const;
    // "" past the missions.
    const char* getDailyMissionContent(int index) const;
    // Copies running mission i; false, `mission` untouched, past the missions.
    bool getMissionDbInfoByIndex(LuckyBagCurMission& mission, int index) const;
    const std::vector<LuckyBagCurMission>& getMissions() const { return m_missions; }
    // Seconds until the daily bag's refill, 0 once it is due.
    unsigned getFlashBackCountTime() const;
    unsigned getDailyFlashStartTime() const { return m_dailyStartTime; }
    unsigned getLastCheckTime() const { return m_lastCheckTime; }
    // Copies the daily (0) or the diamond (1) reward; false for another value.
    bool getLuckyBagReward(LuckyBagReward& reward, int which) const;

    // --- changes (the lucky bag screen)
    void setDailyMissionState(int state) { m_dailyState = state; }
    void setDiamondState(int state) { m_diamondState = state; }
    void setIsFirstShowMissionFlashNode(bool flash) { m_flash = flash; }
    // The daily refill countdown starts now.
    void updateDailyFlashStartTime();
    // Three new distinct missions (the scenery one only while a scenery is left).
    void resetMission();
    // A new reward for the daily (0) or the diamond (1) bag, drawn for the current position.
    void resetReward(int which);
    // Keeps a bag's reward with the current position: nothing when it was drawn for it; else the other
    // bag's reward when that was and the other bag is not about to be opened; else a new one.
    void judgeBag(int which);
    // One position on; after 10 comes 1.
    void addCurBagIndex();

    // A refill is due: more than a day since the last check, or local noon of now's day passed since it.
    static bool needFlashLuckyBag(unsigned now, unsigned last);

    void doSave(SaveFile* file) override;
    void doLoad();

    LuckyBagManager(const LuckyBagManager&) = delete;
    LuckyBagManager& operator=(const LuckyBagManager&) = delete;

private:
    LuckyBagManager();
    ~LuckyBagManager() override = default;

    LuckyBagCurMission missionOf(int missionId, int finishCount) const;
    // A mission id not running yet, the scenery mission only while a scenery is left.
    int randomMissionIndex(bool sceneryFinished) const;
    LuckyBagReward& rewardOf(int which) { return which == kDailyBag ? m_dailyReward : m_diamondReward; }
    void randomRewarType(int which);
    unsigned randomSpirit() const;
    void repleceRewards();
    bool allMissionsFinished() const;

    int m_curBagIndex = 0;
    int m_dailyState = 0;
    int m_diamondState = 0;
    unsigned m_dailyStartTime = 0;
    std::vector<LuckyBagMissionDbInfo> m_rows;
    std::vector<LuckyBagCurMission> m_missions;
    LuckyBagReward m_dailyReward;
    LuckyBagReward m_diamondReward;
    // Internet time, one on for each processed second.
    unsigned m_lastCheckTime = 0;
    float m_elapsed = 0;
    bool m_flash = true;
};
