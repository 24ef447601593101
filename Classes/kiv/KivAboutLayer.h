#pragma once

#include "kiv/KivScreen.h"

// The about popup of the title scene; it binds no members and only closes.
class KivAboutLayer final : public KivScreen<KivAboutLayer> {
public:
    static const std::vector<KivSelector> kSelectors;

    // The popup read from `layoutFile` ("about.kivi"), autoreleased; null when the layout cannot be read or
    // is not an about popup. The caller adds it.
    static KivAboutLayer* layer(const char* layoutFile);

    void onClose(ox::Ref* sender, unsigned int controlEvent);
};

class KivAboutLayerLoader final : public KivNodeLoader<KivAboutLayerLoader, KivAboutLayer> {};
