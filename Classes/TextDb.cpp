/*
 * Holds the game's texts in one map that is filled from an XML file and searched by key. Loading
 * creates the map if needed and adds to it, lookups copy the text out, and purge() discards the
 * map.
 */
#include "TextDb.h"

#include <map>
#include <memory>

#include <tinyxml.h>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/XmlText.h"

namespace {

constexpr const char* kTextFile = "text/text.xml";

std::unique_ptr<std::map<std::string, std::string>>& table() {
    // A null pointer means nothing has been loaded or the table was purged; lookups test for it
    // before searching.
    static std::unique_ptr<std::map<std::string, std::string>> texts;
    return texts;
}

}  // namespace

void TextDb::loadTextDbInfos() {
    auto& texts = table();
    // Created before the file is checked, so a failed load leaves an empty table or the earlier
    // entries.
    if (!texts)
        texts = std::make_unique<std::map<std::string, std::string>>();

    ox::FileUtils* files = ox::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(kTextFile);
    if (!files->isFileExist(path)) {
        ox::logError("TextDb: %s is missing, every text reads as empty", path.c_str());
        return;
    }
    TiXmlDocument document;
    ox::parseXml(document, files->getStringFromFile(path));
    const TiXmlElement* root = document.RootElement();
    if (document.Error() || !root) {
        ox::logError("TextDb: cannot parse %s: %s (line %d)", path.c_str(), document.ErrorDesc(),
                     document.ErrorRow());
        return;
    }
    for (const TiXmlElement* entry = root->FirstChildElement(); entry; entry = entry->NextSiblingElement()) {
        const char* name = entry->Attribute("Name");
        if (!name)
            continue;
        // TinyXML returns null for an absent attribute, which cannot become a std::string, so it
        // is stored as an empty text.
        const char* text = entry->Attribute("Text");
        // emplace() leaves an existing key alone, where operator[] would overwrite it.
        texts->emplace(name, text ? text : "");
    }
}

std::string TextDb::getText(const char* key) {
    std::string text;
    loadTextDbInfo(key, text);
    return text;
}

bool TextDb::loadTextDbInfo(const char* key, std::string& text) {
    const auto& texts = table();
    if (!texts || !key)
        return false;
    auto found = texts->find(key);
    if (found == texts->end())
        return false;
    text = found->second;
    return true;
}

void TextDb::purge() {
    table().reset();
}
