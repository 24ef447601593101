/*
 * Finds the effect of an area type by a linear scan over the root's children, so among duplicate
 * types the first in file order wins. Each check that can fail comes before the first write to the
 * result.
 */
#include "AreaEffectDb.h"

#include <tinyxml.h>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/XmlText.h"

namespace {
const char* const kAreaEffectFile = "areaEffect/areaEffect.xml";

std::string attributeOf(const TiXmlElement* e, const char* name) {
    const char* v = e->Attribute(name);
    // A missing attribute reads as null, which must not reach the std::string constructor, so it
    // becomes empty text.
    return v ? v : "";
}
}  // namespace

bool AreaEffectDb::loadAreaEffectDbInfo(const std::string& areaType, AreaEffectDbInfo& info) {
    if (areaType.empty())
        return false;
    std::string text = ox::FileUtils::getInstance()->getStringFromFile(kAreaEffectFile);
    if (text.empty())
        return false;
    TiXmlDocument doc;
    ox::parseXml(doc, text);
    if (doc.Error()) {
        ox::logPrint(ox::LogPriority::Warn, "orvix", "AreaEffectDb: %s: %s", kAreaEffectFile,
                     doc.ErrorDesc());
        return false;
    }
    const TiXmlElement* root = doc.RootElement();
    if (!root)
        return false;
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const char* type = e->Attribute("AreaType");
        // The null test comes first, because a string cannot be compared with a null pointer.
        if (!type || areaType != type)
            continue;
        info.areaType = areaType;
        info.effectType = attributeOf(e, "EffectType");
        info.name = attributeOf(e, "Name");
        info.sound = attributeOf(e, "Sound");
        return true;
    }
    return false;
}
