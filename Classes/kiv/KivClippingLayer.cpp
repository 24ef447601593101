/*
 * Loads a layout, moves its stencil node out into a new clipping node and puts the remaining
 * layout inside that node. A layout without a stencil is logged but still returned wrapped.
 */
#include "kiv/KivClippingLayer.h"

#include "base/Log.h"
#include "render/ClippingNode.h"

const std::vector<KivClippingLayer::Member> KivClippingLayer::kMembers = {
    KIV_MEMBER("stencil", m_stencil),
};

ox::ClippingNode* KivClippingLayer::layer(ox::Node* node, const char* layoutName) {
    KivClippingLayer* content = fromLayout(layoutName);
    if (!content)
        return nullptr;
    ox::ClippingNode* clipping = ox::ClippingNode::create();
    if (ox::Node* stencil = content->m_stencil) {
        // The stencil is held by the clipping node, not drawn as part of the layout.
        ox::RefPtr<ox::Node> keep(stencil);
        // Without the extra reference above, leaving the parent could destroy the stencil before
        // setStencil() takes it.
        stencil->removeFromParent();
        clipping->setStencil(stencil);
    } else {
        ox::logError("KivClippingLayer: %s has no stencil", layoutName ? layoutName : "");
    }
    clipping->setAlphaThreshold(kAlphaThreshold);
    clipping->setInverted(true);
    clipping->setAnchorPoint(ox::Vec2(0.5f, 0.5f));
    const ox::Size size = node ? node->getContentSize() : ox::Size();
    clipping->setContentSize(size);
    // With the centred anchor, a 200 x 100 node gives (100, 50).
    clipping->setPosition(size.width / 2, size.height / 2);
    clipping->addChild(content);
    return clipping;
}
