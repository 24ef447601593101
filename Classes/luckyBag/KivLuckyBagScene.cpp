/*
 * Runs the screen of the daily bag and the diamond bag. The model holds their states and rewards,
 * and updateUi redraws the bag view from it on a timer. Opening a ready bag plays its movement,
 * then AnimationFinish brings up the reward view, where updateTime reveals one card slot per tick.
 * onReward grants everything at once, after which updateTime clears the slots one by one and
 * resets the bag. m_openBag tells which bag is meant throughout, and m_step counts slots for both
 * phases, so reveal and collect must not overlap. Message boxes find their way back by tag.
 */
#include "luckyBag/KivLuckyBagScene.h"

#include <map>
#include <string>

#include "BGMManager.h"
#include "BItemBox.h"
#include "Helper.h"
#include "HeroDataCenter.h"
#include "PetCageDb.h"
#include "PetManager.h"
#include "Pet/KivStarLevelCtrl.h"
#include "TextDb.h"
#include "UmengWrapper.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "base/Director.h"
#include "base/Log.h"
#include "controls/ControlButton.h"
#include "kiv/KivChildByTags.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivMessageBoxLayer.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "save/SaveFile.h"
#include "scene/Scene.h"
#include "shop/ShopUi.h"
#include "platform/FileUtils.h"
#include "skeleton/SkeletonAnimation.h"
#include "sprite/SpriteFrameCache.h"
#include "sprite/Sprite.h"

namespace {

using shopui::setShown;
using shopui::showText;

// Inside a track position.
constexpr int kCurrentMarkTag = 0;
// The second tag on the path {position, mark} that findParts follows under bag_process_node;
// updateUi shows this mark on the positions before the current one.
constexpr int kPassedMarkTag = 1;
// Inside a mission row.
constexpr int kContentTag = 0;
constexpr int kFinishedTag = 1;
// The label here gets the count as "(done/needed)", for example "(1/3)".
constexpr int kProgressTag = 2;
// The look in a bag holder, the effects in the pet node and the card slots.
constexpr int kEffectTag = 0;
// Refills share their analytics reason with the follow-pet exchange; the cage's diamonds have their own.
constexpr auto kRefillSpend = static_cast<DEC_DIAMOND_TYPE>(12);
const char* const kIdle = "idle";
const char* const kAnimationCtrl = "animation_ctrl.kivi";
// The flash of openBag takes 0.8 + 0.3 + 0.2 = 1.3 seconds in all: the wait, the fade to white and
// the fade back.
constexpr float kWhiteDelay = 0.8f;
constexpr float kWhiteFadeIn = 0.3f;
constexpr float kWhiteFadeOut = 0.2f;

// May be null, so callers check it before they read or change a bag.
LuckyBagManager* model() {
    return LuckyBagManager::getInstance();
}

// Only raises the flag that a save is due; nothing is written at this point.
void requestSave() {
    if (SaveFile* file = SaveFile::getInstance())
        file->setNeedSaveFlag(true);
}

void setEnabled(ox::ControlButton* button, bool enabled) {
    if (button)
        button->setEnabled(enabled);
}

// An armature of "armature/<name>.ExportJson" with the pictures of its part sheet ("<name>.xml" beside it,
// when there is one), which the data manager does not read by itself; null (logged) when it is missing.
ox::Armature* armatureOf(const std::string& name) {
    // For the name "cat" this leads to "armature/cat.ExportJson" and "armature/cat.xml", while the
    // armature itself is created under the bare name.
    const std::string base = "armature/" + name;
    // The file has to be registered before create, which looks the armature up by its name.
    ox::ArmatureDataManager::getInstance()->addArmatureFileInfo(base + ".ExportJson");
    // The cache reads each sheet once.
    if (ox::FileUtils::getInstance()->isFileExist(base + ".xml"))
        ox::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(base + ".xml");
    return ox::Armature::create(name);
}

// The effect armature playing a movement, tagged 0; null (logged by the armature) when it is missing.
ox::Node* effect(const std::string& movement) {
    ox::Armature* armature = armatureOf(KivLuckyBagScene::kEffectArmature);
    if (!armature)
        return nullptr;
    armature->getAnimation()->play(movement);
    // The tag is what lets resetLuckyBagAnimation, revealStep and updateRewardNodeUi find the
    // effect again and remove it.
    armature->setTag(kEffectTag);
    return armature;
}

// A missing parent or armature leaves the picture out and nothing else changes; `at` is in the
// parent's own coordinates.
void addEffect(ox::Node* parent, const std::string& movement, const ox::Vec2& at) {
    if (!parent)
        return;
    if (ox::Node* shown = effect(movement)) {
        shown->setPosition(at);
        parent->addChild(shown);
    }
}

// The middle in the node's own space, fit for placing a child. The node must not be null.
ox::Vec2 centreOf(const ox::Node* node) {
    const ox::Size& size = node->getContentSize();
    return ox::Vec2(size.width / 2, size.height / 2);
}

// The pet's figure playing "idle": a skeleton for a role whose armature type is not 0, else an armature.
ox::Node* petFigure(const RoleDbInfo& role) {
    const std::string name = role.armature;
    // Stops here for a role without a figure, as the paths built below would have no file name.
    if (name.empty())
        return nullptr;
    if (role.armatureType != 0) {
        ox::SkeletonAnimation* skeleton =
            ox::SkeletonAnimation::createWithFile("spine/" + name + ".json", "spine/" + name + ".atlas", 1);
        if (skeleton)
            skeleton->setAnimation(0, kIdle, true);
        return skeleton;
    }
    ox::Armature* armature = armatureOf(name);
    if (armature)
        armature->getAnimation()->play(kIdle);
    return armature;
}

// The cage row for the current cage count; a missing row reads as a free cage at that index.
PetCageDbInfo cageRow() {
    PetCageDbInfo row;
    const PetManager* pets = PetManager::getInstance();
    // The index is set before the load, as the row to be read is the one for the cages owned now.
    // Owning 3 cages therefore asks for row 3, the price of the next one.
    row.cageIndex = pets ? pets->getCageCount() : 0;
    PetCageDb::loadPetCageDbInfo(row);
    return row;
}

constexpr int kCageForCoins = 1;
constexpr int kCageForDiamonds = 2;

// Names the currency for the cage question; a buy type other than coins or diamonds gives an empty
// text.
std::string currencyText(int buyType) {
    if (buyType == kCageForCoins)
        return TextDb::getText("Coin");
    if (buyType == kCageForDiamonds)
        return TextDb::getText("Diamond");
    return {};
}

// Takes no payment: both callers, buyCage and onKivLackCoinLayerUse, deal with the price first.
void addOneCage() {
    if (PetManager* pets = PetManager::getInstance())
        pets->setCageCount(pets->getCageCount() + 1);
}

ox::Node* addToRunningScene(ox::Node* node) {
    // One above the highest z-order of the scene puts the node in front of everything there. Null
    // comes back both for a null node and when it could not be added.
    if (node && !kiv::addToRunningScene(node, Helper::getCurrentSceneMaxZOrder() + 1))
        return nullptr;
    return node;
}

}  // namespace

