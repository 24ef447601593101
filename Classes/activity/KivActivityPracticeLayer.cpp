/*
 * Runs the practice popup on two pieces of state, the current group and the slot order, and reads
 * the rest from the shared practice activity on each refresh. layer() builds the popup, resolves
 * its child nodes and registers it as a listener; onEnter() and each state change then lead to
 * updateUI(). A tap on a group rearranges the slots, while a tap on a level passes the checks in
 * onPractice() and opens the entry panel. The level shown there is kept in m_entry, from which
 * onEnterPractice() starts the battle. Taps are told apart by comparing the sender with the stored
 * button nodes.
 */
#include "activity/KivActivityPracticeLayer.h"

#include "BItemBox.h"
#include "Helper.h"
#include "activity/ActivityUi.h"
#include "base/Director.h"
#include "battle/KivBattleScene.h"
#include "kiv/KivChildByTags.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "scene/Scene.h"
#include "shop/ShopUi.h"
#include "sprite/Sprite.h"

// The array indexes matter: practice i becomes level i in getPracticeInfo(), and group node i
// becomes slot i, which is a place on screen and not a fixed group.
const std::vector<KivActivityPracticeLayer::Member> KivActivityPracticeLayer::kMembers = {
    KIV_MEMBER_AT("practice0", m_practices, 0),
    KIV_MEMBER_AT("practice1", m_practices, 1),
    KIV_MEMBER_AT("practice2", m_practices, 2),
    KIV_MEMBER_AT("practice3", m_practices, 3),
    KIV_MEMBER_AT("practice4", m_practices, 4),
    KIV_MEMBER_AT("practice5", m_practices, 5),
    KIV_MEMBER_AT("practice6", m_practices, 6),
    KIV_MEMBER_AT("group0", m_groupNodes, 0),
    KIV_MEMBER_AT("group1", m_groupNodes, 1),
    KIV_MEMBER_AT("group2", m_groupNodes, 2),
    KIV_MEMBER("select_levels", m_selectLevels),
    KIV_MEMBER("enter_ui", m_enterUi),
    KIV_MEMBER("cur_practice_name", m_curPracticeName),
    KIV_MEMBER("item_icon", m_itemIcon),
    KIV_MEMBER("item_count", m_itemCount),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER("finish_times", m_finishTimes),
};

const std::vector<KivSelector> KivActivityPracticeLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_select_level", onSelectLevel),
    KIV_SELECTOR("on_practice", onPractice),
    KIV_SELECTOR("on_close_enter", onCloseEnterUi),
    KIV_SELECTOR("on_enter_practice", onEnterPractice),
    KIV_SELECTOR("on_other", onOther),
};

// The fields bound by fromLayout() are the input of findNodes(), so that call cannot come earlier.
// No values are filled in here; that waits for onEnter(). The activity receives a plain pointer to
// the popup, which is why the destructor has to take it back.
KivActivityPracticeLayer* KivActivityPracticeLayer::layer() {
    KivActivityPracticeLayer* popup = fromLayout("activity_practice.kivi");
    if (!popup)
        return nullptr;
    popup->m_practice = activityui::find<ActivityPractice>("ActivityPractice");
    popup->findNodes();
    if (popup->m_practice)
        popup->m_practice->addEventHandler(popup);
    return popup;
}

// The stored pointer is compared with the activity found now and is used only when both are the
// same, so an activity that is gone or was replaced is not touched.
KivActivityPracticeLayer::~KivActivityPracticeLayer() {
    // The manager, and the activity with it, may be gone already.
    if (m_practice && activityui::findBase("ActivityPractice") == m_practice)
        m_practice->removeEventHandler(this);
}

