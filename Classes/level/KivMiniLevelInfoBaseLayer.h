#pragma once

#include "scene/Layer.h"

// A panel of the in-level HUD: refreshed by the HUD every frame it shows, and asked whether it must stay shown.
class KivMiniLevelInfoBaseLayer : public ox::Layer {
public:
    virtual void updateUi() = 0;
    virtual bool mustBeShow() = 0;
};
