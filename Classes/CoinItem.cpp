/*
 * Shows a coin that plays one movement while lying and another when taken. flush() starts the
 * second movement and a delay together, and the node removes itself when the delay ends.
 */
#include "CoinItem.h"

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"

CoinItem* CoinItem::create() {
    return ox::initObject(new CoinItem());
}

bool CoinItem::init() {
    if (!ox::Node::init())
        return false;
    ox::ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/sc_obj.ExportJson");
    if ((m_armature = ox::Armature::create("sc_obj"))) {
        addChild(m_armature);
        m_armature->getAnimation()->play("sc_obj_qianbi");
    }
    return true;
}

bool CoinItem::hitTest(const ox::Vec2& point) const {
    // The point must be in the parent's space, like the position; a distance of exactly 64 still
    // hits.
    return getPosition().distance(point) <= kPickUpDistance;
}

void CoinItem::flush() {
    if (m_armature)
        m_armature->getAnimation()->play("sc_obj_qianbi_get");
    runAction(ox::Sequence::createWithTwoActions(ox::DelayTime::create(kFlushSeconds),
                                                 ox::CallFunc::create(this, &CoinItem::onFlush)));
}

void CoinItem::onFlush() {
    removeFromParent();
}