// Ties the node names of the layout to the members they fill. A name changed on one side only
// leaves its member unfilled, so the table and lucky_bag.kivi have to change together.
const std::vector<KivLuckyBagScene::Member> KivLuckyBagScene::kMembers = {
    KIV_MEMBER("bag_process_node", m_bagProcessNode),
    KIV_MEMBER("daily_node", m_dailyNode),
    KIV_MEMBER("node_flash_daily", m_nodeFlashDaily),
    KIV_MEMBER("flash_time_daily", m_flashTimeDaily),
    KIV_MEMBER("btn_daily_flash", m_btnDailyFlash),
    KIV_MEMBER("yuanbao_flash_daily", m_yuanbaoFlashDaily),
    KIV_MEMBER("node_daily_mission", m_nodeDailyMission),
    KIV_MEMBER("mission_flashed_node", m_missionFlashedNode),
    KIV_MEMBER("daily_animation_node", m_dailyAnimationNode),
    KIV_MEMBER("btn_daily_bag", m_btnDailyBag),
    KIV_MEMBER("yuanbao_node", m_yuanbaoNode),
    KIV_MEMBER("node_flash_yuanbao", m_nodeFlashYuanbao),
    KIV_MEMBER("yuanbao_flash_time", m_yuanbaoFlashTime),
    KIV_MEMBER("btn_yuanbao_flash", m_btnYuanbaoFlash),
    KIV_MEMBER("diamond_flash_ttf", m_diamondFlashTtf),
    KIV_MEMBER("yuanbao_animation_node", m_yuanbaoAnimationNode),
    KIV_MEMBER("btn_yuanbao_bag", m_btnYuanbaoBag),
    KIV_MEMBER("node_reward", m_nodeReward),
    KIV_MEMBER("btn_back", m_btnBack),
    KIV_MEMBER("pet_node", m_petNode),
    KIV_MEMBER("pet_desc_node", m_petDescNode),
    KIV_MEMBER("pet_type", m_petType),
    KIV_MEMBER("pet_name", m_petName),
    KIV_MEMBER("star", m_star),
    KIV_MEMBER("pet_full_node", m_petFullNode),
    KIV_MEMBER("select_giveup", m_selectGiveup),
    KIV_MEMBER("monster_piece_node", m_monsterPieceNode),
    KIV_MEMBER("btn_reward", m_btnReward),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER("node_intro", m_nodeIntro),
    KIV_MEMBER("btn_close", m_btnClose),
    KIV_MEMBER("white_layer", m_whiteLayer),
};

// Ties the action names used in the layout to the handlers, so a press on a control with
// "on_reward" arrives in onReward.
const std::vector<KivSelector> KivLuckyBagScene::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_back", onBack),
    KIV_SELECTOR("on_daily_flash", onDailyFlash),
    KIV_SELECTOR("on_diamond_flash", onDiamondFlash),
    KIV_SELECTOR("on_daily_bag", onDailyBag),
    KIV_SELECTOR("on_yuanbao_bag", onDiamondBag),
    KIV_SELECTOR("on_reward", onReward),
    KIV_SELECTOR("on_giveup_pet", onGiveUp),
};

