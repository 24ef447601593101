/*
 * Walks a role along a found path by chaining single-tile moves. walkTo() stores the path and sets
 * m_index to -1; walkNextStep() advances the index, runs one move and has that move's call-back
 * call it again, until the index passes the path's end and the role goes idle. m_path and m_index
 * are the only state of the walk, so stopping or replacing one means changing them together with
 * the tagged action.
 */
#include "Walk.h"

#include <cmath>

#include "AreaEffectDb.h"
#include "MapLayer.h"
#include "PathFinding.h"
#include "Role.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "misc/ParticleSystem.h"

namespace {

bool isSpecialGround(const std::string& areaType) {
    return !areaType.empty() && areaType != "NotWalkable";
}

}  // namespace

Walk* Walk::create(Role* role) {
    return static_cast<Walk*>((new Walk(role))->autorelease());
}

bool Walk::isWalking() const {
    return m_role && m_role->getActionByTag(kMoveActionTag) != nullptr;
}

bool Walk::walkTo(const ox::Vec2& tile, bool near) {
    MapLayer* map = m_role ? m_role->getMapLayer() : nullptr;
    if (!map)
        return false;
    const ox::Vec2 from = map->tileCoordForPosition(m_role->getPosition());
    std::vector<ox::Vec2> path;
    PathFinding finder(*map);
    // A failed search returns before m_path, m_index or the running move is touched.
    if (!finder.moveFromTo(from, tile, path))
        return false;

    m_path = std::move(path);
    // A path of (3,4), (3,5), (3,6) then ends on (3,5), and a path of one tile becomes empty, so
    // no step starts.
    if (near && !m_path.empty())
        m_path.pop_back();
    if (!m_path.empty()) {
        // The old move has to go first: its call-back would otherwise drive the new path as well,
        // next to the new chain.
        m_role->stopActionByTag(kMoveActionTag);
        m_index = -1;
        walkNextStep();
    }

    const std::string areaType = map->getMapAreaType(from);
    if (isSpecialGround(areaType)) {
        AreaEffectDbInfo effect;
        if (AreaEffectDb::loadAreaEffectDbInfo(areaType, effect) && m_role->getId() == Role::kHeroRoleId &&
            !m_path.empty() && m_role->getSoundFlag())
            m_role->playWalkSound("sound/" + effect.sound);
    }
    return true;
}

void Walk::walkNextStep() {
    ++m_index;
    if (m_index >= static_cast<int>(m_path.size())) {
        if (m_role->getId() == Role::kHeroRoleId && m_role->isPlaySound())
            m_role->stopWalkSound();
        m_role->runIdleAnimation();
        return;
    }
    MapLayer* map = m_role->getMapLayer();
    if (!map)
        return;
    const ox::Vec2 p0 = m_role->getPosition();
    const ox::Vec2 t0 = map->tileCoordForPosition(p0);
    const ox::Vec2 t1 = m_path[m_index];
    const ox::Vec2 p1 = map->positionForTileCoord(t1);
    ox::Vec2 target;
    float distance = 0;
    if (t0.x == t1.x) {
        // A straight step keeps the other coordinate, so a role off the tile centre stays off it.
        target = ox::Vec2(p0.x, p1.y);
        distance = std::fabs(p1.y - p0.y);
    } else if (t0.y == t1.y) {
        target = ox::Vec2(p1.x, p0.y);
        distance = std::fabs(p1.x - p0.x);
    } else {
        target = p1;
        distance = p0.distance(p1);
    }
    // m_speed is time per distance, so a larger value is slower: 100 points at 0.0025 take 0.25 s.
    const float duration = distance * m_speed;
    m_role->addWalkTime(duration);
    ox::Action* move = ox::Sequence::createWithTwoActions(ox::MoveTo::create(duration, target),
                                                          ox::CallFunc::create([this] { walkNextStep(); }));
    move->setTag(kMoveActionTag);
    m_role->runAction(move);
    runDifferAreaAnimationWhenMove();
    // A vertical step keeps the column and so uses the unmirrored run; a growing column alone
    // mirrors it.
    m_role->runAnimation(t1.x <= t0.x ? RoleAnimationRun : RoleAnimationRunMirrored);
}

void Walk::stopWalk() {
    // With the index at the path's size, a late call-back raises it past the end and takes the
    // idle branch.
    m_index = static_cast<int>(m_path.size());
    m_role->stopActionByTag(kMoveActionTag);
    m_role->runIdleAnimation();
}

void Walk::runDifferAreaAnimationWhenMove() {
    MapLayer* map = m_role->getMapLayer();
    if (!map || !map->getDynamicLayer())
        return;
    AreaEffectDbInfo effect;
    if (!AreaEffectDb::loadAreaEffectDbInfo(
            map->getMapAreaType(map->tileCoordForPosition(m_role->getPosition())), effect))
        return;
    ox::Node* node = nullptr;
    if (effect.effectType == "Armature") {
        ox::ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/" + effect.name +
                                                                    ".ExportJson");
        if (ox::Armature* armature = ox::Armature::create(effect.name)) {
            armature->getAnimation()->play("move");
            node = armature;
        }
    } else if (effect.effectType == "Particle") {
        node = ox::ParticleSystem::createWithTotalParticles(0);
    }
    if (!node)
        return;
    // The effect lies where the step begins, since the move has just been started, and stays there
    // while the role walks on.
    node->setPosition(m_role->getPosition());
    map->getDynamicLayer()->addChild(node);
    node->runAction(ox::Sequence::createWithTwoActions(ox::DelayTime::create(kAreaEffectSeconds),
                                                       ox::RemoveSelf::create()));
}
