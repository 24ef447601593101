#include "Npc.h"

#include "kiv/KivLoaderFactory.h"
#include "sprite/Sprite.h"

Npc::Npc(unsigned roleId, float sizeRatio) : Role(roleId, sizeRatio) {}

Npc* Npc::create(unsigned roleId, float sizeRatio) {
    return ox::initObject(new Npc(roleId, sizeRatio));
}

bool Npc::init() {
    if (!Role::init())
        return false;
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
}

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

void Npc::updateInner(float dt) {
    (void)dt;
}
