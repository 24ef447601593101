#pragma once

#include <string>
#include <vector>

#include "playGuide/PlayGuideDb.h"
#include "save/Savable.h"

// The help entries of the play guide, read from "play_guide" when the game scene loads. Persistent in name
// only: it has no keys, so saving and loading do nothing.
class PlayGuideManager final : public Savable {
public:
    // Kinds of page, by the page name's ending.
    enum FileType {
        FileTypeNone = 0,
        FileTypeImage = 1,   // ".png", under "program/"
        FileTypeLayout = 2,  // ".kivi"
    };

    static PlayGuideManager* createInstance();
    static PlayGuideManager* getInstance();
    static void deleteInstance();

    // A copy of the entry with the id (the last one when ids repeat); id 0, no title and no pages without
    // one.
    PlayGuideDbInfo getPlayGuideDbInfo(unsigned id) const;
    static int getFileType(const std::string& name);
    const std::vector<PlayGuideDbInfo>& getDbInfos() const { return m_rows; }

    void doSave(SaveFile* file) override;

    PlayGuideManager(const PlayGuideManager&) = delete;
    PlayGuideManager& operator=(const PlayGuideManager&) = delete;

private:
    PlayGuideManager();
    ~PlayGuideManager() override = default;

    std::vector<PlayGuideDbInfo> m_rows;
};
