/*
 * Runs the hub screen: a room that scrolls in four layers at different speeds, with buttons
 * leading to other scenes, popups and maps. Building it chooses between chairs, still pictures and
 * skeletons by what is unlocked, then starts an opening glide. Each time it enters the stage it
 * refreshes locks and mission marks and starts a periodic check that keeps idle animations
 * running. Most features test their lock first; several then play a short animation and do the
 * real work in a delayed callback. Dragging and the glide after it share one velocity and both
 * move the layers through moveBG.
 */
#include "bigmap/KivMainGameLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "BGMManager.h"
#include "BigMapManager.h"
#include "GameScene.h"
#include "GameTutorial/TutorailManager.h"
#include "Helper.h"
#include "LockUiManager.h"
#include "Pet/KivBringMonsterScene.h"
#include "Pet/KivSpriteEvolveScene.h"
#include "StoryManager.h"
#include "User.h"
#include "WorldLayer.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "base/Director.h"
#include "bigmap/BigMapScreens.h"
#include "direct/KivDirectMainScene.h"
#include "controls/ControlButton.h"
#include "descompose/KivDescomposeMainLayer.h"
#include "event/Touch.h"
#include "intimacy/IntimacyManager.h"
#include "intimacy/KivHappinessLayer.h"
#include "kiv/KivAnimationLoadingLayer.h"
#include "kiv/KivGameProgressScene.h"
#include "kiv/KivCurrentStoryLayer.h"
#include "kiv/KivGameUiLayer.h"
#include "kiv/KivExchangeAndNoticeLayer.h"
#include "kiv/KivInternetTimeCheckLayer.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "level/KivLevelEntryScene.h"
#include "level/LevelDb.h"
#include "luckyBag/KivLuckyBagScene.h"
#include "luckyBag/LuckyBagManager.h"
#include "scene/Scene.h"
#include "skeleton/SkeletonAnimation.h"
#include "sprite/Sprite.h"

namespace {

// Pushes the level entry on that tab; false when none was made.
bool pushLevelEntryScene(int tab) {
    ox::Scene* scene = KivLevelEntryScene::scene(tab);
    if (!scene)
        return false;
    ox::Director::getInstance()->pushScene(scene);
    return true;
}

// The game scene's curtain, null outside a game.
KivAnimationLoadingLayer* curtainLayer() {
    GameScene* game = GameScene::getInstance();
    return game ? game->getAnimationLoadingLayer() : nullptr;
}

const char* const kMusic = "music/bgm_mogu.mp3";
constexpr float kLevelSceneDelay = 0.6f;
constexpr float kUpgradeDelay = 0.6f;
constexpr float kLuckyBagDelay = 0.2f;
constexpr float kLeaveDelay = 0.3f;
constexpr int kHappinessZOrder = 5;
constexpr int kPopupZOrder = 1;
constexpr int kTouchPriority = 1;
// The tag under which initialize adds each prop's armature and playPropAnimation looks it up
// again.
constexpr int kPropTag = 0;
// The order matters: index c here also picks the companion's button node, finish node and group of
// three mission buttons.
constexpr int kCompanionIds[3] = {KivMainGameLayer::kSiYao, KivMainGameLayer::kCiZao, KivMainGameLayer::kChangLi};

// A pointer to member names the node, so one static table can serve any hub object.
struct SkeletonSlot {
    ox::Node* KivMainGameLayer::*node;
    const char* name;
    float scale;
};

using BigMapScreens::setEnabled;
using BigMapScreens::show;

// Without a lock manager everything counts as locked.
bool isUnlocked(const char* lock) {
    const LockUiManager* locks = LockUiManager::getInstance();
    return locks && locks->isUiUnlocked(lock);
}

void pushScene(ox::Scene* scene) {
    if (scene)
        ox::Director::getInstance()->pushScene(scene);
}

}  // namespace

