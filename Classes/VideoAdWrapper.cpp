#include "VideoAdWrapper.h"

#include "VideoAdCallback.h"
#include "kiv/KivAdVideoAwardLayer.h"

namespace {
VideoAdWrapper* g_instance = nullptr;

// The one place the video award popup is opened (no caller gets here on this platform, see isHaveVideo()).
void showVideoAwardLayer(bool flag) {
    KivAdVideoAwardLayer::showLayer(flag);
}

}  // namespace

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

void VideoAdWrapper::showAd(bool flag) {
    m_showFlag = flag;
    showVideoAwardLayer(flag);
}

void VideoAdWrapper::onVideoAdFinished(bool completed) {
    if (m_delegate)
        m_delegate->videoAdFinished(completed);
}
