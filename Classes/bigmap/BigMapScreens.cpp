#include "bigmap/BigMapScreens.h"

#include <map>

#include "GameScene.h"
#include "LockUiManager.h"
#include "MapLayer.h"
#include "UmengWrapper.h"
#include "WorldLayer.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "bigmap/KivTownMapLayer.h"
#include "bigmap/KivWorldMapLayer.h"
#include "level/LevelDb.h"
#include "controls/Control.h"
#include "kiv/KivTipsCtrl.h"

namespace BigMapScreens {

namespace {
constexpr float kZoomSeconds = 0.25f;
constexpr float kZoomScale = 1.5f;
constexpr int kPressTag = 12219843;
constexpr int kMapScreenZOrder = 5;
}  // namespace

void show(ox::Node* node, bool shown) {
    if (node)
        node->setVisible(shown);
}

void setEnabled(ox::Node* node, bool enabled) {
    if (auto* control = dynamic_cast<ox::Control*>(node))
        control->setEnabled(enabled);
}

const LevelDbInfo* levelRow(unsigned levelId) {
    const LevelDb* levels = LevelDb::getInstance();
    return levels ? levels->loadLevelDbInfo(levelId) : nullptr;
}

BigMapInfo bigMapAt(int index) {
    BigMapInfo info;
    if (const BigMapManager* bigMaps = BigMapManager::getInstance())
        bigMaps->getMapInfoByIndex(info, unsigned(index));
    return info;
}

bool isLocked(unsigned levelId) {
    const BigMapManager* bigMaps = BigMapManager::getInstance();
    return !bigMaps || bigMaps->isMapLock(levelId);
}

std::string unlockTextOf(unsigned levelId) {
    const LevelDbInfo* row = levelRow(levelId);
    const LockUiManager* locks = LockUiManager::getInstance();
    return locks ? locks->getUnlockString(row ? row->storyLimit : 0) : std::string();
}

bool isRegionChosen(ox::Ref* sender, unsigned int controlEvent) {
    if (controlEvent == ox::ControlEvent::TouchDown)
        scaleButton(sender, kPressedScale);
    else if (controlEvent == ox::ControlEvent::TouchUpOutside)
        scaleButton(sender, kReleasedScale);
    return controlEvent == ox::ControlEvent::TouchUpInside;
}

void enterRegion(ox::Node* button, std::function<void()> then) {
    setEnabled(button, false);
    if (!button) {
        then();
        return;
    }
    button->stopActionByTag(kPressTag);
    ox::Action* leave = ox::Sequence::create(ox::ScaleTo::create(kPressSeconds, kReleasedScale),
                                             ox::CallFunc::create(std::move(then)));
    leave->setTag(kPressTag);
    button->runAction(leave);
}

void showToast(const std::string& text) {
    GameScene* game = GameScene::getInstance();
    KivTipsCtrl* tips = game ? game->getTipsCtrl() : nullptr;
    if (!tips)
        tips = KivTipsCtrl::runningSceneTips();
    if (tips)
        tips->showTips(text.c_str());
}

void zoomCurrentMap(bool in) {
    WorldLayer* world = WorldLayer::getInstance();
    MapLayer* map = world ? world->getCurrentMap() : nullptr;
    if (!map)
        return;
    const int tag = in ? kZoomInTag : kZoomOutTag;
    map->stopActionByTag(tag);
    ox::Action* zoom = ox::ScaleTo::create(kZoomSeconds, in ? kZoomScale : 1.0f);
    zoom->setTag(tag);
    map->runAction(zoom);
}

void scaleButton(ox::Ref* sender, float scale) {
    auto* button = dynamic_cast<ox::Node*>(sender);
    if (!button)
        return;
    button->stopActionByTag(kPressTag);
    ox::Action* press = ox::ScaleTo::create(kPressSeconds, scale);
    press->setTag(kPressTag);
    button->runAction(press);
}

ox::Node* openMapScreen() {
    GameScene* game = GameScene::getInstance();
    WorldLayer* world = WorldLayer::getInstance();
    if (!game || !world)
        return nullptr;
    const LevelInfo& run = world->getLevelInfo();
    ox::Node* screen = nullptr;
    if (run.getLevelType() == LevelTypeBigMap)
        screen = KivWorldMapLayer::layer();
    else if (run.getLevelType() == LevelTypeTown)
        screen = KivTownMapLayer::layer(run.getLevelId());
    if (screen)
        game->addChild(screen, kMapScreenZOrder);
    return screen;
}

void reportEnterBigWorld(unsigned levelId) {
    std::map<std::string, std::string> values = {{"level_id", std::to_string(levelId)}};
    UmengWrapper::event("enter_big_world", &values);
}

}  // namespace BigMapScreens
