#pragma once

#include <vector>

#include "kiv/KivScreen.h"

namespace ox {
class ClippingNode;
}

// The overlay of one tutorial, built from its layout ("tutorialNN.kivi"): the layout is drawn over the whole
// host except inside the current step's cut-out, so the control beneath shows and stays usable (the overlay
// takes no touches). Steps are the root's children tagged 1 to 10, in tag order (missing tags are skipped);
// each step's child tagged 1 is its cut-out. The overlay lives in a clipping node on the host and tells the
// tutorial manager when it goes, whether it ended or its host went away.
class KivTutorialLayer final : public KivScreen<KivTutorialLayer> {
public:
    static constexpr int kMaxSteps = 10;
    static constexpr int kStencilTag = 1;
    static constexpr int kClippingZOrder = 99999;
    static constexpr float kAlphaThreshold = 0.05f;

    // The overlay of the layout laid over the host, autoreleased; null without a host, or when the layout
    // cannot be read or its root is not an overlay.
    static KivTutorialLayer* layer(ox::Node* hostNode, const char* layoutName);

    // Hides the current step and shows the next one; after the last step the tutorial ends.
    void goNextStep();
    // Hides the cut-out and has the manager end the tutorial; nothing once ended.
    void endTutorial();
    // The clipping node that holds the overlay on its host; null once the tutorial ended.
    ox::ClippingNode* getClippingNdoe() const;
    // Takes the overlay and its clipping node off the host.
    void dismiss();

    int getStepCount() const { return static_cast<int>(m_steps.size()); }
    int getCurrentStep() const { return m_currentStep; }
    // The tag of the step shown now; 0 once the steps are used up.
    int getCurrentStepTag() const;

    ~KivTutorialLayer() override;

private:
    void initialize(ox::Node* hostNode);
    ox::Node* stencilOf(int step) const;

    std::vector<ox::Node*> m_steps;  // children of the layer
    int m_currentStep = 0;
    bool m_clipped = false;
};

class KivTutorialLayerLoader final : public KivNodeLoader<KivTutorialLayerLoader, KivTutorialLayer> {};
