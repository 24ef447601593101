#include "PushWrapper.h"

namespace {
PushWrapper* g_instance = nullptr;
}

PushWrapper* PushWrapper::createInstance() {
    if (!g_instance)
        g_instance = new PushWrapper();
    return g_instance;
}

PushWrapper* PushWrapper::getInstance() {
    return g_instance;
}

void PushWrapper::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}
