/*
 * Remembers opened boxes as a plain list of collectable ids and answers questions by scanning it.
 * The constructor restores the list from the open save file and doSave writes it back under the
 * same key. Level and item are not stored: they are looked up in CollectionDb when boxes are
 * counted.
 */
#include "TreasureBoxManager.h"

#include <algorithm>

#include "CollectionDb.h"
#include "save/SaveFile.h"

namespace {
TreasureBoxManager* g_instance = nullptr;
}

TreasureBoxManager* TreasureBoxManager::createInstance() {
    if (!g_instance)
        g_instance = new TreasureBoxManager();
    return g_instance;
}

TreasureBoxManager* TreasureBoxManager::getInstance() {
    return g_instance;
}

void TreasureBoxManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

TreasureBoxManager::TreasureBoxManager() {
    doLoad();
}

// Appends without looking for an earlier entry, so an id added twice is also counted twice. A
// caller that wants one entry per box asks isTreasureBoxUsed first.
void TreasureBoxManager::addUsedTreasureBox(unsigned collectableId) {
    m_usedIds.push_back(collectableId);
}

bool TreasureBoxManager::isTreasureBoxUsed(unsigned collectableId) const {
    return std::find(m_usedIds.begin(), m_usedIds.end(), collectableId) != m_usedIds.end();
}

int TreasureBoxManager::getUsedTreasureBoxCount(unsigned levelId, unsigned itemId) const {
    const CollectionDb* table = CollectionDb::getInstance();
    if (!table)
        return 0;
    int count = 0;
    for (unsigned id : m_usedIds) {
        const CollectionDbInfo* row = table->getCollectionDbInfo(id);
        if (row && row->levelId == levelId && row->itemId == itemId)
            ++count;
    }
    return count;
}

void TreasureBoxManager::doSave(SaveFile* file) {
    file->setStringItem("UsedTreasureBox", SaveFile::combineUintValues(m_usedIds));
}

void TreasureBoxManager::doLoad() {
    SaveFile* file = SaveFile::getInstance();
    // Without a valid save file the list stays as it is, which is empty during construction.
    if (!file || !file->isValid())
        return;
    m_usedIds = SaveFile::splitUnitValue(file->getStringItem("UsedTreasureBox").c_str());
}
