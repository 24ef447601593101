/*
 * Follows the file names found in a content pack's tables, layouts, sheets and scripts, and
 * collects a line of text for each one that leads nowhere. Rule tables say which columns and
 * script keys name files; follow() turns a cell into calls of needFile or needFigure. Files are
 * looked up at once, but figures are only gathered in m_figures, so checkFigures has to run after
 * checkTables and checkScripts or it has nothing to load. The remaining checks test sheet frames,
 * sound headers and source notes directly on the files.
 */
#include "content/PackCheck.h"

#include <sqlite3.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "armature/ArmatureDataManager.h"
#include "platform/FileUtils.h"
#include "skeleton/SkeletonData.h"
#include "sprite/PngImage.h"

#include "shop/GiftPackageDb.h"
#include "shop/IapDb.h"

namespace fs = std::filesystem;

namespace contenttest {

namespace {

// ---- what names a file ----------------------------------------------------------------------------------

// How a table cell names files.
enum class Names {
    File,          // a path in the pack, as it stands ("icon/coin.png"); empty or "0" names nothing
    Pattern,       // a name put into `pattern` ("skill/skill_%s.xml")
    ArmatureCell,  // "file.movement": the armature "armature/<file>.ExportJson" with that movement
    RoleFigure,    // the role's figure: an armature, or with `typeColumn` 1 a skeleton, with `movements`
    // The figure is found through the role table, so checkTables resolves this kind itself and
    // follow() does nothing for it.
    RoleId,        // a role id whose figure must have `movements`
    PostFunction,  // "type#param": type 2 runs the cutscene script `pattern` with the param
    HintLayouts,   // map ids and hints alternating; a hint with ".kivi" is a layout under kivi/
};

// A rule for one column of one table. The with... and only... methods each return a changed copy,
// so a rule can be put together in a single expression inside the list and the original stays as
// it was.
struct ColumnRule {
    ColumnRule(std::string t, std::string c, Names n = Names::File) : table(std::move(t)), column(std::move(c)), names(n) {}

    std::string table, column;
    Names names;
    std::string pattern;     // Pattern, PostFunction
    // The condition goes into the statement as it stands, after WHERE, so it has to be valid SQL
    // for that table. When it is empty, the rows are not filtered.
    std::string where;       // an SQL condition of the rows that name files
    // The column that holds the figure's type. When it is empty the query has no such column, and
    // the figure is taken as an armature.
    std::string typeColumn;  // RoleFigure
    std::vector<std::string> movements;

