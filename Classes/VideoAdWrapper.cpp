#include "VideoAdWrapper.h"

namespace {
VideoAdWrapper* g_instance = nullptr;
}

VideoAdWrapper* VideoAdWrapper::createInstance() {
    if (!g_instance)
        g_instance = new VideoAdWrapper();
    return g_instance;
}

VideoAdWrapper* VideoAdWrapper::getInstance() {
    return g_instance;
}

void VideoAdWrapper::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}
