#include "activity/ActivityManager.h"

namespace {
ActivityManager* g_instance = nullptr;
}

ActivityManager* ActivityManager::createInstance() {
    if (!g_instance)
        g_instance = new ActivityManager();
    return g_instance;
}

ActivityManager* ActivityManager::getInstance() {
    return g_instance;
}

void ActivityManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

void ActivityManager::onGameEventNotify(int, int, int) {
    // The six daily activities take the event here, in their order, once they exist: the kill activity counts
    // code 4, the practice activity marks a won battle (24) and opens its groups on a hero level (6).
}