    ColumnRule withPattern(std::string format) const {
        ColumnRule r = *this;
        r.pattern = std::move(format);
        return r;
    }
    ColumnRule onlyWhere(std::string condition) const {
        ColumnRule r = *this;
        r.where = std::move(condition);
        return r;
    }
    ColumnRule figureTypeIn(std::string column) const {
        ColumnRule r = *this;
        r.typeColumn = std::move(column);
        return r;
    }
    ColumnRule withMovements(std::vector<std::string> names) const {
        ColumnRule r = *this;
        r.movements = std::move(names);
        return r;
    }
};

ColumnRule file(const char* table, const char* column) { return {table, column}; }
ColumnRule pattern(const char* table, const char* column, const char* format) {
    return ColumnRule(table, column, Names::Pattern).withPattern(format);
}
ColumnRule armatureCell(const char* table, const char* column) { return {table, column, Names::ArmatureCell}; }

// The movements every role's figure has: the map, the battle and the screens play them.
const std::vector<std::string> kRoleMovements = {"idle", "run", "die", "squat", "attack", "magic", "hurt"};
// A follow pet idles in three ways behind the hero.
const std::vector<std::string> kFollowPetMovements = {"idle", "idle1", "idle2", "run"};

// The columns of the packaged tables that name files. A feature that adds one adds a row here.
const std::vector<ColumnRule>& columnRules() {
    // Built at the first call and shared afterwards. The rules copy the movement lists above, so
    // the first call has to come after those have been initialised.
    static const std::vector<ColumnRule> rules = {
        file("item", "icon"),
        file("equip", "icon"),
        file("bfood", "icon"),
        file("jewel", "icon"),
        file("package", "icon"),
        file("skill_config", "icon"),
        file("level", "icon"),
        file("buff", "icon"),
        file("activity", "icon"),
        file("activity_escort_places", "icon"),
        file("intimacy", "icon"),
        armatureCell("buff", "armature"),
        file("role", "small_icon"),
        file("role", "big_icon"),
        ColumnRule("role", "armature", Names::RoleFigure).figureTypeIn("armature_type").withMovements(kRoleMovements),
        ColumnRule("follow_pet", "follow_pet_id", Names::RoleId).withMovements(kFollowPetMovements),
        file("collection", "sprite_normal"),
        armatureCell("collection", "armature_normal"),
        armatureCell("collection", "armature_opened"),
        file("collection", "sound"),
        pattern("collection", "post_cutscenes_id", "cutscenes/cutscenes_%s.xml"),
        pattern("skill_level_", "xml", "skill/skill_%s.xml"),
        pattern("skill_level_", "xmlHero", "skill/skill_%s.xml"),
        ColumnRule("story", "post_function", Names::PostFunction).withPattern("cutscenes/cutscenes_%s.xml"),
        ColumnRule("story", "hint_kivi", Names::HintLayouts),
        file("game_config", "value").onlyWhere("key LIKE '%Music'"),
    };
    return rules;
}

// Keys of script steps that name files: the step's type, the key, and how the value names a file.
struct ScriptRule {
    // The type is compared whole with the step's "Type" text. One type may have several rows, as
    // SkillAtomSceneEffect has for its armature and its layout, and each row whose key is present
    // is followed.
    std::string type, key;
    Names names;
    std::string pattern;
};

const std::vector<ScriptRule>& skillScriptRules() {
    static const std::vector<ScriptRule> rules = {
        {"SkillAtomSound", "SoundFile", Names::File, ""},
        {"SkillAtomRoleEffect", "EffectName", Names::ArmatureCell, ""},
        {"SkillAtomSceneEffect", "EffectName", Names::ArmatureCell, ""},
        {"SkillAtomSceneEffect", "kivi_file", Names::Pattern, "kivi/%s"},
        {"SkillAtomMovableAnimation", "AnimationName", Names::ArmatureCell, ""},
        {"SkillAtomMovableSprite", "MovableSprite", Names::File, ""},
        {"SkillAtomFadeoutSprite", "FadeoutSprite", Names::File, ""},
    };
    return rules;
}

const std::vector<ScriptRule>& cutsceneRules() {
    static const std::vector<ScriptRule> rules = {
        {"CutscenesSound", "SoundFile", Names::File, ""},
        {"CutscenesPlaySound", "FilePath", Names::File, ""},
        {"CutscenesLoadSound", "FilePath", Names::File, ""},
        {"CutscenesUnloadSound", "FilePath", Names::File, ""},
        {"CutscenesPlayLoopSound", "FilePath", Names::File, ""},
        {"CutscenesKivi", "Kivi", Names::Pattern, "kivi/%s"},
        {"CutscenesArmatureEffect", "Armature", Names::Pattern, "armature/%s.ExportJson"},
    };
    return rules;
}

// Layout properties that name pictures, and those that name fonts.
bool isPictureProperty(const std::string& name) {
    // The rfind call with position 0 is a test for a prefix: "background" matches, and so does any
    // longer name that begins with it.
    return name == "file" || name == "frame" || name.rfind("background", 0) == 0;
}
bool isFontProperty(const std::string& name) {
    return name == "fontName" || name.rfind("titleFontName", 0) == 0;
}

// ---- helpers --------------------------------------------------------------------------------------------

std::vector<std::string> split(const std::string& text, char by) {
    // Empty parts in the middle are kept, but a separator at the end adds none: "a##b" gives "a",
    // "" and "b", while "a#" gives only "a". An empty text gives no parts, so callers check the
    // count before they index.
    std::vector<std::string> parts;
    std::stringstream s(text);
    std::string part;
    while (std::getline(s, part, by))
        parts.push_back(part);
    return parts;
}

std::string fill(const std::string& format, const std::string& value) {
    // Only the first "%s" is replaced, and a format without one comes back unchanged.
    // "skill/skill_%s.xml" with the value "12" gives "skill/skill_12.xml".
    const size_t at = format.find("%s");
    return at == std::string::npos ? format : format.substr(0, at) + value + format.substr(at + 2);
}

bool endsWith(const std::string& s, const std::string& end) {
    // The length test comes first because the subtraction would wrap around for a text shorter
    // than the ending, and compare would then throw.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The slash stays on the result, so a file name can be appended directly: "ui/main.xml" gives
// "ui/". A file at the top of the pack gives an empty text, which works the same way.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Whole-file read of an absolute path through the engine's file access; false when the file is missing.
bool readFile(const fs::path& path, std::string& text) {
    if (!fs::is_regular_file(path))
        return false;
    text = ox::FileUtils::getInstance()->getStringFromFile(path.string());
    return true;
}

// Searches the folder and everything below it. The paths come back relative to the root and with
// forward slashes, so callers can put m_root in front or test for a prefix such as "skill/". A
// folder that does not exist gives an empty list, not a fault.
std::vector<std::string> packFiles(const std::string& root, const std::string& folder, const std::string& ending) {
    std::vector<std::string> found;
    const fs::path base = fs::path(root) / folder;
    if (!fs::is_directory(base))
        return found;
    for (const auto& entry : fs::recursive_directory_iterator(base))
        if (entry.is_regular_file() && endsWith(entry.path().string(), ending))
            found.push_back(fs::relative(entry.path(), root).generic_string());
    // Directory iteration has no fixed order; sorting makes the faults come out in the same order
    // on each run.
    std::sort(found.begin(), found.end());
    return found;
}

// One table cell naming files, handed to the names its rule gives.
void follow(PackCheck& check, Names names, const std::string& patternText, const std::vector<std::string>& movements,
            const std::string& cell, const std::string& from, const std::string& figureType = "") {
    if (cell.empty() || cell == "0")
        return;
    switch (names) {
    case Names::File:
        check.needFile(cell, from);
        break;
    case Names::Pattern:
        check.needFile(fill(patternText, cell), from);
        break;
    case Names::ArmatureCell: {
        // The first dot divides the cell: "hit.play" asks for the movement "play" of the armature
        // "hit". With nothing after the dot, as in "hit.", the rule's own movements are asked for
        // instead, and these may be none.
        const size_t dot = cell.find('.');
        // A cell without "." has neither file nor movement.
        if (dot == std::string::npos)
            return;
        const std::string movement = cell.substr(dot + 1);
        check.needFigure("armature", cell.substr(0, dot), movement.empty() ? movements : std::vector<std::string>{movement},
                         from);
        break;
    }
    case Names::RoleFigure:
        check.needFigure(figureType == "1" ? "skeleton" : "armature", cell, movements, from);
        break;
    case Names::PostFunction: {
        // "2#15" with the cutscene pattern needs cutscenes/cutscenes_15.xml. A cell of another
        // type, or one without a param, names no file here.
        const std::vector<std::string> parts = split(cell, '#');
        if (parts.size() >= 2 && parts[0] == "2")
            check.needFile(fill(patternText, parts[1]), from);
        break;
    }
    case Names::HintLayouts: {
        // Hints stand at the odd positions, so "101#go.kivi#102#talk" leads only to kivi/go.kivi.
        // A cell with an odd number of parts does not pair up and is passed over whole, and at
        // most the first five pairs are looked at.
        const std::vector<std::string> parts = split(cell, '#');
        if (parts.size() % 2)
            return;
        for (size_t i = 1; i < parts.size() && i < 10; i += 2)
            if (parts[i].find(".kivi") != std::string::npos)
                check.needFile("kivi/" + parts[i], from);
        break;
    }
    // Present so that the switch names each kind; checkTables has already turned a role id into a
    // RoleFigure before it calls follow().
    case Names::RoleId:
        break;
    }
}

// Closes the connection on every way out of checkTables. SQLite usually hands back a handle even
// when opening fails, and that one needs closing as well.
struct Db {
    sqlite3* handle = nullptr;
    ~Db() {
        if (handle)
            sqlite3_close(handle);
    }
};

// The rows of `sql` as column-name to text maps; false with the error when the statement does not prepare.
bool queryRows(sqlite3* db, const std::string& sql, std::vector<std::map<std::string, std::string>>& rows,
               std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        // A statement that fails to prepare stays null, so there is nothing to finalize. The
        // message belongs to the connection and is replaced by later calls, so it is copied right
        // away.
        error = sqlite3_errmsg(db);
        return false;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::map<std::string, std::string> row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            // SQLite converts numbers to text here and gives null for an SQL NULL, which becomes
            // an empty cell and so names nothing. The pointer is good only until the next step,
            // hence the copy into the row.
            const unsigned char* text = sqlite3_column_text(statement, c);
            row[sqlite3_column_name(statement, c)] = text ? reinterpret_cast<const char*>(text) : "";
        }
        rows.push_back(std::move(row));
    }
    // An unfinalized statement would make sqlite3_close refuse to close the connection in ~Db.
    sqlite3_finalize(statement);
    return true;
}

std::string firstColumn(sqlite3* db, const std::string& table) {
    std::vector<std::map<std::string, std::string>> rows;
    std::string error;
    if (!queryRows(db, "PRAGMA table_info(\"" + table + "\")", rows, error) || rows.empty())
        return {};
    return rows.front()["name"];
}

}  // namespace

