/*
 * Drives the player's figure on the map: walking to a chosen target, acting on arrival, and
 * keeping size, draw order and the goal arrow up to date. The four target methods first drop the
 * former target, then remember the new one and start a walk; nothing waits for that walk. Instead
 * update(), run once per frame, sees a target with the hero standing still and calls the matching
 * arriveAt method. Targets are plain pointers to objects the map holds, so they are checked
 * against the map again before use.
 */
#include "Hero.h"

#include <algorithm>
#include <cmath>

#include "CollectableItem.h"
#include "CollectionDb.h"
#include "GameScene.h"
#include "HeroDataCenter.h"
#include "LockUiManager.h"
#include "MapActors.h"
#include "MapLayer.h"
#include "Npc.h"
#include "SettingManager.h"
#include "StoryManager.h"
#include "Trigger.h"
#include "WorldLayer.h"
#include "armature/Armature.h"
#include "base/Log.h"
#include "cutscenes/Cutscenes.h"
#include "direct/PrizeMissionManager.h"
#include "kiv/KivCollectionLayer.h"
#include "kiv/KivCollectionUnlockLayer.h"
#include "kiv/KivGameUiLayer.h"
#include "kiv/KivLoaderFactory.h"
#include "kiv/KivTipsCtrl.h"
#include "level/LevelDb.h"
#include "hero/KivFollowPetLayer.h"
#include "sprite/Sprite.h"

namespace {

// The hero whose init succeeded last. The destructor clears it only when it still points to the
// dying hero, so a newer hero stays registered when an older one is destroyed later.
Hero* g_instance = nullptr;

const ox::Color3B kTargetTint(128, 128, 128);
// Gap left between the hero's box and the target's box, and the step by which nearPosition moves a
// blocked spot.
constexpr float kSpotGap = 32;
constexpr float kSpotShift = 64;
// The arrow's faded child and the child hidden near the goal.
constexpr int kArrowFadeTag = 1;
constexpr int kArrowFarTag = 2;
constexpr uint8_t kNearGoalOpacity = 25;
// A big-map object's spot is this share of its width beside it.
constexpr float kBigMapItemWidthShare = 0.0625f;

}  // namespace

Hero::Hero(unsigned roleId, float sizeRatio) : Role(roleId, sizeRatio) {}

// Role id 0 stands for the default figure, kShowHeroId.
Hero* Hero::create(unsigned roleId, float sizeRatio) {
    return ox::initObject(new Hero(roleId == 0 ? kShowHeroId : roleId, sizeRatio));
}

Hero* Hero::getInstance() {
    return g_instance;
}

Hero::~Hero() {
    if (g_instance == this)
        g_instance = nullptr;
}

bool Hero::init() {
    if (!Role::init())
        return false;
    // Registered only after the base class has succeeded, so a hero that failed to initialise is
    // never handed out by getInstance.
    g_instance = this;
    m_defaultHeroId = getId();
    m_showHeroId = getId();
    // The hint is optional: without the layout, or without the two nested children of tag 1, the
    // hero still works, and showHint and updateHint test the pointers.
    if ((m_hint = KivLoaderFactory::loadNodeFromLayout(kHintLayout))) {
        addChild(m_hint, -2);
        m_hint->setVisible(false);
        if (ox::Node* holder = m_hint->getChildByTag(1))
            m_arrow = holder->getChildByTag(1);
    }
    if ((m_followPet = KivFollowPetLayer::layer(m_sizeRatio))) {
        m_followPet->setScale(m_sizeRatio);
        m_followPet->setParentContentSize(getBoundingBoxSize());
        addChild(m_followPet);
    }
    return true;
}

// --- targets

bool Hero::walkTo(const ox::Vec2& tile, bool clearTargets) {
    PrizeMissionManager::getInstance()->setCheckPoint(false);
    const bool walking = Role::walkTo(tile);
    // A plain walk gives up the pending target. The target methods pass false because they have
    // just stored theirs, and clearing here would lose it before arrival.
    if (clearTargets)
        ClearTarget();
    return walking;
}