ox::Scene* KivLuckyBagScene::scene() {
    return kiv::sceneWith(layer());
}

KivLuckyBagScene* KivLuckyBagScene::layer() {
    KivLuckyBagScene* screen = fromLayout("lucky_bag.kivi");
    // The set-up needs the members bound from the layout, so it runs only after the layout has
    // loaded; a failed load gives null.
    if (screen)
        screen->initialize();
    return screen;
}

// The order matters: findParts reads the bound members, and resetLuckyBagAnimation needs the
// holders that addBagHolders has stored.
void KivLuckyBagScene::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    findParts();
    addBagHolders();
    resetLuckyBagAnimation(LuckyBagManager::kDailyBag);
    resetLuckyBagAnimation(LuckyBagManager::kDiamondBag);
    // One timer serves everything: each tick is one step of a reveal or collect, and updateTime
    // adds the ticks up to the slower refresh.
    schedule(&KivLuckyBagScene::updateTime, kStepSeconds);
    m_refresh = true;
}

// Looks the repeated parts up once by tag path, so the later redraws can index them directly. A
// part the layout lacks is logged and stays null, and the others are still looked up.
void KivLuckyBagScene::findParts() {
    for (int i = 0; i < kPositions; ++i) {
        Position& position = m_positions[static_cast<size_t>(i)];
        position.current = kiv::childByTags(m_bagProcessNode, {i, kCurrentMarkTag});
        position.passed = kiv::childByTags(m_bagProcessNode, {i, kPassedMarkTag});
        if (!position.current || !position.passed)
            ox::logError("KivLuckyBagScene: bag_process_node has no marks 0 and 1 in position %d", i);
    }
    for (int i = 0; i < kMissionRows; ++i) {
        MissionRow& row = m_missionRows[static_cast<size_t>(i)];
        row.content = kiv::childByTags<ox::LabelTTF>(m_nodeDailyMission, {i, kContentTag});
        row.finished = kiv::childByTags(m_nodeDailyMission, {i, kFinishedTag});
        row.progress = kiv::childByTags<ox::LabelTTF>(m_nodeDailyMission, {i, kProgressTag});
        if (!row.content || !row.finished || !row.progress)
            ox::logError("KivLuckyBagScene: node_daily_mission has no full mission row %d", i);
    }
    for (int i = 0; i < kCardSlots; ++i) {
        CardSlot& slot = m_slots[static_cast<size_t>(i)];
        slot.node = m_monsterPieceNode ? m_monsterPieceNode->getChildByTag(i) : nullptr;
        if (!slot.node) {
            ox::logError("KivLuckyBagScene: monster_piece_node has no card slot %d", i);
            // The icon is placed by the size of its slot, so a missing slot gets no icon either
            // and both pointers stay null.
            continue;
        }
        // The layout has only the slot; its picture is a sprite made here, empty until revealStep
        // gives it the card's icon.
        slot.icon = ox::Sprite::create();
        slot.icon->setPosition(centreOf(slot.node));
        slot.node->addChild(slot.icon);
    }
}

void KivLuckyBagScene::addBagHolders() {
    // m_holders is indexed by the bag number in resetLuckyBagAnimation and getBagLook, so this
    // order must follow kDailyBag and kDiamondBag.
    ox::Node* const parents[2] = {m_dailyAnimationNode, m_yuanbaoAnimationNode};
    // Both stand at the daily bag's middle, as the two animation nodes have one size.
    const float x = m_dailyAnimationNode ? m_dailyAnimationNode->getContentSize().width / 2 : 0;
    for (size_t which = 0; which < m_holders.size(); ++which) {
        ox::Node* ctrl = parents[which] ? KivLoaderFactory::loadNodeFromLayout(kAnimationCtrl) : nullptr;
        if (!ctrl)
            continue;
        ctrl->setPosition(x, 0);
        parents[which]->addChild(ctrl);
        // The looks are hung into the child tagged 0 of the loaded layout, not into the layout's
        // root.
        m_holders[which] = ctrl->getChildByTag(0);
        if (!m_holders[which])
            ox::logError("KivLuckyBagScene: %s has no holder (tag 0)", kAnimationCtrl);
    }
}

void KivLuckyBagScene::onEnter() {
    KivScreen::onEnter();
    // Passing the whole refresh interval brings m_elapsed to its limit at once, so the bag view is
    // current on entering instead of one interval late. While the reward view is up, m_refresh is
    // off and nothing is redrawn.
    updateTime(kRefreshSeconds);
}

void KivLuckyBagScene::onExit() {
    // The note about fresh missions is for the first visit only. Leaving while missions are
    // running clears it; buyRefill sets it again with new ones.
    if (LuckyBagManager* bag = model())
        if (bag->getDailyMissionState() == LUCKY_BAG_MISSIONS)
            bag->setIsFirstShowMissionFlashNode(false);
    KivScreen::onExit();
}

// --- the bag view