const std::vector<KivMainGameLayer::Member> KivMainGameLayer::kMembers = {
    KIV_MEMBER("node_bg", m_nodeBg),
    KIV_MEMBER("node_hero", m_nodeHero),
    KIV_MEMBER("node_second", m_nodeSecond),
    KIV_MEMBER("node_front", m_nodeFront),
    KIV_MEMBER("node_world", m_nodeWorld),
    KIV_MEMBER("btn_world", m_btnWorld),
    KIV_MEMBER_AT("world_zhongzhou", m_worldNodes, 0),
    KIV_MEMBER_AT("world_taihua", m_worldNodes, 1),
    KIV_MEMBER_AT("world_dahuang", m_worldNodes, 2),
    KIV_MEMBER_AT("world_nandian", m_worldNodes, 3),
    KIV_MEMBER_AT("world_wuyue", m_worldNodes, 4),
    KIV_MEMBER_AT("world_dongji", m_worldNodes, 5),
    KIV_MEMBER_AT("world_taibai", m_worldNodes, 6),
    KIV_MEMBER_AT("world_haiwai", m_worldNodes, 7),
    KIV_MEMBER("btn_challenge", m_btnChallenge),
    KIV_MEMBER("btn_focused", m_btnFocused),
    KIV_MEMBER("btn_feeder", m_btnFeeder),
    KIV_MEMBER("btn_bringup_monster", m_btnBringupMonster),
    KIV_MEMBER("btn_upgrade", m_btnUpgrade),
    KIV_MEMBER("btn_explore", m_btnExplore),
    KIV_MEMBER("btn_lucky_bag", m_btnLuckyBag),
    KIV_MEMBER("exchange_notice_btn", m_exchangeNoticeBtn),
    KIV_MEMBER("world_mask", m_worldMask),
    KIV_MEMBER("feeder_mask", m_feederMask),
    KIV_MEMBER("explore_mask", m_exploreMask),
    KIV_MEMBER("spirit_mask", m_spiritMask),
    KIV_MEMBER("bringup_monster_mask", m_bringupMonsterMask),
    KIV_MEMBER("descompose_mask", m_descomposeMask),
    KIV_MEMBER("direct_mask", m_directMask),
    KIV_MEMBER("luckybag_mask", m_luckybagMask),
    KIV_MEMBER("cizao_chair", m_cizaoChair),
    KIV_MEMBER("yellow_chair", m_yellowChair),
    KIV_MEMBER("node_cizao", m_nodeCizao),
    KIV_MEMBER("node_candle", m_nodeCandle),
    KIV_MEMBER("node_candle_desk", m_nodeCandleDesk),
    KIV_MEMBER("node_candle_bg", m_nodeCandleBg),
    KIV_MEMBER("node_yellow", m_nodeYellow),
    KIV_MEMBER("node_black", m_nodeBlack),
    KIV_MEMBER("siyao_sprite", m_siyaoSprite),
    KIV_MEMBER("node_curtain0", m_nodeCurtain0),
    KIV_MEMBER("node_curtain1", m_nodeCurtain1),
    KIV_MEMBER("node_curtain_door", m_nodeCurtainDoor),
    KIV_MEMBER("node_desk", m_nodeDesk),
    KIV_MEMBER("descompose_desk_node", m_descomposeDeskNode),
    KIV_MEMBER("node_cupboard", m_nodeCupboard),
    KIV_MEMBER("upgrade_node", m_upgradeNode),
    KIV_MEMBER("lucky_bag_tips_node", m_luckyBagTipsNode),
    KIV_MEMBER_AT("siyao_btnnode", m_btnNodes, 0),
    KIV_MEMBER_AT("cizao_btnnode", m_btnNodes, 1),
    KIV_MEMBER_AT("changli_btnnode", m_btnNodes, 2),
    KIV_MEMBER_AT("siyao_finish_node", m_finishNodes, 0),
    KIV_MEMBER_AT("cizao_finish_node", m_finishNodes, 1),
    KIV_MEMBER_AT("changli_finish_node", m_finishNodes, 2),
    KIV_MEMBER_AT("btn_siyao_mission1", m_missionButtons, 0),
    KIV_MEMBER_AT("btn_siyao_mission2", m_missionButtons, 1),
    KIV_MEMBER_AT("btn_siyao_mission3", m_missionButtons, 2),
    KIV_MEMBER_AT("btn_cizao_mission1", m_missionButtons, 3),
    KIV_MEMBER_AT("btn_cizao_mission2", m_missionButtons, 4),
    KIV_MEMBER_AT("btn_cizao_mission3", m_missionButtons, 5),
    KIV_MEMBER_AT("btn_changli_mission1", m_missionButtons, 6),
    KIV_MEMBER_AT("btn_changli_mission2", m_missionButtons, 7),
    KIV_MEMBER_AT("btn_changli_mission3", m_missionButtons, 8),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
};

