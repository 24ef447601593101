#pragma once

#include <vector>

// The chapter (or branch) id the level models give where a level has none.
constexpr unsigned kNoChapterId = 20160519;

// Kinds of level (the "level_type" column).
enum LevelType {
    LevelTypeCommonStory = 1,
    LevelTypeChallenge = 2,
    LevelTypeTown = 3,
    LevelTypeEliteStory = 4,
    LevelTypeBigMap = 5,
    LevelTypeBigMapSecond = 6,
    LevelTypeCarMap = 7,
};

// Kinds of star condition; any other value behaves as LSCNone.
enum LevelStarCondition {
    LSCNone = 0,
    LSCKillSpecialMonster = 1,
    LSCKillAllMonster = 2,
    LSCAssisterJoin = 3,
    LSCSpecialAssisterJoin = 4,
    LSCPetJoin = 5,
    LSCSpecialPetJoin = 6,
    LSCAssisterJoinAndNotDead = 7,
    LSCPetJoinAndNotDead = 8,
    LSCUseSpecialSkill = 9,
    LSCUseSpecialSkillSeveral = 10,
    LSCUseSpecialSkillKillSpecialMonster = 11,
    LSCCatchSeveralPet = 12,
    LSCCatchSpecialPetSevaral = 13,
    LSCStealSeveralItem = 14,
    LSCStealSpecialItemSeveral = 15,
    LSCHeroNotDeadAndNoRelive = 16,
    LSCCollection = 17,
    LSCStoryComplete = 18,
};

struct StarCondition {
    int type = LSCNone;
    unsigned param1 = 0;
    unsigned param2 = 1;
};

// One row of the table "level". A row built without the table (level 0) has level type -1.
struct LevelDbInfo {
    static constexpr int kStarConditionCount = 3;

    unsigned id = 0;
    int levelType = -1;
    int levelSubType = 0;
    int mapId = 0;
    unsigned storyLimit = 0;
    unsigned chapterId = 0;
    int uiItemIndex = 0;
    unsigned heroId = 0;
    unsigned unlockLv = 0;
    char title[128] = {};
    char icon[256] = {};
    char description[512] = {};
    char sectionTitle[128] = {};
    char chapterTitle[128] = {};
    StarCondition starConditions[kStarConditionCount];
    unsigned levelStarCondition[2] = {};
};

// The level table, read once when the game scene loads and kept until it ends. After the table's rows comes
// the row of level 0 (the home-town maps that belong to no level), found only when the table has no id 0
// itself.
class LevelDb final {
public:
    static LevelDb* createInstance();
    static LevelDb* getInstance();
    static void deleteInstance();

    // The first row with that id, or null; the pointer lives as long as the table.
    const LevelDbInfo* loadLevelDbInfo(unsigned levelId) const;
    // "map_id" of the level; 0 for an id the table lacks.
    int getMapIdByLevelId(unsigned levelId) const;
    // Appends copies of the rows of one kind in table order.
    bool loadLevelDbInfos(int levelType, std::vector<LevelDbInfo>& infos) const;
    const std::vector<LevelDbInfo>& getDbInfos() const { return m_rows; }

    LevelDb(const LevelDb&) = delete;
    LevelDb& operator=(const LevelDb&) = delete;

private:
    LevelDb();
    ~LevelDb() = default;

    std::vector<LevelDbInfo> m_rows;
};
