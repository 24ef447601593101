#include "Monster.h"

Monster::Monster(unsigned roleId, float sizeRatio) : Role(roleId, sizeRatio) {}

Monster* Monster::create(unsigned roleId, float sizeRatio) {
    Monster* monster = new Monster(roleId, sizeRatio);
    if (!monster->init()) {
        delete monster;
        return nullptr;
    }
    monster->autorelease();
    return monster;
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
