/*
 * Reads skills from the packaged database and their scripts from XML, and keeps what was read in
 * three caches. loadSkillAtoms() ties the steps together: the config row decides whether the skill
 * has battle atoms, the level row names the script for heroes or for others, and loadSkillXml()
 * turns that script into one property map per atom. Callers get copies, so changing a result
 * leaves the cache as it was. Failed reads are not cached and are tried again on the next call.
 */
#include "skill/SkillDb.h"

#include <cctype>
#include <cstring>
#include <map>

#include <tinyxml.h>

#include "Db3Reader.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/XmlText.h"

namespace {

std::map<unsigned, SkillConfigDbInfo>& configCache() {
    static std::map<unsigned, SkillConfigDbInfo> cache;
    return cache;
}

// A skill whose target_type has this value gives no atoms in loadSkillAtoms().
constexpr int kNotInBattleTargetType = 5;

// Scripts read, by name, and the script names of the level rows cast, by skill and level: a battle casts the
// same few skills again and again, and each read of the packaged database opens it anew.
std::map<std::string, std::vector<SkillAtomProperties>>& scriptCache() {
    static std::map<std::string, std::vector<SkillAtomProperties>> cache;
    return cache;
}

// Level rows read, by skill and level: SkillInfo reads its row for every fighter of every battle and each
// cast reads its script names. Kept for one copy of the packaged tables (or until clearCaches()).
std::map<std::pair<unsigned, int>, SkillUpgradeDbInfo>& levelCache() {
    static std::map<std::pair<unsigned, int>, SkillUpgradeDbInfo> cache;
    static unsigned generation = 0;
    // Checked on each access, so rows of an older copy are gone before a lookup can find them:
    // rows kept under generation 1 are dropped by the first access after the counter reads 2.
    if (generation != Db3Reader::getCopyGeneration()) {
        cache.clear();
        generation = Db3Reader::getCopyGeneration();
    }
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
    // A query that works but finds nothing leaves the row empty, which counts as a failure too.
    // The output is then reset, so the caller does not go on with values from an earlier skill.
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
    auto& cache = levelCache();
    // The key needs both parts, as each level of a skill has its own row: skill 12 at levels 1 and
    // 2 makes two entries.
    const auto cached = cache.find({id, level});
    if (cached != cache.end()) {
        out = cached->second;
        return true;
    }
    Db3Reader::Row r;
    if (!Db3Reader::loadData("data.db", "select * from skill_level_ where id = ? and level = ?", {id, level},
                             r) ||
        r.empty()) {
        // Nothing is logged here; loadSkillAtoms() logs the missing row itself, with skill and
        // level.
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
    cache.emplace(std::make_pair(id, level), info);
    out = info;
    return true;
}

// Accepts letters, digits, "_" and "-", and at least one of them. The name becomes part of a file
// path, so "/", "\" and "." must not get through: "fire_2" passes, "../a" does not.
bool SkillDb::isPlainName(const std::string& name) {
    if (name.empty())
        return false;
    // The cast is needed because isalnum() is undefined for negative values, which a plain char
    // above 127 can have.
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            return false;
    return true;
}

bool SkillDb::loadSkillXml(const char* name, std::vector<SkillAtomProperties>& out) {
    // Cleared first, so that each failure below leaves an empty list instead of the atoms of an
    // earlier script.
    out.clear();
    // A level row may name no script; that fails without a log entry, unlike a malformed name.
    if (!name || !*name)
        return false;
    if (!isPlainName(name)) {
        ox::logError("SkillDb: skill script name \"%s\" is not a plain file name", name);
        return false;
    }
    const auto cached = scriptCache().find(name);
    if (cached != scriptCache().end()) {
        out = cached->second;
        return true;
    }
    // The name "fire_2" leads to "skill/skill_fire_2.xml".
    const std::string path = std::string("skill/skill_") + name + ".xml";
    ox::FileUtils* files = ox::FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        ox::logError("SkillDb: %s: no such file", path.c_str());
        return false;
    }
    TiXmlDocument doc;
    ox::parseXml(doc, files->getStringFromFile(path));
    const TiXmlElement* root = doc.RootElement();
    if (doc.Error() || !root) {
        ox::logError("SkillDb: %s: %s", path.c_str(), doc.Error() ? doc.ErrorDesc() : "no root element");
        return false;
    }
    // Atoms are kept in file order, and other elements under the root are skipped. A script
    // without atoms still succeeds, with an empty list.
    for (const TiXmlElement* atom = root->FirstChildElement("Atom"); atom;
         atom = atom->NextSiblingElement("Atom")) {
        SkillAtomProperties properties;
        for (const TiXmlElement* p = atom->FirstChildElement(); p; p = p->NextSiblingElement()) {
            // GetText() gives null for an element without text, which a std::string must not be
            // built from; the property is kept with an empty value. If a name occurs twice in one
            // atom, the later value wins.
            const char* text = p->GetText();
            properties[p->Value()] = text ? text : "";
        }
        out.push_back(std::move(properties));
    }
    // Stored only after the whole file has been read, so a script that failed to parse does not
    // enter the cache.
    scriptCache()[name] = out;
    return true;
}

bool SkillDb::loadSkillAtoms(unsigned id, int level, bool hero, std::vector<SkillAtomProperties>& out) {
    out.clear();
    SkillConfigDbInfo config;
    // The result is not checked: without a config row the config holds its default values, and
    // these are tested below like those of a real row.
    loadSkillDbInfo(id, config);
    if (config.targetType == kNotInBattleTargetType)
        return false;
    SkillUpgradeDbInfo row;
    if (!loadSkillUpgradeDbInfo(id, level, row)) {
        ox::logError("SkillDb: skill %u has no skill_level_ row for level %d", id, level);
        return false;
    }
    return loadSkillXml(hero ? row.xmlHero : row.xml, out);
}

// Empties all three caches, so the next request for a skill, a level or a script reads its source
// again.
void SkillDb::clearCaches() {
    configCache().clear();
    scriptCache().clear();
    levelCache().clear();
}
