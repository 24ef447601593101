/*
 * Marks a town on the big map and opens its search progress dialog. The factory stores the town's
 * level id before initialize, which uses it to fetch the full town row. The name comes from the
 * level row of the same id, while the icon sets the touch area and the place of the selection
 * animation.
 */
#include "bigmap/KivBigMapTownLayer.h"

#include "armature/Armature.h"
#include "bigmap/BigMapScreens.h"
#include "bigmap/KivBigMapSearchInfoLayer.h"
#include "level/LevelDb.h"
#include "sprite/Sprite.h"

const std::vector<KivBigMapTownLayer::Member> KivBigMapTownLayer::kMembers = {
    KIV_MEMBER("icon", m_icon),
};

KivBigMapTownLayer* KivBigMapTownLayer::layer(int townLevelId, float sizeRatio) {
    KivBigMapTownLayer* town = fromLayout("big_map_town.kivi");
    if (!town)
        return nullptr;
    town->m_townInfo.id = townLevelId;
    town->m_sizeRatio = sizeRatio;
    town->initialize();
    return town;
}

void KivBigMapTownLayer::initialize() {
    BaseItemLayer::initialize();
    // The whole struct is replaced by the row found, so anything set in it before, apart from the
    // id used as key, is lost.
    m_townInfo = BigMapScreens::townRow(m_townInfo.id);
    updateUi();
}

std::string KivBigMapTownLayer::getName() {
    const LevelDbInfo* row = BigMapScreens::levelRow(unsigned(m_townInfo.id));
    return row ? row->title : "";
}

ox::Rect KivBigMapTownLayer::getBoundingBox() const {
    return BigMapScreens::iconBoundingBox(getPosition(), m_icon);
}

void KivBigMapTownLayer::initAnimationPosition() {
    BigMapScreens::placeOverIcon(m_selectAnimation.get(), m_icon);
}

void KivBigMapTownLayer::onShow() {
    // Without its dialog (no stage, no layout) the map stays as it is: no flag set that nothing would clear.
    ox::Node* dialog = KivBigMapSearchInfoLayer::layer(m_townInfo.id);
    if (!dialog)
        return;
    BigMapScreens::markDialogOpen();
    BigMapScreens::addDialog(dialog);
}
