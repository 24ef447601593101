/*
 * Builds a guide from the layout the caller names and hands its button press to the one listener,
 * attached after loading.
 */
#include "kiv/KivGuideLayer.h"

const std::vector<KivSelector> KivGuideLayer::kSelectors = {
    KIV_SELECTOR("on_function", onFunction),
};

KivGuideLayer* KivGuideLayer::layer(const char* layoutName, KivGuideLayerEvent* listener) {
    KivGuideLayer* guide = fromLayout(layoutName ? layoutName : "");
    if (guide)
        guide->m_listener = listener;
    return guide;
}

void KivGuideLayer::onFunction(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Without a listener the press does nothing.
    if (m_listener)
        m_listener->onGuideLayerFunction();
}
