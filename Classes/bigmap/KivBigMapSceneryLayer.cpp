/*
 * Puts a scenery spot on the big map and opens the scenery info popup from it. The factory stores
 * the level id in the row first, because initialize passes that same row to the scenery manager as
 * the key of the lookup. The icon then serves both the touch area and the place of the selection
 * animation.
 */
#include "bigmap/KivBigMapSceneryLayer.h"

#include "armature/Armature.h"
#include "bigmap/BigMapScreens.h"
#include "scenery/KivSceneryInfoLayer.h"
#include "scenery/SceneryManager.h"
#include "sprite/Sprite.h"

const std::vector<KivBigMapSceneryLayer::Member> KivBigMapSceneryLayer::kMembers = {
    KIV_MEMBER("icon", m_icon),
};

KivBigMapSceneryLayer* KivBigMapSceneryLayer::layer(unsigned levelId) {
    KivBigMapSceneryLayer* spot = fromLayout("big_map_scenery.kivi");
    if (!spot)
        return nullptr;
    spot->m_row.levelId = int(levelId);
    spot->initialize();
    return spot;
}

void KivBigMapSceneryLayer::initialize() {
    BaseItemLayer::initialize();
    if (const SceneryManager* scenery = SceneryManager::getInstance())
        scenery->getSceneryItemDbInfo(m_row);
    updateUi();
}

ox::Rect KivBigMapSceneryLayer::getBoundingBox() const {
    return BigMapScreens::iconBoundingBox(getPosition(), m_icon);
}

void KivBigMapSceneryLayer::initAnimationPosition() {
    BigMapScreens::placeOverIcon(m_selectAnimation.get(), m_icon);
}

void KivBigMapSceneryLayer::onShow() {
    // Without its dialog (no stage, no layout) the map stays as it is: no flag set that nothing would clear.
    ox::Node* dialog = KivSceneryInfoLayer::layer();
    // The dialog is made before the map is marked, so a failure here leaves nothing to undo.
    if (!dialog)
        return;
    BigMapScreens::markDialogOpen();
    BigMapScreens::addDialog(dialog);
}
