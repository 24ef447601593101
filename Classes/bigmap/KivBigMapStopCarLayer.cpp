/*
 * Places the stop on a map and opens the leave dialog when the map calls onShow. The level's type
 * picks the look once, in initialize: the layout's icon on a big map, a looping arrow armature
 * elsewhere. The bounding box follows that choice.
 */
#include "bigmap/KivBigMapStopCarLayer.h"

#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "base/Log.h"
#include "bigmap/BigMapScreens.h"
#include "bigmap/KivBigMapBackDialogLayer.h"
#include "level/LevelDb.h"
#include "sprite/Sprite.h"

namespace {
const char* const kArrowFile = "armature/MapCommon.ExportJson";
const char* const kArrowArmature = "MapCommon";
const char* const kArrowMovement = "jiantou_xia";
}  // namespace

const std::vector<KivBigMapStopCarLayer::Member> KivBigMapStopCarLayer::kMembers = {
    KIV_MEMBER("root", m_root),
    KIV_MEMBER("icon", m_icon),
};

KivBigMapStopCarLayer* KivBigMapStopCarLayer::layer(unsigned levelId) {
    KivBigMapStopCarLayer* stop = fromLayout("big_map_stop_car.kivi");
    if (!stop)
        return nullptr;
    stop->m_levelId = levelId;
    stop->initialize();
    return stop;
}

void KivBigMapStopCarLayer::initialize() {
    BaseItemLayer::initialize();
    const LevelDbInfo* row = BigMapScreens::levelRow(m_levelId);
    // A level without a row counts as not being a big map and gets the arrow.
    if (row && row->levelType == LevelTypeBigMap)
        return;
    // The icon goes first, so if the armature cannot be made the stop shows neither and its
    // bounding box has no size.
    BigMapScreens::show(m_icon, false);
    ox::ArmatureDataManager::getInstance()->addArmatureFileInfo(kArrowFile);
    ox::Armature* arrow = ox::Armature::create(kArrowArmature);
    if (!arrow) {
        ox::logError("KivBigMapStopCarLayer: %s has no armature \"%s\"", kArrowFile, kArrowArmature);
        return;
    }
    arrow->getAnimation()->play(kArrowMovement);
    arrow->setAnchorPoint(ox::Vec2(0, 0));
    const ox::Size size = arrow->getContentSize();
    // A quarter of the size in from the corner: an 80 by 40 arrow sits at (20, 10).
    arrow->setPosition(ox::Vec2(size.width / 4, size.height / 4));
    m_armature = arrow;
    if (m_root)
        m_root->addChild(arrow);
}

ox::Size KivBigMapStopCarLayer::getStopContentSize() const {
    // This is the icon's size even while the icon is hidden, unlike getBoundingBox.
    return m_icon ? m_icon->getContentSize() : ox::Size();
}

ox::Rect KivBigMapStopCarLayer::getBoundingBox() const {
    ox::Size size;
    if (m_icon && m_icon->isVisible())
        size = m_icon->getContentSize();
    else if (m_armature)
        size = m_armature->getContentSize();
    return ox::Rect(getPosition().x, getPosition().y, size.width, size.height);
}

void KivBigMapStopCarLayer::onShow() {
    BigMapScreens::addDialog(KivBigMapBackDialogLayer::layer());
}