const std::vector<KivSelector> KivMainGameLayer::kSelectors = {
    KIV_SELECTOR("on_focused", onFocused),
    KIV_SELECTOR("on_feeder", onFeeder),
    KIV_SELECTOR("on_bringup_monster", onBringupMonster),
    KIV_SELECTOR("on_upgrade", onUpgrade),
    KIV_SELECTOR("on_explore", onExplore),
    KIV_SELECTOR("on_descompose", onDescompose),
    KIV_SELECTOR("on_direct", onDirect),
    KIV_SELECTOR("on_lucky_bag", onLuckyBag),
    KIV_SELECTOR("on_exchange_and_notice", onExchangeAndNotice),
    KIV_SELECTOR("on_attic", onAttic),
    KIV_SELECTOR("on_search", onSearch),
    KIV_SELECTOR("on_world", onWorld),
    KIV_SELECTOR("on_siyao", onSiYao),
    KIV_SELECTOR("on_cizao", onCiZao),
    KIV_SELECTOR("on_luli", onLuLi),
    KIV_SELECTOR("on_challenge", onChallenge),
};

KivMainGameLayer* KivMainGameLayer::layer() {
    KivMainGameLayer* hub = fromLayout("bmain.kivi");
    if (hub)
        hub->initialize();
    return hub;
}

KivMainGameLayer::KivMainGameLayer() = default;
KivMainGameLayer::~KivMainGameLayer() = default;

void KivMainGameLayer::initialize() {
    // Done first, so that later toasts go through the control that replaces the layout's one.
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    // Made once and kept hidden; onIntimacy sets its mission and onIntimacyDelay shows it.
    m_happinessLayer = KivHappinessLayer::layer(this);
    if (m_happinessLayer) {
        addChild(m_happinessLayer, kHappinessZOrder);
        m_happinessLayer->setVisible(false);
    }

    const std::pair<ox::Node*, float> tiers[] = {
        {m_nodeBg, kBgX}, {m_nodeHero, kHeroX}, {m_nodeSecond, kSecondX}, {m_nodeFront, kFrontX}};
    for (const auto& [tier, x] : tiers)
        if (tier)
            tier->setPositionX(x);

    // Gathers the three parts of each entry by tag, so updateUi and onWorld can work by index. An
    // entry whose node is absent from the layout keeps null parts.
    for (int i = 0; i < kWorldEntryCount; ++i) {
        WorldEntry& entry = m_worldEntries[i];
        entry.node = m_worldNodes[i];
        if (!entry.node)
            continue;
        entry.button = entry.node->getChildByTag(kEntryButtonTag);
        entry.open = entry.node->getChildByTag(kEntryOpenTag);
        entry.locked = entry.node->getChildByTag(kEntryLockedTag);
    }

    show(m_nodeWorld, false);
    if (m_nodeCurtain1)
        m_nodeCurtain1->setZOrder(1);
    // All variants start hidden, and the unlock tests below show the ones that apply.
    for (ox::Node* node : {m_cizaoChair, m_nodeCizao, m_nodeYellow, static_cast<ox::Node*>(m_siyaoSprite)})
        show(node, false);
    show(m_yellowChair, true);
    if (isUnlocked("CiZaoAnimation")) {
        show(m_nodeCizao, true);
        loadSkeleton(0);
    } else {
        show(m_cizaoChair, true);
    }
    // There are three stages here: the empty yellow chair with neither lock open, the still sprite
    // with only "SiYaoSprite" open, and the skeleton once "SiYaoAnimation" is open, whatever the
    // other lock says.
    if (isUnlocked("SiYaoSprite") && !isUnlocked("SiYaoAnimation")) {
        show(m_yellowChair, false);
        show(m_siyaoSprite, true);
    }
    if (isUnlocked("SiYaoAnimation")) {
        show(m_yellowChair, false);
        show(m_nodeYellow, true);
        loadSkeleton(1);
    }
    // Slots 0 and 1 depend on the unlocks above; the rest are loaded in every case.
    for (int slot = 2; slot < kSkeletonSlots; ++slot)
        loadSkeleton(slot);

    const std::pair<ox::Node*, const char*> props[] = {{m_nodeDesk, "ui_001"},
                                                        {m_descomposeDeskNode, "ui_003"},
                                                        {m_nodeCupboard, "ui_002"},
                                                        {m_upgradeNode, "ui_004"},
                                                        {m_luckyBagTipsNode, "ui_006"}};
    for (const auto& [node, name] : props) {
        if (!node)
            continue;
        // The armature's data must be registered before create can find it by name.
        ox::ArmatureDataManager::getInstance()->addArmatureFileInfo(std::string("armature/") + name +
                                                                    ".ExportJson");
        ox::Armature* armature = ox::Armature::create(name);
        // A prop without its armature is skipped, and playPropAnimation later does nothing for it.
        if (!armature)
            continue;
        const ox::Size size = node->getContentSize();
        // Centred in its node: a node of 200 by 100 puts it at (100, 50).
        armature->setPosition(ox::Vec2(size.width / 2, size.height / 2));
        armature->getAnimation()->play("idle");
        node->addChild(armature, 0, kPropTag);
    }

    if (KivGameUiLayer* hud = KivGameUiLayer::getInstance())
        hud->setVisible(true);
    if (KivGameUiLayer* hud = KivGameUiLayer::getInstance())
        hud->setSmallMapLayerVisible(false);
    updateUi();

    // Starts the screen with a glide that slows down by itself, as if the player had just let go
    // of a drag.
    m_velocity = kOpeningVelocity;
    startGlide();

    // The button goes only when all four switches are off; any one of them is enough to keep it.
    if (!Helper::isCustomServiceSwitchOn() && !Helper::isNoticeSwitchOn() && !Helper::isWeiXinShareSwitchOn() &&
        !Helper::isVideoAdSwitchOn())
        show(m_exchangeNoticeBtn, false);

    // Raised above siblings at z-order 0, which is also where the prop armatures are added.
    for (int c = 0; c < 3; ++c) {
        if (m_btnNodes[c])
            m_btnNodes[c]->setZOrder(1);
        if (m_finishNodes[c])
            m_finishNodes[c]->setZOrder(1);
    }
    if (m_luckybagMask)
        m_luckybagMask->setZOrder(1);
}

