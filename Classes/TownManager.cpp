/*
 * Keeps one shared copy of the town table: createInstance builds it once, the constructor fills
 * the rows from TownDb, and getBigMapTownItem searches them from the front and copies the first
 * match out.
 */
#include "TownManager.h"

namespace {
TownManager* g_instance = nullptr;
}

TownManager* TownManager::createInstance() {
    if (!g_instance)
        g_instance = new TownManager();
    return g_instance;
}

// Null before createInstance and again after deleteInstance.
TownManager* TownManager::getInstance() {
    return g_instance;
}

void TownManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

TownManager::TownManager() {
    TownDb::loadTownDbInfo(m_rows);
}

bool TownManager::getBigMapTownItem(TownDbInfo& info) const {
    for (const TownDbInfo& row : m_rows) {
        if (row.id == info.id) {
            info = row;
            return true;
        }
    }
    return false;
}
