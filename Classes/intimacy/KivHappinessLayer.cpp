/*
 * Shows one companion with its figure, affection bar and current request, and runs the handover of
 * the requested item. reSetMission() picks the companion, and showLayer() reveals the screen,
 * which is built hidden. m_state guides the handover: from 0, onGive() books everything at once
 * and sets 1, countUp() animates the bar and sets 2, and onTalk() opens the reward popup and
 * returns to 0. onTipsClose() then fetches the next mission.
 */
#include "intimacy/KivHappinessLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "BItemBox.h"
#include "GameScene.h"
#include "GameTutorial/TutorailManager.h"
#include "Helper.h"
#include "Pet/KivStarLevelCtrl.h"
#include "StoryManager.h"
#include "TextDb.h"
#include "actions/ActionInterval.h"
#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "controls/ControlButton.h"
#include "intimacy/IntimacyManager.h"
#include "kiv/KivAnimationLoadingLayer.h"
#include "kiv/KivColorTextCtrl.h"
#include "kiv/KivCurrentStoryLayer.h"
#include "kiv/KivGameUiLayer.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivStrokeLabelTTF.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "save/SaveFile.h"
#include "scene/Layer.h"
#include "shop/ShopUi.h"
#include "skeleton/SkeletonAnimation.h"
#include "sprite/Sprite.h"

namespace {

using shopui::setShown;
using shopui::showText;

// One tag serves the heart, the desk and the figure, as each is added to its own holder.
constexpr int kFigureTag = 1;
constexpr float kBlinkSeconds = 0.1f;
constexpr float kBobSeconds = 0.5f;
constexpr float kBob = 10;
constexpr float kBarUnit = 30;
constexpr float kDeskScale = 1.5f;
constexpr int kFirstTutorial = 28;
constexpr int kSecondTutorial = 29;
// Children of each level cell by tag.
constexpr int kCellIconTag = 0;
constexpr int kCellQualityTag = 1;

// How each companion stands in "node_cizao", relative to half its width W and its height H.
struct Figure {
    unsigned roleId;
    const char* skeleton;
    float scale;
    float xFromCentre;
    float y;           // points, or a share of H when `yOfHeight`
    bool yOfHeight;
    bool desk;
};
constexpr Figure kFigures[] = {
    {103, "sycn", 1.55f, -35, 0, false, false},
    {102, "cjcn", 1.3f, 0, -70, false, false},
    {104, "changli", 1.5f, -15, 0.25f, true, true},
};

// Null for a role without an entry; createFigure() then leaves the stage empty.
const Figure* figureOf(unsigned roleId) {
    for (const Figure& figure : kFigures)
        if (figure.roleId == roleId)
            return &figure;
    return nullptr;
}

// Null while no manager exists, so the callers test the result.
IntimacyManager* model() {
    return IntimacyManager::getInstance();
}

bool onTutorialStep() {
    return StoryManager::currentStoryId() == KivHappinessLayer::kTutorialStoryId;
}

void tutorialNextStep() {
    if (TutorailManager* tutorials = TutorailManager::getInstance())
        tutorials->nextStep();
}

// One decimal is kept even for whole values: 3 becomes "3.0".
std::string decimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

void setEnabled(ox::ControlButton* button, bool enabled) {
    if (button)
        button->setEnabled(enabled);
}

// "armature/<name>.ExportJson" playing "idle" at the centre of the holder, tagged 1.
void addArmature(ox::Node* holder, const std::string& name) {
    if (!holder)
        return;
    // The file has to be registered first, because create() finds the armature by its name.
    ox::ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/" + name + ".ExportJson");
    ox::Armature* armature = ox::Armature::create(name);
    if (!armature)
        return;
    armature->getAnimation()->play("idle");
    const ox::Size& size = holder->getContentSize();
    armature->setPosition(ox::Vec2(size.width / 2, size.height / 2));
    armature->setTag(kFigureTag);
    holder->addChild(armature);
}

}  // namespace