void KivLuckyBagScene::resetLuckyBagAnimation(int which) {
    // The number is used as an array index below, so anything but the two bags is turned away
    // first.
    if (which != LuckyBagManager::kDailyBag && which != LuckyBagManager::kDiamondBag)
        return;
    ox::Node* holder = m_holders[static_cast<size_t>(which)];
    LuckyBagReward reward;
    const LuckyBagManager* bag = model();
    // Without a reward to show, the holder keeps the look it has.
    if (!holder || !bag || !bag->getLuckyBagReward(reward, which))
        return;
    // The old look goes first, so that a holder has one child with this tag and getBagLook finds
    // the current one.
    holder->removeChildByTag(kEffectTag);
    // The reward type picks the movement: type 2 plays "idle02" here, and openBag later plays
    // "idle02_a" on the same armature.
    ox::Node* look = effect(formatTextString("idle0%d", reward.rewardType));
    if (!look)
        return;
    look->setPosition(holder->getContentSize().width / 2, 0);
    holder->addChild(look);
}

void KivLuckyBagScene::updateUi() {
    const LuckyBagManager* bag = model();
    if (!bag)
        return;
    const int position = bag->getCurBagIndex();
    // All marks go off first, as the index may have moved back since the last redraw.
    for (const Position& p : m_positions) {
        setShown(p.current, false);
        setShown(p.passed, false);
    }
    // Back at the start, with the diamond bag waiting and the daily bag not ready, the track starts over.
    if (position == kPositions && bag->getDiamondState() == LUCKY_BAG_WAITING &&
        bag->getDailyMissionState() != LUCKY_BAG_READY) {
        setShown(m_positions[0].current, true);
    } else {
        // At index 2, positions 0 and 1 are passed and 2 is current. At index kPositions every
        // position is passed and the remainder puts the current mark on position 0.
        for (int i = 0; i < position && i < kPositions; ++i)
            setShown(m_positions[static_cast<size_t>(i)].passed, true);
        setShown(m_positions[static_cast<size_t>(position % kPositions)].current, true);
    }

    // Everything that depends on a state is hidden first, so each case below only has to show its
    // own parts and nothing is left over from the previous state.
    for (ox::Node* node : {m_dailyAnimationNode, m_yuanbaoAnimationNode, m_nodeFlashDaily, m_nodeDailyMission,
                           m_missionFlashedNode, m_nodeFlashYuanbao})
        setShown(node, false);
    setShown(m_dailyNode, true);
    setShown(m_yuanbaoNode, true);

    switch (bag->getDailyMissionState()) {
        case LUCKY_BAG_WAITING:
            showText(m_flashTimeDaily, Helper::LuckyBagTimeFormat(bag->getFlashBackCountTime()));
            shopui::showNumber(m_yuanbaoFlashDaily, kDailyRefillPrice);
            setShown(m_nodeFlashDaily, true);
            break;
        case LUCKY_BAG_MISSIONS:
            setShown(m_missionFlashedNode, bag->getIsFirstShowMissionFlashNode());
            for (int i = 0; i < kMissionRows; ++i) {
                const MissionRow& row = m_missionRows[static_cast<size_t>(i)];
                LuckyBagCurMission mission;
                const bool running = bag->getMissionDbInfoByIndex(mission, i);
                // The finished test is asked only for a mission that exists; a row without one
                // shows no mark and two empty texts.
                setShown(row.finished, running && bag->isMissionFinish(i));
                showText(row.content, running ? mission.content : "");
                showText(row.progress,
                         running ? formatTextString("(%d/%d)", mission.finishCount, mission.missionCount) : "");
            }
            setShown(m_nodeDailyMission, true);
            break;
        case LUCKY_BAG_READY:
            // A ready bag swaps places: its information node gives way to the animation node with
            // the bag's look.
            setShown(m_dailyNode, false);
            setShown(m_dailyAnimationNode, true);
            break;
        default:
            break;
    }

    switch (bag->getDiamondState()) {
        case LUCKY_BAG_WAITING:
            // This countdown comes from Helper, while the daily bag's comes from the bag model;
            // the two run independently.
            showText(m_yuanbaoFlashTime, Helper::LuckyBagTimeFormat(static_cast<unsigned>(Helper::getFreshTime())));
            shopui::showNumber(m_diamondFlashTtf, kDiamondRefillPrice);
            setShown(m_nodeFlashYuanbao, true);
            break;
        case LUCKY_BAG_READY:
            setShown(m_yuanbaoNode, false);
            setShown(m_yuanbaoAnimationNode, true);
            break;
        default:
            break;
    }
}

// --- refills

void KivLuckyBagScene::showMessageBox(const std::string& text, unsigned tag, bool withCancel) {
    const std::string ok = TextDb::getText("OK");
    const std::string cancel = withCancel ? TextDb::getText("Cancel") : std::string();
    KivMessageBoxLayer* box = KivMessageBoxLayer::layer(this, text.c_str(), ok.c_str(), cancel.c_str());
    if (!box)
        return;
    // onMessageBoxOkBtn and onMessageBoxCancelBtn tell the boxes apart by this number alone, so it
    // is set before the box is on screen.
    box->setCustomData(tag);
    addToRunningScene(box);
}

void KivLuckyBagScene::onDailyFlash(ox::Ref*, unsigned int) {
    showMessageBox(formatTextString(TextDb::getText("lucky_bag_flash_mission").c_str(), kDailyRefillPrice),
                   kDailyRefillBoxTag, true);
}

