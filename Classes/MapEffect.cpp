/*
 * Moves a node at constant speed and wraps it round inside the size given by setMapSize, which has
 * to be set before the wrapping makes sense.
 */
#include "MapEffect.h"

MapEffect* MapEffect::create(const std::string& picture) {
    return ox::createObject<MapEffect>(picture);
}

bool MapEffect::init(const std::string& picture) {
    if (!ox::Node::init())
        return false;
    m_picture = picture;
    scheduleUpdate();
    return true;
}

void MapEffect::update(float dt) {
    const ox::Size& picture = getContentSize();
    float x = getPositionX() + m_speedX * dt;
    float y = getPositionY() + m_speedY * dt;
    // With a wrap width of 960 and no picture size, a step to x = 970 puts the node at 0; its y
    // stays unchanged for that frame.
    if (m_speedX > 0 && x > m_wrapSize.width + picture.width) {
        setPositionX(-picture.width);
        return;
    }
    if (m_speedX < 0 && x < -picture.width) {
        setPositionX(m_wrapSize.width + picture.width);
        return;
    }
    if (m_speedY > 0 && y > m_wrapSize.height + picture.height) {
        setPositionY(-picture.height);
        return;
    }
    if (m_speedY < 0 && y < -picture.height) {
        setPositionY(m_wrapSize.height + picture.height);
        return;
    }
    setPosition(x, y);
}
