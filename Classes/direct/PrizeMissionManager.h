#pragma once

#include <vector>

#include "direct/PrizeMissionDb.h"
#include "base/Types.h"
#include "save/Savable.h"

// One prize mission: its row, its counter and whether it was received and its prestige added to the fame.
class PrizeMissionInfo final {
public:
    void setDbInfo(const PrizeMissionDbInfo& row) { m_row = row; }
    const PrizeMissionDbInfo& getDbInfo() const { return m_row; }

    // The counter, or for the live types the game state they read.
    int getProgressValue() const;
    // 1 for the types that complete on their first count (4 and 27), else param_count's integer value.
    int getNeedFinishCount() const;
    bool isComplete() const;
    // The description stays hidden in the list until the mission is received.
    bool isPrizeHide() const { return m_row.hidePrize > 0; }
    bool getIsReceived() const { return m_received; }
    void setIsReceived(bool received) { m_received = received; }
    void addCurCompleteCount() { ++m_count; }
    void addCurCompleteCount(int n) { m_count += n; }
    int getCurCompleteCount() const { return m_count; }
    // An owned pet has the role param_id.
    bool hasMissionPet() const;
    // The once-a-second check: a complete mission is received (with its medal popup when none plays) and
    // pays its prestige into the hero's fame once.
    void updateMissionState();
    void setHadAddPresite(bool added) { m_fameAdded = added; }
    bool isHadAddPresite() const { return m_fameAdded; }

private:
    PrizeMissionDbInfo m_row;
    int m_count = 0;
    bool m_received = false;
    bool m_fameAdded = false;
};

// The prize missions: long-term goals of the "prize_mission" table that complete by themselves. Features
// report progress through the counters; once a second the first complete mission not yet received is
// received, pays its prestige and shows its medal popup. A game-scene singleton saved under "PrizeMission"
// and one "missiontype_<type>_hadAddPresite_<id>" key per mission.
class PrizeMissionManager final : public Savable {
public:
    static PrizeMissionManager* createInstance();
    // Creates the manager when there is none, so a counter may be called at any time.
    static PrizeMissionManager* getInstance();
    // The manager when one exists, without making one.
    static PrizeMissionManager* getInstanceIfExists();
    static void deleteInstance();

    void doSave(SaveFile* file) override;
    // The per-frame tick; checks the missions once a second.
    void update(float dt);

    // --- counters
    // Counts the first mission (table order) of the type and param: by n, or by 1 when n is 0.
    void addMissionFinishCount(PrizeMissionType type, int param, int n);
    // The battle's and the steals' counters also write a "mission" event line naming the call, so a run
    // shows what the battle reported.
    void addSkillUseTimes(unsigned skillId);
    // The first type-4 mission of the skill whose param_count is the monster's role.
    void addSkillKillOneMonster(unsigned skillId, unsigned monsterRoleId);
    void addKillOneMonster(unsigned monsterRoleId);
    void addSpiritGrowUpTimes() { addMissionFinishCount(PRIZE_MISSION_SPIRIT_GROW_UP, 0, 0); }
    void addPetReformTimes();
    void addSingOutTimes();
    void addSingOutWithPeopleWinTimes(unsigned npcId);
    void addSingOutWinTimes();
    void addStealTimes() { addMissionFinishCount(PRIZE_MISSION_STEAL, 0, 0); }
    void addStealItemCounts(unsigned itemId);
    // A steal (type 16), then one from a monster of the role (18).
    void addStealPeople(unsigned monsterRoleId);
    // By the amount (0 counts one).
    void addStealCoin(int coins);
    void addItemCounts(int itemId, int count) {
        addMissionFinishCount(PRIZE_MISSION_ITEM_COUNT, itemId, count);
    }
    void addUseItemCount(int itemId, int count) {
        addMissionFinishCount(PRIZE_MISSION_USE_ITEM, itemId, count);
    }
    void addSceneryCount();
    // A box opened on a map (type 26), given its "box_type"; the kind of box does not count.
    void addOpenBoxCount(int boxType);
    // Once per stop of the hero: each type-27 mission of the current map whose tile lies within 50 map units
    // of the hero counts one arrival, and the hero jumps.
    void addMapDestination(const ox::Vec2& heroPosition);
    void setCheckPoint(bool checked) { m_checkPoint = checked; }
    bool hasCheckPoint() const { return m_checkPoint; }

    // --- queries
    int getPrizeCount() const { return static_cast<int>(m_missions.size()); }
    // Null at or past the end.
    PrizeMissionInfo* getPrizeMissionInfoByIndex(int index);
    // Received missions of the medal.
    int getFinishPrize(PrizeType type) const;
    // Missions of the medal.
    int getPrizeByType(PrizeType type) const;
    // Received missions of any medal.
    int getCurFinishPrize() const;
    // Every mission but the platinum ones is received.
    bool isAllPrizeFinish() const;

    // --- the medal popup
    bool getIsPlayingEffect() const { return m_playingEffect; }
    // Ending a popup runs the next check at the next tick.
    void setIsPlayingEffect(bool playing);

    PrizeMissionManager(const PrizeMissionManager&) = delete;
    PrizeMissionManager& operator=(const PrizeMissionManager&) = delete;

private:
    PrizeMissionManager();
    ~PrizeMissionManager() override = default;

    void doLoad();
    static int toParam(unsigned id) { return static_cast<int>(id); }

    std::vector<PrizeMissionInfo> m_missions;
    bool m_playingEffect = false;
    float m_seconds = 0;
    bool m_checkPoint = false;
};
