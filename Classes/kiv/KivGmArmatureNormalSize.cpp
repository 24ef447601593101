/*
 * Shows one armature unscaled at the centre of its layer, with KivGmArmatureCtrl's static helpers
 * making the armature and stepping m_index through its movements until onOk takes the viewer off
 * its parent.
 */
#include "kiv/KivGmArmatureNormalSize.h"

#include "armature/Armature.h"
#include "kiv/KivGmArmatureCtrl.h"

const std::vector<KivSelector> KivGmArmatureNormalSize::kSelectors = {
    KIV_SELECTOR("on_ok", onOk),
    KIV_SELECTOR("change_animation", changeAnimation),
};

KivGmArmatureNormalSize* KivGmArmatureNormalSize::layer() {
    return fromLayout("gm_armatrue_normalsize.kivi");
}

void KivGmArmatureNormalSize::setArmature(const char* name) {
    if (m_armature) {
        m_armature->removeFromParent();
        // The pointer does not own the armature and may dangle once the child is removed.
        m_armature = nullptr;
    }
    m_index = 0;
    // A null or empty name makes no armature, so it simply clears the viewer.
    if (!(m_armature = KivGmArmatureCtrl::makeArmature(name ? name : "")))
        return;
    const ox::Size size = getContentSize();
    m_armature->setPosition(ox::Vec2(size.width / 2, size.height / 2));
    addChild(m_armature);
    if (m_armature->getAnimation()->getMovementCount() > 0)
        m_armature->getAnimation()->playWithIndex(0, -1, 1);
}

void KivGmArmatureNormalSize::onOk(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    removeFromParent();
}

void KivGmArmatureNormalSize::changeAnimation(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    m_index = KivGmArmatureCtrl::playNextMovement(m_armature, m_index);
}
