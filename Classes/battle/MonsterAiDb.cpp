/*
 * Loads the whole monster_ai table into memory once and answers lookups from there. createInstance
 * builds the single instance and reads the table in its constructor; further calls return the same
 * one. getInstance never creates it, so it gives null before createInstance and after
 * deleteInstance.
 */
#include "battle/MonsterAiDb.h"

#include <cstdio>

#include "Db3Reader.h"
#include "save/SaveFile.h"

namespace {
MonsterAiDb* g_instance = nullptr;
}

MonsterAiDb* MonsterAiDb::createInstance() {
    if (!g_instance)
        g_instance = new MonsterAiDb();
    return g_instance;
}

MonsterAiDb* MonsterAiDb::getInstance() {
    return g_instance;
}

void MonsterAiDb::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

// Missing parts keep their zeros: "12#40" gives skill 12 with chance 40, while "12" alone gives
// chance 0.
MonsterSkillInfo MonsterAiDb::parseSkill(const std::string& cell) {
    MonsterSkillInfo skill;
    const std::vector<std::string> parts = SaveFile::splitStringValue(cell.c_str());
    if (!parts.empty())
        skill.skillId = static_cast<unsigned>(Db3Reader::toInt(parts[0]));
    if (parts.size() > 1)
        skill.chance = Db3Reader::toInt(parts[1]);
    return skill;
}

MonsterAiDb::MonsterAiDb() {
    std::vector<Db3Reader::Row> rows;
    Db3Reader::loadDatas("data.db", "select * from monster_ai", rows);
    m_rows.reserve(rows.size());
    for (const auto& r : rows) {
        MonsterAiDbInfo info;
        info.id = Db3Reader::getUint(r, "id");
        info.roleId = Db3Reader::getUint(r, "roleId");
        info.arrestPetId = Db3Reader::getUint(r, "arrestPetId");
        info.level = Db3Reader::getInt(r, "level");
        info.exp = Db3Reader::getInt(r, "exp");
        info.coin = Db3Reader::getInt(r, "coin");
        info.power = Db3Reader::getInt(r, "power");
        info.stealItem1 = Db3Reader::getUint(r, "stealItem1");
        info.stealItem2 = Db3Reader::getUint(r, "stealItem2");
        info.stealItem3 = Db3Reader::getUint(r, "stealItem3");
        info.stealCoin = Db3Reader::getInt(r, "stealCoin");
        // The columns count from 1 and the array from 0, so skills[0] comes from skill_1.
        for (int i = 0; i < MonsterAiDbInfo::kSkillCount; ++i) {
            char column[16];
            std::snprintf(column, sizeof column, "skill_%d", i + 1);
            info.skills[i] = parseSkill(Db3Reader::getString(r, column));
        }
        m_rows.push_back(info);
    }
}

// The pointer leads into m_rows, which is filled only by the constructor, so it holds until
// deleteInstance.
const MonsterAiDbInfo* MonsterAiDb::loadDbInfo(unsigned id) const {
    for (const auto& row : m_rows)
        if (row.id == id)
            return &row;
    return nullptr;
}