// Loads the skeleton of one slot under its node, standing at the bottom centre, and starts its
// idle queue. A missing node or file leaves the slot null, which checkAnimations skips.
void KivMainGameLayer::loadSkeleton(int slot) {
    // The slot number is the index in this table, and initialize counts on the first two being the
    // unlockable companions, so their order must stay. The three candles share one skeleton at
    // scales 1, 0.4 and 0.2.
    static const SkeletonSlot kSlots[kSkeletonSlots] = {
        {&KivMainGameLayer::m_nodeCizao, "cjcn", 1},
        {&KivMainGameLayer::m_nodeYellow, "sycn", 1},
        {&KivMainGameLayer::m_nodeCandle, "candle", 1},
        {&KivMainGameLayer::m_nodeCandleDesk, "candle", 0.4f},
        {&KivMainGameLayer::m_nodeCandleBg, "candle", 0.2f},
        {&KivMainGameLayer::m_nodeCurtain0, "cnbg_clian", 1},
        {&KivMainGameLayer::m_nodeCurtain1, "cnbg_clian", 1},
        {&KivMainGameLayer::m_nodeCurtainDoor, "cmen", 1},
        {&KivMainGameLayer::m_nodeBlack, "changli", 1},
    };
    const SkeletonSlot& info = kSlots[slot];
    ox::Node* node = this->*info.node;
    // A filled slot is left alone, so a repeated call cannot add a second skeleton to the node.
    if (!node || m_skeletons[slot])
        return;
    const std::string base = std::string("spine/") + info.name;
    ox::SkeletonAnimation* skeleton = ox::SkeletonAnimation::createWithFile(base + ".json", base + ".atlas",
                                                                            info.scale);
    if (!skeleton)
        return;
    skeleton->setPosition(ox::Vec2(node->getContentSize().width / 2, 0));
    node->addChild(skeleton);
    m_skeletons[slot] = skeleton;
    playIdleQueue(skeleton);
}

// Plays "idle", "idle1", "idle" on track 0. checkAnimations calls it again for a skeleton whose
// track has run empty, which repeats the sequence.
void KivMainGameLayer::playIdleQueue(ox::SkeletonAnimation* skeleton) {
    // One queue serves every skeleton of the hub.
    static std::vector<AnimationItemGuide> queue;
    if (queue.empty()) {
        for (const char* name : {"idle", "idle1", "idle"}) {
            AnimationItemGuide item;
            // snprintf cuts a name that is too long for the field and still ends it with a zero.
            std::snprintf(item.name, sizeof item.name, "%s", name);
            queue.push_back(item);
        }
    }
    // The first item replaces whatever the track is playing; the others are queued behind it in
    // order.
    skeleton->setAnimation(0, queue[0].name, queue[0].loop);
    for (size_t i = 1; i < queue.size(); ++i)
        skeleton->addAnimation(0, queue[i].name, queue[i].loop, 0);
}