void KivLuckyBagScene::onDiamondFlash(ox::Ref*, unsigned int) {
    showMessageBox(formatTextString(TextDb::getText("lucky_bag_flash_lucky_bag").c_str(), kDiamondRefillPrice),
                   kDiamondRefillBoxTag, true);
}

// The two refills buy different things: the daily one only starts a new set of missions, while the
// diamond one makes the bag ready to open at once.
void KivLuckyBagScene::buyRefill(unsigned tag, KivMessageBoxLayer* box) {
    LuckyBagManager* bag = model();
    BItemBox* items = BItemBox::getInstance();
    const bool daily = tag == kDailyRefillBoxTag;
    const int price = daily ? kDailyRefillPrice : kDiamondRefillPrice;
    // The bag may have refilled by itself while the box was open; then there is nothing left to buy.
    const int state = bag ? (daily ? bag->getDailyMissionState() : bag->getDiamondState()) : 0;
    if (!bag || !items || state != LUCKY_BAG_WAITING) {
        box->removeFromParent();
        updateUi();
        return;
    }
    if (items->getDiamond() < price) {
        // Asks only for the missing part: with a price of 20 and 15 diamonds, 5. The question box
        // stays open, so the player can confirm again afterwards.
        kiv::openDiamondQuickBuy(nullptr, price - items->getDiamond());
        return;
    }
    items->decDiamond(price, kRefillSpend);
    if (daily) {
        bag->setDailyMissionState(LUCKY_BAG_MISSIONS);
        bag->setIsFirstShowMissionFlashNode(true);
    } else {
        // The model is moved on before the look is rebuilt, because resetLuckyBagAnimation takes
        // the reward type from the model.
        bag->judgeBag(LuckyBagManager::kDiamondBag);
        bag->addCurBagIndex();
        bag->setDiamondState(LUCKY_BAG_READY);
        resetLuckyBagAnimation(LuckyBagManager::kDiamondBag);
    }
    updateUi();
    requestSave();
    box->removeFromParent();
}

void KivLuckyBagScene::onMessageBoxOkBtn(KivMessageBoxLayer* box) {
    if (!box)
        return;
    // A tag without its own case, like that of the notice that no more cages can be had, just
    // closes its box and requests a save.
    switch (box->getCustomData()) {
        case kDailyRefillBoxTag:
        case kDiamondRefillBoxTag:
            buyRefill(box->getCustomData(), box);
            break;
        case kCageBoxTag:
            buyCage(box);
            break;
        default:
            requestSave();
            box->removeFromParent();
            break;
    }
}

void KivLuckyBagScene::onMessageBoxCancelBtn(KivMessageBoxLayer* box) {
    if (!box)
        return;
    // Turning the cage down brings up pet_full_node. updateRewardNodeUi hides it again at the next
    // opening, unless the pet is marked as given up.
    if (box->getCustomData() == kCageBoxTag)
        setShown(m_petFullNode, true);
    box->removeFromParent();
}

// --- opening a bag

void KivLuckyBagScene::onDailyBag(ox::Ref*, unsigned int) {
    openBag(LuckyBagManager::kDailyBag);
    updateUi();
}

void KivLuckyBagScene::onDiamondBag(ox::Ref*, unsigned int) {
    openBag(LuckyBagManager::kDiamondBag);
}

void KivLuckyBagScene::openBag(int which) {
    const LuckyBagManager* bag = model();
    // m_opening stays set until AnimationFinish, so a second press, on either bag, does nothing
    // while the movement plays.
    if (!bag || m_opening)
        return;
    const int state = which == LuckyBagManager::kDailyBag ? bag->getDailyMissionState() : bag->getDiamondState();
    LuckyBagReward reward;
    if (state != LUCKY_BAG_READY || !bag->getLuckyBagReward(reward, which))
        return;
    // Remembered for the whole run: openReward, AnimationFinish and collectStep all work on this
    // bag until another one is opened.
    m_openBag = which;
    m_opening = true;
    setEnabled(bagButton(which), false);
    // getBagLook gives a plain node, or null when there is no look, hence the cast; without an
    // armature the opening goes on without its movement.
    if (auto* look = dynamic_cast<ox::Armature*>(getBagLook(which)))
        look->getAnimation()->play(formatTextString("idle0%d_a", reward.rewardType));
    if (m_whiteLayer) {
        // An earlier flash may still be running and would fight over the opacity. The layer starts
        // at opacity 0, so making it visible shows nothing until the fade begins.
        m_whiteLayer->stopAllActions();
        m_whiteLayer->setOpacity(0);
        m_whiteLayer->setVisible(true);
        m_whiteLayer->runAction(ox::Sequence::create(ox::DelayTime::create(kWhiteDelay),
                                                     ox::FadeIn::create(kWhiteFadeIn),
                                                     ox::FadeOut::create(kWhiteFadeOut), ox::Hide::create()));
    }
    // This delay, not the end of the movement or the flash, decides when the reward view appears.
    runAction(ox::Sequence::create(ox::DelayTime::create(kOpenSeconds),
                                   ox::CallFunc::create(this, &KivLuckyBagScene::AnimationFinish)));
}