const std::vector<KivHappinessLayer::Member> KivHappinessLayer::kMembers = {
    KIV_MEMBER("cur_level", m_curLevel),
    KIV_MEMBER("intimacy_node", m_intimacyNode),
    KIV_MEMBER("intimacy_icon", m_intimacyIcon),
    KIV_MEMBER("intimacy_icon2", m_intimacyIcon2),
    KIV_MEMBER("node_cizao", m_nodeCizao),
    KIV_MEMBER("name", m_name),
    KIV_MEMBER("text", m_text),
    KIV_MEMBER("find_node", m_findNode),
    KIV_MEMBER("btn_back", m_backBtn),
    KIV_MEMBER("btn_give", m_giveBtn),
    KIV_MEMBER("btn_find", m_findBtn),
    KIV_MEMBER("btn_reject", m_rejectBtn),
    KIV_MEMBER("item_icon", m_itemIcon),
    KIV_MEMBER("count", m_count),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER("item_node", m_itemNode),
    KIV_MEMBER("love_node", m_loveNode),
    KIV_MEMBER("desk_node", m_deskNode),
    KIV_MEMBER("quality_ttf", m_qualityTtf),
    KIV_MEMBER("star", m_star),
    KIV_MEMBER("click_flag", m_clickFlag),
    KIV_MEMBER("talk_dialog", m_talkDialog),
    KIV_MEMBER("node_show_quality", m_showQuality),
    KIV_MEMBER("next_mission_tips", m_nextMissionTips),
    KIV_MEMBER_AT("node0", m_levelCells, 0),
    KIV_MEMBER_AT("node1", m_levelCells, 1),
    KIV_MEMBER_AT("node2", m_levelCells, 2),
    KIV_MEMBER_AT("node3", m_levelCells, 3),
    KIV_MEMBER_AT("node4", m_levelCells, 4),
    KIV_MEMBER_AT("node5", m_levelCells, 5),
};

const std::vector<KivSelector> KivHappinessLayer::kSelectors = {
    KIV_SELECTOR("on_back", onClose),  KIV_SELECTOR("on_give", onGive),
    KIV_SELECTOR("on_find", onFind),   KIV_SELECTOR("on_play", onPlay),
    KIV_SELECTOR("on_talk", onTalk),   KIV_SELECTOR("on_show_quality", onShowQuality),
};

KivHappinessLayer* KivHappinessLayer::layer(HappinessEvent* listener) {
    KivHappinessLayer* screen = fromLayout("happiness_layer.kivi");
    if (!screen)
        return nullptr;
    screen->m_listener = listener;
    screen->initialize();
    return screen;
}

KivHappinessLayer::~KivHappinessLayer() {
    // The bag may already be gone when the screen is destroyed, so it is fetched anew and tested.
    // Staying registered would leave it with a pointer to a dead handler.
    if (m_listening)
        if (BItemBox* items = BItemBox::getInstance())
            items->removeEventHandler(this);
}

void KivHappinessLayer::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    // The blink starts once here and repeats every 0.2 seconds; later code just shows or hides the
    // icon.
    if (m_intimacyIcon2)
        m_intimacyIcon2->runAction(ox::RepeatForever::create(
            ox::Sequence::create(ox::FadeOut::create(kBlinkSeconds), ox::FadeIn::create(kBlinkSeconds))));
    addArmature(m_loveNode, "hgd_aixin");
    setShown(m_loveNode, false);
    addArmature(m_deskNode, "ui_003");
    if (m_deskNode)
        m_deskNode->setScale(kDeskScale);
    setShown(m_deskNode, false);
    // The two moves cancel out, 10 points up and 10 down, so the mark does not drift as they
    // repeat.
    if (m_clickFlag)
        m_clickFlag->runAction(ox::RepeatForever::create(ox::Sequence::create(
            ox::MoveBy::create(kBobSeconds, ox::Vec2(0, kBob)), ox::MoveBy::create(kBobSeconds, ox::Vec2(0, -kBob)))));
    // Cell i shows level i + 1, so "node0" stands for level 1. A cell without a node or a level
    // row is skipped and keeps what the layout gave it.
    if (const IntimacyManager* intimacy = model())
        for (int i = 0; i < kLevelCells; ++i) {
            ox::Node* cell = m_levelCells[static_cast<size_t>(i)];
            IntimacyDbInfo row;
            if (!cell || !intimacy->getIntimacyDbInfoByLevel(static_cast<unsigned>(i + 1), row))
                continue;
            shopui::showImage(cell->getChildByTag(kCellIconTag), row.icon);
            shopui::showText(dynamic_cast<ox::LabelTTF*>(cell->getChildByTag(kCellQualityTag)), decimal(row.quality));
        }
    setShown(m_showQuality, false);
    if (BItemBox* items = BItemBox::getInstance()) {
        items->addEventHandler(this);
        m_listening = true;
    }
    setVisible(false);
    updateUi();
}

