/*
 * Loads the whole collectable table into memory once and answers lookups from that copy.
 * createInstance makes the single object, whose constructor runs the query; the lookups then scan
 * m_rows in table order without going back to the database. The rows do not change after the
 * constructor, so pointers into them hold until deleteInstance. A failed query leaves the table
 * empty: every id then gives null and every count 0.
 */
#include "CollectionDb.h"

#include "Db3Reader.h"

namespace {
CollectionDb* g_instance = nullptr;
}

CollectionDb* CollectionDb::createInstance() {
    if (!g_instance)
        g_instance = new CollectionDb();
    return g_instance;
}

// Null before createInstance and after deleteInstance; this call does not make the object itself.
CollectionDb* CollectionDb::getInstance() {
    return g_instance;
}

void CollectionDb::deleteInstance() {
    delete g_instance;
    // Cleared so that a later createInstance reads the table afresh instead of handing out the
    // freed object.
    g_instance = nullptr;
}

CollectionDb::CollectionDb() {
    std::vector<Db3Reader::Row> rows;
    Db3Reader::loadDatas("data.db", "select * from collection", rows);
    m_rows.reserve(rows.size());
    for (const auto& r : rows) {
        CollectionDbInfo info;
        info.id = Db3Reader::getUint(r, "id");
        info.levelId = Db3Reader::getUint(r, "level_id");
        info.needStoryId = Db3Reader::getUint(r, "need_story_id");
        info.itemId = Db3Reader::getUint(r, "item_id");
        info.itemCount = Db3Reader::getUint(r, "itemCount");
        info.openNeedItem = Db3Reader::getUint(r, "openNeedItem");
        info.openNeedItemCount = Db3Reader::getUint(r, "openNeedItemCount");
        info.coinCount = Db3Reader::getUint(r, "coin_count");
        info.diamondCount = Db3Reader::getUint(r, "diamond_count");
        info.randomCoinCount = Db3Reader::getUint(r, "random_coin_count");
        info.randomDiamondCount = Db3Reader::getUint(r, "random_diamond_count");
        info.postCutscenesId = Db3Reader::getUint(r, "post_cutscenes_id");
        info.needUi = Db3Reader::getInt(r, "need_ui") != 0;
        info.needEffect = Db3Reader::getInt(r, "need_effect") != 0;
        // Only a positive cell marks a treasure box: -1 reads as false here, but as true for the
        // two flags above.
        info.treasureBox = Db3Reader::getInt(r, "treasure_box") > 0;
        Db3Reader::copyText(info.name, Db3Reader::getString(r, "name"));
        Db3Reader::copyText(info.spriteNormal, Db3Reader::getString(r, "sprite_normal"));
        Db3Reader::copyText(info.armatureOpened, Db3Reader::getString(r, "armature_opened"));
        Db3Reader::copyText(info.armatureNormal, Db3Reader::getString(r, "armature_normal"));
        Db3Reader::copyText(info.sound, Db3Reader::getString(r, "sound"));
        Db3Reader::copyText(info.text, Db3Reader::getString(r, "text"));
        info.boxType = Db3Reader::getInt(r, "box_type");
        m_rows.push_back(info);
    }
}

const CollectionDbInfo* CollectionDb::loadCollectionDbInfo(unsigned id) const {
    for (const auto& r : m_rows)
        if (r.id == id)
            return &r;
    return nullptr;
}

unsigned CollectionDb::getTotalItemCountByLevelId(unsigned levelId, unsigned itemId) const {
    unsigned count = 0;
    // Counts rows, not pieces: two matching rows with an itemCount of 3 each give 2.
    for (const auto& r : m_rows)
        if (r.levelId == levelId && r.needStoryId == 0 && r.itemId == itemId)
            ++count;
    return count;
}
