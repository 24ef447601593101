/*
 * Free functions that the big-map screens and dialogs call for lookups, toasts, scaling and adding
 * nodes to a scene. They keep no state of their own: they fetch the singletons at call time and
 * give a plain fallback when one is absent, so a screen can also run without a game scene. A
 * region button's event goes first to isRegionChosen and, once chosen and open, the button goes to
 * enterRegion. Both scale under one action tag, so the newest scaling replaces the one before.
 */
#include "bigmap/BigMapScreens.h"

#include <map>

#include "GameScene.h"
#include "Hero.h"
#include "LockUiManager.h"
#include "TownManager.h"
#include "MapLayer.h"
#include "UmengWrapper.h"
#include "WorldLayer.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "bigmap/BigMapProgressCells.h"
#include "bigmap/KivTownMapLayer.h"
#include "label/LabelTTF.h"
#include "bigmap/KivWorldMapLayer.h"
#include "level/LevelDb.h"
#include "controls/Control.h"
#include "kiv/KivCurrentStoryLayer.h"
#include "kiv/KivScreen.h"
#include "kiv/KivTipsCtrl.h"

namespace BigMapScreens {

namespace {
constexpr float kZoomSeconds = 0.25f;
constexpr float kZoomScale = 1.5f;
// Shared by scaleButton and enterRegion; with separate tags two scalings could run on one button
// and pull its scale in different directions.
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

// A level without a row asks for the text of step 0; without the lock manager the text is empty.
std::string unlockTextOf(unsigned levelId) {
    const LevelDbInfo* row = levelRow(levelId);
    const LockUiManager* locks = LockUiManager::getInstance();
    return locks ? locks->getUnlockString(row ? row->storyLimit : 0) : std::string();
}

// A release inside leaves the button at its pressed scale, since enterRegion does the scaling back
// for a region that opens. A caller that turns the choice down has to scale it back itself.
bool isRegionChosen(ox::Ref* sender, unsigned int controlEvent) {
    if (controlEvent == ox::ControlEvent::TouchDown)
        scaleButton(sender, kPressedScale);
    else if (controlEvent == ox::ControlEvent::TouchUpOutside)
        scaleButton(sender, kReleasedScale);
    return controlEvent == ox::ControlEvent::TouchUpInside;
}

void enterRegion(ox::Node* button, std::function<void()> then) {
    setEnabled(button, false);
    // With no button there is no action to wait for, so the follow-up runs at once.
    if (!button) {
        then();
        return;
    }
    // Ends a press scaling that is still running, as a quick tap can be released before its 0.1 s
    // are over.
    button->stopActionByTag(kPressTag);
    ox::Action* leave = ox::Sequence::create(ox::ScaleTo::create(kPressSeconds, kReleasedScale),
                                             ox::CallFunc::create(std::move(then)));
    // The tag covers the whole sequence, so a scaleButton call on this button before it ends would
    // stop it and `then` would not run.
    leave->setTag(kPressTag);
    button->runAction(leave);
}

void showToast(const std::string& text) {
    GameScene* game = GameScene::getInstance();
    KivTipsCtrl* tips = game ? game->getTipsCtrl() : nullptr;
    // Reached without a game scene and also when the game scene has no toast control yet.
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
    // ScaleTo goes to an absolute scale, so zooming in twice still ends at 1.5, not 2.25.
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

// Neither change is undone here: the panel stays hidden and the flag stays set until other code
// resets them.
void markDialogOpen() {
    GameScene* game = GameScene::getInstance();
    if (KivCurrentStoryLayer* story = game ? game->getCurrentStoryLayer() : nullptr)
        story->setVisible(false);
    if (BigMapManager* bigMaps = BigMapManager::getInstance())
        bigMaps->setShowSearchInfoLayer(true);
}

// Dialogs and map screens share z-order 5, where the child added later is drawn on top, so a
// dialog opened from a map screen covers it.
bool addDialog(ox::Node* dialog) {
    if (!dialog)
        return false;
    if (GameScene* game = GameScene::getInstance()) {
        game->addChild(dialog, kMapScreenZOrder);
        return true;
    }
    return kiv::addToRunningScene(dialog, kMapScreenZOrder);
}

void stopHeroWalk() {
    WorldLayer* world = WorldLayer::getInstance();
    if (Hero* hero = world ? world->getHero() : nullptr)
        hero->stopWalk();
}

// The position is written only on success, so the caller must check the result before using it.
bool heroPosition(ox::Vec2& position) {
    const WorldLayer* world = WorldLayer::getInstance();
    const Hero* hero = world ? world->getHero() : nullptr;
    // A hero can only come from a world, so once the hero test has passed, world is not null.
    if (!hero || !world->getCurrentMap())
        return false;
    position = hero->getPosition();
    return true;
}

TownDbInfo townRow(unsigned townLevelId) {
    TownDbInfo row;
    // The record carries the key into the lookup and the result out of it, so the id must be set
    // before the call.
    row.id = townLevelId;
    if (const TownManager* towns = TownManager::getInstance())
        towns->getBigMapTownItem(row);
    return row;
}

void showTownProgress(const BigMapProgressCells& cells, unsigned townLevelId, ox::Node* title,
                      ox::Node* percent) {
    BigMapInfo info;
    // The town id goes in with the record and the town's kinds come back in townItems. If nothing
    // fills it, the list stays empty and the cells stay hidden.
    info.townId = townLevelId;
    if (const BigMapManager* bigMaps = BigMapManager::getInstance())
        bigMaps->getMapInfoByTownId(info);
    const std::string shown = cells.show(info.townItems, townLevelId);
    if (auto* label = dynamic_cast<ox::LabelTTF*>(percent))
        label->setString(shown);
    const LevelDbInfo* row = levelRow(townLevelId);
    if (auto* label = dynamic_cast<ox::LabelTTF*>(title))
        label->setString(row ? row->title : "");
}

ox::Rect iconBoundingBox(const ox::Vec2& position, const ox::Node* icon) {
    if (!icon)
        return ox::Rect(position.x, position.y, 0, 0);
    const ox::Size size = icon->getContentSize();
    // For a 40 by 20 icon at (100, 100) the box starts at (80, 90) and measures 80 by 40, so it
    // reaches to (160, 130).
    return ox::Rect(position.x - size.width / 2, position.y - size.height / 2, size.width * 2, size.height * 2);
}

// The icon only serves to find the parent. The position is in the parent's own coordinates, so it
// does not depend on where the icon stands.
void placeOverIcon(ox::Node* armature, ox::Node* icon) {
    ox::Node* parent = icon ? icon->getParent() : nullptr;
    if (!armature || !parent)
        return;
    armature->setPosition(
        ox::Vec2(parent->getContentSize().width / 2, armature->getContentSize().height / 2));
    parent->addChild(armature);
}

ox::Node* openMapScreen() {
    GameScene* game = GameScene::getInstance();
    WorldLayer* world = WorldLayer::getInstance();
    if (!game || !world)
        return nullptr;
    const LevelInfo& run = world->getLevelInfo();
    ox::Node* screen = nullptr;
    // The world map takes no argument, while the town map needs the level id of the current run.
    // For other types screen stays null and nothing is added.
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