// Item 0 means that the mission asks for no item, so the bag is not asked and the count is 0.
int KivHappinessLayer::heldCount() const {
    const BItemBox* items = BItemBox::getInstance();
    return items && m_mission.missionItem != 0 ? items->getItemCount(m_mission.missionItem) : 0;
}

void KivHappinessLayer::playText(const std::string& text) {
    if (m_text)
        m_text->playText(text);
}

// The mission and the lines are fetched before updateUi(), which shows one or the other. The timer
// is stopped and started again so that its interval begins anew with the new figure.
void KivHappinessLayer::reSetMission(unsigned roleId) {
    m_roleId = roleId;
    setShown(m_intimacyIcon2, false);
    if (IntimacyManager* intimacy = model()) {
        intimacy->getUnFinishMission(m_mission, static_cast<int>(roleId));
        intimacy->udpateNpcTalk(roleId);
    }
    updateUi();
    createFigure();
    unschedule(&KivHappinessLayer::tick);
    schedule(&KivHappinessLayer::tick, kTickSeconds);
}

void KivHappinessLayer::showLayer() {
    if (GameScene* game = GameScene::getInstance(); game && game->getAnimationLoadingLayer())
        game->getAnimationLoadingLayer()->hideAnimation();
    setVisible(true);
    // The tutorial starts after the screen has been made visible.
    if (onTutorialStep())
        if (TutorailManager* tutorials = TutorailManager::getInstance())
            tutorials->beginTutorail(this, kFirstTutorial);
}

void KivHappinessLayer::refreshGive() {
    if (m_count)
        m_count->setString("(" + std::to_string(heldCount()) + "/" + std::to_string(m_mission.missionItemCount) +
                           ")");
    // During a handover the items have already left the bag. The test of m_state keeps the give
    // button in place then; by the count alone, a request for 5 that was just paid would read 0 of
    // 5 and switch to the find node.
    const bool give = m_state != 0 || heldCount() >= m_mission.missionItemCount;
    setShown(m_giveBtn, give);
    setShown(m_findNode, !give);
}

// Hides the request controls first and then shows what the mission calls for, so nothing remains
// from the companion or mission shown before.
void KivHappinessLayer::updateUi() {
    setShown(m_nextMissionTips, false);
    setShown(m_clickFlag, false);
    IntimacyManager* intimacy = model();
    if (m_name)
        m_name->setString(IntimacyManager::getNameById(m_roleId));
    setShown(m_itemNode, false);
    setShown(m_findNode, false);
    setShown(m_giveBtn, false);
    setShown(m_rejectBtn, false);
    const bool hasMission = !m_mission.isEmpty();
    if (hasMission && m_mission.missionItem != 0) {
        setShown(m_itemNode, true);
        setShown(m_rejectBtn, true);
        kiv::showWhole(m_itemIcon, kiv::itemIcon(kiv::itemRow(m_mission.missionItem)));
        refreshGive();
    }
    // Outside state 0 the bar belongs to countUp() and the text is the mission's closing line, so
    // both are left alone.
    if (m_state == 0 && intimacy) {
        const int points = static_cast<int>(intimacy->getCurIntimacy(m_roleId));
        showLevelPicture(points);
        drawBar(points);
        if (hasMission) {
            playText(m_mission.contentText);
        } else {
            // getNpcTalk() moves its cursor, so each refresh without a mission brings the next
            // line.
            playText(intimacy->getNpcTalk(m_roleId));
            setShown(m_clickFlag, true);
            const int level = intimacy->getNextMissionLevel(m_roleId);
            if (level != 0 && m_nextMissionTips) {
                m_nextMissionTips->setString(formatTextString(TextDb::getText("next_mission_level").c_str(), level));
                m_nextMissionTips->setVisible(true);
            }
        }
    }
    const float quality = IntimacyManager::getQuality(m_roleId);
    if (m_qualityTtf)
        m_qualityTtf->setString(decimal(quality));
    if (m_star)
        m_star->showStartLevelByQuality(quality);
}

