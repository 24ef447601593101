/*
 * Owns the single comic manager, which starts a comic as a scene on top of the game and tracks its
 * end; the player's quit sets the flag again through onComicEnd.
 */
#include "comic/ComicManager.h"

#include "UmengWrapper.h"
#include "base/Director.h"
#include "base/Log.h"
#include "comic/ComicDb.h"
#include "comic/KivComicScene.h"
#include "scene/Scene.h"

namespace {
ComicManager* g_instance = nullptr;
}

// Repeated calls return the same object; getInstance never creates one.
ComicManager* ComicManager::createInstance() {
    if (!g_instance)
        g_instance = new ComicManager();
    return g_instance;
}

ComicManager* ComicManager::getInstance() {
    return g_instance;
}

void ComicManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

void ComicManager::showComic(unsigned comicId) {
    m_comicEnded = false;
    ComicDbInfo info;
    info.comicId = comicId;
    ComicDb::loadComicDbInfo(info);
    ox::Scene* scene = info.hasItems() ? KivComicScene::scene(info) : nullptr;
    // Null means either no items or no player scene, and the flag is restored for both.
    if (!scene) {
        ox::logError("ComicManager: comic/comic_%u.xml has nothing to play", comicId);
        m_comicEnded = true;
        return;
    }
    ox::Director::getInstance()->pushScene(scene);
    if (comicId == 1)
        UmengWrapper::setUserLevel(1);
}