// Resolves each level's and slot's parts once, so that refreshes and tap checks work on stored
// pointers. It also swaps the bound tips node for the one returned by ownTipsInPlaceOf(), which
// the refusals in onPractice() use.
void KivActivityPracticeLayer::findNodes() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    for (int i = 0; i < kLevelCount; ++i) {
        ox::Node* node = m_practices[static_cast<size_t>(i)];
        LevelNodes& level = m_levels[static_cast<size_t>(i)];
        level.cleared = kiv::childByTags(node, {LEVEL_CLEARED_MARK});
        level.locked = kiv::childByTags(node, {LEVEL_LOCKED_MARK});
        level.open = kiv::childByTags(node, {LEVEL_OPEN_MARK});
        level.name = kiv::childByTags<ox::LabelTTF>(node, {LEVEL_NAME});
        level.button = kiv::childByTags(node, {LEVEL_BUTTON});
    }
    for (int i = 0; i < kGroupCount; ++i) {
        ox::Node* node = m_groupNodes[static_cast<size_t>(i)];
        GroupSlot& slot = m_slots[static_cast<size_t>(i)];
        // The slots start in the order 0, 1, 2, which agrees with m_currentGroup starting at 0.
        // From then on slot 0 holds the current group and the three slots hold each group exactly
        // once.
        slot.group = i;
        slot.name = kiv::childByTags<ox::LabelTTF>(node, {GROUP_NAME});
        slot.lock = kiv::childByTags(node, {GROUP_LOCK_MARK});
        slot.button = kiv::childByTags(node, {GROUP_BUTTON});
    }
}

int KivActivityPracticeLayer::getSlotGroup(int slot) const {
    return slot >= 0 && slot < kGroupCount ? m_slots[static_cast<size_t>(slot)].group : -1;
}

// Looks the part up by tag on each call instead of reading m_levels; a level outside 0 to 6 gives
// null.
ox::Node* KivActivityPracticeLayer::getLevelPart(int level, LevelTag tag) const {
    return level >= 0 && level < kLevelCount ? kiv::childByTags(m_practices[static_cast<size_t>(level)], {tag})
                                             : nullptr;
}

ox::Node* KivActivityPracticeLayer::getGroupPart(int slot, GroupTag tag) const {
    return slot >= 0 && slot < kGroupCount ? kiv::childByTags(m_groupNodes[static_cast<size_t>(slot)], {tag})
                                           : nullptr;
}

void KivActivityPracticeLayer::onEnter() {
    KivScreen<KivActivityPracticeLayer>::onEnter();
    updateUI();
}

// Redraws everything that depends on the activity or the hero's level, and does nothing without
// the activity. It also closes the drop-down, so a level state change that arrives while the
// drop-down is open closes it too.
void KivActivityPracticeLayer::updateUI() {
    if (!m_practice)
        return;
    for (int i = 0; i < kLevelCount; ++i) {
        // One state is compared with three values, so at most one of the marks shows for a level.
        const ActivityPracticeInfo info = m_practice->getPracticeInfo(m_currentGroup, i);
        const LevelNodes& level = m_levels[static_cast<size_t>(i)];
        shopui::setShown(level.cleared, info.state == ACTIVITY_PRACTICE_CLEARED);
        shopui::setShown(level.locked, info.state == ACTIVITY_PRACTICE_LOCKED);
        shopui::setShown(level.open, info.state == ACTIVITY_PRACTICE_OPEN);
        shopui::showText(level.name, info.dbInfo.name);
    }
    const int heroLevel = ActivityBase::getHeroLevel();
    for (const GroupSlot& slot : m_slots) {
        const ActivityPacticeGroupDbInfo group = m_practice->getGroupInfo(slot.group);
        // The lock goes away at the needed level itself: with needLevel 30 it shows at hero level
        // 29 and not at 30. A locked group can still be chosen and looked at; onPractice() is what
        // refuses its levels.
        shopui::setShown(slot.lock, heroLevel < group.needLevel);
        shopui::showText(slot.name, group.name);
    }
    shopui::showText(m_finishTimes, formatTextString("%d/%d", m_practice->getFinishTimes(),
                                                     m_practice->getActivityDbInfo().totalTimes));
    shopui::setShown(m_selectLevels, false);
}