void KivHappinessLayer::showLevelPicture(int points) {
    const IntimacyManager* intimacy = model();
    if (!intimacy)
        return;
    IntimacyDbInfo row;
    intimacy->getCurInitmacyLevelDbInfoByIntimacy(row, points);
    shopui::showImage(m_curLevel, row.icon);
}

// The bar shows the share of the current level already covered. With rows ending at 100, 300 and
// 600, 150 points lie in the second level: 50 of its 200 points, a fraction of 0.25.
void KivHappinessLayer::drawBar(int points) {
    const IntimacyManager* intimacy = model();
    if (!intimacy)
        return;
    IntimacyDbInfo row;
    intimacy->getCurInitmacyLevelDbInfoByIntimacy(row, points);
    const int below = row.level > 1 ? intimacy->getIntimacyByLevel(static_cast<unsigned>(row.level - 1)) : 0;
    const std::vector<IntimacyDbInfo>& levels = intimacy->getLevelRows();
    const bool top = !levels.empty() && row.level == levels.back().level;
    float fraction = 0;
    // The points are capped where the top level begins, so measuring them within that level would
    // show an empty bar. Dividing by the level's start gives 300 / 300, a full bar.
    if (top)
        fraction = below > 0 ? static_cast<float>(points) / static_cast<float>(below) : 1.0f;
    else if (row.intimacy > below)
        fraction = static_cast<float>(points - below) / static_cast<float>(row.intimacy - below);
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    const float width = m_intimacyNode ? m_intimacyNode->getContentSize().width : 0;
    // The wanted width is turned into a scale by dividing by kBarUnit: half of a node 300 wide is
    // 150, which gives a scale of 5.
    if (m_intimacyIcon)
        m_intimacyIcon->setScaleX(fraction * width / kBarUnit);
    // The blinking icon sits at the end of the filled part.
    if (m_intimacyIcon2)
        m_intimacyIcon2->setPositionX(fraction * width);
}

// Both are hidden first, so neither stays when there is no item request; otherwise refreshGive()
// brings back the one that fits the new count.
void KivHappinessLayer::onItemBoxItemChanged() {
    setShown(m_findNode, false);
    setShown(m_giveBtn, false);
    if (!m_mission.isEmpty() && m_mission.missionItem != 0)
        refreshGive();
}

void KivHappinessLayer::onGive(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    IntimacyManager* intimacy = model();
    BItemBox* items = BItemBox::getInstance();
    // Too few items (or no request) change nothing: the buttons stay usable and the state idle.
    if (m_state == 0 && intimacy && items && !m_mission.isEmpty() && heldCount() >= m_mission.missionItemCount) {
        // The three buttons stay disabled until onTalk() ends the handover, so it cannot be
        // started twice or left halfway by the back button.
        setEnabled(m_giveBtn, false);
        setEnabled(m_rejectBtn, false);
        setEnabled(m_backBtn, false);
        // The state changes before deleteItem(), because a change in the bag can lead to
        // refreshGive(), which must already see the handover running.
        m_state = 1;
        if (SaveFile* file = SaveFile::getInstance())
            file->setNeedSaveFlag(true);
        items->deleteItem(m_mission.missionItem, m_mission.missionItemCount);
        // The old points are kept before the manager adds the gain; countUp() starts from them.
        // The booking is complete within this call, and what follows on the timer is display.
        m_shownIntimacy = static_cast<int>(intimacy->getCurIntimacy(m_roleId));
        intimacy->updateIntimacyItem(m_mission.intimacy, static_cast<unsigned>(m_mission.missionIndex), m_roleId);
        intimacy->updateQuality(m_roleId);
        playText(m_mission.completeText);
        // Slots left from an earlier handover would otherwise show again when this mission has
        // fewer rewards.
        for (OneItem& reward : m_rewards)
            reward = OneItem();
        for (size_t i = 0; i < m_mission.rewardIds.size() && i < m_mission.rewardCounts.size(); ++i) {
            items->addItem(m_mission.rewardIds[i], m_mission.rewardCounts[i], true);
            // Rewards beyond the popup's slots still go into the bag above; they are just not
            // listed.
            if (i < static_cast<size_t>(KivGetItemsCtrl::kSlotCount))
                m_rewards[i] = OneItem{m_mission.rewardIds[i], m_mission.rewardCounts[i]};
        }
        // A gain below 50 points (or none, at the cap) still counts up, one point a tick at least.
        const int gain = static_cast<int>(intimacy->getCurIntimacy(m_roleId)) - m_shownIntimacy;
        // The division drops the remainder, so the count may need some extra ticks. With
        // kCountUpSteps at 50, a gain of 120 gives steps of 2 and takes 60 ticks.
        m_step = std::max(1, gain / kCountUpSteps);
        m_restTime = 0;
        setShown(m_intimacyIcon2, true);
        setShown(m_loveNode, true);
        if (auto* heart = m_loveNode ? dynamic_cast<ox::Armature*>(m_loveNode->getChildByTag(kFigureTag)) : nullptr)
            heart->getAnimation()->play("idle");
        setShown(m_talkDialog, false);
        unschedule(&KivHappinessLayer::countUp);
        schedule(&KivHappinessLayer::countUp, kCountUpSeconds);
    }
    if (onTutorialStep())
        tutorialNextStep();
}

