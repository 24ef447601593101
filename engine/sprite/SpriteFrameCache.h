#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/Ref.h"

namespace ox {

class SpriteFrame;

// Named sprite frames, filled from sprite sheets (the format is described in docs/sprite-sheets.md) or one by
// one. The cache holds one reference to each frame.
class SpriteFrameCache final {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Reads a sheet and adds its frames; a sheet read before is not read again. False (and one log line
    // naming the file) when the sheet is missing or broken or its texture does not load; a frame entry that
    // is unusable is skipped with a log line, the rest of the sheet still loads. Names already cached keep
    // their frame.
    bool addSpriteFramesWithFile(const std::string& sheetFile);
    // The same with the texture named by the caller instead of the sheet.
    bool addSpriteFramesWithFile(const std::string& sheetFile, const std::string& textureFile);
    // Stores (or replaces) a frame under a name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // The frame of that name. A name no sheet gave that names an image file gives a frame of the whole image
    // (cached under the name), so a picture may be packed in a sheet or shipped alone. Null (and a log line)
    // when neither exists.
    SpriteFrame* spriteFrameByName(const std::string& name);
    // Whether a frame of that name is cached, without the image-file fallback.
    bool hasSpriteFrame(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    // Drops the frames of a sheet and forgets that it was read.
    void removeSpriteFramesFromFile(const std::string& sheetFile);
    // Drops the frames nobody but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

    bool isSheetLoaded(const std::string& sheetFile) const;

    // A frame of the texture cache's stand-in (a magenta square), for readers that must show something where
    // a named picture is missing. Not stored under any name.
    SpriteFrame* standInFrame();
    size_t getSpriteFrameCount() const { return m_frames.size(); }

    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache() = default;
    // A sheet that lost frames is read again on its next request, so its frames come back.
    void forgetIncompleteSheets();

    std::map<std::string, RefPtr<SpriteFrame>> m_frames;
    RefPtr<SpriteFrame> m_standIn;
    // Full path of each sheet read, with the frame names it gave.
    std::map<std::string, std::vector<std::string>> m_sheets;
};

}  // namespace ox
