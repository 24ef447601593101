/*
 * Tracks, for each big map and its town, how many objects of each search type exist and which ones
 * the player has finished. The constructor makes the records from the table, counts the objects in
 * the levels' XML lists and then loads the finished keys from the save. During play the add
 * methods pass through addSearchFinishKey(), and getCompletePercent() sets the finished counts
 * against the totals. Every list of search types has the same layout, type t at index t - 1. Only
 * finished keys and fought npc ids are saved; the totals are counted again at each construction.
 */
#include "BigMapManager.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>

#include "CollectionDb.h"
#include "MapLayer.h"
#include "MapObjectListWriter.h"
#include "StoryManager.h"
#include "TextDb.h"
#include "WorldLayer.h"
#include "base/Log.h"
#include "level/LevelDb.h"
#include "platform/FileUtils.h"
#include "platform/XmlText.h"
#include "save/SaveFile.h"

namespace {

BigMapManager* g_instance = nullptr;

struct SearchTypeLook {
    const char* textKey;
    const char* icon;
};

// Search types 1 to 10.
constexpr SearchTypeLook kSearchTypeLooks[BigMapInfo::kSearchTypeCount] = {
    {"SearchTypeSingleOut", "icon/ui_main_xicon_douyao.png"},
    {"SearchTypeGuard", "icon/ui_main_xicon_douyao.png"},
    {"SearchTypeScenery", "icon/ui_main_xicon_mimi.png"},
    {"SearchTypeHangPet", "icon/ui_main_xicon_jingyandan.png"},
    {"SearchTypeBigBox", "icon/ui_main_xicon_baoxiang.png"},
    {"SearchTypeHideBox", "icon/ui_main_xicon_jinshi.png"},
    {"SearchTypeLockBox", "icon/ui_main_xicon_baoxiang.png"},
    {"SearchTypeBookBox", "icon/ui_main_xicon_dianji.png"},
    {"SearchTypePot", "icon/ui_main_xicon_baoxiang.png"},
    {"SearchTypeRattanBox", "icon/ui_main_xicon_baoxiang.png"},
};

// Guards the `type - 1` indexing in the look table and the completion records, so a type outside 1
// to 10 is turned away before it reaches an array.
bool isSearchType(int type) {
    return type >= BigMapSearchTypeSingleOut && type <= BigMapSearchTypeRattanBox;
}

// Map 12 and object 345 give "12_345". The map id makes the same object on two maps count twice,
// and the underscore keeps 1 and 23 ("1_23") apart from 12 and 3 ("12_3"). These keys go into the
// save, so a changed format would make objects finished earlier count again.
std::string searchKey(int mapId, int objectId) {
    char key[32];
    std::snprintf(key, sizeof key, "%d_%d", mapId, objectId);
    return key;
}

std::string mapObjectListFile(unsigned levelId) {
    return "xml/map_xml_" + std::to_string(levelId) + ".xml";
}

// Null also when the level table has not been created, so callers need just one check.
const LevelDbInfo* levelRow(unsigned levelId) {
    const LevelDb* levels = LevelDb::getInstance();
    return levels ? levels->loadLevelDbInfo(levelId) : nullptr;
}

// The map object list of the level, parsed; false (one log line) when it is missing or broken.
bool readMapObjectList(unsigned levelId, TiXmlDocument& doc) {
    const std::string file = mapObjectListFile(levelId);
    // A missing file is logged by the file lookup.
    const std::string text = ox::FileUtils::getInstance()->getStringFromFile(file);
    if (text.empty())
        return false;
    ox::parseXml(doc, text);
    // The root is checked as well as the error flag because forEachListedObject() uses it without
    // a test.
    if (doc.Error() || !doc.RootElement()) {
        ox::logPrint(ox::LogPriority::Warn, "orvix", "BigMapManager: %s: %s", file.c_str(), doc.ErrorDesc());
        return false;
    }
    return true;
}

// A missing attribute and one that does not start with a number both read as 0.
unsigned uintAttribute(const TiXmlElement* element, const char* name) {
    const char* value = element->Attribute(name);
    return value ? static_cast<unsigned>(std::strtoul(value, nullptr, 10)) : 0;
}

// Calls `visit(mapId, kind, id)` for every object element of the list, in file order.
template <class Visit>
void forEachListedObject(const TiXmlDocument& doc, Visit visit) {
    // The list has three layers below the root: a "level" element with the map id, group elements
    // of whatever name, and the objects. An object's "name" attribute holds its kind and its
    // "type" attribute holds its id; objects without a name are skipped.
    for (const TiXmlElement* level = doc.RootElement()->FirstChildElement("level"); level;
         level = level->NextSiblingElement("level")) {
        const unsigned mapId = uintAttribute(level, "map_id");
        for (const TiXmlElement* group = level->FirstChildElement(); group; group = group->NextSiblingElement())
            for (const TiXmlElement* object = group->FirstChildElement(); object;
                 object = object->NextSiblingElement()) {
                const char* kind = object->Attribute("name");
                if (kind)
                    visit(mapId, std::string(kind), uintAttribute(object, "type"));
            }
    }
}

// 0 when there is no world or no current map; finished objects are then stored under map 0.
unsigned currentMapId() {
    const WorldLayer* world = WorldLayer::getInstance();
    const MapLayer* map = world ? world->getCurrentMap() : nullptr;
    return map ? map->getMapId() : 0;
}

const LevelInfo* currentLevelRun() {
    const WorldLayer* world = WorldLayer::getInstance();
    return world ? &world->getLevelInfo() : nullptr;
}

// One helper serves both kinds of save key: a format with a single %u ignores the extra `type`
// argument, as printf formatting allows.
std::string itemKey(const char* format, unsigned levelId, int type) {
    char key[96];
    std::snprintf(key, sizeof key, format, levelId, type);
    return key;
}

}  // namespace

