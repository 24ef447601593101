#include "direct/PrizeMissionManager.h"

namespace {
PrizeMissionManager* g_instance = nullptr;
}

PrizeMissionManager* PrizeMissionManager::createInstance() {
    if (!g_instance)
        g_instance = new PrizeMissionManager();
    return g_instance;
}

PrizeMissionManager* PrizeMissionManager::getInstance() {
    return createInstance();
}

void PrizeMissionManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

void PrizeMissionManager::addItemCounts(int /*itemId*/, int /*count*/) {}
