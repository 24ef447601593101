#pragma once

#include "scene/Layer.h"
#include "kiv/KivScreen.h"

// Press feedback for whatever lies under it: the layer grows a little while a finger is down on it and
// shrinks back when the finger leaves or lifts. It never swallows the touch, so the controls below still get
// it.
class KivControlLayer final : public ox::Layer {
public:
    static constexpr int kTouchPriority = 1;
    static constexpr float kPressedScale = 1.1f;
    static constexpr float kScaleSeconds = 0.1f;

    static KivControlLayer* create() { return ox::createObject<KivControlLayer>(); }
    bool init() override;

    // Takes every touch while it and all its ancestors are visible; one that starts on the layer scales it
    // up.
    bool onTouchBegan(ox::Touch* touch) override;
    // A finger that has left the layer puts the scale back at once.
    void onTouchMoved(ox::Touch* touch) override;
    // A finger lifted on the layer scales it back down.
    void onTouchEnded(ox::Touch* touch) override;

private:
    bool isInside(const ox::Touch* touch) const;
    bool isShownAllTheWayUp() const;
    void scaleTo(float scale);
};

class KivControlLayerLoader final : public KivNodeLoader<KivControlLayerLoader, KivControlLayer> {};