// ---- the checks -----------------------------------------------------------------------------------------

PackCheck::PackCheck(std::string root) : m_root(std::move(root)) {
    // The closing slash lets the checks join paths with a plain +. An empty root stays empty,
    // because a slash alone would mean the root of the file system.
    if (!m_root.empty() && m_root.back() != '/')
        m_root += '/';
    // The engine's loaders in checkFigures are given paths relative to the pack and depend on this
    // setting. It sits in the shared FileUtils instance, not in this object.
    ox::FileUtils::getInstance()->setResourceRoot(m_root);
}

bool PackCheck::exists(const std::string& path) const { return fs::is_regular_file(fs::path(m_root) / path); }

void PackCheck::fault(const std::string& line) {
    // Rows that repeat a cell (the levels of one skill) report it once.
    if (std::find(m_faults.begin(), m_faults.end(), line) == m_faults.end())
        m_faults.push_back(line);
}

void PackCheck::needFile(const std::string& path, const std::string& from) {
    // Counts references, not files: a picture named by ten rows adds ten, whether or not it
    // exists.
    ++m_followed;
    if (!exists(path))
        fault(path + ": missing (named by " + from + ")");
}

void PackCheck::needFigure(const std::string& format, const std::string& name, const std::vector<std::string>& movements,
                           const std::string& from) {
    ++m_followed;
    // All uses of one figure meet in one entry, so it is loaded once and tested for the union of
    // the movements. If one row wants "idle" of an armature and another wants "run", the entry
    // holds both. Only the first user is kept for the fault lines.
    FigureUse& use = m_figures[{format, name}];
    use.movements.insert(movements.begin(), movements.end());
    if (use.from.empty())
        use.from = from;
}

