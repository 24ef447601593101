/*
 * Turns the tile maps of one level into an XML list of their countable objects and saves it as a
 * file. The level row gives the first map id, and further maps are read by consecutive ids until
 * one is missing or unreadable. Saving builds the document anew each time, so nothing is kept
 * between calls.
 */
#include "MapObjectListWriter.h"

#include <tinyxml.h>

#include <filesystem>
#include <memory>

#include "base/Log.h"
#include "battle/SingleOutManager.h"
#include "level/LevelDb.h"
#include "platform/FileUtils.h"
#include "tmx/TmxMapData.h"

namespace {

constexpr int kMaxMaps = 99;

bool isListed(const std::string& kind, unsigned id) {
    if (kind == "collection" || kind == "hang_pet" || kind == "scenery")
        return true;
    // A character counts only when a duel record exists for its id; the other three kinds count
    // whatever their id.
    return kind == "npc" && SingleOutManager::getInstance()->loadSingleOutInfo(id) != nullptr;
}

}  // namespace

void MapObjectListWriter::buildDocument(unsigned levelId, TiXmlDocument& doc) {
    doc.Clear();
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
    TiXmlElement* root = new TiXmlElement("BigMaps");
    doc.LinkEndChild(root);
    const LevelDbInfo* level =
        LevelDb::getInstance() ? LevelDb::getInstance()->loadLevelDbInfo(levelId) : nullptr;
    // An unknown level leaves a document with an empty root, which initSearchInfo still saves.
    if (!level) {
        ox::logError("map object list: the level %u has no row", levelId);
        return;
    }
    ox::FileUtils* files = ox::FileUtils::getInstance();
    for (int n = 0; n < kMaxMaps; ++n) {
        // Widened before the addition, so an id near the 32-bit limit cannot wrap round to another
        // map. With first map 301, n = 2 gives map/map_303.tmx.
        long long mapId = static_cast<long long>(level->mapId) + n;
        std::string file = "map/map_" + std::to_string(mapId) + ".tmx";
        if (mapId < 0 || !files->isFileExist(files->fullPathForFilename(file)))
            break;
        std::unique_ptr<ox::TmxMapData> map = ox::TmxMapData::load(file);
        if (!map)
            break;
        const ox::TmxObjectGroup* group = map->getObjectGroup("objects");
        if (!group)
            continue;
        TiXmlElement* levelElement = new TiXmlElement("level");
        levelElement->SetAttribute("map_id", std::to_string(mapId));
        TiXmlElement* objects = new TiXmlElement("objects");
        levelElement->LinkEndChild(objects);
        root->LinkEndChild(levelElement);
        for (const ox::TmxObject& object : group->objects) {
            std::string kind = object.get("name");
            unsigned id = ox::TmxValue(ox::TmxValue::Type::String, object.get("type")).asUint();
            if (!isListed(kind, id))
                continue;
            TiXmlElement* element = new TiXmlElement(kind);
            element->SetAttribute("name", kind);
            element->SetAttribute("type", std::to_string(id));
            objects->LinkEndChild(element);
        }
        // Reached only by a map that has the group: a big-map level whose first map lacks it goes
        // on to the next id.
        if (level->levelType == LevelTypeBigMap)
            break;
    }
}

std::string MapObjectListWriter::getOutputPath(unsigned levelId) {
    return ox::FileUtils::getInstance()->getWritablePath() + "xml/map_xml_" + std::to_string(levelId) +
           ".xml";
}

bool MapObjectListWriter::initSearchInfo(unsigned levelId) {
    TiXmlDocument doc;
    buildDocument(levelId, doc);
    std::string path = getOutputPath(levelId);
    std::error_code error;
    // The folder must exist before saving, since TinyXML does not create it; a folder already
    // there is no error.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (error || !doc.SaveFile(path)) {
        ox::logError("map object list of level %u: %s cannot be written", levelId, path.c_str());
        return false;
    }
    ox::logPrint(ox::LogPriority::Info, "orvix", "map object list of level %u written to %s", levelId,
                 path.c_str());
    return true;
}
