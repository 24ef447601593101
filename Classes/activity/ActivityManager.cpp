#include "activity/ActivityManager.h"

#include <string>

#include "base/EventLog.h"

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

void ActivityManager::onGameEventNotify(GameEventType type, int param, int count) {
    // The six daily activities take the event here, in their order, once the game has them (the kill activity
    // counts code 4, the practice activity marks a won battle, 24, and opens its groups on a hero level, 6).
    // Until then each event is reported, so a run shows what they would have heard.
    ox::EventLog::emit("activity", "onGameEventNotify type=" + std::to_string(type) +
                                       " param=" + std::to_string(param) + " count=" + std::to_string(count) +
                                       " (no daily activities yet)");
}
