#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class ClippingNode;
}

// A layout wrapped in a clipping node: the layout's member "stencil" becomes the stencil, and the rest of the
// layout shows only outside it (inverted, alpha threshold 0.05).
class KivClippingLayer final : public KivScreen<KivClippingLayer> {
public:
    static constexpr float kAlphaThreshold = 0.05f;

    static const std::vector<Member> kMembers;

    // Reads `layoutName` (whose root is a KivClippingLayer) and returns the clipping node holding it,
    // centred on `node` and sized to it, autoreleased; null when the layout cannot be read.
    static ox::ClippingNode* layer(ox::Node* node, const char* layoutName);

    ox::Node* getStencil() const { return m_stencil; }

private:
    ox::Node* m_stencil = nullptr;
};

class KivClippingLayerLoader final : public KivNodeLoader<KivClippingLayerLoader, KivClippingLayer> {};
