#pragma once

#include "kiv/KivScreen.h"

// The curtain slid over the screen around a trip to the home hub ("animation_loading.kivi"): "bg_node" comes
// in from the left and goes out to the right, 200 points a step, one step every 0.01 s (per step, so the
// number of steps is the same whatever the frame rate). The game scene keeps one, hidden, for its life.
class KivAnimationLoadingLayer final : public KivScreen<KivAnimationLoadingLayer>,
                                       public KivLiveInstance<KivAnimationLoadingLayer> {
public:
    static constexpr float kStepSeconds = 0.01f;
    static constexpr float kStepPoints = 200;

    static const std::vector<Member> kMembers;

    // The curtain from its layout, autoreleased; null when the layout cannot be read.
    static KivAnimationLoadingLayer* layer();

    // Shows the layer with the curtain just left of the screen and slides it in until it stands at
    // -(3/8 of its width).
    void showAnimation();
    // Slides it on to the right until it stands at 1/4 of its width, then hides the layer.
    void hideAnimation();
    bool isShowing() const { return m_showing; }
    // The curtain's x.
    float getCurtainX() const { return m_x; }
    ox::Node* getCurtain() const { return m_bgNode; }

private:
    void step(float dt);
    float width() const;

    ox::Node* m_bgNode = nullptr;
    bool m_showing = false;
    float m_x = 1.0f;
};

class KivAnimationLoadingLayerLoader final
    : public KivNodeLoader<KivAnimationLoadingLayerLoader, KivAnimationLoadingLayer> {};
