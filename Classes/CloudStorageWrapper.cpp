/*
 * Keeps one shared instance behind a file-local pointer; deleteInstance() clears it, so a later
 * createInstance() builds a fresh one.
 */
#include "CloudStorageWrapper.h"

namespace {
CloudStorageWrapper* g_instance = nullptr;
}

CloudStorageWrapper* CloudStorageWrapper::createInstance() {
    if (!g_instance)
        g_instance = new CloudStorageWrapper();
    return g_instance;
}

CloudStorageWrapper* CloudStorageWrapper::getInstance() {
    return g_instance;
}

void CloudStorageWrapper::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}
