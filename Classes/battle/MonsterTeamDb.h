#pragma once

#include <string>
#include <utility>
#include <vector>

// A chance award of an encounter: won when the roll lies below the chance and the story step matches.
struct MonsterTeamAwardInfo {
    int chance = 0;  // percent
    unsigned itemId = 0;
    int count = 0;
    unsigned storyId = 0;  // the story step that must be current; 0 for any
};

// One row of the table "monster_team": one encounter on a map.
struct MonsterTeamDbInfo {
    static constexpr int kMonsterCount = 6;
    static constexpr int kAwardCount = 2;

    unsigned levelId = 0;
    unsigned mapId = 0;
    int mapIndex = 0;
    unsigned roleId = 0;
    bool needStory = false;
    bool bossTeam = false;
    bool ignoreResult = false;
    unsigned monsters[kMonsterCount] = {};  // battle slot 0 to 5, 0 empty
    MonsterTeamAwardInfo awards[kAwardCount];
};

// What one won encounter gives: filled by MonsterTeamDb::getBattleAward.
struct BattleAwardInfo {
    unsigned key = 0;  // map id x 10 + map index
    std::vector<unsigned> monsterIds;
    int coin = 0;
    int exp = 0;
    std::vector<unsigned> itemIds;
    std::vector<int> itemCounts;
};

// The encounter table, read whole when the game scene creates it and kept until its end.
class MonsterTeamDb final {
public:
    static MonsterTeamDb* createInstance();
    static MonsterTeamDb* getInstance();
    static void deleteInstance();

    const std::vector<MonsterTeamDbInfo>& getDbInfos() const { return m_rows; }
    // Copies the first row with that key; a key the table lacks clears `out`, is logged and gives false.
    bool loadDbInfo(unsigned mapId, int mapIndex, MonsterTeamDbInfo& out) const;
    // Appends every row of the level, in table order.
    void loadDbInfos(unsigned levelId, std::vector<MonsterTeamDbInfo>& out) const;

    // Replaces `out` with the encounter's monsters, their coin and experience and the awards won by this
    // roll (one draw of the game's generator per award, whether or not its story step matches).
    void getBattleAward(const MonsterTeamDbInfo& row, BattleAwardInfo& out) const;
    // The same for the row of the key; false, with `out` cleared and nothing drawn, when there is none.
    bool getBattleAward(unsigned mapId, int mapIndex, BattleAwardInfo& out) const;

    // (level id, map id) of every row whose award of the item has no story step and whose level id is not
    // 0; each level id once, also against the entries `out` already holds.
    void getAwardItemLevels(unsigned itemId, std::vector<std::pair<unsigned, unsigned>>& out) const;
    bool canGetItemInLevel(unsigned levelId, unsigned itemId) const;

    // An "award_%d" cell: "chance#item#count#story"; missing numbers read as 0.
    static MonsterTeamAwardInfo parseAward(const std::string& cell);

    MonsterTeamDb(const MonsterTeamDb&) = delete;
    MonsterTeamDb& operator=(const MonsterTeamDb&) = delete;

private:
    MonsterTeamDb();
    ~MonsterTeamDb() = default;

    std::vector<MonsterTeamDbInfo> m_rows;
};