// Gives every search type its slot up front, in type order, which is what lets other methods index
// by type - 1 without searching.
BigMapInfo::BigMapInfo() : bigMapItems(kSearchTypeCount), townItems(kSearchTypeCount) {
    for (int i = 0; i < kSearchTypeCount; ++i) {
        bigMapItems[i].searchType = static_cast<BigMapSearchType>(i + 1);
        townItems[i].searchType = static_cast<BigMapSearchType>(i + 1);
    }
}

BigMapCompleteInfo::BigMapCompleteInfo() : items(BigMapInfo::kSearchTypeCount) {
    for (int i = 0; i < BigMapInfo::kSearchTypeCount; ++i)
        items[i].searchType = static_cast<BigMapSearchType>(i + 1);
}

BigMapManager* BigMapManager::createInstance() {
    if (!g_instance)
        g_instance = new BigMapManager();
    return g_instance;
}

BigMapManager* BigMapManager::getInstance() {
    return g_instance;
}

void BigMapManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

// Each table row yields one map record, two completion records (the big map and its town) and one
// record of fought npcs, kept for the big map alone.
BigMapManager::BigMapManager() {
    std::vector<BigMapDbInfo> rows;
    BigMapDb::loadBigMapDbInfo(rows);
    for (const BigMapDbInfo& row : rows) {
        BigMapInfo info;
        info.levelId = row.id;
        info.townId = row.townId;
        // Both calls fill the same record; the level type decides whether the objects go to
        // bigMapItems or townItems.
        doReadXml(row.id, info);
        doReadXml(row.townId, info);
        m_mapInfos.push_back(info);

        BigMapCompleteInfo bigMap;
        bigMap.levelId = row.id;
        m_completeInfos.push_back(bigMap);
        BigMapCompleteInfo town;
        town.levelId = row.townId;
        m_completeInfos.push_back(town);

        BigMapNpcFightedInfo fought;
        fought.levelId = row.id;
        m_fightedInfos.push_back(fought);
    }
    // Has to come last: loading fills only the records that exist already and adds none.
    doLoad();
}

// Box types without a case of their own count as rattan boxes, so the result is always a valid
// search type.
BigMapSearchType BigMapManager::BoxTypeChangeSearchType(int boxType) {
    switch (boxType) {
        case CollectionBoxTypePot:
            return BigMapSearchTypePot;
        case CollectionBoxTypeHideBox:
            return BigMapSearchTypeHideBox;
        case CollectionBoxTypeBigBox:
            return BigMapSearchTypeBigBox;
        case CollectionBoxTypeBookBox:
            return BigMapSearchTypeBookBox;
        case CollectionBoxTypeLockBox:
            return BigMapSearchTypeLockBox;
        default:
            return BigMapSearchTypeRattanBox;
    }
}

const char* BigMapManager::getSearchTypeTextKey(BigMapSearchType type) {
    return isSearchType(type) ? kSearchTypeLooks[type - 1].textKey : "";
}

