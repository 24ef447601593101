/*
 * Loads a named armature, stretches it to fill a fixed cell and steps through its movements.
 * setArmature drops the old armature, builds the new one with makeArmature and starts movement 0;
 * changeAnimation moves on with playNextMovement, and showMovement then copies the playing
 * movement's name to the label. makeArmature and playNextMovement are static and serve
 * KivGmArmatureNormalSize as well.
 */
#include "kiv/KivGmArmatureCtrl.h"

#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "kiv/KivGmArmatureNormalSize.h"
#include "label/LabelTTF.h"

namespace {

constexpr float kCellWidth = 300;
constexpr float kCellHeight = 200;
constexpr int kArmatureZOrder = -10;

}  // namespace

ox::Armature* KivGmArmatureCtrl::makeArmature(const std::string& name) {
    if (name.empty())
        return nullptr;
    // The file is registered before create, which finds the armature by name among the registered
    // data.
    ox::ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/" + name + ".ExportJson");
    ox::Armature* armature = ox::Armature::create(name);
    if (armature)
        armature->setAnchorPoint(ox::Vec2(0.5f, 0.5f));
    return armature;
}

int KivGmArmatureCtrl::playNextMovement(ox::Armature* armature, int index) {
    const int count = armature ? armature->getAnimation()->getMovementCount() : 0;
    if (count == 0)
        return 0;
    // With 3 movements, index 2 gives 3 % 3 = 0; the check above keeps the modulo from dividing by
    // zero.
    index = (index + 1) % count;
    armature->getAnimation()->playWithIndex(index, -1, 1);
    return index;
}

const std::vector<KivGmArmatureCtrl::Member> KivGmArmatureCtrl::kMembers = {
    KIV_MEMBER("container", m_container),
    KIV_MEMBER("name", m_name),
    KIV_MEMBER("animation_name", m_animationName),
};

const std::vector<KivSelector> KivGmArmatureCtrl::kSelectors = {
    KIV_SELECTOR("change_animation", changeAnimation),
    KIV_SELECTOR("onNormalSize", onNormalSize),
};

KivGmArmatureCtrl* KivGmArmatureCtrl::layer() {
    return fromLayout("gm_armature_ctrl.kivi");
}

ox::Node* KivGmArmatureCtrlLoader::createNode(ox::Node* parent, ox::NodeReader* reader) {
    // A parent means another layout is placing this cell, so the cell's own layout is read in;
    // without one the loader's default node is made.
    if (parent)
        return KivGmArmatureCtrl::layer();
    return KivNodeLoader::createNode(parent, reader);
}

void KivGmArmatureCtrl::setArmature(const char* name) {
    if (m_armature) {
        m_armature->removeFromParent();
        m_armature = nullptr;
    }
    m_armatureName = name ? name : "";
    m_index = 0;
    if (m_name)
        m_name->setString(m_armatureName);
    if (!m_container || !(m_armature = makeArmature(m_armatureName)))
        return;
    const ox::Size size = m_armature->getContentSize();
    m_armature->setPosition(ox::Vec2(kCellWidth / 2, kCellHeight / 2));
    // Each axis scales by itself: a 150 x 400 armature gets 2 across and 0.5 up. An empty size
    // skips the scaling, which would divide by zero.
    if (size.width > 0 && size.height > 0) {
        m_armature->setScaleX(kCellWidth / size.width);
        m_armature->setScaleY(kCellHeight / size.height);
    }
    m_container->addChild(m_armature, kArmatureZOrder);
    if (m_armature->getAnimation()->getMovementCount() > 0)
        m_armature->getAnimation()->playWithIndex(0, -1, 1);
    showMovement();
}

void KivGmArmatureCtrl::showMovement() {
    if (m_animationName && m_armature)
        m_animationName->setString(m_armature->getAnimation()->getCurrentMovementID());
}

void KivGmArmatureCtrl::changeAnimation(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    m_index = playNextMovement(m_armature, m_index);
    showMovement();
}

void KivGmArmatureCtrl::onNormalSize(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (!m_armature || !getParent())
        return;
    if (KivGmArmatureNormalSize* viewer = KivGmArmatureNormalSize::layer()) {
        viewer->setArmature(m_armatureName.c_str());
        // Added to the cell's parent, so the viewer does not sit inside the cell.
        getParent()->addChild(viewer);
    }
}