// Moves from the bag view to the reward view. Nothing is granted yet: the bag stays ready and its
// reward stays in the model until onReward.
void KivLuckyBagScene::AnimationFinish() {
    m_opening = false;
    resetLuckyBagAnimation(m_openBag);
    setEnabled(m_btnDailyBag, true);
    setEnabled(m_btnYuanbaoBag, true);
    updateRewardNodeUi();
    // Collecting has to wait for the cards; revealStep turns the button on again after the last
    // slot.
    setEnabled(m_btnReward, false);
    showRewards(true);
    // Starts the reveal at slot 0; the next tick of updateTime shows the first card.
    m_step = 0;
    m_reveal = true;
}

// Reads the model afresh on every call instead of keeping a copy, so it gives the opened reward
// only until collectStep resets it. Without a model it gives an empty reward.
LuckyBagReward KivLuckyBagScene::openReward() const {
    LuckyBagReward reward;
    if (const LuckyBagManager* bag = model())
        bag->getLuckyBagReward(reward, m_openBag);
    return reward;
}

void KivLuckyBagScene::updateRewardNodeUi() {
    const LuckyBagReward reward = openReward();
    PetManager* pets = PetManager::getInstance();
    // Pet id 0 means the bag holds no pet; then the figure is left out, the texts are empty and
    // the star display gets 0.
    const PetDbInfo* pet = pets && reward.petId != 0 ? pets->getPetDbInfo(reward.petId) : nullptr;
    if (m_petNode) {
        m_petNode->removeAllChildren();
        const ox::Size size = m_petNode->getContentSize();
        if (pet)
            if (ox::Node* figure = petFigure(pet->roleDbInfo)) {
                figure->setPosition(size.width / 2, 0);
                m_petNode->addChild(figure);
            }
        addEffect(m_petNode, "boom01", ox::Vec2(size.width / 2, size.height / 4));
    }
    showText(m_petName, pet ? pet->roleDbInfo.name : "");
    showText(m_petType, pet ? Helper::getPetTypeByRareType(pet->petBaseDbInfo.rareType, pet->petBaseDbInfo.isSprite)
                            : std::string());
    if (m_star)
        m_star->showStarLevel(pet ? pet->petBaseDbInfo.starLevel : 0);
    for (const CardSlot& slot : m_slots) {
        if (slot.node) {
            // The effects of an earlier reveal or collect go with it.
            while (slot.node->getChildByTag(kEffectTag))
                slot.node->removeChildByTag(kEffectTag);
        }
        // The slots start hidden and come up one by one in revealStep. The icons are switched on
        // because the last collectStep hid them, and a slot shown with its icon off would look
        // empty.
        setShown(slot.node, false);
        setShown(slot.icon, true);
    }
    // A choice to give the pet up survives going back and opening again, so its mark is reset only
    // when no such choice is in force.
    if (!m_giveUpPet) {
        setShown(m_selectGiveup, false);
        setShown(m_petFullNode, false);
    }
    setShown(m_petDescNode, true);
}

void KivLuckyBagScene::showRewards(bool show) {
    // The cast is needed because a braced list must have one element type, and the close button's
    // pointer type differs from the others.
    for (ox::Node* node : {m_bagProcessNode, m_dailyNode, m_yuanbaoNode, m_dailyAnimationNode,
                           m_yuanbaoAnimationNode, m_nodeReward, m_nodeIntro, static_cast<ox::Node*>(m_btnClose)})
        setShown(node, false);
    if (show) {
        setShown(m_nodeReward, true);
        // With the refresh left on, updateUi would show the bag nodes again on top of the reward
        // view.
        m_refresh = false;
        return;
    }
    // updateUi decides from the states which bag nodes are seen, after the loop above has hidden
    // them all; the parts that do not depend on a state follow.
    updateUi();
    m_refresh = true;
    setShown(m_bagProcessNode, true);
    setShown(m_nodeIntro, true);
    setShown(m_btnClose, true);
}

void KivLuckyBagScene::onBack(ox::Ref*, unsigned int) {
    // During collecting the rewards are already granted and the bag is not reset yet, so going
    // back has to wait for collectStep.
    if (m_collect)
        return;
    // Going back grants nothing and leaves the bag ready, so it can be opened again with the same
    // reward. The button is turned on because a reveal cut short would leave it off.
    m_reveal = false;
    m_step = 0;
    setEnabled(m_btnReward, true);
    showRewards(false);
}

// --- the timed steps

void KivLuckyBagScene::updateTime(float dt) {
    m_elapsed += dt;
    // The time adds up even while the refresh is off, so the bag view may be redrawn on the first
    // tick after it returns.
    if (m_elapsed >= kRefreshSeconds && m_refresh) {
        m_elapsed = 0;
        updateUi();
    }
    // Both phases count with m_step, so only one may run; onReward refuses to start a collect
    // while a reveal is on.
    if (m_reveal)
        revealStep();
    else if (m_collect)
        collectStep();
}

