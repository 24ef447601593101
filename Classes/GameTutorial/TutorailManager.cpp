#include "GameTutorial/TutorailManager.h"

#include <algorithm>

#include "save/SaveFile.h"

namespace {
TutorailManager* g_instance = nullptr;
}

TutorailManager* TutorailManager::createInstance() {
    if (!g_instance)
        g_instance = new TutorailManager();
    return g_instance;
}

TutorailManager* TutorailManager::getInstance() {
    return g_instance;
}

void TutorailManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

TutorailManager::TutorailManager() {
    doLoad();
}

void TutorailManager::doLoad() {
    SaveFile* file = SaveFile::getInstance();
    if (!file || !file->isValid())
        return;
    for (unsigned id : SaveFile::splitUnitValue(file->getStringItem("Tutorials").c_str()))
        m_shownIds.push_back(static_cast<int>(id));
}

void TutorailManager::doSave(SaveFile* file) {
    std::vector<unsigned> ids(m_shownIds.begin(), m_shownIds.end());
    file->setStringItem("Tutorials", SaveFile::combineUintValues(ids));
}

void TutorailManager::beginTutorail(ox::Node* hostNode, int id) {
    (void)hostNode;  // the tutorial overlay is laid over it once tutorial layouts are part of the game
    if (hasTutorialed(id))
        return;
    m_guiding = true;
    m_currentId = id;
    m_shownIds.push_back(id);
}

void TutorailManager::nextStep() {
    // The steps belong to the tutorial's overlay; with none on screen there is nothing to advance.
}

void TutorailManager::Endtutorail() {
    m_guiding = false;
}

bool TutorailManager::hasTutorialed(int id) const {
    return std::find(m_shownIds.begin(), m_shownIds.end(), id) != m_shownIds.end();
}