const char* BigMapManager::getSearchTypeIcon(BigMapSearchType type) {
    return isSearchType(type) ? kSearchTypeLooks[type - 1].icon : "";
}

// Needs item.searchType to be set. Text longer than the icon or title field is cut to fit.
void BigMapManager::loadSearchIconAndTitle(BigMapItemInfo& item) {
    std::snprintf(item.icon, sizeof item.icon, "%s", getSearchTypeIcon(item.searchType));
    std::snprintf(item.title, sizeof item.title, "%s",
                  TextDb::getText(getSearchTypeTextKey(item.searchType)).c_str());
}

// Counts the objects of one level into the list that fits its type. An unknown level, another
// level type or an unreadable list leaves the record as it was.
void BigMapManager::doReadXml(unsigned levelId, BigMapInfo& info) {
    const LevelDbInfo* level = levelRow(levelId);
    if (!level)
        return;
    std::vector<BigMapItemInfo>* items = nullptr;
    if (level->levelType == LevelTypeBigMap)
        items = &info.bigMapItems;
    else if (level->levelType == LevelTypeTown)
        items = &info.townItems;
    else
        return;
    TiXmlDocument doc;
    if (!readMapObjectList(levelId, doc))
        return;
    const CollectionDb* collections = CollectionDb::getInstance();
    // A return inside this visitor skips one object, not the rest of the list. Collections need
    // their table row, since the box type decides the search type; no kind leads to the guard type
    // here.
    forEachListedObject(doc, [&](unsigned mapId, const std::string& kind, unsigned id) {
        BigMapSearchType type = BigMapSearchTypeNone;
        if (kind == "collection") {
            const CollectionDbInfo* row = collections ? collections->loadCollectionDbInfo(id) : nullptr;
            if (!row)
                return;
            type = BoxTypeChangeSearchType(row->boxType);
        } else if (kind == "hang_pet") {
            type = BigMapSearchTypeHangPet;
        } else if (kind == "scenery") {
            type = BigMapSearchTypeScenery;
        } else if (kind == "npc") {
            type = BigMapSearchTypeSingleOut;
        } else {
            return;
        }
        BigMapItemInfo& item = (*items)[type - 1];
        // An object listed twice on the same map is counted once: the second emplace fails and the
        // total stays.
        if (!item.keys.emplace(searchKey(int(mapId), int(id)), std::to_string(id)).second)
            return;
        ++item.total;
        loadSearchIconAndTitle(item);
    });
}

// Search types without objects are passed over and do not use up one of the kMaxCountedItems
// places. With two counted types at 3 of 4 and 6 of 5, the result is (3 + 5) / (4 + 5) x 100,
// about 88.89.
float BigMapManager::getCompletePercent(const std::vector<BigMapItemInfo>& items, unsigned levelId) const {
    int done = 0;
    int total = 0;
    int counted = 0;
    for (const BigMapItemInfo& item : items) {
        if (item.total == 0)
            continue;
        if (counted == kMaxCountedItems)
            break;
        ++counted;
        // The cap keeps surplus finishes of one type from making up for missing ones of another,
        // and the result from passing 100.
        done += std::min(getCompleteCount(int(levelId), item.searchType), item.total);
        total += item.total;
    }
    return total == 0 ? 0.0f : float(done) / float(total) * 100.0f;
}

std::string BigMapManager::formatPercent(float percent) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", percent);
    return text;
}

// In doubt a map is locked: an unknown level and a missing story manager both give true. A
// storyLimit of 0 means the map is open from the start.
bool BigMapManager::isMapLock(unsigned levelId) const {
    const LevelDbInfo* level = levelRow(levelId);
    if (!level)
        return true;
    if (level->storyLimit == 0)
        return false;
    const StoryManager* story = StoryManager::getInstance();
    return !(story && story->isComplete(level->storyLimit));
}

// Asks about the big maps only, not their towns; false when the table gave no maps.
bool BigMapManager::hasBigMapUnLock() const {
    return std::any_of(m_mapInfos.begin(), m_mapInfos.end(),
                       [this](const BigMapInfo& info) { return !isMapLock(info.levelId); });
}

bool BigMapManager::getMapInfoByIndex(BigMapInfo& info, unsigned index) const {
    if (index >= m_mapInfos.size())
        return false;
    info = m_mapInfos[index];
    return true;
}

// `info` is both question and answer: the caller sets levelId, and a hit overwrites the whole
// record with a copy. Without a hit it stays untouched.
bool BigMapManager::getMapInfoByLevel(BigMapInfo& info) const {
    for (const BigMapInfo& record : m_mapInfos) {
        if (record.levelId == info.levelId) {
            info = record;
            return true;
        }
    }
    return false;
}