std::set<std::string> PackCheck::frameNames() {
    if (!m_framesRead) {
        // Set before the reading, so a pack without a single frame is not searched again at each
        // call.
        m_framesRead = true;
        // The frames of all sheets go into one set, so a layout may name a frame without saying
        // which sheet holds it. XML files with another root element, such as scripts and
        // particles, are passed over.
        for (const std::string& sheet : packFiles(m_root, "", ".xml")) {
            TiXmlDocument doc;
            if (!doc.LoadFile((m_root + sheet).c_str()) || !doc.RootElement() ||
                std::string(doc.RootElement()->Value()) != "spritesheet")
                continue;
            for (const TiXmlElement* f = doc.RootElement()->FirstChildElement("frame"); f; f = f->NextSiblingElement("frame"))
                if (const char* name = f->Attribute("name"))
                    m_frames.insert(name);
        }
    }
    return m_frames;
}

void PackCheck::needFileOrFrame(const std::string& name, const std::string& resourceRoot, const std::string& from) {
    ++m_followed;
    // Tries the layout's own folder first, then the pack's root, and the frame names last. With
    // the root "kivi/", the name "btn.png" is looked for as kivi/btn.png, as btn.png and then as a
    // frame. The sheets are read only when neither file exists.
    if (exists(resourceRoot + name) || exists(name) || frameNames().count(name))
        return;
    fault(name + ": no such file or sprite frame (named by " + from + ")");
}

