/*
 * Shows a drifting map decoration driven by text properties. setProperty() stores every pair and
 * builds a child at once for "armature" or "effect", while the speeds are only stored and are
 * parsed again by updateClouds() on each call. The armature's size also sets where the drift
 * wraps, so without an armature nothing moves.
 */
#include "CloudsEffect.h"

#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "misc/ParticleSystem.h"
#include "tmx/TmxValue.h"

CloudsEffect* CloudsEffect::create() {
    return ox::createObject<CloudsEffect>();
}

bool CloudsEffect::init() {
    return ox::Node::init();
}

void CloudsEffect::setProperty(const std::string& name, const std::string& value) {
    m_properties.set(name, value);
    if (name == "armature") {
        ox::ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/" + value + ".ExportJson");
        // The old figure goes first, and the pointer is cleared with it.
        if (m_armature) {
            m_armature->removeFromParent();
            m_armature = nullptr;
        }
        m_armature = ox::Armature::create(value);
        if (m_armature) {
            m_armature->getAnimation()->play("idle");
            addChild(m_armature);
        }
    } else if (name == "effect") {
        if (ox::ParticleSystem* effect = ox::ParticleSystem::create(value)) {
            effect->setPositionType(ox::ParticlePositionType::Relative);
            addChild(effect);
        }
    }
}

void CloudsEffect::updateClouds(float) {
    if (!m_armature)
        return;
    ox::Vec2 p = getPosition();
    if (const char* speed = getStringProperty("speedX"))
        p.x += ox::TmxValue::toFloat(speed);
    if (const char* speed = getStringProperty("speedY"))
        p.y += ox::TmxValue::toFloat(speed);
    const ox::Size& size = m_armature->getContentSize();
    // With a map 1000 wide and an armature 200 wide, x past 1200 returns to -100.
    if (p.x > m_mapSize.width + size.width)
        p.x = -size.width / 2;
    if (p.y > m_mapSize.height + size.height)
        p.y = -size.height / 2;
    setPosition(p);
    if (!m_armature->getAnimation()->isPlaying())
        m_armature->getAnimation()->play("idle");
}
