#include "Monster.h"

Monster::Monster(unsigned roleId, float sizeRatio) : Role(roleId, sizeRatio) {}

Monster* Monster::create(unsigned roleId, float sizeRatio) {
    return ox::initObject(new Monster(roleId, sizeRatio));
}

void Monster::onEnter() {
    Role::onEnter();
    if (m_homePosition == ox::Vec2())
        m_homePosition = getPosition();
    setMoveSpeedRatio(kMoveSpeedRatio);
}

void Monster::updateInner(float dt) {
    (void)dt;
}