void PackCheck::checkTables() {
    // A sorted map, so the faults come out by table name and, within a table, in the order of the
    // rules.
    std::map<std::string, std::vector<ColumnRule>> byTable;
    for (const ColumnRule& rule : columnRules())
        byTable[rule.table].push_back(rule);
    Db db;
    if (sqlite3_open_v2((m_root + "data.db").c_str(), &db.handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        fault("data.db: does not open");
        return;
    }
    for (const auto& table : byTable) {
        for (const ColumnRule& rule : table.second) {
            const std::string key = firstColumn(db.handle, rule.table);
            // The aliases give the row maps the same keys whatever the real columns are called.
            // For the icon of an item, with "id" as the table's first column, this becomes SELECT
            // "id" AS row_key, "icon" AS cell FROM "item".
            std::string sql = "SELECT \"" + key + "\" AS row_key, \"" + rule.column + "\" AS cell";
            if (!rule.typeColumn.empty())
                sql += ", \"" + rule.typeColumn + "\" AS figure_type";
            sql += " FROM \"" + rule.table + "\"";
            if (!rule.where.empty())
                sql += " WHERE " + rule.where;
            std::vector<std::map<std::string, std::string>> rows;
            std::string error;
            // An empty key stops the test before the query runs, so error is still empty in that
            // case and the message says "no such table" instead.
            if (key.empty() || !queryRows(db.handle, sql, rows, error)) {
                fault("data.db: " + rule.table + "." + rule.column + " cannot be read: " +
                      (key.empty() ? "no such table" : error));
                continue;
            }
            for (auto& row : rows) {
                const std::string from = rule.table + "." + rule.column + " of row " + row["row_key"];
                // A second query finds the role's armature and type, and the result is followed as
                // a RoleFigure with this rule's movements. The id goes through atoi, so only a
                // number can reach the statement. Faults still name the row that holds the id, not
                // the role's own row.
                if (rule.names == Names::RoleId) {
                    std::vector<std::map<std::string, std::string>> roles;
                    queryRows(db.handle, "SELECT armature, armature_type FROM role WHERE id = " +
                                             std::to_string(std::atoi(row["cell"].c_str())),
                              roles, error);
                    if (roles.empty())
                        fault("role " + row["cell"] + ": no such row (named by " + from + ")");
                    for (auto& role : roles)
                        follow(*this, Names::RoleFigure, "", rule.movements, role["armature"], from,
                               role["armature_type"]);
                    continue;
                }
                // For a rule without a type column the row has no "figure_type", and the lookup
                // gives an empty text.
                follow(*this, rule.names, rule.pattern, rule.movements, row["cell"], from, row["figure_type"]);
            }
        }
    }
    // The store's packs and gift packages are tables built into the game.
    std::vector<IapDbInfo> packs;
    IapDb::loadIapDbInfos(packs);
    for (const IapDbInfo& pack : packs)
        needFile(pack.icon, std::string("the diamond pack ") + pack.productId);
    // Both ends of the range count. The id goes in through gift.id, and an id for which loadDbInfo
    // returns false is passed over, so gaps in the numbering are no fault. A package with an empty
    // icon names no file.
    for (unsigned id = GiftPackageDb::kFirstId; id <= GiftPackageDb::kLastId; ++id) {
        GiftPackageDbInfo gift;
        gift.id = id;
        if (GiftPackageDb::loadDbInfo(gift) && gift.icon[0])
            needFile(gift.icon, "the gift package " + std::to_string(id));
    }
}

void PackCheck::checkLayouts() {
    for (const std::string& layout : packFiles(m_root, "kivi/", ".kivi")) {
        TiXmlDocument doc;
        if (!doc.LoadFile((m_root + layout).c_str())) {
            fault(layout + ": does not parse: " + doc.ErrorDesc());
            continue;
        }
        // A std::function, because the lambda has to call itself for the child elements. The flag
        // tells an element that it lies somewhere below a track that animates the "frame"
        // property.
        std::function<void(const TiXmlElement*, bool)> walk = [&](const TiXmlElement* e, bool frameTrack) {
            const std::string element = e->Value();
            const std::string from = layout + " line " + std::to_string(e->Row());
            // Sorts one property by its name: pictures may be files or sprite frames, fonts have
            // to be files. A font name that ends in neither .ttf nor .otf is not looked up.
            auto property = [&](const std::string& name, const std::string& value) {
                if (value.empty())
                    return;
                if (isPictureProperty(name))
                    needFileOrFrame(value, "kivi/", from);
                else if (isFontProperty(name) && (endsWith(value, ".ttf") || endsWith(value, ".otf")))
                    needFile(value, from);
            };
            // Properties are written in two ways: as attributes of a node, where the attribute's
            // name is the property, and as prop or custom elements with a name and a value. Both
            // end in the same test.
            if (element == "node")
                for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
                    property(a->Name(), a->Value());
            if ((element == "prop" || element == "custom") && e->Attribute("name") && e->Attribute("value"))
                property(e->Attribute("name"), e->Attribute("value"));
            // Only the keys of a frame track hold picture names. The values of keys on other
            // tracks are not looked up.
            if (element == "key" && frameTrack && e->Attribute("value"))
                needFileOrFrame(e->Attribute("value"), "kivi/", from);
            const bool isFrameTrack =
                element == "track" && e->Attribute("property") && std::string(e->Attribute("property")) == "frame";
            // Once set, the flag stays set for everything below the track, so a key counts even
            // when it is wrapped in another element.
            for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
                walk(c, frameTrack || isFrameTrack);
        };
        if (doc.RootElement())
            walk(doc.RootElement(), false);
    }
}

void PackCheck::checkSheets() {
    for (const std::string& sheet : packFiles(m_root, "", ".xml")) {
        TiXmlDocument doc;
        if (!doc.LoadFile((m_root + sheet).c_str()) || !doc.RootElement())
            continue;
        const TiXmlElement* root = doc.RootElement();
        const std::string kind = root->Value();
        // A particle file has only its texture to check, and that lies in the same folder as the
        // file.
        if (kind == "particles") {
            if (const char* texture = root->Attribute("texture"))
                needFile(folderOf(sheet) + texture, sheet);
            continue;
        }
        if (kind != "spritesheet")
            continue;
        // A sheet without a texture attribute uses the picture of its own name beside it:
        // ui/main.xml goes with ui/main.png.
        const std::string texture =
            folderOf(sheet) + (root->Attribute("texture") ? root->Attribute("texture")
                                                           : fs::path(sheet).stem().string() + ".png");
        needFile(texture, sheet);
        std::string bytes, error;
        ox::PngInfo info;
        // needFile has just reported a missing texture, so the sheet is left without a second
        // fault. Its frames cannot be measured without the picture's size.
        if (!readFile(fs::path(m_root) / texture, bytes))
            continue;
        if (!ox::readPngInfo(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), info, error)) {
            fault(texture + ": not a PNG (" + error + "), the texture of " + sheet);
            continue;
        }
        for (const TiXmlElement* f = root->FirstChildElement("frame"); f; f = f->NextSiblingElement("frame")) {
            // A query leaves its variable alone when the attribute is missing or not a number.
            // These starting values therefore make a frame without x, y, w or h fail the test
            // below, while one without "rotated" counts as upright.
            int x = -1, y = -1, w = 0, h = 0, rotated = 0;
            f->QueryIntAttribute("x", &x);
            f->QueryIntAttribute("y", &y);
            f->QueryIntAttribute("w", &w);
            f->QueryIntAttribute("h", &h);
            f->QueryIntAttribute("rotated", &rotated);
            // The size in the sheet is that of the upright picture, and a rotated frame lies on
            // its side in the texture. One of 40x100 covers 100x40 there, so in a texture 64 wide
            // it is a fault even at x 0.
            if (rotated)
                std::swap(w, h);
            const char* name = f->Attribute("name");
            // A frame may touch the edge: x 96 with w 32 ends at 128 and fits a texture 128 wide,
            // while x 97 does not.
            if (!name || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > info.width || y + h > info.height)
                fault(sheet + " line " + std::to_string(f->Row()) + ": the frame " + (name ? name : "(no name)") +
                      " is not inside its " + std::to_string(info.width) + "x" + std::to_string(info.height) +
                      " texture");
        }
    }
}