// Brings entries, masks and mission marks in line with the current locks and missions. It resets
// before it shows, so it can run any number of times, and onEnter repeats it on each entry.
void KivMainGameLayer::updateUi() {
    for (int i = 0; i < kWorldEntryCount; ++i) {
        WorldEntry& entry = m_worldEntries[i];
        show(entry.locked, true);
        show(entry.open, false);
        // These entries have their button disabled whatever their level lock says; the test below
        // only chooses between the open and the locked picture.
        if (i >= kFirstClosedEntry)
            setEnabled(entry.button, false);
        if (!BigMapScreens::isLocked(BigMapScreens::bigMapAt(i).levelId)) {
            show(entry.open, true);
            show(entry.locked, false);
        }
    }

    for (ox::Node* mask : {m_worldMask, m_feederMask, m_spiritMask, m_directMask})
        show(mask, false);
    show(m_upgradeNode, false);
    show(m_descomposeMask, !isUnlocked("DescomposeButton"));
    show(m_luckybagMask, !isUnlocked("LuckyBagButton"));

    const IntimacyManager* intimacy = IntimacyManager::getInstance();
    for (int c = 0; c < 3; ++c) {
        show(m_btnNodes[c], false);
        // At most one of the two marks shows. A mission that can be finished shows the finish node
        // and hides the button node; one still under way shows only the button node. With no
        // manager both stay hidden.
        const bool canFinish = intimacy && intimacy->isCurMissionCanFinish(kCompanionIds[c]);
        if (intimacy && intimacy->hasUnFinishMission(kCompanionIds[c]))
            show(m_btnNodes[c], !canFinish);
        show(m_finishNodes[c], canFinish);
    }
}

void KivMainGameLayer::doSave(SaveFile* file) {
    // The hub writes nothing of its own, only the world's game time.
    WorldLayer::writeGameTime(file);
}

