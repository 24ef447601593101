/*
 * Runs a map character's marks and movement. Each frame the update first settles the talk marker,
 * then the patrol, then the z-order and ground effect. The marker follows the hero's distance,
 * while the patrol alternates between the home tile and a spawn point, using a rest timer that
 * walking resets.
 */
#include "Npc.h"

#include "Hero.h"
#include "MapLayer.h"
#include "WorldLayer.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "battle/SingleOutManager.h"
#include "cutscenes/KivTalkLayer.h"
#include "kiv/KivLoaderFactory.h"
#include "level/LevelDb.h"
#include "sprite/Sprite.h"

Npc::Npc(unsigned roleId, float sizeRatio) : Role(roleId, sizeRatio) {}

Npc* Npc::create(unsigned roleId, float sizeRatio) {
    return ox::initObject(new Npc(roleId, sizeRatio));
}

bool Npc::init() {
    if (!Role::init())
        return false;
    // A layout that fails to load leaves the hint null and the character still usable; the hint's
    // setter and getter check for that.
    if ((m_storyHint = KivLoaderFactory::loadNodeFromLayout(kStoryHintLayout))) {
        m_storyHint->setPosition(ox::Vec2(0, getBoundingBoxSize().height));
        addChild(m_storyHint, 1);
        m_storyHint->setVisible(false);
        if (ox::Node* mark = m_storyHint->getChildByTag(0))
            mark->setScale(m_sizeRatio);
    }
    return true;
}

void Npc::onEnter() {
    Role::onEnter();
    if (m_homePosition == ox::Vec2())
        m_homePosition = getPosition();
    // The map's z-order stands until the character moves.
    m_lastPosition = getPosition();
}

// The flag is tested first, so an unclickable character is never hit, whatever its box.
bool Npc::hitTest(const ox::Vec2& point) {
    return m_clickable && Role::hitTest(point);
}

void Npc::setDummyType(bool dummy) {
    m_dummy = dummy;
    if (getShadow())
        getShadow()->setVisible(!dummy);
}

void Npc::setStoryHint(bool show) {
    if (m_storyHint)
        m_storyHint->setVisible(show);
}

bool Npc::isStoryHintShown() const {
    return m_storyHint && m_storyHint->isVisible();
}

void Npc::setFunctionIcon(const std::string& file) {
    ox::Sprite* icon = ox::Sprite::create(file);
    if (!icon)
        return;
    icon->setScale(m_sizeRatio);
    icon->setAnchorPoint(ox::Vec2(0.5f, 0));
    icon->setPosition(ox::Vec2(0, getBoundingBoxSize().height));
    addChild(icon, 1);
}

void Npc::showTalkDialog() {
    ox::Sprite* marker = getTalkMarker();
    Hero* hero = Hero::getInstance();
    MapLayer* map = getMapLayer();
    // The distance means something only when both stand on the same map layer.
    if (!marker || !hero || !map || hero->getMapLayer() != map)
        return;
    // With tiles 32 wide the limit is 192; a hero at exactly 192 still counts as near.
    const float near = kTalkDistanceTiles * map->getTiledSize().width;
    const float distance = getPosition().distance(hero->getPosition());
    if (distance > near) {
        if (m_talkShown) {
            // Cleared at once, so the fade starts a single time and not on every frame the hero is
            // away. The marker is hidden 2.5 seconds later: 1 for the fade, 1.5 for the delay.
            m_talkShown = false;
            marker->runAction(ox::Sequence::create(ox::FadeOut::create(kTalkFadeSeconds),
                                                   ox::DelayTime::create(kTalkHideDelay),
                                                   ox::CallFunc::create(this, &Npc::TalkDialogRemove)));
        }
        return;
    }
    if (m_talkShown)
        return;
    WorldLayer* world = WorldLayer::getInstance();
    if (world && world->getLevelInfo().getLevelType() == LevelTypeCommonStory)
        return;
    SingleOutManager* duels = SingleOutManager::getInstance();
    if (!duels || !duels->loadSingleOutInfo(getId()) ||
        (KivTalkLayer::getInstance() && KivTalkLayer::getInstance()->isTalking()))
        return;
    // A hero who returns during the fade finds its sequence still running; unless stopped, it
    // would hide the marker again. The opacity is restored because the fade may have lowered it.
    marker->stopAllActions();
    marker->setOpacity(255);
    marker->setVisible(true);
    m_talkShown = true;
}

void Npc::TalkDialogRemove() {
    if (ox::Sprite* marker = getTalkMarker())
        marker->setVisible(false);
}

void Npc::updatePatrol(float dt) {
    showTalkDialog();
    // Patrol point 0 means no patrol; the talk marker above is updated all the same.
    if (m_patrolPoint == 0)
        return;
    if (isWalking()) {
        m_patrolElapsed = 0;
        return;
    }
    m_patrolElapsed += dt;
    MapLayer* map = getMapLayer();
    // The timer is not reset here but by the walking branch, so a walk that fails to start is
    // tried again on the next frame.
    if (m_patrolElapsed < kPatrolRestSeconds || !map)
        return;
    const ox::Vec2 homeTile = map->tileCoordForPosition(getOriginalPosition());
    // Compared by tile, not by exact position. A character that stopped anywhere other than its
    // home tile, even halfway, goes home first.
    if (map->tileCoordForPosition(getPosition()) == homeTile)
        walkTo(map->tileCoordForPosition(map->getSpwanInfo(m_patrolPoint).position));
    else
        walkTo(homeTile);
}

void Npc::updateInner(float dt) {
    updatePatrol(dt);
    // The row is worked out again only after a move, so a standing character keeps the z-order the
    // map gave it.
    if (getPosition() != m_lastPosition) {
        m_lastPosition = getPosition();
        if (MapLayer* map = getMapLayer())
            setZOrder(int(map->tileCoordForPosition(m_lastPosition).y));
    }
    updateGroundEffect();
}