void PackCheck::checkScriptFile(const std::string& path) {
    TiXmlDocument doc;
    if (!doc.LoadFile((m_root + path).c_str()) || !doc.RootElement()) {
        fault(path + ": does not parse");
        return;
    }
    // The folder alone decides which rules apply, so the path has to be relative to the pack.
    const bool skill = path.rfind("skill/", 0) == 0;
    const std::vector<ScriptRule>& rules = skill ? skillScriptRules() : cutsceneRules();
    for (const TiXmlElement* step = doc.RootElement()->FirstChildElement(); step; step = step->NextSiblingElement()) {
        // In a skill script only Atom elements are steps. In a cutscene each child of the root
        // counts as one.
        if (skill && std::string(step->Value()) != "Atom")
            continue;
        // The step's child elements as key and text. An empty element gives an empty text, and
        // when a key is repeated the last one stands.
        std::map<std::string, std::string> keys;
        for (const TiXmlElement* p = step->FirstChildElement(); p; p = p->NextSiblingElement())
            keys[p->Value()] = p->GetText() ? p->GetText() : "";
        // A step without a "Type" compares as empty and matches no rule. The count test keeps a
        // key the step does not have from being followed. The movements are passed empty, so a
        // value such as "fire." asks only that the armature exists.
        for (const ScriptRule& rule : rules)
            if (keys["Type"] == rule.type && keys.count(rule.key))
                follow(*this, rule.names, rule.pattern, {}, keys[rule.key], path + " line " + std::to_string(step->Row()));
        // The animations a skill asks of a fighter are among the movements every role has.
        if (skill && keys["Type"] == "SkillAtomRoleAnimation" &&
            std::find(kRoleMovements.begin(), kRoleMovements.end(), keys["AnimationName"]) == kRoleMovements.end())
            fault(path + " line " + std::to_string(step->Row()) + ": plays \"" + keys["AnimationName"] +
                  "\", which is not a movement every role has");
    }
}

