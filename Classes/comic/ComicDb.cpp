/*
 * Turns a comic's XML into nested parts, pages and items, in file order. Problems with the file
 * show as an empty list of parts and not as a failed call, so callers ask hasItems whether there
 * is anything to play.
 */
#include "comic/ComicDb.h"

#include <tinyxml.h>

#include <cstdlib>

#include "platform/FileUtils.h"
#include "platform/XmlText.h"

namespace {

// A missing attribute becomes an empty string, as a std::string must not be built from null.
std::string attribute(const TiXmlElement* element, const char* name) {
    const char* value = element->Attribute(name);
    return value ? value : "";
}

}  // namespace

bool ComicDbInfo::hasItems() const {
    for (const ComicArmature& part : armatures)
        for (const ComicPage& page : part.pages)
            if (!page.items.empty())
                return true;
    return false;
}

bool ComicDb::loadComicDbInfo(ComicDbInfo& info) {
    return loadDbInfo("comic/comic_" + std::to_string(info.comicId) + ".xml", info);
}

bool ComicDb::loadDbInfo(const std::string& path, ComicDbInfo& info) {
    // Cleared before any early return, so a reused info never keeps the parts of an earlier comic.
    info.armatures.clear();
    ox::FileUtils* files = ox::FileUtils::getInstance();
    if (!files->isFileExist(path))
        return true;
    TiXmlDocument doc;
    ox::parseXml(doc, files->getStringFromFile(path));
    const TiXmlElement* root = doc.RootElement();
    if (doc.Error() || !root)
        return true;
    // An id in the file replaces the caller's; without one the caller's id stays.
    if (const char* id = root->Attribute("id"))
        info.comicId = static_cast<unsigned>(std::strtoul(id, nullptr, 10));
    for (const TiXmlElement* part = root->FirstChildElement(); part; part = part->NextSiblingElement()) {
        ComicArmature armature;
        armature.armature = attribute(part, "armature");
        for (const TiXmlElement* page = part->FirstChildElement(); page; page = page->NextSiblingElement()) {
            ComicPage comicPage;
            comicPage.music = attribute(page, "music");
            // A missing page_time gives 0, because atof returns 0 for an empty string.
            comicPage.pageTime = static_cast<float>(std::atof(attribute(page, "page_time").c_str()));
            for (const TiXmlElement* item = page->FirstChildElement(); item; item = item->NextSiblingElement())
                comicPage.items.push_back({attribute(item, "animation"), attribute(item, "sound")});
            armature.pages.push_back(std::move(comicPage));
        }
        info.armatures.push_back(std::move(armature));
    }
    return true;
}