void KivLuckyBagScene::revealStep() {
    const LuckyBagReward reward = openReward();
    const int cards = static_cast<int>(reward.pieces.size());
    // The tick after the last slot ends the phase, so a reveal takes kCardSlots + 1 ticks however
    // many cards the bag holds.
    if (m_step >= kCardSlots) {
        m_step = 0;
        m_reveal = false;
        if (m_petNode)
            m_petNode->removeChildByTag(kEffectTag);
        for (int i = 0; i < cards && i < kCardSlots; ++i)
            if (ox::Node* slot = m_slots[static_cast<size_t>(i)].node)
                slot->removeChildByTag(kEffectTag);
        setEnabled(m_btnReward, true);
        return;
    }
    const CardSlot& slot = m_slots[static_cast<size_t>(m_step)];
    // The burst is added to every slot, but a slot without a card stays hidden and its burst with
    // it. With 3 cards, slots 0 to 2 appear and the later ticks show nothing new.
    if (slot.node)
        addEffect(slot.node, "boom_x_01", centreOf(slot.node));
    if (m_step < cards && slot.node) {
        const BItemDbInfo row = kiv::itemRow(reward.pieces[static_cast<size_t>(m_step)]);
        kiv::showWhole(slot.icon, kiv::itemIcon(row));
        slot.node->setVisible(true);
    }
    ++m_step;
}

void KivLuckyBagScene::collectStep() {
    LuckyBagManager* bag = model();
    if (m_step >= kCardSlots) {
        m_step = 0;
        m_collect = false;
        if (bag) {
            if (m_openBag == LuckyBagManager::kDiamondBag) {
                bag->resetReward(LuckyBagManager::kDiamondBag);
                bag->setDiamondState(LUCKY_BAG_WAITING);
            } else {
                // The daily bag starts its wait over: a new start time, new missions and a new
                // reward, then the waiting state.
                bag->updateDailyFlashStartTime();
                bag->resetMission();
                bag->resetReward(LuckyBagManager::kDailyBag);
                bag->setDailyMissionState(LUCKY_BAG_WAITING);
            }
        }
        setEnabled(m_btnBack, true);
        // Runs after the model's reset, so the holder shows the look of the next reward rather
        // than the one just collected.
        resetLuckyBagAnimation(m_openBag);
        showRewards(false);
        // Giving a pet up counts for one bag only; the next one starts with the pet accepted.
        m_giveUpPet = false;
        setShown(m_selectGiveup, false);
        setEnabled(m_btnReward, true);
        requestSave();
        return;
    }
    // The bag leaves the ready state on the first tick, well before the reset at the end, so
    // openBag no longer accepts it once its rewards are granted.
    if (bag) {
        if (m_openBag == LuckyBagManager::kDiamondBag)
            bag->setDiamondState(LUCKY_BAG_WAITING);
        else
            bag->setDailyMissionState(LUCKY_BAG_WAITING);
    }
    const CardSlot& slot = m_slots[static_cast<size_t>(m_step)];
    if (slot.node)
        addEffect(slot.node, "boom_x_02", centreOf(slot.node));
    setShown(slot.icon, false);
    ++m_step;
}

// --- collecting

void KivLuckyBagScene::onReward(ox::Ref*, unsigned int) {
    // Guards against a second grant: between the press and the end of collectStep, m_collect turns
    // further presses away.
    if (m_reveal || m_collect || m_opening)
        return;
    setEnabled(m_btnReward, false);
    PetManager* pets = PetManager::getInstance();
    BItemBox* items = BItemBox::getInstance();
    const LuckyBagReward reward = openReward();
    // 3 pets in 3 cages are full, so a cage is offered and nothing is granted, the cards included.
    // The button comes back on, so the player can press again after answering or giving up the
    // pet.
    if (pets && !m_giveUpPet && pets->getMypetCount() >= pets->getCageCount()) {
        const PetCageDbInfo cage = cageRow();
        showMessageBox(formatTextString(TextDb::getText("lucky_bag_full_pet").c_str(), cage.buyParam,
                                        currencyText(cage.buyType).c_str()),
                       kCageBoxTag, true);
        setEnabled(m_btnReward, true);
        return;
    }
    // A pet or card of id 0 is no grant: the bag holds nothing there.
    if (pets && !m_giveUpPet && reward.petId != 0)
        pets->addPet(reward.petId, false);
    // The cards are granted even when the pet is given up, and all at once; the ticks that follow
    // only play the effects.
    if (items)
        for (unsigned card : reward.pieces)
            if (card != 0)
                items->addItem(card, 1, true);

    m_step = 0;
    // From here collectStep takes over on the timer. Back stays off until it has reset the bag, as
    // the reward view must remain until then.
    m_collect = true;
    setEnabled(m_btnBack, false);
    if (m_petNode) {
        m_petNode->removeAllChildren();
        const ox::Size size = m_petNode->getContentSize();
        addEffect(m_petNode, "boom02", ox::Vec2(size.width / 2, size.height / 4));
    }
    setShown(m_petDescNode, false);

    // The event carries the hero's level, 0 when there is no hero data.
    std::map<std::string, std::string> values;
    values["level"] = SaveFile::format("%d", HeroDataCenter::getInstance()
                                                 ? HeroDataCenter::getInstance()->getRoleInfo().getLevel()
                                                 : 0);
    UmengWrapper::event("reward_lucky_bag", &values);
}

