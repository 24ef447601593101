/*
 * Holds the one bridge object in a file-local pointer; deletion clears it, so a later creation
 * makes a new one.
 */
#include "GameKitWrapper.h"

namespace {
GameKitWrapper* g_instance = nullptr;
}

GameKitWrapper* GameKitWrapper::createInstance() {
    if (!g_instance)
        g_instance = new GameKitWrapper();
    return g_instance;
}

GameKitWrapper* GameKitWrapper::getInstance() {
    return g_instance;
}

void GameKitWrapper::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}
