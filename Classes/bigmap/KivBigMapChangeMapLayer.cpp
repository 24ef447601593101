/*
 * Polls the hero's position on a timer and starts a map change when the hero crosses into the
 * region. m_inside keeps the answer of the last check, so only the step from outside to inside
 * acts, however long the hero stands there. The region's level supplies the title and the lock
 * check, not the destination.
 */
#include "bigmap/KivBigMapChangeMapLayer.h"

#include "GameScene.h"
#include "bigmap/BigMapScreens.h"
#include "label/LabelTTF.h"
#include "level/LevelDb.h"

const std::vector<KivBigMapChangeMapLayer::Member> KivBigMapChangeMapLayer::kMembers = {
    KIV_MEMBER("root", m_root),
    KIV_MEMBER("name", m_name),
};

KivBigMapChangeMapLayer* KivBigMapChangeMapLayer::layer(int levelId) {
    KivBigMapChangeMapLayer* region = fromLayout("big_map_change_map.kivi");
    if (!region)
        return nullptr;
    // Must come before initialize, which looks up the title by this id.
    region->m_levelId = levelId;
    region->initialize();
    return region;
}

void KivBigMapChangeMapLayer::initialize() {
    const LevelDbInfo* row = BigMapScreens::levelRow(unsigned(m_levelId));
    if (row && m_name)
        m_name->setString(row->title);
}

void KivBigMapChangeMapLayer::onEnter() {
    KivScreen::onEnter();
    schedule(&KivBigMapChangeMapLayer::tick, kTickSeconds);
}

void KivBigMapChangeMapLayer::onExit() {
    unschedule(&KivBigMapChangeMapLayer::tick);
    KivScreen::onExit();
}

ox::Rect KivBigMapChangeMapLayer::getRegion() const {
    const ox::Size size = m_root ? m_root->getContentSize() : ox::Size();
    return ox::Rect(getPosition().x, getPosition().y, size.width, size.height);
}

void KivBigMapChangeMapLayer::tick(float dt) {
    (void)dt;
    ox::Vec2 hero;
    if (!BigMapScreens::heroPosition(hero))
        return;
    if (!getRegion().containsPoint(hero)) {
        m_inside = false;
        return;
    }
    if (m_inside)
        return;
    // Set before the lock check, so a locked region is not tried again on each tick.
    m_inside = true;
    if (BigMapScreens::isLocked(unsigned(m_levelId)))
        return;
    BigMapScreens::stopHeroWalk();
    const LevelDbInfo* target = BigMapScreens::levelRow(kTargetLevelId);
    GameScene* game = GameScene::getInstance();
    if (!target || !game)
        return;
    game->changeMap(unsigned(target->mapId), 0);
    // Stops the polling, so this region cannot ask for a second map change while the first is
    // under way.
    unschedule(&KivBigMapChangeMapLayer::tick);
}
