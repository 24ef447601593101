#include "armature/Armature.h"

#include "armature/ArmatureDataManager.h"
#include "base/Log.h"

namespace ox {

Armature* Armature::create(const std::string& name) {
    return createObject<Armature>(name);
}

bool Armature::init(const std::string& name) {
    if (!Node::init())
        return false;
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    m_data = manager->getArmatureData(name);
    if (!m_data) {
        logError("Armature::create: no armature data named %s", name.c_str());
        return false;
    }
    auto animation = manager->getAnimationData(name);
    if (!animation) {
        logError("Armature::create: armature %s has no animation data", name.c_str());
        return false;
    }
    m_animation = std::make_unique<ArmatureAnimation>(this, std::move(animation));
    setName(name);
    setContentSize(m_data->contentSize);
    setAnchorPoint(Vec2(0.5f, 0));
    return true;
}

void Armature::onEnter() {
    Node::onEnter();
    // Scheduled here rather than at creation: a removal with clean-up drops the update, and the armature may
    // be added again.
    scheduleUpdate();
}

void Armature::update(float dt) {
    // A movement call-back may remove the armature from its parent.
    RefPtr<Armature> keep(this);
    m_animation->update(dt);
}

}  // namespace ox
