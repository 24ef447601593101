#include "ShareWrapper.h"

#include "base/Log.h"

namespace {
ShareWrapper* g_instance = nullptr;
}

ShareWrapper* ShareWrapper::createInstance() {
    if (!g_instance)
        g_instance = new ShareWrapper();
    return g_instance;
}

ShareWrapper* ShareWrapper::getInstance() {
    return g_instance;
}

void ShareWrapper::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

void ShareWrapper::shareResult(bool success) {
    // A successful share earns the player account's share award; the account hooks in here
    // (User::giveShareAward) once it is part of the game.
    ox::log("shareResult %d", success ? 1 : 0);
}
