#pragma once

#include <map>
#include <string>
#include <vector>

#include "BigMapDb.h"
#include "save/Savable.h"

class Npc;

// Kinds of searchable thing on a big map or its town.
enum BigMapSearchType {
    BigMapSearchTypeNone = 0,
    BigMapSearchTypeSingleOut = 1,
    BigMapSearchTypeGuard = 2,
    BigMapSearchTypeScenery = 3,
    BigMapSearchTypeHangPet = 4,
    BigMapSearchTypeBigBox = 5,
    BigMapSearchTypeHideBox = 6,
    BigMapSearchTypeLockBox = 7,
    BigMapSearchTypeBookBox = 8,
    BigMapSearchTypePot = 9,
    BigMapSearchTypeRattanBox = 10,
};

// Searchable things are keyed "<map id>_<object id>" ("%d_%d"): the same id twice on one map is one thing.
using BigMapSearchKeys = std::map<std::string, std::string>;  // key -> object id as decimal text

// One kind of searchable thing on one level: how many there are and which.
struct BigMapItemInfo {
    static constexpr int kTextSize = 128;

    BigMapSearchType searchType = BigMapSearchTypeNone;
    char icon[kTextSize] = {};   // empty while the total is 0
    char title[kTextSize] = {};  // empty while the total is 0
    int total = 0;
    BigMapSearchKeys keys;
};

// One big map: its level, its town's level, and the ten kinds (search types 1 to 10, in order) of each.
struct BigMapInfo {
    static constexpr int kSearchTypeCount = 10;

    BigMapInfo();

    unsigned levelId = 0;
    unsigned townId = 0;
    std::vector<BigMapItemInfo> bigMapItems;
    std::vector<BigMapItemInfo> townItems;
};

// One kind done on one level.
struct CompleteItemInfo {
    BigMapSearchType searchType = BigMapSearchTypeNone;
    BigMapSearchKeys keys;

    int getCount() const { return static_cast<int>(keys.size()); }
};

// What the player has done on one level (a big map or a town): ten kinds, search types 1 to 10.
struct BigMapCompleteInfo {
    BigMapCompleteInfo();

    unsigned levelId = 0;
    std::vector<CompleteItemInfo> items;
};

// The characters beaten in character fights on one big map: their monster type ids, in the order beaten,
// repeats kept.
struct BigMapNpcFightedInfo {
    unsigned levelId = 0;
    std::vector<unsigned> npcIds;
};

// Big-map exploration: for every row of "bigmap" (the index of the hub's and the world screens' entries),
// how many searchable things of each kind its big map and its town hold, counted once from the packaged map
// object lists "xml/map_xml_<level id>.xml", and which of them the player has done; the locks; the guards
// beaten; the character last tapped on the map. A game-scene singleton; saved under "BigMapNpcFighted%d",
// "BigMapComplete_paramId_name_%d_%d" and "BigMapComplete_paramId_value_%d_%d" (level, search type).
class BigMapManager final : public Savable {
public:
    // The most kinds a completion percentage counts.
    static constexpr int kMaxCountedItems = 6;

    static BigMapManager* createInstance();
    static BigMapManager* getInstance();
    static void deleteInstance();

    // The search type a collectable's box type counts as: pot, hidden, big, book and lock boxes their own,
    // anything else a rattan box.
    static BigMapSearchType BoxTypeChangeSearchType(int boxType);
    // The text key and icon of a search type ("SearchTypeSingleOut", "icon/ui_main_xicon_douyao.png", ...);
    // empty for a value outside 1 to 10.
    static const char* getSearchTypeTextKey(BigMapSearchType type);
    static const char* getSearchTypeIcon(BigMapSearchType type);
    // Sets the item's icon and title (the text of its key) from its search type.
    static void loadSearchIconAndTitle(BigMapItemInfo& item);
    // Completion of a level: over its kinds with a total, at most six, the done counts (each at most its
    // total) over the totals, x 100; 0 without a counted kind. `levelId` is the level whose done keys count.
    float getCompletePercent(const std::vector<BigMapItemInfo>& items, unsigned levelId) const;
    // "%.2f%%" of a percentage.
    static std::string formatPercent(float percent);

