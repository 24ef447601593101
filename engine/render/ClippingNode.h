#pragma once

#include "scene/Node.h"

namespace ox {

// Shows its children only where its stencil node draws (or only where it does not, when inverted). A stencil
// drawn from a texture counts only its pixels whose alpha is above the threshold (1 = the whole stencil
// shape). The stencil is not a child: the clipping node holds it, visits it before its children and passes
// its entering and leaving the running scene on to it.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    bool init(Node* stencil);

    Node* getStencil() const { return m_stencil.get(); }
    // Replaces the stencil; a running clipping node lets the old one leave and the new one enter.
    void setStencil(Node* stencil);

    float getAlphaThreshold() const { return m_alphaThreshold; }
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    bool isInverted() const { return m_inverted; }
    void setInverted(bool inverted) { m_inverted = inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void visit() override;

private:
    RefPtr<Node> m_stencil;
    float m_alphaThreshold = 1;
    bool m_inverted = false;
};

}  // namespace ox