// Works in two phases: it first raises the shown points to the booked ones, then rests for longer
// than kCountUpRest before the talk dialog appears. With no gain the first phase is skipped.
void KivHappinessLayer::countUp(float dt) {
    const IntimacyManager* intimacy = model();
    const int target = intimacy ? static_cast<int>(intimacy->getCurIntimacy(m_roleId)) : m_shownIntimacy;
    if (m_shownIntimacy < target) {
        // The limit keeps the last step from passing the target when the gain is not a multiple of
        // the step.
        m_shownIntimacy = std::min(target, m_shownIntimacy + m_step);
        showLevelPicture(m_shownIntimacy);
        drawBar(m_shownIntimacy);
        return;
    }
    // The rest time is 0 on the first tick after the count, so the new quality appears when the
    // bar has arrived and is written once.
    if (m_restTime == 0 && m_qualityTtf)
        m_qualityTtf->setString(decimal(IntimacyManager::getQuality(m_roleId)));
    setShown(m_intimacyIcon2, false);
    m_restTime += dt;
    if (!(m_restTime > kCountUpRest))
        return;
    // State 2 waits for the player's tap, which onTalk() takes as the end of the handover.
    m_state = 2;
    setShown(m_findNode, false);
    setShown(m_giveBtn, false);
    setShown(m_rejectBtn, false);
    setShown(m_itemNode, false);
    setShown(m_clickFlag, true);
    setShown(m_talkDialog, true);
    unschedule(&KivHappinessLayer::countUp);
}

// A tap either asks for the next line or ends a handover. The finished mission stays in m_mission
// until onTipsClose(), so the tap that ends a handover does not also bring an ordinary line.
void KivHappinessLayer::onTalk(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    IntimacyManager* intimacy = model();
    if (m_mission.isEmpty() && intimacy)
        playText(intimacy->getNpcTalk(m_roleId));
    if (m_state != 2)
        return;
    m_state = 0;
    setShown(m_talkDialog, false);
    if (KivGetItemsCtrl* popup = KivGetItemsCtrl::layer()) {
        const std::string title =
            formatTextString(TextDb::getText("intimacy_gift").c_str(), IntimacyManager::getNameById(m_roleId).c_str());
        // The popup must get the rewards before the loop below clears them. This screen is passed
        // along as its listener.
        popup->initItems(m_rewards, this, title.c_str());
        addChild(popup, KivGetItemsCtrl::kZOrder);
    }
    for (OneItem& reward : m_rewards)
        reward = OneItem();
    setEnabled(m_giveBtn, true);
    setEnabled(m_rejectBtn, true);
    setEnabled(m_backBtn, true);
    if (onTutorialStep()) {
        tutorialNextStep();
        if (TutorailManager* tutorials = TutorailManager::getInstance())
            tutorials->beginTutorail(this, kSecondTutorial);
    }
}