void KivActivityPracticeLayer::onSelectLevel(ox::Ref* sender, unsigned int controlEvent) {
    (void)controlEvent;
    if (!sender)
        return;
    // Slot 0 only opens or closes the drop-down; the current group stays as it is.
    if (sender == m_slots[0].button) {
        if (m_selectLevels)
            m_selectLevels->setVisible(!m_selectLevels->isVisible());
        return;
    }
    for (int s = 1; s < kGroupCount; ++s) {
        if (sender != m_slots[static_cast<size_t>(s)].button)
            continue;
        // The group is copied out first because the loop below overwrites the slots. With the
        // slots at 0, 1, 2, a tap on slot 2 gives chosen = 2 and the new order 2, 0, 1; a tap on
        // slot 1 after that picks group 0 and gives 0, 1, 2 again.
        const int chosen = m_slots[static_cast<size_t>(s)].group;
        m_currentGroup = chosen;
        // Slot 0 shows the chosen group, the drop-down the other two in ascending order.
        m_slots[0].group = chosen;
        int next = 1;
        for (int g = 0; g < kGroupCount; ++g)
            if (g != chosen)
                m_slots[static_cast<size_t>(next++)].group = g;
        updateUI();
        return;
    }
}

void KivActivityPracticeLayer::onOther(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    shopui::setShown(m_selectLevels, false);
}

// Finds the level by its button and shows the first reason for refusal that applies: the day's
// runs are used up, the hero's level is too low for the group, or the level is locked. A cleared
// level passes like an open one, so it can be played again.
void KivActivityPracticeLayer::onPractice(ox::Ref* sender, unsigned int controlEvent) {
    (void)controlEvent;
    shopui::setShown(m_selectLevels, false);
    if (!m_practice || !sender)
        return;
    for (int i = 0; i < kLevelCount; ++i) {
        if (sender != m_levels[static_cast<size_t>(i)].button)
            continue;
        // With totalTimes at 5, the fifth run is still allowed at a count of 4, and a count of 5
        // brings the tip.
        if (m_practice->getFinishTimes() >= m_practice->getActivityDbInfo().totalTimes)
            shopui::showTips(m_tipsCtrl, "PracticeOverTimes");
        else if (ActivityBase::getHeroLevel() < m_practice->getGroupInfo(m_currentGroup).needLevel)
            shopui::showTips(m_tipsCtrl, "PracticeLevelNotEnough");
        else if (m_practice->getPracticeInfo(m_currentGroup, i).state != ACTIVITY_PRACTICE_LOCKED)
            showEnterUI(i);
        else
            shopui::showTips(m_tipsCtrl, "PracticeLocked");
        return;
    }
}

// Needs m_practice to be set, which onPractice() has checked, and a level from 0 to 6.
void KivActivityPracticeLayer::showEnterUI(int level) {
    shopui::setShown(m_enterUi, true);
    // This copy is what onEnterPractice() reads, so the battle matches the level on the panel.
    m_entry = m_practice->getPracticeInfo(m_currentGroup, level);
    shopui::showNumber(m_itemCount, m_entry.dbInfo.rewardCount);
    shopui::showText(m_curPracticeName, m_entry.dbInfo.name);
    // Only the id is filled in as the search key; getFoodDbInfo() completes the record. When it
    // finds nothing, the icon keeps its previous image.
    BFoodDbInfo reward;
    reward.id = m_entry.dbInfo.rewardItem;
    BItemBox* box = BItemBox::getInstance();
    if (box && box->getFoodDbInfo(reward))
        shopui::showImage(m_itemIcon, reward.icon);
}

void KivActivityPracticeLayer::onCloseEnterUi(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    shopui::setShown(m_enterUi, false);
}

// Relies on showEnterUI() having filled m_entry, as the map id and index come from there. When no
// scene is returned, nothing is pushed and the popup stays in front.
void KivActivityPracticeLayer::onEnterPractice(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    shopui::setShown(m_enterUi, false);
    if (!m_practice)
        return;
    // The run counts on entry; a won battle clears the level through its game event.
    m_practice->increaseFinishTimes();
    if (ox::Scene* battle = KivBattleScene::scene(static_cast<unsigned>(m_entry.dbInfo.mapId),
                                                  m_entry.dbInfo.mapIndex, BATTLE_TYPE_NORMAL, false))
        ox::Director::getInstance()->pushScene(battle);
}

void KivActivityPracticeLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // The activity list is told first, because removing the popup may destroy it and m_practice
    // with it.
    activityui::tellInfoChange(m_practice);
    removeFromParent();
}
