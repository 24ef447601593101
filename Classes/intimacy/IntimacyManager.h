#pragma once

#include <string>
#include <vector>

#include "intimacy/IntimacyDb.h"
#include "save/Savable.h"

// The affection (intimacy) of the three companions of the home hub, roles 102, 103 and 104: their points,
// the level the points place them on, the missions they give and the lines they say. A game-scene
// singleton; saved under "Intimacy_siyao_*" (role 102), "Intimacy_cizao_*" (103) and "Intimacy_luli_*" (104).
class IntimacyManager final : public Savable {
public:
    struct IntimacyItems {
        unsigned roleId = 0;
        unsigned intimacy = 0;
        unsigned finishIndex = 0;  // "mission_index" of the last completed mission, 0 for none
        size_t talkIndex = 0;
        std::vector<std::string> talks;
    };

    static constexpr unsigned kRoleIds[] = {102, 103, 104};

    static IntimacyManager* createInstance();
    static IntimacyManager* getInstance();
    static void deleteInstance();

    // 0 for another role.
    unsigned getCurIntimacy(unsigned roleId) const;
    // The level row of the companion's points (an empty row without level rows).
    void getCurInitmacyLevelDbInfo(IntimacyDbInfo& row, unsigned roleId) const;
    // The first row whose "intimacy" is above the points, else the last row.
    void getCurInitmacyLevelDbInfoByIntimacy(IntimacyDbInfo& row, int points) const;
    std::string getCurIntimacyName(unsigned roleId) const;
    // 0 when no row has the level.
    int getIntimacyByLevel(unsigned level) const;
    // False, `row` untouched, when no row has the level.
    bool getIntimacyDbInfoByLevel(unsigned level, IntimacyDbInfo& row) const;
    static std::string getNameById(unsigned roleId);

    // The companion's available mission, or an empty record.
    void getUnFinishMission(IntimacyMissionDbInfo& mission, int roleId) const;
    bool hasUnFinishMission(unsigned roleId) const;
    bool isCurMissionCanFinish(unsigned roleId) const;
    // The hero level the companion's next mission needs, 0 when none is left.
    int getNextMissionLevel(unsigned roleId) const;
    unsigned getMostNeedPromoteQualityAssistId() const;

    // A mission completed: the points grow, at most to the "intimacy" of the second-to-last level row.
    void updateIntimacyItem(int gain, unsigned missionIndex, unsigned roleId);
    // Gives the companion's assister the quality of its level.
    void updateQuality(unsigned roleId);
    // The quality of the assister with the role id, 0 when there is none.
    static float getQuality(unsigned roleId);

    // The companion's lines of completed story steps, the cursor kept.
    void udpateNpcTalk(unsigned roleId);
    // The line at the cursor, which moves on (after the last line back to the first); "" without lines.
    std::string getNpcTalk(unsigned roleId);

    // False, `item` untouched, for another role.
    bool getIntimacyItem(IntimacyItems& item, unsigned roleId) const;

    const std::vector<IntimacyDbInfo>& getLevelRows() const { return m_levels; }

    void doSave(SaveFile* file) override;
    void doLoad();

    IntimacyManager(const IntimacyManager&) = delete;
    IntimacyManager& operator=(const IntimacyManager&) = delete;

private:
    IntimacyManager();
    ~IntimacyManager() override = default;

    IntimacyItems* itemOf(unsigned roleId);
    const IntimacyItems* itemOf(unsigned roleId) const;

    std::vector<IntimacyDbInfo> m_levels;
    std::vector<IntimacyMissionDbInfo> m_missions;
    std::vector<IntimacyTalkDbInfo> m_talks;
    IntimacyItems m_items[3];
};