// The finished mission's index is already recorded, so this lookup moves on to the next one or
// gives an empty record. The state is 0 again, and updateUi() therefore redraws the bar and the
// text as well.
void KivHappinessLayer::onTipsClose() {
    setShown(m_talkDialog, true);
    if (IntimacyManager* intimacy = model())
        intimacy->getUnFinishMission(m_mission, static_cast<int>(m_roleId));
    updateUi();
}

void KivHappinessLayer::onPlay(ox::Ref* sender, unsigned int controlEvent) {
    // The flag lets one extra "idle1" wait behind the running animation, however often the player
    // taps; tick() clears it when it starts the next one. The tap counts as talk in either case.
    if (!m_idle1Queued && m_figure) {
        m_idle1Queued = true;
        m_figure->addAnimation(0, "idle1", false);
    }
    onTalk(sender, controlEvent);
}

void KivHappinessLayer::onFind(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (KivItemGuideLayer* guide = KivItemGuideLayer::layer(m_mission.missionItem, this, true))
        addChild(guide, KivItemGuideLayer::kPopupZOrder);
}

void KivHappinessLayer::onShowQuality(ox::Ref* /*sender*/, unsigned int controlEvent) {
    // The panel is visible while the button is held: the press shows it, and another event bound
    // to this selector hides it.
    setShown(m_showQuality, controlEvent == ox::ControlEvent::TouchDown);
}

void KivHappinessLayer::tick(float /*dt*/) {
    // Animations are played without looping, so an empty track 0 means that the last one has ended
    // and the next is due.
    if (!m_figure || m_figure->getCurrent(0))
        return;
    m_idle1Queued = false;
    // The order is "idle", "idle1", "idle" and then again from the start: counts 1, 4 and 7 leave
    // a remainder of 1 and play "idle1".
    m_figure->setAnimation(0, m_idleCount % 3 == 1 ? "idle1" : "idle", false);
    ++m_idleCount;
}

void KivHappinessLayer::createFigure() {
    // The old figure goes first, so a change of companion does not leave two on the stage, and a
    // role without an entry leaves none.
    removeFigure();
    const Figure* figure = figureOf(m_roleId);
    setShown(m_deskNode, figure && figure->desk);
    if (!figure || !m_nodeCizao)
        return;
    const std::string name = figure->skeleton;
    m_figure = ox::SkeletonAnimation::createWithFile("spine/" + name + ".json", "spine/" + name + ".atlas", 1);
    if (!m_figure)
        return;
    const ox::Size& size = m_nodeCizao->getContentSize();
    m_figure->setScale(figure->scale);
    // In a holder of 400 by 600, role 104 stands at x 200 - 15 = 185 and y 600 * 0.25 = 150, while
    // role 102 stands at x 200 and y -70.
    m_figure->setPosition(ox::Vec2(size.width / 2 + figure->xFromCentre,
                                   figure->yOfHeight ? size.height * figure->y : figure->y));
    m_figure->setTag(kFigureTag);
    m_nodeCizao->addChild(m_figure);
    m_idleCount = 0;
    m_idle1Queued = false;
    // The first animation starts now instead of after the first timer interval; the counters above
    // must be reset before it.
    tick(0);
}

void KivHappinessLayer::removeFigure() {
    if (m_figure)
        m_figure->removeFromParent();
    // The node may be freed once it leaves its parent. tick() and onPlay() test this pointer
    // before they use the figure.
    m_figure = nullptr;
}

ox::Node* KivHappinessLayer::getFigure() const {
    return m_figure;
}

// The screen is hidden and not removed, so it can be opened again and stays registered with the
// bag until it is destroyed. Both timers stop here, since they would otherwise run on behind the
// hidden screen.
void KivHappinessLayer::onClose(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    tutorialNextStep();
    unschedule(&KivHappinessLayer::tick);
    unschedule(&KivHappinessLayer::countUp);
    m_state = 0;
    removeFigure();
    setVisible(false);
    if (m_listener)
        m_listener->happinessEventOk();
    if (KivGameUiLayer* hud = KivGameUiLayer::getInstance())
        hud->setVisible(true);
    if (KivCurrentStoryLayer* panel = KivCurrentStoryLayer::getInstance())
        panel->setVisible(true);
    // With an empty mission, bag changes on the hidden screen bring back no button. reSetMission()
    // fills the record again at the next opening.
    m_mission = IntimacyMissionDbInfo();
    m_shownIntimacy = 0;
}
