#include "skill/SkillDb.h"

#include <map>

#include "Db3Reader.h"
#include "base/Log.h"

namespace {

std::map<unsigned, SkillConfigDbInfo>& configCache() {
    static std::map<unsigned, SkillConfigDbInfo> cache;
    return cache;
}

}  // namespace

bool SkillDb::loadSkillDbInfo(unsigned id, SkillConfigDbInfo& out) {
    auto& cache = configCache();
    auto it = cache.find(id);
    if (it != cache.end()) {
        out = it->second;
        return true;
    }
    Db3Reader::Row r;
    if (!Db3Reader::loadData("data.db", "select * from skill_config where skill_id = ?", {id}, r) ||
        r.empty()) {
        out = SkillConfigDbInfo();
        ox::logError("SkillDb: skill %u has no skill_config row", id);
        return false;
    }
    SkillConfigDbInfo info;
    info.id = Db3Reader::getUint(r, "skill_id");
    info.targetType = Db3Reader::getInt(r, "target_type");
    info.effectType = Db3Reader::getInt(r, "effect_type");
    info.showType = Db3Reader::getInt(r, "showType");
    info.posType = Db3Reader::getInt(r, "posType");
    info.damageType = Db3Reader::getInt(r, "damageType");
    info.unlockLevel = Db3Reader::getInt(r, "unlock_level");
    Db3Reader::copyText(info.name, Db3Reader::getString(r, "name"));
    Db3Reader::copyText(info.icon, Db3Reader::getString(r, "icon"));
    Db3Reader::copyText(info.commonDesc, Db3Reader::getString(r, "commonDesc"));
    Db3Reader::copyText(info.typeDesc, Db3Reader::getString(r, "typeDesc"));
    // Stored as a real number in some rows ("5.0").
    info.maxLevel = static_cast<int>(Db3Reader::getFloat(r, "max_level"));
    cache.emplace(id, info);
    out = info;
    return true;
}

bool SkillDb::loadSkillUpgradeDbInfo(unsigned id, int level, SkillUpgradeDbInfo& out) {
    Db3Reader::Row r;
    if (!Db3Reader::loadData("data.db", "select * from skill_level_ where id = ? and level = ?", {id, level},
                             r) ||
        r.empty()) {
        out = SkillUpgradeDbInfo();
        return false;
    }
    SkillUpgradeDbInfo info;
    info.id = Db3Reader::getUint(r, "id");
    info.level = Db3Reader::getInt(r, "level");
    info.coin = Db3Reader::getInt(r, "coin");
    info.usePoint = Db3Reader::getInt(r, "usePoint");
    info.param1 = Db3Reader::getInt(r, "param1");
    info.param2 = Db3Reader::getInt(r, "param2");
    info.param3 = Db3Reader::getInt(r, "param3");
    info.param4 = Db3Reader::getInt(r, "param4");
    info.param5 = Db3Reader::getInt(r, "param5");
    Db3Reader::copyText(info.upgradeDesc, Db3Reader::getString(r, "upgradeDesc"));
    Db3Reader::copyText(info.curLevelDesc, Db3Reader::getString(r, "curLevelDesc"));
    Db3Reader::copyText(info.xml, Db3Reader::getString(r, "xml"));
    Db3Reader::copyText(info.xmlHero, Db3Reader::getString(r, "xmlHero"));
    info.power = Db3Reader::getInt(r, "power");
    out = info;
    return true;
}

void SkillDb::clearCaches() {
    configCache().clear();
}