void PackCheck::checkScripts() {
    for (const std::string& script : packFiles(m_root, "skill/", ".xml"))
        checkScriptFile(script);
    for (const std::string& script : packFiles(m_root, "cutscenes/", ".xml"))
        checkScriptFile(script);

    // Ground effects of the area types: a sound and an armature playing "idle" and "move".
    const std::string areas = "areaEffect/areaEffect.xml";
    // This file is optional: a pack without it has no ground effects to check.
    TiXmlDocument doc;
    if (exists(areas) && doc.LoadFile((m_root + areas).c_str()) && doc.RootElement()) {
        for (const TiXmlElement* a = doc.RootElement()->FirstChildElement("Area"); a; a = a->NextSiblingElement("Area")) {
            const std::string from = areas + " line " + std::to_string(a->Row());
            // The walking sound is "sound/" followed by the value.
            if (const char* sound = a->Attribute("Sound"))
                needFile(std::string("sound/") + sound, from);
            // An armature is needed only for the effect type "Armature"; an area of another type
            // is checked for its sound alone.
            const char* type = a->Attribute("EffectType");
            const char* name = a->Attribute("Name");
            if (type && name && std::string(type) == "Armature")
                needFigure("armature", name, {"idle", "move"}, from);
        }
    }

    // The runner's scripts name packaged files in their expectations.
    static const std::regex kPath("^[A-Za-z0-9_-]+(/[A-Za-z0-9_.-]+)+\\.(png|mp3|kivi|xml|json|atlas|ExportJson|ttf)$");
    // A word counts as a path only when the whole of it matches, with at least one folder and a
    // known ending: "icon/coin.png" is looked up, while "coin.png" or a path in quotes is not.
    for (const std::string& script : packFiles(m_root, "scripts/", ".txt")) {
        std::ifstream in(fs::path(m_root) / script);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            // Only a "#" in the first column makes a comment. The line number still advances,
            // because it is counted in the loop's header.
            if (line.rfind("#", 0) == 0)
                continue;
            std::istringstream words(line);
            std::string word;
            while (words >> word)
                if (std::regex_match(word, kPath))
                    needFile(word, script + " line " + std::to_string(n));
        }
    }
}

void PackCheck::checkFigures() {
    ox::ArmatureDataManager* armatures = ox::ArmatureDataManager::getInstance();
    for (const auto& entry : m_figures) {
        const std::string& format = entry.first.first;
        const std::string& name = entry.first.second;
        const FigureUse& use = entry.second;
        if (format == "armature") {
            const std::string path = "armature/" + name + ".ExportJson";
            if (!exists(path)) {
                fault(path + ": missing (named by " + use.from + ")");
                continue;
            }
            // The data manager has to load the file before its animations can be asked for.
            if (!armatures->addArmatureFileInfo(path)) {
                fault(path + ": does not load (named by " + use.from + ")");
                continue;
            }
            // The animation is looked up under the file's name, so the armature inside has to
            // carry the same name. Otherwise this is null and each movement asked for is reported
            // as missing.
            auto animation = armatures->getAnimationData(name);
            for (const std::string& movement : use.movements)
                if (!animation || !animation->getMovement(movement))
                    fault(path + ": the armature " + name + " has no movement \"" + movement + "\" (named by " +
                          use.from + ")");
            // Its part pictures: the sheets it names, holding every display of its bones.
            std::string text;
            readFile(fs::path(m_root) / path, text);
            const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
            // Frame names from all the sheets of this armature together; a bone may show a picture
            // from any one of them. Sheets of other armatures do not count.
            std::set<std::string> frames;
            for (const auto& sheet : doc.value("config_file_path", nlohmann::json::array())) {
                const std::string sheetPath = "armature/" + sheet.get<std::string>();
                needFile(sheetPath, path);
                TiXmlDocument sheetDoc;
                // A missing sheet has been reported by needFile already. It adds no frames, so the
                // displays that rely on it are reported below as well.
                if (!sheetDoc.LoadFile((m_root + sheetPath).c_str()) || !sheetDoc.RootElement())
                    continue;
                for (const TiXmlElement* f = sheetDoc.RootElement()->FirstChildElement("frame"); f;
                     f = f->NextSiblingElement("frame"))
                    if (f->Attribute("name"))
                        frames.insert(f->Attribute("name"));
            }
            for (const auto& png : doc.value("config_png_path", nlohmann::json::array()))
                needFile("armature/" + png.get<std::string>(), path);
            // Armatures hold bones and bones hold displays. A level that is absent counts as an
            // empty array, so a bone that shows nothing passes.
            for (const auto& armature : doc.value("armature_data", nlohmann::json::array()))
                for (const auto& bone : armature.value("bone_data", nlohmann::json::array()))
                    for (const auto& display : bone.value("display_data", nlohmann::json::array()))
                        if (!frames.count(display.value("name", "")))
                            fault(path + ": the bone " + bone.value("name", "") + " shows " +
                                  display.value("name", "") + ", which no sheet of the armature holds");
        } else {
            const std::string json = "spine/" + name + ".json", atlas = "spine/" + name + ".atlas";
            // A skeleton needs its .json and its .atlas together. If either is gone, one fault
            // covers both, and the load is not tried.
            if (!exists(json) || !exists(atlas)) {
                fault(json + " or its .atlas: missing (named by " + use.from + ")");
                continue;
            }
            auto data = ox::SkeletonData::load(json, atlas, 1);
            if (!data) {
                fault(json + ": does not load (named by " + use.from + ")");
                continue;
            }
            for (const std::string& movement : use.movements)
                if (!data->findAnimation(movement))
                    fault(json + ": the skeleton " + name + " has no animation \"" + movement + "\" (named by " +
                          use.from + ")");
            // The pages are the textures the atlas names, and they are looked for in the same
            // folder as the atlas.
            for (const std::string& page : data->getAtlasPages())
                needFile("spine/" + page, atlas);
        }
    }
    // The manager is shared by the whole process, so it is purged at the end, when no animation
    // taken from it is in use any more.
    armatures->purge();
}