// Works like getMapInfoByLevel() but matches townId; if several maps share a town, the first in
// table order is returned.
bool BigMapManager::getMapInfoByTownId(BigMapInfo& info) const {
    for (const BigMapInfo& record : m_mapInfos) {
        if (record.townId == info.townId) {
            info = record;
            return true;
        }
    }
    return false;
}

void BigMapManager::getAllBigMapLevelId(std::vector<int>& ids) const {
    for (const BigMapInfo& record : m_mapInfos)
        ids.push_back(int(record.levelId));
}

// The pointer leads into m_completeInfos and holds only as long as that vector is not resized. Big
// maps and towns are found alike, by their own level id.
BigMapCompleteInfo* BigMapManager::completeInfoOf(unsigned levelId) {
    for (BigMapCompleteInfo& record : m_completeInfos)
        if (record.levelId == levelId)
            return &record;
    return nullptr;
}

// Reuses the search above; the cast is harmless because the search changes nothing and the result
// is const again.
const BigMapCompleteInfo* BigMapManager::completeInfoOf(unsigned levelId) const {
    return const_cast<BigMapManager*>(this)->completeInfoOf(levelId);
}

int BigMapManager::getCompleteCount(int levelId, BigMapSearchType type) const {
    const BigMapCompleteInfo* record = completeInfoOf(unsigned(levelId));
    if (!record || !isSearchType(type))
        return 0;
    return record->items[type - 1].getCount();
}

bool BigMapManager::getCompleteInfoByLevelId(BigMapCompleteInfo& info) const {
    const BigMapCompleteInfo* record = completeInfoOf(info.levelId);
    if (!record)
        return false;
    info = *record;
    return true;
}

// Takes the map from the world at the moment of the call, so it has to run while the object's map
// is still the current one.
void BigMapManager::addSearchFinishCount(int levelId, BigMapSearchType type, int objectId) {
    addSearchFinishKey(levelId, type, int(currentMapId()), objectId);
}

void BigMapManager::addSearchFinishKey(int levelId, BigMapSearchType type, int mapId, int objectId) {
    BigMapCompleteInfo* record = completeInfoOf(unsigned(levelId));
    if (!record || !isSearchType(type))
        return;
    // Finishing the same object again changes nothing, because its key is already in the map.
    // Callers may therefore report an object more than once.
    record->items[type - 1].keys.emplace(searchKey(mapId, objectId), std::to_string(objectId));
}

// Without a running world the level id is 0, and the call has no effect unless a record has that
// id.
void BigMapManager::addSingleOutCount(int npcId) {
    const LevelInfo* run = currentLevelRun();
    addSearchFinishCount(run ? int(run->getLevelId()) : 0, BigMapSearchTypeSingleOut, npcId);
}

void BigMapManager::addGuardCount(int levelId, int id) {
    addSearchFinishCount(levelId, BigMapSearchTypeGuard, id);
}

void BigMapManager::addSceneryCount(int levelId, int id) {
    addSearchFinishCount(levelId, BigMapSearchTypeScenery, id);
}

void BigMapManager::addHangPetCount(int levelId, int id) {
    addSearchFinishCount(levelId, BigMapSearchTypeHangPet, id);
}

void BigMapManager::addBigBoxCount(int levelId, int id) {
    addSearchFinishCount(levelId, BigMapSearchTypeBigBox, id);
}

void BigMapManager::addHideBoxCount(int levelId, int id) {
    addSearchFinishCount(levelId, BigMapSearchTypeHideBox, id);
}

void BigMapManager::addLockBoxCount(int levelId, int id) {
    addSearchFinishCount(levelId, BigMapSearchTypeLockBox, id);
}

void BigMapManager::addBookBoxCount(int levelId, int id) {
    addSearchFinishCount(levelId, BigMapSearchTypeBookBox, id);
}

void BigMapManager::addPotCount(int levelId, int id) {
    addSearchFinishCount(levelId, BigMapSearchTypePot, id);
}

void BigMapManager::addRattanBoxCount(int levelId, int id) {
    addSearchFinishCount(levelId, BigMapSearchTypeRattanBox, id);
}

