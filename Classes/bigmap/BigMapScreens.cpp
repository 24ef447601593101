#include "bigmap/BigMapScreens.h"

#include <map>

#include "GameScene.h"
#include "MapLayer.h"
#include "UmengWrapper.h"
#include "WorldLayer.h"
#include "actions/ActionInterval.h"
#include "bigmap/KivTownMapLayer.h"
#include "bigmap/KivWorldMapLayer.h"
#include "level/LevelDb.h"
#include "kiv/KivTipsCtrl.h"

namespace BigMapScreens {

namespace {
constexpr float kZoomSeconds = 0.25f;
constexpr float kZoomScale = 1.5f;
constexpr int kPressTag = 12219843;
constexpr int kMapScreenZOrder = 5;
}  // namespace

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
