/*
 * Reads the level table into memory and answers lookups by scanning it from the front.
 * createInstance builds the single instance, whose constructor turns each database row into a
 * LevelDbInfo through rowFrom. Nothing changes the rows afterwards, so pointers handed out stay
 * valid until deleteInstance.
 */
#include "level/LevelDb.h"

#include <string>

#include "Db3Reader.h"

namespace {

LevelDb* g_instance = nullptr;

LevelDbInfo rowFrom(const Db3Reader::Row& r) {
    LevelDbInfo info;
    info.id = Db3Reader::getUint(r, "id");
    info.levelType = Db3Reader::getInt(r, "level_type");
    info.levelSubType = Db3Reader::getInt(r, "level_sub_type");
    info.mapId = Db3Reader::getInt(r, "map_id");
    info.storyLimit = Db3Reader::getUint(r, "story_limit");
    info.chapterId = Db3Reader::getUint(r, "chapter_id");
    info.uiItemIndex = Db3Reader::getInt(r, "ui_item_index");
    info.heroId = Db3Reader::getUint(r, "hero_id");
    info.unlockLv = Db3Reader::getUint(r, "unlock_lv");
    Db3Reader::copyText(info.title, Db3Reader::getString(r, "title"));
    Db3Reader::copyText(info.icon, Db3Reader::getString(r, "icon"));
    Db3Reader::copyText(info.description, Db3Reader::getString(r, "description"));
    Db3Reader::copyText(info.sectionTitle, Db3Reader::getString(r, "section_title"));
    Db3Reader::copyText(info.chapterTitle, Db3Reader::getString(r, "chapter_title"));
    // Parameters are numbered in pairs across the conditions: condition 1 reads param1 and param2,
    // condition 2 reads param3 and param4, condition 3 reads param5 and param6.
    for (int i = 1; i <= LevelDbInfo::kStarConditionCount; ++i) {
        StarCondition& c = info.starConditions[i - 1];
        c.type = Db3Reader::getInt(r, ("star_condition" + std::to_string(i)).c_str());
        c.param1 = Db3Reader::getUint(r, ("param" + std::to_string(2 * i - 1)).c_str());
        c.param2 = Db3Reader::getUint(r, ("param" + std::to_string(2 * i)).c_str());
    }
    const std::string& pair = Db3Reader::getString(r, "level_star_condition");
    size_t hash = pair.find('#');
    // The column holds one number or two: 5 fills both entries with 5, while 3#7 gives 3 and 7.
    if (hash == std::string::npos) {
        info.levelStarCondition[0] = info.levelStarCondition[1] =
            static_cast<unsigned>(Db3Reader::toInt(pair));
    } else {
        info.levelStarCondition[0] = static_cast<unsigned>(Db3Reader::toInt(pair.substr(0, hash)));
        info.levelStarCondition[1] = static_cast<unsigned>(Db3Reader::toInt(pair.substr(hash + 1)));
    }
    return info;
}

}  // namespace

LevelDb* LevelDb::createInstance() {
    if (!g_instance)
        g_instance = new LevelDb();
    return g_instance;
}

LevelDb* LevelDb::getInstance() {
    return g_instance;
}

void LevelDb::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

LevelDb::LevelDb() {
    std::vector<Db3Reader::Row> rows;
    Db3Reader::loadDatas("data.db", "select * from level", rows);
    m_rows.reserve(rows.size() + 1);
    for (const auto& r : rows)
        m_rows.push_back(rowFrom(r));
    // The default row has id 0 and comes last, so that a table row with id 0 would be found before
    // it.
    m_rows.push_back(LevelDbInfo());
}

const LevelDbInfo* LevelDb::loadLevelDbInfo(unsigned levelId) const {
    for (const auto& r : m_rows)
        if (r.id == levelId)
            return &r;
    return nullptr;
}

int LevelDb::getMapIdByLevelId(unsigned levelId) const {
    const LevelDbInfo* info = loadLevelDbInfo(levelId);
    // A result of 0 does not tell a missing level from one whose map id is 0.
    return info ? info->mapId : 0;
}

bool LevelDb::loadLevelDbInfos(int levelType, std::vector<LevelDbInfo>& infos) const {
    // The list is not cleared first, and the result is true even when nothing matched. The default
    // row has level type -1, so none of the LevelType values picks it up.
    for (const auto& r : m_rows)
        if (r.levelType == levelType)
            infos.push_back(r);
    return true;
}
