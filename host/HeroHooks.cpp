/*
 * Opens the hero's skill screens for runner scripts: one hook lifts the locks and supplies coins,
 * the other pushes the scene. Both refuse without a running scene and build the battle state
 * before touching the hero or the layer.
 */
#include "HeroHooks.h"

#include "BItemBox.h"
#include "BattleHooks.h"
#include "HeroDataCenter.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "scene/Scene.h"
#include "skill/KivSkillLayer.h"

namespace orvix::host::hero {

namespace {

constexpr int kSkillCoins = 3000;

bool sceneRuns() {
    return ox::Director::getInstance()->getRunningScene() != nullptr;
}

}  // namespace

std::string unlockSkills() {
    if (!sceneRuns())
        return "no scene is running";
    battle::ensureBattleState();
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    hero->setSkillTabLock(false);
    hero->setSkillBtnLock(false);
    BItemBox* box = BItemBox::getInstance();
    // Fills up to 3000 only: 1200 coins get 1800 more, and a richer player keeps what he has.
    if (box->getCoin() < kSkillCoins)
        box->addCoin(kSkillCoins - box->getCoin(), ADD_COIN_DEBUG);
    ox::EventLog::emit("hook", "hero skills unlocked, " + std::to_string(box->getCoin()) + " coins");
    return {};
}

std::string pushSkillScene(int tab) {
    if (!sceneRuns())
        return "no scene is running";
    battle::ensureBattleState();
    ox::Scene* scene = KivSkillLayer::scene(tab);
    // Checked before the push, so a failure leaves the running scene in place.
    if (!scene)
        return "no hero skills scene: one is open already or bskill.kivi cannot be read";
    ox::Director::getInstance()->pushScene(scene);
    return {};
}

}  // namespace orvix::host::hero