// Unlike the other targets, a gate is walked onto rather than beside: the goal is the tile of the
// gate itself.
void Hero::walkToGate(Trigger* trigger) {
    MapLayer* map = getMapLayer();
    if (!trigger || !map)
        return;
    ClearTarget();
    m_gateTarget = trigger;
    walkTo(map->tileCoordForPosition(trigger->getPosition()), false);
    if (ox::Armature* armature = trigger->getArmature())
        armature->setColor(kTargetTint);
}

// Picks the side the hero is already on, so he need not walk around the target; equal x counts as
// left. With the target at x 300, a half width of 40 and a hero box 80 wide, a hero at x 100 is
// sent to 300 - (40 + 40 + 32) = 188.
bool Hero::walkBeside(const ox::Vec2& target, float halfWidth) {
    MapLayer* map = getMapLayer();
    if (!map)
        return false;
    const ox::Vec2 spot = getPositionX() <= target.x ? getNearPositionLeft(target, halfWidth, true)
                                                     : getNearPositionRight(target, halfWidth, true);
    return walkTo(map->tileCoordForPosition(spot), false);
}

// The former target is dropped even when the new item is refused. Once accepted, the target stays
// set whatever the walk returns, so a hero who is already standing there arrives in the next
// update.
bool Hero::collectItem(CollectableItem* item) {
    ClearTarget();
    MapLayer* map = getMapLayer();
    if (!item || !map || !map->isValidCollectableItem(item))
        return false;
    m_collectableTarget = item;
    item->setColor(kTargetTint);
    return walkBeside(item->getPosition(), item->getBoundingBoxRect().size.width / 2);
}

bool Hero::talkToNpc(Npc* npc) {
    ClearTarget();
    MapLayer* map = getMapLayer();
    if (!npc || !map || !map->isValidNpc(npc))
        return false;
    m_npcTarget = npc;
    npc->setArmatureColor(kTargetTint);
    return walkBeside(npc->getPosition(), npc->getBoundingBoxSize().width / 2);
}

bool Hero::walkToBigMapItem(ox::Node* layer) {
    // Tested before ClearTarget, so a hidden object leaves the former target and its walk
    // untouched.
    if (!layer || !MapActors::isBaseItemViewVisible(layer))
        return false;
    ClearTarget();
    m_bigMapItem = layer;
    MapActors::showBaseItemAnimation(layer);
    return walkBeside(layer->getPosition(),
                      MapActors::getBaseItemBoundingBox(layer).size.width * kBigMapItemWidthShare);
}

bool Hero::positionWalkable(const ox::Vec2& point) const {
    MapLayer* map = getMapLayer();
    return map && map->isWalkable(map->tileCoordForPosition(point));
}

// Finds a walkable spot beside a point; side is -1 for left and 1 for right. Five spots are tried
// on the asked side and, if allowed, five on the other, before falling back to
// getNearPositionCenter.
ox::Vec2 Hero::nearPosition(const ox::Vec2& point, float halfWidth, float side, bool tryOtherSide) const {
    // The first spot, then 64 points further out, back in, down and up.
    const ox::Vec2 first(point.x + side * (halfWidth + getBoundingBoxSize().width * 0.5f + kSpotGap),
                         point.y);
    const ox::Vec2 shifts[] = {
        {0, 0}, {side * kSpotShift, 0}, {-side * kSpotShift, 0}, {0, -kSpotShift}, {0, kSpotShift}};
    for (const ox::Vec2& shift : shifts) {
        if (positionWalkable(first + shift))
            return first + shift;
    }
    // The second call passes false, which ends the recursion after one change of side.
    return tryOtherSide ? nearPosition(point, halfWidth, -side, false) : getNearPositionCenter(point);
}

ox::Vec2 Hero::getNearPositionLeft(const ox::Vec2& point, float halfWidth, bool tryOtherSide) const {
    return nearPosition(point, halfWidth, -1, tryOtherSide);
}

