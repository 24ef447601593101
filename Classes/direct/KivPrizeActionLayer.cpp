/*
 * Runs a timed popup around a medal card. The popup is filled with setPrizeMission() and its
 * countdown started with playAction(). Whether it ends by the timer or by leaving the scene, it
 * goes through endEffect(), which clears the manager's playing flag.
 */
#include "direct/KivPrizeActionLayer.h"

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "direct/KivPrizeAnimationLayer.h"
#include "direct/PrizeMissionManager.h"

const std::vector<KivSelector> KivPrizeActionLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
};

KivPrizeActionLayer* KivPrizeActionLayer::layer() {
    KivPrizeActionLayer* popup = fromLayout("prize_action.kivi");
    if (popup)
        popup->initialize();
    return popup;
}

bool KivPrizeActionLayer::initialize() {
    m_animation = KivPrizeAnimationLayer::layer();
    if (m_animation)
        addChild(m_animation);
    return m_animation != nullptr;
}

void KivPrizeActionLayer::setPrizeMission(const PrizeMissionDbInfo& row) {
    if (m_animation)
        m_animation->setPrizeMission(row);
}

void KivPrizeActionLayer::playAction() {
    runAction(ox::Sequence::create(ox::DelayTime::create(kShowSeconds),
                                   ox::CallFunc::create(this, &KivPrizeActionLayer::removeLayerSelf)));
}

// Takes effect once per popup, because removeLayerSelf() and onExit() can both come here for the
// same one. A second clear could reset the flag while a later popup is playing.
void KivPrizeActionLayer::endEffect() {
    if (m_ended)
        return;
    m_ended = true;
    if (PrizeMissionManager* missions = PrizeMissionManager::getInstanceIfExists())
        missions->setIsPlayingEffect(false);
}

void KivPrizeActionLayer::removeLayerSelf() {
    // Done before removeFromParent(), which may release this popup.
    endEffect();
    removeFromParent();
}

void KivPrizeActionLayer::onExit() {
    endEffect();
    KivScreen::onExit();
}

void KivPrizeActionLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
}
