/*
 * Lays a stepped tutorial over a host node. The overlay becomes the child of an inverted clipping
 * node, so it is drawn everywhere except where the current step's stencil cuts a hole. Going on
 * swaps the visible step and the stencil together; after the last step the overlay tells the
 * manager and leaves its host. m_clipped says whether the clipping parent is still in use, and it
 * turns a second ending into a no-op.
 */
#include "GameTutorial/KivTutorialLayer.h"

#include "GameTutorial/TutorailManager.h"
#include "render/ClippingNode.h"

KivTutorialLayer* KivTutorialLayer::layer(ox::Node* hostNode, const char* layoutName) {
    if (!hostNode)
        return nullptr;
    KivTutorialLayer* overlay = fromLayout(layoutName ? layoutName : "");
    if (!overlay)
        return nullptr;
    overlay->initialize(hostNode);
    return overlay;
}

KivTutorialLayer::~KivTutorialLayer() {
    if (TutorailManager* tutorials = TutorailManager::getInstance())
        tutorials->onTutorialLayerGone(this);
}

void KivTutorialLayer::initialize(ox::Node* hostNode) {
    // Tags may have gaps: the nodes found are packed in tag order, so tags 1, 3 and 4 become steps
    // 0, 1 and 2. Only the first one found starts visible.
    for (int tag = 1; tag <= kMaxSteps; ++tag) {
        if (ox::Node* step = getChildByTag(tag)) {
            step->setVisible(m_steps.empty());
            m_steps.push_back(step);
        }
    }
    m_currentStep = 0;

    const ox::Size hostSize = hostNode->getContentSize();
    ox::ClippingNode* clipping = ox::ClippingNode::create();
    clipping->setAlphaThreshold(kAlphaThreshold);
    clipping->setInverted(true);
    clipping->setAnchorPoint(ox::Vec2(0.5f, 0.5f));
    clipping->setContentSize(hostSize);
    clipping->setPosition(ox::Vec2(hostSize.width / 2, hostSize.height / 2));
    clipping->setStencil(stencilOf(0));
    clipping->addChild(this);
    hostNode->addChild(clipping, kClippingZOrder);
    m_clipped = true;
}

ox::Node* KivTutorialLayer::stencilOf(int step) const {
    if (step < 0 || step >= getStepCount())
        return nullptr;
    return m_steps[step]->getChildByTag(kStencilTag);
}

int KivTutorialLayer::getCurrentStepTag() const {
    return m_currentStep < getStepCount() ? m_steps[m_currentStep]->getTag() : 0;
}

ox::ClippingNode* KivTutorialLayer::getClippingNdoe() const {
    return m_clipped ? dynamic_cast<ox::ClippingNode*>(getParent()) : nullptr;
}

void KivTutorialLayer::goNextStep() {
    // Ending removes the overlay from its host, which may hold its last reference.
    ox::RefPtr<KivTutorialLayer> keep(this);
    if (m_currentStep < getStepCount())
        m_steps[m_currentStep]->setVisible(false);
    ++m_currentStep;
    if (m_currentStep >= getStepCount()) {
        endTutorial();
        return;
    }
    m_steps[m_currentStep]->setVisible(true);
    if (ox::ClippingNode* clipping = getClippingNdoe())
        clipping->setStencil(stencilOf(m_currentStep));
}

void KivTutorialLayer::endTutorial() {
    ox::ClippingNode* clipping = getClippingNdoe();
    if (!clipping)
        return;
    ox::RefPtr<KivTutorialLayer> keep(this);
    clipping->setVisible(false);
    // Cleared before the manager is told, so a call back into endTutorial() from there returns at
    // once.
    m_clipped = false;
    if (TutorailManager* tutorials = TutorailManager::getInstance())
        tutorials->Endtutorail();
    // Without a manager that knew this overlay, it still leaves its host.
    dismiss();
}

void KivTutorialLayer::dismiss() {
    ox::RefPtr<KivTutorialLayer> keep(this);
    ox::Node* parent = getParent();
    m_clipped = false;
    // After an earlier dismissal the parent is null, the cast gives null too, and this block is
    // skipped.
    if (auto* clipping = dynamic_cast<ox::ClippingNode*>(parent)) {
        clipping->setStencil(nullptr);
        clipping->removeFromParent();
    }
    removeFromParent();
}
