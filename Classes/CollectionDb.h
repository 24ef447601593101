#pragma once

#include <vector>

// Kinds of treasure box (the "box_type" column); any other value is a rattan box to the big maps' search.
enum CollectionBoxType {
    CollectionBoxTypePot = 1,
    CollectionBoxTypeHideBox = 2,
    CollectionBoxTypeBigBox = 3,
    CollectionBoxTypeBookBox = 4,
    CollectionBoxTypeLockBox = 6,
};

// One row of the table "collection": a collectable placed on a map.
struct CollectionDbInfo {
    unsigned id = 0;
    unsigned levelId = 0;
    unsigned needStoryId = 0;  // 0: always present
    unsigned itemId = 0;
    unsigned itemCount = 0;
    unsigned openNeedItem = 0;
    unsigned openNeedItemCount = 0;
    unsigned coinCount = 0;
    unsigned diamondCount = 0;
    unsigned randomCoinCount = 0;
    unsigned randomDiamondCount = 0;
    unsigned postCutscenesId = 0;
    bool needUi = false;
    bool needEffect = false;
    bool treasureBox = false;
    char name[128] = {};
    char spriteNormal[128] = {};
    char armatureOpened[128] = {};
    char armatureNormal[128] = {};
    char sound[256] = {};
    char text[256] = {};
    int boxType = 0;
};

// The collectable table, read once when the game scene loads and kept until it ends.
class CollectionDb final {
public:
    static CollectionDb* createInstance();
    static CollectionDb* getInstance();
    static void deleteInstance();

    // The first row with that id, or null; the pointer lives as long as the table.
    const CollectionDbInfo* loadCollectionDbInfo(unsigned id) const;
    const CollectionDbInfo* getCollectionDbInfo(unsigned id) const { return loadCollectionDbInfo(id); }
    // Collectables of the level, present whatever the story, that give the item.
    unsigned getTotalItemCountByLevelId(unsigned levelId, unsigned itemId) const;
    const std::vector<CollectionDbInfo>& getDbInfos() const { return m_rows; }

    CollectionDb(const CollectionDb&) = delete;
    CollectionDb& operator=(const CollectionDb&) = delete;

private:
    CollectionDb();
    ~CollectionDb() = default;

    std::vector<CollectionDbInfo> m_rows;
};
