/*
 * Turns a script file into an id and a list of property maps. The two lookups by number only build
 * a path and pass it to the path form, which does all the reading.
 */
#include "cutscenes/CutscenesDb.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/XmlText.h"

namespace {
// Formats with a single %u ignore b. The longest path, with two ten-digit numbers, takes 45
// characters and fits.
std::string scriptPath(const char* format, unsigned a, unsigned b = 0) {
    char path[64];
    std::snprintf(path, sizeof path, format, a, b);
    return path;
}
}  // namespace

bool CutscenesDb::loadDbInfo(unsigned scriptId, CutscenesDbInfo& info) {
    return loadDbInfo(scriptPath("cutscenes/cutscenes_%u.xml", scriptId), info);
}

bool CutscenesDb::loadDbInfo(unsigned npcId, unsigned storyId, CutscenesDbInfo& info) {
    // The file name puts the story first, the reverse of the parameters: character 7 at step 3
    // tries cutscenes_3_7.xml, then cutscenes_0_7.xml.
    const std::string stepScript = scriptPath("cutscenes/cutscenes_%u_%u.xml", storyId, npcId);
    if (ox::FileUtils::getInstance()->isFileExist(stepScript))
        return loadDbInfo(stepScript, info);
    return loadDbInfo(scriptPath("cutscenes/cutscenes_0_%u.xml", npcId), info);
}

bool CutscenesDb::loadDbInfo(const std::string& path, CutscenesDbInfo& info) {
    info = CutscenesDbInfo();
    ox::FileUtils* files = ox::FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        ox::logError("CutscenesDb: %s: no such file", path.c_str());
        return false;
    }
    const std::string text = files->getStringFromFile(path);
    TiXmlDocument doc;
    ox::parseXml(doc, text);
    const TiXmlElement* root = doc.RootElement();
    if (doc.Error() || !root) {
        ox::logError("CutscenesDb: %s: %s", path.c_str(), doc.Error() ? doc.ErrorDesc() : "no root element");
        return false;
    }
    // Without the attribute the id stays 0 and the script still loads.
    if (const char* id = root->Attribute("id"))
        info.id = static_cast<unsigned>(std::strtoul(id, nullptr, 10));
    for (const TiXmlElement* item = root->FirstChildElement(); item; item = item->NextSiblingElement()) {
        CutscenesProperties properties;
        for (const TiXmlElement* p = item->FirstChildElement(); p; p = p->NextSiblingElement()) {
            // An element without text is left out, as if the key were absent; of repeated keys the
            // last wins.
            if (const char* value = p->GetText())
                properties[p->Value()] = value;
        }
        // An item without properties is kept as an empty map; the runner skips it for lack of a
        // "Type".
        info.items.push_back(std::move(properties));
    }
    return true;
}