ox::Vec2 Hero::getNearPositionRight(const ox::Vec2& point, float halfWidth, bool tryOtherSide) const {
    return nearPosition(point, halfWidth, 1, tryOtherSide);
}

// Compares addresses only and never reads through the pointer, so it can be asked about a gate
// that may already have left the map.
bool Hero::isOnMap(const Trigger* gate) const {
    MapLayer* map = getMapLayer();
    if (!map || !gate)
        return false;
    const auto& triggers = map->getTriggers();
    return std::find(triggers.begin(), triggers.end(), gate) != triggers.end();
}

bool Hero::isOnMap(const ox::Node* bigMapItem) const {
    MapLayer* map = getMapLayer();
    if (!map || !bigMapItem)
        return false;
    const auto& items = map->getBaseItemLayerList();
    return std::find(items.begin(), items.end(), bigMapItem) != items.end();
}

// Undoes the highlight of each target still on the map, then forgets all four. The map checks must
// come before any access, since a target can vanish while the hero walks. NPCs return to their own
// default colour, the others to white.
void Hero::ClearTarget() {
    MapLayer* map = getMapLayer();
    if (m_npcTarget && map && map->isValidNpc(m_npcTarget))
        m_npcTarget->setArmatureColor(m_npcTarget->getDefaultColor());
    if (m_collectableTarget && map && map->isValidCollectableItem(m_collectableTarget))
        m_collectableTarget->setColor(ox::Color3B::white());
    if (isOnMap(m_gateTarget) && m_gateTarget->getArmature())
        m_gateTarget->getArmature()->setColor(ox::Color3B::white());
    if (isOnMap(m_bigMapItem))
        MapActors::hideBaseItemAnimation(m_bigMapItem);
    m_npcTarget = nullptr;
    m_collectableTarget = nullptr;
    m_gateTarget = nullptr;
    m_bigMapItem = nullptr;
}

// The unmirrored figure looks left, so a point to the right, or at the same x, needs the mirrored
// animation.
void Hero::faceTo(const ox::Vec2& point) {
    runAnimation(getPositionX() <= point.x ? RoleAnimationIdleMirrored : RoleAnimationIdle);
}

// Needs a target that is still on the map; arriveAtCollectable checks this in each update while
// the target waits.
void Hero::doCollection() {
    if (!m_collectableTarget)
        return;
    m_collectableTarget->setColor(ox::Color3B::white());
    faceTo(m_collectableTarget->getPosition());
    runAnimation("squat");
    CollectableItem* item = m_collectableTarget;
    // Forgotten before the collection starts, so the next update does not arrive at the same item
    // again.
    m_collectableTarget = nullptr;
    if (KivCollectionLayer* bar = KivCollectionLayer::getInstance())
        bar->startCollect(item);
}

// Gives the item up without collecting it. Clearing the target also ends the repeated arrivals
// that would open the unlock popup again.
void Hero::stopCollection() {
    if (!m_collectableTarget)
        return;
    m_collectableTarget->setColor(ox::Color3B::white());
    m_collectableTarget = nullptr;
}

// --- figure and size

void Hero::updateArmature() {
    RoleDbInfo shown;
    RoleDb* roles = RoleDb::getInstance();
    if (!roles || !roles->loadRoleDbInfo(m_showHeroId, shown)) {
        ox::logError("Hero: role %u has no row in \"role\"", m_showHeroId);
        return;
    }
    std::string name = shown.armature;
    // A non-empty armature name in the hero's own data replaces the one of the shown role, while
    // the armature type still comes from the shown role's row.
    if (HeroDataCenter* hero = HeroDataCenter::getInstance()) {
        const char* own = hero->getRoleInfo().getRoleDbInfo().armature;
        if (own[0])
            name = own;
    }
    setArmature(name, shown.armatureType);
}

void Hero::setDefaultHeroId() {
    if (m_defaultHeroId == m_showHeroId)
        return;
    m_showHeroId = m_defaultHeroId;
    updateArmature();
    updateSize();
}

