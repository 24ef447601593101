/*
 * Clips a node's children to the shape of a stencil node kept outside the child list. The
 * lifecycle methods therefore forward each step to the stencil themselves, after the base class
 * when entering and before it when leaving or cleaning up. visit() draws the stencil first and
 * then the children under the resulting clip.
 */
#include "render/ClippingNode.h"

#include "render/Renderer.h"

namespace ox {

ClippingNode* ClippingNode::create() {
    return createObject<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    if (!node->init(stencil)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool ClippingNode::init() {
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil) {
    if (!Node::init())
        return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == m_stencil.get())
        return;
    // This reference keeps the old stencil alive through its exit calls below, since m_stencil may
    // have held the last one.
    RefPtr<Node> old = m_stencil;
    m_stencil = stencil;
    if (isRunning()) {
        if (old) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        if (m_stencil) {
            m_stencil->onEnter();
            m_stencil->onEnterTransitionDidFinish();
        }
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (m_stencil)
        m_stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (m_stencil)
        m_stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (m_stencil)
        m_stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (m_stencil)
        m_stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (m_stencil)
        m_stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit() {
    if (!isVisible())
        return;
    if (!m_stencil) {
        Node::visit();
        return;
    }
    // The stencil lives in the clipping node's space.
    Renderer& renderer = Renderer::current();
    renderer.enterNode(*this);
    renderer.beginClipStencil(m_alphaThreshold, m_inverted);
    m_stencil->visit();
    renderer.endClipStencil();
    renderer.leaveNode();
    Node::visit();
    // The clip stays in force after endClipStencil() while the children draw, and has to be popped
    // here or it would reach later nodes.
    renderer.popClip();
}

}  // namespace ox
