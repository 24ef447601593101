/*
 * Keeps sprite frames by name and fills that store from XML sprite sheets, single calls or whole
 * image files. Reading a sheet resolves its path, parses it, loads its texture, then checks each
 * entry with `readFrame` before a frame is made. Two maps must agree: `m_frames` owns the frames,
 * and `m_sheets` records which names each sheet accounts for. Removing frames by name or for lack
 * of use therefore also drops the record of sheets that are no longer whole, which lets a later
 * request read them again.
 */
#include "sprite/SpriteFrameCache.h"

#include <tinyxml.h>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/XmlText.h"
#include "sprite/SpriteFrame.h"
#include "sprite/Texture2D.h"
#include "sprite/TextureCache.h"

namespace ox {

namespace {

SpriteFrameCache* g_instance = nullptr;

// Keeps the trailing slash so a file name can be appended directly: "ui/menu.xml" gives "ui/", and
// a bare file name gives an empty string.
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withExtension(const std::string& path, const std::string& extension) {
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a directory, so "v1.2/menu" becomes "v1.2/menu.png"
    // rather than losing part of its path.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + extension;
    return path.substr(0, dot) + extension;
}

// An attribute read as a number; `fallback` when absent, false when present but not a number.
bool readNumber(const TiXmlElement* e, const char* name, float fallback, float& out) {
    const char* text = e->Attribute(name);
    if (!text) {
        out = fallback;
        return true;
    }
    double value = 0;
    if (e->QueryDoubleAttribute(name, &value) != TIXML_SUCCESS)
        return false;
    out = static_cast<float>(value);
    return true;
}

struct FrameEntry {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// Empty string when the entry is usable, else why not.
std::string readFrame(const TiXmlElement* e, const Texture2D* texture, FrameEntry& f) {
    // `f` is filled step by step, so its contents count only when the returned string is empty.
    const char* name = e->Attribute("name");
    if (!name || !*name)
        return "frame without a name";
    f.name = name;
    float x, y, w, h, offsetX, offsetY, originalW, originalH;
    // A missing attribute becomes -1, which the range check below turns into the "missing"
    // message; text that is not a number fails here instead.
    if (!readNumber(e, "x", -1, x) || !readNumber(e, "y", -1, y) || !readNumber(e, "w", -1, w) ||
        !readNumber(e, "h", -1, h))
        return "bad number in the rectangle of frame '" + f.name + "'";
    if (x < 0 || y < 0 || w <= 0 || h <= 0)
        return "missing or empty rectangle of frame '" + f.name + "'";
    int rotated = 0;
    if (e->Attribute("rotated") && e->QueryIntAttribute("rotated", &rotated) != TIXML_SUCCESS)
        return "bad 'rotated' of frame '" + f.name + "'";
    // Without these attributes the frame counts as untrimmed: no offset, and an original size
    // equal to the rectangle.
    if (!readNumber(e, "offsetX", 0, offsetX) || !readNumber(e, "offsetY", 0, offsetY) ||
        !readNumber(e, "originalW", w, originalW) || !readNumber(e, "originalH", h, originalH))
        return "bad number in the offsets of frame '" + f.name + "'";
    if (originalW < w || originalH < h)
        return "original size smaller than frame '" + f.name + "'";
    f.rotated = rotated != 0;
    // `w` and `h` are the size as shown, so a rotated frame swaps them for the bounds check: 30 x
    // 50 at x = 100 reaches texture column 150, not 130.
    float storedW = f.rotated ? h : w;
    float storedH = f.rotated ? w : h;
    if (x + storedW > texture->getPixelsWide() || y + storedH > texture->getPixelsHigh())
        return "frame '" + f.name + "' lies outside its texture";
    f.rect = Rect(x, y, w, h);
    f.offset = Vec2(offsetX, offsetY);
    f.originalSize = Size(originalW, originalH);
    return std::string();
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!g_instance)
        g_instance = new SpriteFrameCache();
    return g_instance;
}

// The pointer is cleared so that the next `getInstance` builds a fresh, empty cache.
void SpriteFrameCache::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetFile) {
    return addSpriteFramesWithFile(sheetFile, std::string());
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetFile, const std::string& textureFile) {
    FileUtils* files = FileUtils::getInstance();
    // Sheets are keyed by full path, so different spellings that resolve to the same file count as
    // one sheet.
    std::string fullPath = files->fullPathForFilename(sheetFile);
    if (m_sheets.count(fullPath))
        return true;
    if (sheetFile.empty() || !files->isFileExist(fullPath)) {
        logError("SpriteFrameCache: sprite sheet not found: %s", sheetFile.c_str());
        return false;
    }

    TiXmlDocument doc;
    parseXml(doc, files->getStringFromFile(fullPath));
    if (doc.Error()) {
        logError("SpriteFrameCache: cannot parse sprite sheet %s: %s (line %d)", fullPath.c_str(),
                 doc.ErrorDesc(), doc.ErrorRow());
        return false;
    }
    const TiXmlElement* root = doc.RootElement();
    if (!root || root->ValueStr() != "spritesheet") {
        logError("SpriteFrameCache: %s is not a sprite sheet (no <spritesheet> root)", fullPath.c_str());
        return false;
    }

    // A texture named by the caller is used as given. One named by the sheet is relative to the
    // sheet's directory unless it starts with a slash, and with no name the sheet's own name with
    // ".png" is tried.
    std::string texturePath = textureFile;
    if (texturePath.empty()) {
        const char* named = root->Attribute("texture");
        std::string name =
            named && *named ? named : withExtension(fullPath.substr(directoryOf(fullPath).size()), ".png");
        texturePath = name[0] == '/' ? name : directoryOf(fullPath) + name;
    }
    if (!files->isFileExist(texturePath)) {
        logError("SpriteFrameCache: sprite sheet %s: texture %s not found", fullPath.c_str(),
                 texturePath.c_str());
        return false;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    if (!texture) {
        logError("SpriteFrameCache: sprite sheet %s: texture %s does not load", fullPath.c_str(),
                 texturePath.c_str());
        return false;
    }

    // The sheet is recorded only once its texture has loaded, so the failures above can be retried
    // by calling again. From here it counts as read even if entries are skipped.
    std::vector<std::string>& names = m_sheets[fullPath];
    for (const TiXmlElement* e = root->FirstChildElement("frame"); e; e = e->NextSiblingElement("frame")) {
        FrameEntry entry;
        std::string problem = readFrame(e, texture, entry);
        if (!problem.empty()) {
            logError("SpriteFrameCache: sprite sheet %s (line %d): %s; skipped", fullPath.c_str(), e->Row(),
                     problem.c_str());
            continue;
        }
        auto cached = m_frames.find(entry.name);
        if (cached != m_frames.end()) {
            // Left from an earlier read of this sheet: still one of its frames.
            if (cached->second->getTexture() == texture)
                names.push_back(entry.name);
            continue;
        }
        m_frames[entry.name] = SpriteFrame::createWithTexture(texture, entry.rect, entry.rotated,
                                                              entry.offset, entry.originalSize);
        names.push_back(entry.name);
    }
    return true;
}

// Replacing a frame leaves the sheet records alone: they track names, so a sheet that gave this
// name still counts as complete.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty())
        return;
    m_frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) {
    auto it = m_frames.find(name);
    if (it != m_frames.end())
        return it->second.get();

    // The name itself is tried as an image path, and only after the map lookup, so a cached frame
    // wins over a file of the same name.
    if (name.empty() || !FileUtils::getInstance()->isFileExist(name)) {
        logError("SpriteFrameCache: no sprite frame or image named '%s'", name.c_str());
        return nullptr;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(name);
    if (!texture)
        return nullptr;
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
    // Later calls find this frame in the map. It belongs to no sheet, so it goes only through
    // removal by name, as unused, or with everything.
    m_frames[name] = frame;
    return frame;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const {
    return m_frames.count(name) != 0;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    if (m_frames.erase(name))
        forgetIncompleteSheets();
}

// Does nothing for a sheet that is not recorded as read.
void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheetFile) {
    auto it = m_sheets.find(FileUtils::getInstance()->fullPathForFilename(sheetFile));
    if (it == m_sheets.end())
        return;
    for (const auto& name : it->second)
        m_frames.erase(name);
    m_sheets.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    bool removed = false;
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // The map's own reference is the one that remains when nobody else holds the frame.
        if (it->second->getReferenceCount() == 1) {
            // `erase` returns the next iterator; advancing the erased one would be undefined.
            it = m_frames.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    if (removed)
        forgetIncompleteSheets();
}

// One missing name is enough to drop a sheet's record. Its remaining frames stay cached and are
// matched up again when the sheet is next read.
void SpriteFrameCache::forgetIncompleteSheets() {
    for (auto it = m_sheets.begin(); it != m_sheets.end();) {
        bool complete = true;
        for (const auto& name : it->second)
            if (!m_frames.count(name))
                complete = false;
        it = complete ? std::next(it) : m_sheets.erase(it);
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    m_frames.clear();
    m_sheets.clear();
}

SpriteFrame* SpriteFrameCache::standInFrame() {
    Texture2D* texture = TextureCache::getInstance()->standInTexture();
    if (!m_standIn || m_standIn->getTexture() != texture)
        m_standIn = SpriteFrame::createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
    return m_standIn.get();
}

bool SpriteFrameCache::isSheetLoaded(const std::string& sheetFile) const {
    return m_sheets.count(FileUtils::getInstance()->fullPathForFilename(sheetFile)) != 0;
}

}  // namespace ox
