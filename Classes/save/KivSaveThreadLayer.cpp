/*
 * Runs the save indicator from its per-frame update: it counts the time shown, waits for the save
 * file to finish, then switches to the result and starts the leaving animation once. The animation
 * ends by removing the node, so no caller has to close it.
 */
#include "save/KivSaveThreadLayer.h"

#include "Helper.h"
#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Director.h"
#include "label/LabelTTF.h"
#include "save/SaveFile.h"
#include "scene/Scene.h"

namespace {

constexpr float kMinimumSeconds = 1.0f;
constexpr float kHoldSeconds = 0.2f;
constexpr float kSlideSeconds = 0.3f;
constexpr float kSlideDistance = 300.0f;
constexpr float kSlideEaseRate = 0.3f;

}  // namespace

const std::vector<KivSaveThreadLayer::Member> KivSaveThreadLayer::kMembers = {
    KIV_MEMBER("saving", m_saving),
    KIV_MEMBER("saveSuccess", m_saveSuccess),
};

KivSaveThreadLayer* KivSaveThreadLayer::layer() {
    return fromLayout("save_thread.kivi");
}

void KivSaveThreadLayer::showLayer() {
    ox::Director* director = ox::Director::getInstanceIfExists();
    ox::Scene* scene = director ? director->getRunningScene() : nullptr;
    if (!scene)
        return;
    scene->addChild(this, Helper::getCurrentSceneMaxZOrder() + 1);
}

void KivSaveThreadLayer::onEnter() {
    ox::Layer::onEnter();
    scheduleUpdate();
}

void KivSaveThreadLayer::onExit() {
    unscheduleUpdate();
    ox::Layer::onExit();
}

void KivSaveThreadLayer::update(float dt) {
    if (m_done)
        return;
    m_elapsed += dt;
    // Tested before the save file is asked, so a very quick write still shows the indicator for
    // over a second.
    if (m_elapsed <= kMinimumSeconds)
        return;
    // Once the game scene has closed the slot there is nothing left to wait for.
    SaveFile* file = SaveFile::getInstance();
    if (file && file->needShowSavingLayer())
        return;

    // Set before the animation starts, so later frames return at the top and do not restart it.
    m_done = true;
    const bool saved = !file || !file->hasWriteError();
    if (m_saving)
        m_saving->setVisible(false);
    if (m_saveSuccess)
        m_saveSuccess->setVisible(saved);
    stopAllActions();
    // The hold and the slide take 0.2 + 0.3 = 0.5 seconds, after which the node removes itself.
    runAction(ox::Sequence::create(
        ox::DelayTime::create(kHoldSeconds),
        ox::EaseOut::create(ox::MoveBy::create(kSlideSeconds, ox::Vec2(kSlideDistance, 0.0f)),
                            kSlideEaseRate),
        ox::RemoveSelf::create()));
}