    // True for a level without a row, else while its "story_limit" step is not complete.
    bool isMapLock(unsigned levelId) const;
    bool isMapLockByTownId(unsigned townId) const { return isMapLock(townId); }
    bool hasBigMapUnLock() const;

    // Copy the record at the table index, of the big-map level set in `info`, or of the town level set in
    // `info.townId`; without a match `info` is left as it is. False then.
    bool getMapInfoByIndex(BigMapInfo& info, unsigned index) const;
    bool getMapInfoByLevel(BigMapInfo& info) const;
    bool getMapInfoByTownId(BigMapInfo& info) const;
    size_t getBigMapCount() const { return m_mapInfos.size(); }
    void getAllBigMapLevelId(std::vector<int>& ids) const;

    // Done count of a kind on a level (a big map or a town); 0 for a level without a record.
    int getCompleteCount(int levelId, BigMapSearchType type) const;
    // Copies the record of the level id set in `info`; false (untouched) without one.
    bool getCompleteInfoByLevelId(BigMapCompleteInfo& info) const;

    // Each records one thing done on the map shown now, of the level (the object's id on that map). A level
    // with no record (no big map or town) drops it. Nothing asks for a save: the next save stores it.
    void addSearchFinishCount(int levelId, BigMapSearchType type, int objectId);
    // The same for an object of the named map.
    void addSearchFinishKey(int levelId, BigMapSearchType type, int mapId, int objectId);
    // A one-pet duel won against the character, on the current level run's level.
    void addSingleOutCount(int npcId);
    void addGuardCount(int levelId, int id);
    void addSceneryCount(int levelId, int id);
    void addHangPetCount(int levelId, int id);
    void addBigBoxCount(int levelId, int id);
    void addHideBoxCount(int levelId, int id);
    void addLockBoxCount(int levelId, int id);
    void addBookBoxCount(int levelId, int id);
    void addPotCount(int levelId, int id);
    void addRattanBoxCount(int levelId, int id);
    // A collectable opened: counted as its box's kind, for box kinds (5 to 10), while the level run is a big
    // map or a town.
    void addCollectionCount(int boxType, int collectionId);
    // A character fight won: a Guard key of the level and, on a big map, its fought list grows.
    void addFightedNpc(unsigned levelId, unsigned id);
    bool isNpcFight(unsigned levelId, unsigned id) const;
    const std::vector<BigMapNpcFightedInfo>& getFightedInfos() const { return m_fightedInfos; }

    // The character last tapped on the map; not owned, not saved.
    void setSelectNpc(Npc* npc) { m_selectNpc = npc; }
    Npc* getSelectNpc() const { return m_selectNpc; }
    void removeSelectNpc() { m_selectNpc = nullptr; }

    // Set while a big-map dialog is open; the world layer takes no map touches meanwhile.
    void setShowSearchInfoLayer(bool show) { m_showSearchInfoLayer = show; }
    bool getShowSearchInfoLayer() const { return m_showSearchInfoLayer; }

    // Appends the "type" of every object of that kind ("hang_pet", "scenery", ...) in the level's map object
    // list, in file order.
    static void getMapItemByLevelId(std::vector<unsigned>& list, const std::string& kind, unsigned levelId);
    // Debug tool: writes the map object list of every row's big map and then of its town from the maps.
    void doWriteBigMapInfoXML() const;

    void doSave(SaveFile* file) override;
    void doLoad();

    BigMapManager(const BigMapManager&) = delete;
    BigMapManager& operator=(const BigMapManager&) = delete;

private:
    BigMapManager();
    ~BigMapManager() override = default;

    void doReadXml(unsigned levelId, BigMapInfo& info);
    BigMapCompleteInfo* completeInfoOf(unsigned levelId);
    const BigMapCompleteInfo* completeInfoOf(unsigned levelId) const;

    std::vector<BigMapInfo> m_mapInfos;
    std::vector<BigMapCompleteInfo> m_completeInfos;  // two per row: the big map's, then its town's
    std::vector<BigMapNpcFightedInfo> m_fightedInfos;
    bool m_showSearchInfoLayer = false;
    Npc* m_selectNpc = nullptr;
};