void PackCheck::checkSourcesNoted() {
    // Several notes files in one folder are joined into one text, so a file may be mentioned in
    // any of them.
    std::map<std::string, std::string> notes;  // folder -> the text of its notes
    for (const auto& entry : fs::recursive_directory_iterator(m_root)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() ||
            !(name.rfind("SOURCE", 0) == 0 || name.rfind("README", 0) == 0 || name.rfind("LICENSE", 0) == 0))
            continue;
        std::string text;
        readFile(entry.path(), text);
        // Folders are keyed relative to the root, and the root itself comes out as ".".
        notes[fs::relative(entry.path().parent_path(), m_root).generic_string()] += text;
    }
    for (const char* ending : {".png", ".mp3", ".ttf"}) {
        for (const std::string& path : packFiles(m_root, "", ending)) {
            const std::string folder = fs::path(path).parent_path().generic_string();
            const std::string name = fs::path(path).filename().string();
            // A file at the top of the pack has an empty parent path, which is changed to the "."
            // used as the key above. Only notes in the same folder count, not those of a parent. A
            // folder without notes gives an empty text, so each of its files is reported.
            if (notes[folder.empty() ? "." : folder].find(name) == std::string::npos)
                fault(path + ": its source and licence are noted in no SOURCES.txt, README or LICENSE file beside it");
        }
    }
}

void PackCheck::checkSoundsAreMp3() {
    for (const std::string& path : packFiles(m_root, "", ".mp3")) {
        std::string bytes;
        readFile(fs::path(m_root) / path, bytes);
        // Where the first audio frame should start: 0, or just past the tag. Size bytes of 0, 0, 2
        // and 1 mean 2 * 128 + 1 = 257, so the frame is expected at 267.
        size_t at = 0;
        // An ID3v2 tag comes first: ten bytes and a size in four 7-bit bytes.
        if (bytes.size() >= 10 && bytes.compare(0, 3, "ID3") == 0)
            at = 10 + ((bytes[6] & 0x7f) << 21 | (bytes[7] & 0x7f) << 14 | (bytes[8] & 0x7f) << 7 | (bytes[9] & 0x7f));
        // Reading past the end gives 0, so an empty or cut-off file fails the sync test instead of
        // being read out of bounds. The cast matters where char is signed: 0xff would otherwise
        // compare as -1.
        const auto byte = [&](size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u; };
        // A frame begins with eleven set bits: all of the first byte and the top three of the
        // second. The bytes 0xff 0xfb pass, since 0xfb & 0xe0 is 0xe0.
        const bool sync = byte(at) == 0xff && (byte(at + 1) & 0xe0) == 0xe0;
        // Two bits give the layer, and the value 1 stands for layer III. For 0xfb, shifting right
        // by one and masking with 3 leaves 1.
        const bool layer3 = ((byte(at + 1) >> 1) & 3) == 1;
        // The third byte holds the bitrate index in its upper four bits and the sample rate index
        // in the next two: 0x90 gives 9 and 0, which pass. The values turned down below are the
        // free and the invalid bitrate and the reserved sample rate.
        const unsigned bitrate = byte(at + 2) >> 4, rate = (byte(at + 2) >> 2) & 3;
        if (!sync || !layer3 || bitrate == 0 || bitrate == 15 || rate == 3)
            fault(path + ": does not begin with an MPEG audio layer III frame");
    }
}

}  // namespace contenttest