void Hero::updateSize() {
    MapLayer* map = getMapLayer();
    if (!map)
        return;
    const MapInfo& info = map->getMapInfo();
    // A row of -1 means the map does not scale figures by position; the present scale and speed
    // factor then stay.
    if (info.sizeFalloffRowA == -1 || info.sizeFalloffRowB == -1)
        return;
    const float ratio = map->getRoleSizeRatio(getPosition());
    setFigureScale(ratio);
    if (getShadow())
        getShadow()->setScale(ratio);
    if (m_followPet)
        m_followPet->setScale(ratio);
    // Speed follows the drawn size relative to the map's base size: a ratio of 0.6 on a map with
    // base 0.8 gives 0.75. A base of 0 is skipped to avoid the division.
    if (info.roleSizeRatio != 0)
        setSizeSpeedFactor(ratio / info.roleSizeRatio);
}

void Hero::showHint(bool show) {
    if (m_hint)
        m_hint->setVisible(show);
}

// --- the frame

void Hero::updateHint() {
    const KivGameUiLayer* hud = KivGameUiLayer::getInstance();
    SettingManager* settings = SettingManager::getInstance();
    const bool shown = hud && hud->isShowHint() && !Cutscenes::isPlaying() && settings && settings->isShowHeroGuide();
    showHint(shown);
    if (!shown || !m_arrow)
        return;
    // The goal the HUD's small map found for the story step.
    const ox::Vec2 toGoal = hud->getHintPosition() - getPosition();
    // The signed angle from straight up to the goal.
    const float angle = std::atan2(-toGoal.x, toGoal.y);
    // Half the angle over 3.14 times 360 turns radians into degrees, and the sign is flipped for
    // the node. A goal straight to the right, (100, 0), has the angle -1.57 and gives a rotation
    // of about 90.
    m_arrow->setRotation(-(angle * 0.5f / 3.14f * 360));
    const float distance = toGoal.length();
    ox::Node* fading = m_arrow->getChildByTag(kArrowFadeTag);
    ox::Node* far = m_arrow->getChildByTag(kArrowFarTag);
    // m_nearGoal remembers the side of the limit, so the children change only when the distance
    // crosses it, not every frame. A distance of exactly kNearGoalDistance counts as far.
    if (distance < kNearGoalDistance && !m_nearGoal) {
        m_nearGoal = true;
        if (fading)
            fading->setOpacity(kNearGoalOpacity);
        if (far)
            far->setVisible(false);
    } else if (distance >= kNearGoalDistance && m_nearGoal) {
        m_nearGoal = false;
        if (fading)
            fading->setOpacity(255);
        if (far)
            far->setVisible(true);
    }
}

void Hero::arriveAtNpc() {
    Npc* npc = m_npcTarget;
    // Cleared before any early return, so one arrival is handled once even when the NPC is gone or
    // has no cutscene.
    m_npcTarget = nullptr;
    MapLayer* map = getMapLayer();
    Cutscenes* cutscenes = Cutscenes::getInstance();
    if (!map || !map->isValidNpc(npc))
        return;
    npc->setArmatureColor(npc->getDefaultColor());
    npc->setStoryHint(false);
    faceTo(npc->getPosition());
    // The scene is looked up by NPC and current story step. Without one the hero has merely turned
    // to the NPC, whose tint and story hint are already reset.
    if (!cutscenes || !cutscenes->loadCutscenes(npc->getId(), StoryManager::currentStoryId()))
        return;
    // Turns the NPC towards the hero: with the hero on the left it takes the unmirrored pose.
    // Dummy NPCs keep theirs.
    if (!npc->isDummyType())
        npc->runAnimation(getPositionX() <= npc->getPositionX() ? RoleAnimationIdle
                                                                : RoleAnimationIdleMirrored);
    cutscenes->start();
}

