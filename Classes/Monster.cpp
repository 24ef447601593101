/*
 * Lets a monster wander about its home: it stands for a random interval, walks to a random pick,
 * then draws a new interval. The home is fixed on entering the scene, and the per-frame update
 * drives the rest.
 */
#include "Monster.h"

#include "MapLayer.h"
#include "base/Clock.h"

namespace {

// The C library's draw scaled by 2^-31: [0, 1), never 1.
double uniform() {
    return static_cast<double>(ox::Random::lrand48()) * (1.0 / 2147483648.0);
}

}  // namespace

Monster::Monster(unsigned roleId, float sizeRatio)
    : Role(roleId, sizeRatio), m_wanderInterval(drawWanderInterval()) {}

Monster* Monster::create(unsigned roleId, float sizeRatio) {
    return ox::initObject(new Monster(roleId, sizeRatio));
}

float Monster::drawWanderInterval() {
    return static_cast<float>(kWanderIntervalBase + kWanderIntervalSpread * uniform());
}

void Monster::onEnter() {
    Role::onEnter();
    // (0, 0) stands for "not set yet", so entering the scene again keeps the first home.
    if (m_homePosition == ox::Vec2())
        m_homePosition = getPosition();
    m_lastPosition = getPosition();
    setMoveSpeedRatio(kMoveSpeedRatio);
}

void Monster::updateInner(float dt) {
    if (!m_movable)
        return;
    updateGroundEffect();
    MapLayer* map = getMapLayer();
    if (isWalking()) {
        if (getPosition() != m_lastPosition) {
            m_lastPosition = getPosition();
            if (map)
                setZOrder(int(map->tileCoordForPosition(m_lastPosition).y));
        }
        // Repeated on each walking frame, so the rest is counted from the end of the walk.
        m_wanderInterval = drawWanderInterval();
        m_wanderElapsed = 0;
        return;
    }
    m_wanderElapsed += dt;
    if (m_wanderElapsed < m_wanderInterval || !map)
        return;
    // 0 and 1 west and east, 2 and 3 down and up, 4 the home itself.
    static const ox::Vec2 kOffsets[] = {
        {-kWanderReach, 0}, {kWanderReach, 0}, {0, -kWanderReach}, {0, kWanderReach}, {0, 0}};
    // The draw stays below 1, so the index stays within 0 to 4: a draw of 0.5 gives 2.5, cut to 2,
    // which is down.
    const int pick = static_cast<int>(5 * uniform());
    walkTo(map->tileCoordForPosition(m_homePosition + kOffsets[pick]));
}
