/*
 * Looks a role up, creates its animation in one of two formats and stands it in the layout's box.
 * Every way in ends in showRole(), which first takes away the previous figure, so at most one of
 * the two figure pointers is set. A monster is first turned into its role id. The fit flag is kept
 * between calls and decides whether the figure is shrunk to the box.
 */
#include "kiv/KivBossCtrl.h"

#include <algorithm>
#include <string>

#include "RoleDb.h"
#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "base/Log.h"
#include "battle/MonsterAiDb.h"
#include "label/LabelTTF.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

// Values of a role row's armatureType; showRole() logs any other value and shows nothing.
enum ArmatureType { ARMATURE_TYPE_ARMATURE = 0, ARMATURE_TYPE_SKELETON = 1 };

}  // namespace

const std::vector<KivBossCtrl::Member> KivBossCtrl::kMembers = {
    KIV_MEMBER("icon_container", m_iconContainer),
    KIV_MEMBER("level", m_level),
};

KivBossCtrl* KivBossCtrl::layer() {
    return fromLayout("boss_ctrl.kivi");
}

ox::Node* KivBossCtrl::getFigure() const {
    if (m_armature)
        return m_armature;
    return m_skeleton;
}

// With fitting on, a 200 x 300 figure in a 100 x 100 box has the ratios 0.5 and 0.33 and gets
// 0.33, so both sides fit. A 50 x 80 figure already fits and is not enlarged.
float KivBossCtrl::fitScale(const ox::Size& figure, const ox::Size& box, bool fit) {
    if (!fit || (figure.width <= box.width && figure.height <= box.height))
        return 1;
    // Guards the divisions below: a figure with no width can still be taller than the box and get
    // this far.
    if (figure.width <= 0 || figure.height <= 0)
        return 1;
    return std::min(box.width / figure.width, box.height / figure.height);
}

// Uses the fit flag left by the last two-argument call, or false if there was none.
void KivBossCtrl::initRole(unsigned roleId) {
    showRole(roleId);
}

void KivBossCtrl::initRole(unsigned roleId, bool fit) {
    m_fit = fit;
    showRole(roleId);
}

// Zero and an unknown monster return before showRole(), so a figure already on show stays.
void KivBossCtrl::initMonster(unsigned monsterId) {
    if (monsterId == 0)
        return;
    const MonsterAiDb* monsters = MonsterAiDb::getInstance();
    const MonsterAiDbInfo* row = monsters ? monsters->loadDbInfo(monsterId) : nullptr;
    if (!row) {
        ox::logError("KivBossCtrl::initMonster: no monster %u", monsterId);
        return;
    }
    showRole(row->roleId);
}

void KivBossCtrl::setArmatureOpacity(unsigned char opacity) {
    if (m_armature)
        m_armature->setOpacity(opacity);
    else if (m_skeleton)
        m_skeleton->setOpacity(opacity);
}

void KivBossCtrl::removeFigure() {
    if (m_armature)
        m_armature->removeFromParent();
    if (m_skeleton)
        m_skeleton->removeFromParent();
    // The pointers do not own the figures, which may be destroyed once they leave their parent, so
    // both are cleared at once.
    m_armature = nullptr;
    m_skeleton = nullptr;
}

void KivBossCtrl::showRole(unsigned roleId) {
    // Done before the lookup, so an unknown role leaves the box empty rather than showing the
    // previous role.
    removeFigure();
    const RoleDb* roles = RoleDb::getInstance();
    RoleDbInfo row;
    if (!roles || !roles->loadRoleDbInfo(roleId, row)) {
        ox::logError("KivBossCtrl::initRole: no role %u", roleId);
        return;
    }
    const std::string name = row.armature;
    ox::Node* figure = nullptr;
    if (row.armatureType == ARMATURE_TYPE_ARMATURE) {
        ox::ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/" + name + ".ExportJson");
        m_armature = ox::Armature::create(name);
        if (m_armature) {
            m_armature->getAnimation()->play(kIdle);
            // A zero-length step applies the idle animation's opening pose before the bounding box
            // is measured below.
            m_armature->update(0);
            figure = m_armature;
        }
    } else if (row.armatureType == ARMATURE_TYPE_SKELETON) {
        m_skeleton =
            ox::SkeletonAnimation::createWithFile("spine/" + name + ".json", "spine/" + name + ".atlas", 1);
        if (m_skeleton) {
            m_skeleton->setAnimation(0, kIdle, true);
            m_skeleton->update(0);
            figure = m_skeleton;
        }
    } else {
        ox::logError("KivBossCtrl::initRole: role %u has armature type %d", roleId, row.armatureType);
        return;
    }
    if (!figure) {
        ox::logError("KivBossCtrl::initRole: role %u has no animation \"%s\"", roleId, name.c_str());
        return;
    }
    const ox::Size box = m_iconContainer ? m_iconContainer->getContentSize() : ox::Size();
    const ox::Size size = figure->getBoundingBox().size;
    const float scale = fitScale(size, box, m_fit);
    figure->setScale(scale);
    // The size was measured before scaling, hence the factor. A 200 x 300 figure scaled by 1/3 in
    // a 100 x 100 box lands at (50, 0): half its scaled height below the middle, which centres a
    // figure whose origin is at its feet.
    figure->setPosition(box.width * 0.5f, box.height * 0.5f - size.height * 0.5f * scale);
    if (m_iconContainer)
        m_iconContainer->addChild(figure);
    else
        addChild(figure);
}

ox::Node* KivBossCtrlLoader::createNode(ox::Node* parent, ox::NodeReader* reader) {
    if (parent)
        return KivBossCtrl::layer();
    return KivNodeLoader::createNode(parent, reader);
}