void Hero::arriveAtCollectable() {
    MapLayer* map = getMapLayer();
    if (!map || !map->isValidCollectableItem(m_collectableTarget)) {
        m_collectableTarget = nullptr;
        return;
    }
    const CollectionDbInfo* row = m_collectableTarget->getDbInfo();
    if (row && row->openNeedItem != 0) {
        // The popup answers with doCollection or stopCollection; the target waits for it.
        KivCollectionUnlockLayer* popup = KivCollectionUnlockLayer::getInstance();
        // The target is kept while the popup is open, so update comes here every frame; the
        // visibility test keeps the popup from being set up anew each time.
        if (popup && !popup->isVisible()) {
            popup->setUnlockItem(row->openNeedItem, static_cast<int>(row->openNeedItemCount));
            popup->setVisible(true);
        }
        return;
    }
    doCollection();
}

// Returns false only for a locked gate on a big map, which makes update end its frame early. A
// gate that has left the map is just forgotten and returns true.
bool Hero::arriveAtGate() {
    Trigger* gate = m_gateTarget;
    if (!isOnMap(gate)) {
        m_gateTarget = nullptr;
        return true;
    }
    faceTo(gate->getPosition());
    if (gate->getArmature())
        gate->getArmature()->setColor(ox::Color3B::white());
    WorldLayer* world = WorldLayer::getInstance();
    if (world && world->getLevelInfo().getLevelType() == LevelTypeBigMap && gate->isTriggerLock()) {
        const LevelDbInfo* target =
            LevelDb::getInstance()
                ? LevelDb::getInstance()->loadLevelDbInfo(gate->getUintProperty("target_map_id"))
                : nullptr;
        LockUiManager* locks = LockUiManager::getInstance();
        GameScene* game = GameScene::getInstance();
        // The tip names what unlocks the destination, taken from the story limit in its level row.
        // If any part is unavailable there is no tip, but the gate still refuses passage.
        if (target && locks && game && game->getTipsCtrl())
            game->getTipsCtrl()->showTips(locks->getUnlockString(target->storyLimit).c_str());
        m_gateTarget = nullptr;
        return false;
    }
    // Both properties are read and the target is dropped before changeMap, so the gate is not
    // touched once the map change has begun.
    const unsigned targetMap = gate->getUintProperty("target_map_id");
    const unsigned spawn = gate->getUintProperty("spawn");
    m_gateTarget = nullptr;
    if (world)
        world->changeMap(targetMap, spawn);
    return true;
}

void Hero::arriveAtBigMapItem() {
    ox::Node* item = m_bigMapItem;
    m_bigMapItem = nullptr;
    if (!isOnMap(item))
        return;
    faceTo(item->getPosition());
    MapActors::onShowBaseItem(item);
}

void Hero::update() {
    // Another shown id therefore lasts only until the next update, which puts the standard figure
    // back.
    if (m_showHeroId != kShowHeroId) {
        m_showHeroId = kShowHeroId;
        updateArmature();
    }
    if (m_followPet)
        m_followPet->updateFollowPet(isWalking());
    updateHint();
    const KivCollectionUnlockLayer* popup = KivCollectionUnlockLayer::getInstance();
    const bool unlockAsked = popup && popup->isVisible();
    // The pet's button cannot be selected while the unlock popup is waiting for an answer.
    if (m_followPet)
        m_followPet->resetBtnSelectEnabled(!unlockAsked);

    // The tile row serves as z-order, so a hero on row 30 is drawn over siblings of row 29. It is
    // recomputed only after a move.
    if (getPosition() != m_lastPosition) {
        m_lastPosition = getPosition();
        if (MapLayer* map = getMapLayer())
            setZOrder(int(map->tileCoordForPosition(getPosition()).y));
    }
    // Runs every frame, moved or not, and before the arrivals, so these act on a figure already
    // scaled for its spot.
    updateSize();

    if (m_npcTarget && !isWalking())
        arriveAtNpc();
    if (m_collectableTarget && !isWalking())
        arriveAtCollectable();
    if (m_gateTarget && !isWalking() && !arriveAtGate())
        return;
    if (m_bigMapItem && !isWalking())
        arriveAtBigMapItem();
    updateGroundEffect();
}
