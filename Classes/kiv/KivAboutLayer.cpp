/*
 * Wires the layout's "on_close" control to a handler that closes the popup by detaching it from
 * its parent.
 */
#include "kiv/KivAboutLayer.h"

const std::vector<KivSelector> KivAboutLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
};

KivAboutLayer* KivAboutLayer::layer(const char* layoutFile) {
    return fromLayout(layoutFile);
}

void KivAboutLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    removeFromParent();
}
