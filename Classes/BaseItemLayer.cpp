/*
 * Gives map objects a shared selection marker and tap test. initialize() builds the hidden marker
 * once, and showAnimation() and hideAnimation() then only switch its visibility, doing nothing
 * when the armature could not be made.
 */
#include "BaseItemLayer.h"

#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "base/Log.h"

namespace {
const char* const kSelectArmatureFile = "armature/sc_ef.ExportJson";
const char* const kSelectArmature = "sc_ef";
const char* const kSelectMovement = "changmap_point_select";
}  // namespace

BaseItemLayer::~BaseItemLayer() = default;

void BaseItemLayer::initialize() {
    ox::ArmatureDataManager::getInstance()->addArmatureFileInfo(kSelectArmatureFile);
    ox::Armature* armature = ox::Armature::create(kSelectArmature);
    if (armature) {
        armature->getAnimation()->play(kSelectMovement);
        armature->setAnchorPoint(ox::Vec2(0.5f, 0.5f));
        armature->setVisible(false);
        m_selectAnimation = armature;
    } else {
        ox::logError("BaseItemLayer: %s has no armature \"%s\"", kSelectArmatureFile, kSelectArmature);
    }
    // These hooks come after the armature is stored, because the subclass places it through
    // m_selectAnimation. They run even if creation failed, so an override has to cope with an
    // empty pointer.
    initAnimationPosition();
    initItemType();
}

void BaseItemLayer::showAnimation() {
    if (m_selectAnimation)
        m_selectAnimation->setVisible(true);
}

void BaseItemLayer::hideAnimation() {
    if (m_selectAnimation)
        m_selectAnimation->setVisible(false);
}

bool BaseItemLayer::hitTest(const ox::Vec2& point) const {
    return getBoundingBox().containsPoint(point);
}

void BaseItemLayer::setViewVisible(bool visible) {
    m_viewVisible = visible;
    setVisible(visible);
}