void KivLuckyBagScene::onGiveUp(ox::Ref*, unsigned int) {
    // A press toggles the choice. While it is on, onReward skips both the cage check and the pet.
    m_giveUpPet = !m_giveUpPet;
    setShown(m_selectGiveup, m_giveUpPet);
}

// --- full cages

void KivLuckyBagScene::buyCage(KivMessageBoxLayer* box) {
    const PetCageDbInfo cage = cageRow();
    BItemBox* items = BItemBox::getInstance();
    // The question goes before any other box or layer opens, and the price has already been read
    // into `cage`.
    box->removeFromParent();
    // The index is the number of cages owned, so at the limit there is no next cage to sell; the
    // notice comes without a cancel button.
    if (cage.cageIndex >= PetManager::kMaxCageCount) {
        showMessageBox(TextDb::getText("can_not_add_pet_cage"), kNoCageBoxTag, false);
        return;
    }
    if (!items)
        return;
    if (cage.buyType == kCageForCoins && items->getCoin() < cage.buyParam) {
        // This object is passed along so that onKivLackCoinLayerUse can finish the purchase once
        // the coins have been converted.
        addToRunningScene(KivLackCoinLayer::layer(cage.buyParam, this));
        return;
    }
    if (cage.buyType == kCageForDiamonds && items->getDiamond() < cage.buyParam) {
        kiv::openDiamondQuickBuy(nullptr, cage.buyParam);
        return;
    }
    // A buy type other than coins or diamonds has passed both checks above and takes nothing here,
    // so that cage is free.
    if (cage.buyType == kCageForCoins)
        items->decCoin(cage.buyParam, DEC_COIN_LUCKY_BAG);
    else if (cage.buyType == kCageForDiamonds)
        items->decDiamond(cage.buyParam, DEC_DIAMOND_PET_CAGE);
    addOneCage();
    // Goes straight on to collecting: with 3 pets and now 4 cages the check in onReward passes and
    // the pet is added without another press.
    onReward(nullptr, ox::ControlEvent::TouchUpInside);
    requestSave();
}

void KivLuckyBagScene::onKivLackCoinLayerUse(KivLackCoinLayer*) {
    const PetCageDbInfo cage = cageRow();
    BItemBox* items = BItemBox::getInstance();
    // The conversion buys no more coins than its diamonds allow: without the whole price no cage is bought.
    if (!items || cage.buyType != kCageForCoins || items->getCoin() < cage.buyParam)
        return;
    // Only the cage is paid for and added here; the reward waits for the next press on the reward
    // button.
    items->decCoin(cage.buyParam, DEC_COIN_LUCKY_BAG);
    addOneCage();
    requestSave();
}

void KivLuckyBagScene::onClose(ox::Ref*, unsigned int) {
    if (BGMManager* sounds = BGMManager::getInstance())
        sounds->playSound("sound/sys_close.mp3");
    // Returns to the scene below on the stack, so this screen has to be pushed, not run as the
    // only scene.
    ox::Director::getInstance()->popScene();
}

// --- parts

ox::Node* KivLuckyBagScene::getPositionMark(int position, int mark) const {
    // Checked before the cast to size_t, where a negative position would become a huge index.
    if (position < 0 || position >= kPositions)
        return nullptr;
    const Position& p = m_positions[static_cast<size_t>(position)];
    return mark == kCurrentMarkTag ? p.current : mark == kPassedMarkTag ? p.passed : nullptr;
}

ox::LabelTTF* KivLuckyBagScene::getMissionContent(int row) const {
    return row >= 0 && row < kMissionRows ? m_missionRows[static_cast<size_t>(row)].content : nullptr;
}

ox::Node* KivLuckyBagScene::getMissionFinished(int row) const {
    return row >= 0 && row < kMissionRows ? m_missionRows[static_cast<size_t>(row)].finished : nullptr;
}

ox::LabelTTF* KivLuckyBagScene::getMissionProgress(int row) const {
    return row >= 0 && row < kMissionRows ? m_missionRows[static_cast<size_t>(row)].progress : nullptr;
}

// Null for a number out of range and also for a slot that findParts did not find in the layout.
ox::Node* KivLuckyBagScene::getCardSlot(int slot) const {
    return slot >= 0 && slot < kCardSlots ? m_slots[static_cast<size_t>(slot)].node : nullptr;
}

ox::Sprite* KivLuckyBagScene::getCardIcon(int slot) const {
    return slot >= 0 && slot < kCardSlots ? m_slots[static_cast<size_t>(slot)].icon : nullptr;
}

ox::Node* KivLuckyBagScene::getBagLook(int which) const {
    if (which != LuckyBagManager::kDailyBag && which != LuckyBagManager::kDiamondBag)
        return nullptr;
    ox::Node* holder = m_holders[static_cast<size_t>(which)];
    // The look is found by its tag, so this is null until resetLuckyBagAnimation has put one into
    // the holder.
    return holder ? holder->getChildByTag(kEffectTag) : nullptr;
}