void BigMapManager::addCollectionCount(int boxType, int collectionId) {
    const LevelInfo* run = currentLevelRun();
    // Completion records are made for big maps and towns, so boxes opened in other kinds of level
    // are not counted.
    if (!run || (run->getLevelType() != LevelTypeBigMap && run->getLevelType() != LevelTypeTown))
        return;
    // Every box kind maps to a search type from 5 to 10.
    addSearchFinishCount(int(run->getLevelId()), BoxTypeChangeSearchType(boxType), collectionId);
}

// The guard count takes each npc once per map, while npcIds gets an entry at every call;
// isNpcFight() only asks whether the id occurs. For a level that is not a big map of the table, no
// npc id is stored.
void BigMapManager::addFightedNpc(unsigned levelId, unsigned id) {
    addGuardCount(int(levelId), int(id));
    for (BigMapNpcFightedInfo& record : m_fightedInfos) {
        if (record.levelId == levelId) {
            record.npcIds.push_back(id);
            return;
        }
    }
}

bool BigMapManager::isNpcFight(unsigned levelId, unsigned id) const {
    for (const BigMapNpcFightedInfo& record : m_fightedInfos)
        if (record.levelId == levelId)
            return std::find(record.npcIds.begin(), record.npcIds.end(), id) != record.npcIds.end();
    return false;
}

// Reads the XML again at each call and appends the ids in file order. Unlike the totals, repeated
// objects are kept and the level type plays no part.
void BigMapManager::getMapItemByLevelId(std::vector<unsigned>& list, const std::string& kind,
                                        unsigned levelId) {
    TiXmlDocument doc;
    if (!readMapObjectList(levelId, doc))
        return;
    forEachListedObject(doc, [&](unsigned, const std::string& objectKind, unsigned id) {
        if (objectKind == kind)
            list.push_back(id);
    });
}

void BigMapManager::doWriteBigMapInfoXML() const {
    for (const BigMapInfo& record : m_mapInfos) {
        MapObjectListWriter::initSearchInfo(record.levelId);
        MapObjectListWriter::initSearchInfo(record.townId);
    }
}

// The finished keys are written as two parallel lists, names and values, and belong together by
// position. The item names carry level and type, such as "BigMapComplete_paramId_name_7_3" for
// level 7 and type 3, and have to match those in doLoad().
void BigMapManager::doSave(SaveFile* file) {
    if (!file)
        return;
    for (const BigMapNpcFightedInfo& record : m_fightedInfos)
        file->setStringItem(itemKey("BigMapNpcFighted%u", record.levelId, 0).c_str(),
                            SaveFile::combineUintValues(record.npcIds));
    for (const BigMapCompleteInfo& record : m_completeInfos) {
        for (const CompleteItemInfo& item : record.items) {
            std::vector<std::string> names;
            std::vector<std::string> values;
            for (const auto& [key, value] : item.keys) {
                names.push_back(key);
                values.push_back(value);
            }
            file->setStringItem(itemKey("BigMapComplete_paramId_name_%u_%d", record.levelId, item.searchType).c_str(),
                                SaveFile::combineStringValues(names));
            file->setStringItem(itemKey("BigMapComplete_paramId_value_%u_%d", record.levelId, item.searchType).c_str(),
                                SaveFile::combineStringValues(values));
        }
    }
}

// Without a valid save the records stay empty, as for a new game. Fought npc ids are replaced by
// the saved ones, while finished keys are added to those already present.
void BigMapManager::doLoad() {
    SaveFile* file = SaveFile::getInstance();
    if (!file || !file->isValid())
        return;
    for (BigMapNpcFightedInfo& record : m_fightedInfos)
        record.npcIds = SaveFile::splitUnitValue(
            file->getStringItem(itemKey("BigMapNpcFighted%u", record.levelId, 0).c_str()).c_str());
    for (BigMapCompleteInfo& record : m_completeInfos) {
        for (CompleteItemInfo& item : record.items) {
            const std::vector<std::string> names = SaveFile::splitStringValue(
                file->getStringItem(itemKey("BigMapComplete_paramId_name_%u_%d", record.levelId, item.searchType).c_str())
                    .c_str());
            const std::vector<std::string> values = SaveFile::splitStringValue(
                file->getStringItem(itemKey("BigMapComplete_paramId_value_%u_%d", record.levelId, item.searchType).c_str())
                    .c_str());
            // Stops at the shorter list, so a name without a value, or the reverse, is left out.
            for (size_t i = 0; i < names.size() && i < values.size(); ++i)
                item.keys.emplace(names[i], values[i]);
        }
    }
}