// Runs after initialize and again whenever the hub returns to the stage, for example when a scene
// pushed over it is popped. State that must be fresh on each visit is therefore set here.
void KivMainGameLayer::onEnter() {
    KivScreen::onEnter();
    if (KivAnimationLoadingLayer* curtain = curtainLayer())
        curtain->hideAnimation();
    if (BGMManager* music = BGMManager::getInstance())
        music->playMusic(kMusic);
    if (KivGameUiLayer* hud = KivGameUiLayer::getInstance())
        hud->setVisible(true);
    // Locks and missions may have changed while another scene was in front.
    updateUi();
    setTouchMode(ox::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    // Touches are passed on, so dragging the room does not keep them from other listeners.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    // The handlers of these buttons disable them before leaving and do not enable them again, so
    // without this they would stay dead after the return.
    for (ox::Node* button : {m_btnFeeder, m_btnFocused, m_btnBringupMonster, m_btnLuckyBag})
        setEnabled(button, true);
    // Lets each lucky bag animation play once more per visit.
    m_bagCanOpenPlayed = false;
    m_bagHasMissionPlayed = false;
    schedule(&KivMainGameLayer::checkAnimations, kAnimationCheckInterval);
}

void KivMainGameLayer::onExit() {
    unschedule(&KivMainGameLayer::checkAnimations);
    setTouchEnabled(false);
    // Cleared on leaving, so that onLevelSceneDelay can push the level entry again on the next
    // visit.
    m_levelScenePushed = false;
    KivScreen::onExit();
}

void KivMainGameLayer::checkAnimations(float dt) {
    (void)dt;
    // A track with no current entry has finished its queue; refilling it keeps the figure from
    // freezing.
    for (ox::SkeletonAnimation* skeleton : m_skeletons)
        if (skeleton && !skeleton->getCurrent(0))
            playIdleQueue(skeleton);
    if (!isUnlocked("LuckyBagButton"))
        return;
    const LuckyBagManager* bag = LuckyBagManager::getInstance();
    if (!bag)
        return;
    // A bag that can be opened takes precedence over one with a mission. Each has its own flag, so
    // a bag that first has a mission and later becomes ready plays "idle_02" once and then
    // "idle_01" once.
    if (bag->isLuckyBagCanOpen()) {
        if (!m_bagCanOpenPlayed) {
            m_bagCanOpenPlayed = true;
            playPropAnimation(m_luckyBagTipsNode, "idle_01");
        }
    } else if (bag->isLuckBagHasMission() && !m_bagHasMissionPlayed) {
        m_bagHasMissionPlayed = true;
        playPropAnimation(m_luckyBagTipsNode, "idle_02");
    }
}

// --- scrolling

void KivMainGameLayer::moveBG(float dx) {
    if (!m_nodeFront)
        return;
    const float window = ox::Director::getInstance()->getWinSize().width;
    const float front = m_nodeFront->getPositionX();
    // The leftmost position, at which the layer's right edge meets the window's: a layer 2000 wide
    // in a window of 960 can move between -1040 and 0.
    const float frontEnd = -(m_nodeFront->getContentSize().width - window);
    // Cuts the step to what the front layer can still travel. At -1000 with an end of -1040, a dx
    // of -100 gives a moved of -40.
    float moved = dx;
    if (front + dx > 0)
        moved = -front;
    else if (front + dx < frontEnd)
        moved = frontEnd - front;
    m_nodeFront->setPositionX(front + moved);
    // The other layers follow the step really made, not dx, so they stop together with the front
    // layer at either end.
    if (m_nodeHero)
        m_nodeHero->setPositionX(m_nodeHero->getPositionX() + kHeroShare * moved);
    if (m_nodeSecond)
        m_nodeSecond->setPositionX(m_nodeSecond->getPositionX() + kSecondShare * moved);
    if (m_nodeBg) {
        const float bgEnd = -(m_nodeBg->getContentSize().width - window);
        // The background has its own limits. If it is narrower than the window, bgEnd is positive
        // and would put the lower bound above the upper, which std::clamp does not allow; min
        // turns the range into 0 to 0.
        m_nodeBg->setPositionX(std::clamp(m_nodeBg->getPositionX() + kBgShare * moved, std::min(bgEnd, 0.0f), 0.0f));
    }
}

bool KivMainGameLayer::onTouchBegan(ox::Touch* touch) {
    m_lastTouchPoint = touch->getLocation();
    // Claims the touch, without which the moved and ended calls would not come.
    return true;
}

void KivMainGameLayer::onTouchMoved(ox::Touch* touch) {
    const ox::Vec2 point = touch->getLocation();
    // Zero in m_previousTouchX means that this drag has had no move yet, so the first move only
    // records its position and leaves the velocity alone. Later ones take the difference: from 300
    // to 310 is 10, kept within the maximum speed either way.
    if (m_previousTouchX != 0 && m_lastTouchPoint.x != 0)
        m_velocity = std::clamp(point.x - m_previousTouchX, -kMaxVelocity, kMaxVelocity);
    m_lastTouchPoint = point;
    m_previousTouchX = point.x;
    moveBG(m_velocity);
}

void KivMainGameLayer::onTouchEnded(ox::Touch* touch) {
    // Marks the end of the drag, so the next one is not measured against this one's last point.
    m_previousTouchX = 0;
    // A touch that ends outside the world panel closes it. The test is made in the background's
    // coordinates, with the panel's position taken as its centre: centre (500, 300) and size 400
    // by 200 cover x 300 to 700 and y 200 to 400.
    if (m_nodeBg && m_nodeWorld) {
        const ox::Vec2 point = m_nodeBg->convertToNodeSpace(touch->getLocation());
        const ox::Size size = m_nodeWorld->getContentSize();
        const ox::Vec2 centre = m_nodeWorld->getPosition();
        const ox::Rect area(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
        if (!area.containsPoint(point))
            show(m_nodeWorld, false);
    }
    // The glide carries on with the velocity of the last move.
    startGlide();
}

void KivMainGameLayer::startGlide() {
    schedule(&KivMainGameLayer::glide, kGlideInterval);
}

void KivMainGameLayer::glide(float dt) {
    (void)dt;
    // Each tick takes one step off the speed, then moves. Starting at 2.5 steps, the room moves by
    // 1.5, 0.5 and 0.5 steps and stops; the last remainder is used up whole, so the speed cannot
    // swing past zero and back.
    if (std::fabs(m_velocity) > kGlideStep) {
        m_velocity += m_velocity > 0 ? -kGlideStep : kGlideStep;
        moveBG(m_velocity);
    } else {
        moveBG(m_velocity);
        m_velocity = 0;
    }
    if (m_velocity != 0)
        return;
    unschedule(&KivMainGameLayer::glide);
    // Reached only when the room is at rest, so the tutorial does not begin over moving buttons.
    // The opening glide ends here too, which starts it without any touch.
    if (StoryManager::currentStoryId() == kTutorialStoryId) {
        if (TutorailManager* tutorials = TutorailManager::getInstance())
            tutorials->beginTutorail(this, kTutorialId);
    }
}

// --- features

void KivMainGameLayer::playPropAnimation(ox::Node* prop, const char* movement) {
    // The cast gives null both for a missing child and for one that is not an armature, so callers
    // need no check of their own.
    auto* armature = prop ? dynamic_cast<ox::Armature*>(prop->getChildByTag(kPropTag)) : nullptr;
    if (armature)
        armature->getAnimation()->play(movement);
}

void KivMainGameLayer::toast(const std::string& text) {
    if (m_tipsCtrl)
        m_tipsCtrl->showTips(text.c_str());
    else
        BigMapScreens::showToast(text);
}

// Returns true when the caller must stop, having already told the player why. Handlers call it
// before they disable a button or schedule anything, so a refusal leaves nothing to restore.
bool KivMainGameLayer::refuseLocked(const char* lock) {
    if (isUnlocked(lock))
        return false;
    const LockUiManager* locks = LockUiManager::getInstance();
    toast(locks ? locks->getUnlockString(lock) : "");
    return true;
}

void KivMainGameLayer::onFocused(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Stays disabled through the delay and until the next onEnter, which prevents a second press
    // while the desk animation plays.
    setEnabled(m_btnFocused, false);
    playPropAnimation(m_nodeDesk, "idle_01");
    scheduleOnce(&KivMainGameLayer::onLevelSceneDelay, kLevelSceneDelay);
}

void KivMainGameLayer::onLevelSceneDelay(float dt) {
    (void)dt;
    playPropAnimation(m_nodeDesk, "idle");
    // The flag is set only if a scene was really pushed, so a failed attempt can be repeated.
    if (!m_levelScenePushed)
        m_levelScenePushed = pushLevelEntryScene(0);
}

void KivMainGameLayer::onFeeder(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (refuseLocked("BranchLineButton"))
        return;
    setEnabled(m_btnFeeder, false);
    pushLevelEntryScene(1);
}

void KivMainGameLayer::onBringupMonster(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // With the switch on, the lock is not consulted at all and no toast appears.
    if (!Helper::isReviewSwitchOn() && refuseLocked("MonsterlButton"))
        return;
    setEnabled(m_btnBringupMonster, false);
    if (ox::Scene* pets = KivBringMonsterScene::scene(0, 0))
        ox::Director::getInstance()->pushScene(pets);
}

void KivMainGameLayer::onUpgrade(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (refuseLocked("SpiritEvolveButton"))
        return;
    setEnabled(m_btnUpgrade, false);
    playPropAnimation(m_upgradeNode, "idle_01");
    scheduleOnce(&KivMainGameLayer::onUpgradeDelay, kUpgradeDelay);
}

void KivMainGameLayer::onUpgradeDelay(float dt) {
    (void)dt;
    // This button is not among those onEnter enables, so it has to be restored here, before the
    // scene is pushed.
    setEnabled(m_btnUpgrade, true);
    playPropAnimation(m_upgradeNode, "idle");
    KivSpriteEvolveScene::pushScene(0);
}

void KivMainGameLayer::onExplore(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (refuseLocked("ExploreWorldButton"))
        return;
    if (ox::Scene* progress = KivGameProgressScene::scene())
        ox::Director::getInstance()->pushScene(progress);
}

void KivMainGameLayer::onDescompose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (refuseLocked("DescomposeButton"))
        return;
    if (KivGameUiLayer* hud = KivGameUiLayer::getInstance())
        hud->hideFunctionUi();
    // The popup becomes a child of the hub and so goes away with it.
    if (ox::Layer* popup = KivDescomposeMainLayer::layer())
        addChild(popup, kPopupZOrder);
}

void KivMainGameLayer::onDirect(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (refuseLocked("DirectButton"))
        return;
    KivDirectMainScene::pushScene(KivDirectMainScene::kGuidanceTab);
}

void KivMainGameLayer::onLuckyBag(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Played before the lock test, so a locked bag also reacts to the press.
    playPropAnimation(m_luckyBagTipsNode, "idle_a");
    if (refuseLocked("LuckyBagButton"))
        return;
    const User* user = User::getInstance();
    // An internet time of 0 means none is known yet, and the time check layer opens instead of the
    // bag. The button stays enabled on that path, so the player can try again.
    if (user && user->getInternetTime() != 0) {
        setEnabled(m_btnLuckyBag, false);
        scheduleOnce(&KivMainGameLayer::onLuckyBagDelay, kLuckyBagDelay);
        return;
    }
    // One above the highest z-order in the scene, so the check covers everything else.
    kiv::addToRunningScene(KivInternetTimeCheckLayer::layer(), Helper::getCurrentSceneMaxZOrder() + 1);
}

void KivMainGameLayer::onLuckyBagDelay(float dt) {
    (void)dt;
    pushScene(KivLuckyBagScene::scene());
}

void KivMainGameLayer::onExchangeAndNotice(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Added to the running scene rather than to the hub, so it does not scroll or end with it.
    ox::Scene* running = ox::Director::getInstance()->getRunningScene();
    if (KivExchangeAndNoticeLayer* popup = KivExchangeAndNoticeLayer::layer(); running && popup)
        running->addChild(popup);
}

void KivMainGameLayer::onAttic(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (KivAnimationLoadingLayer* curtain = curtainLayer())
        curtain->showAnimation();
    // The wait gives the curtain time to cover the screen before the map changes behind it.
    scheduleOnce(&KivMainGameLayer::onAtticDelay, kLeaveDelay);
}

void KivMainGameLayer::onAtticDelay(float dt) {
    (void)dt;
    if (GameScene* game = GameScene::getInstance())
        game->changeMap(kAtticMapId, 1);
    // Comes last, because removal can release the hub and no member may be used after it.
    removeFromParent();
}

void KivMainGameLayer::onSearch(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    WorldLayer* world = WorldLayer::getInstance();
    // Only a car map is exchanged for the home town; on any other level the hub just closes over
    // the map already loaded.
    if (world && world->getLevelInfo().getLevelType() == LevelTypeCarMap)
        world->changeMap(WorldLayer::kHomeTownMapId, 0);
    removeFromParent();
}

void KivMainGameLayer::onWorld(ox::Ref* sender, unsigned int controlEvent) {
    if (!BigMapScreens::isRegionChosen(sender, controlEvent))
        return;
    int index = -1;
    // All entries share this handler, so the sender is matched against the stored buttons. The
    // index found is also the big map's index, and -1 means that the sender is none of them.
    for (int i = 0; i < kWorldEntryCount; ++i)
        if (m_worldEntries[i].button && static_cast<ox::Ref*>(m_worldEntries[i].button) == sender)
            index = i;
    if (index < 0)
        return;
    const BigMapInfo info = BigMapScreens::bigMapAt(index);
    if (BigMapScreens::isLocked(info.levelId)) {
        toast(BigMapScreens::unlockTextOf(info.levelId));
        // The refused button is put back to its resting size, since no transition follows to do
        // so.
        BigMapScreens::scaleButton(sender, BigMapScreens::kReleasedScale);
        return;
    }
    BigMapScreens::reportEnterBigWorld(info.levelId);
    const LevelDbInfo* row = BigMapScreens::levelRow(info.levelId);
    // Zero stands for no map: the callback then closes the hub without changing the map.
    const unsigned mapId = row ? unsigned(row->mapId) : 0;
    // The map id is copied into the callback, while the hub is held only as a plain pointer, so it
    // must still exist when the callback runs. Removal again comes last.
    BigMapScreens::enterRegion(m_worldEntries[index].button, [this, mapId] {
        if (GameScene* game = GameScene::getInstance(); game && mapId != 0)
            game->changeMap(mapId, 0);
        removeFromParent();
    });
}

void KivMainGameLayer::onSiYao(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    onIntimacy(kSiYao);
}

void KivMainGameLayer::onCiZao(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // The tutorial moves on before the happiness layer opens, as this press is the step it was
    // waiting for.
    if (StoryManager::currentStoryId() == kTutorialStoryId) {
        if (TutorailManager* tutorials = TutorailManager::getInstance())
            tutorials->nextStep();
    }
    onIntimacy(kCiZao);
}

void KivMainGameLayer::onLuLi(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // The selector's name differs from the constant: this button opens the companion at index 2.
    onIntimacy(kChangLi);
}

void KivMainGameLayer::onChallenge(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
}

// Switches the first two buttons of each companion's three, which are indexes 0, 1, 3, 4, 6 and 7;
// the third ones at 2, 5 and 8 keep their state.
void KivMainGameLayer::enableMissionButtons(bool enabled) {
    for (int c = 0; c < 3; ++c)
        for (int m = 0; m < 2; ++m)
            setEnabled(m_missionButtons[3 * c + m], enabled);
}

// Common path of the three companions. It blocks the mission buttons, raises the curtain, hides
// the HUD and the story panel and sets the happiness layer to the companion's mission, all before
// the delayed call shows that layer.
void KivMainGameLayer::onIntimacy(int roleId) {
    enableMissionButtons(false);
    if (KivAnimationLoadingLayer* curtain = curtainLayer())
        curtain->showAnimation();
    if (KivGameUiLayer* hud = KivGameUiLayer::getInstance())
        hud->setVisible(false);
    if (KivCurrentStoryLayer* panel = KivCurrentStoryLayer::getInstance())
        panel->setVisible(false);
    if (m_happinessLayer)
        m_happinessLayer->reSetMission(static_cast<unsigned>(roleId));
    scheduleOnce(&KivMainGameLayer::onIntimacyDelay, kLeaveDelay);
}

void KivMainGameLayer::onIntimacyDelay(float dt) {
    (void)dt;
    if (m_happinessLayer)
        m_happinessLayer->showLayer();
    // Enabled again only now, so a second companion cannot be chosen during the wait and replace
    // the mission just set. The HUD and the story panel stay hidden here.
    enableMissionButtons(true);
}
