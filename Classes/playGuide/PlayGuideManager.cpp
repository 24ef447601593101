/*
 * Keeps the play-guide rows in memory behind one shared instance. The constructor reads them once,
 * so getInstance() gives null before createInstance() and after deleteInstance(), and lookups in
 * between need no query.
 */
#include "playGuide/PlayGuideManager.h"

#include "base/Log.h"

namespace {

PlayGuideManager* g_instance = nullptr;

bool endsWith(const std::string& name, const char* ending) {
    const std::string tail(ending);
    // The size is tested first: for a name shorter than the ending the subtraction would wrap
    // around and compare() would throw.
    return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

PlayGuideManager* PlayGuideManager::createInstance() {
    if (!g_instance)
        g_instance = new PlayGuideManager();
    return g_instance;
}

PlayGuideManager* PlayGuideManager::getInstance() {
    return g_instance;
}

void PlayGuideManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

PlayGuideManager::PlayGuideManager() {
    // A failed query is logged and leaves m_rows empty, so each lookup then gives the default row.
    if (!PlayGuideDb::loadPlayGuideDbInfo(m_rows))
        ox::logError("PlayGuideManager: data.db has no readable table \"play_guide\"");
}

PlayGuideDbInfo PlayGuideManager::getPlayGuideDbInfo(unsigned id) const {
    for (auto row = m_rows.rbegin(); row != m_rows.rend(); ++row)
        if (row->id == id)
            return *row;
    return PlayGuideDbInfo();
}

int PlayGuideManager::getFileType(const std::string& name) {
    if (endsWith(name, ".png"))
        return FileTypeImage;
    if (endsWith(name, ".kivi"))
        return FileTypeLayout;
    return FileTypeNone;
}

void PlayGuideManager::doSave(SaveFile* file) {
    (void)file;
}
