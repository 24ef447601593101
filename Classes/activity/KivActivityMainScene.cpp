/*
 * Shows the activities as cards in two columns, with the contribution bar and its awards above one
 * shared data source, the activity manager. layer() fetches the meter and calls initialize(),
 * which binds nodes, registers the list as listener and builds the cards through onTabSelected().
 * Later changes arrive through onActivityInfoChange() and only run updateUi(), which refreshes the
 * existing cards without rebuilding them. The destructor clears the listeners, since the
 * activities can outlive the list.
 */
#include "activity/KivActivityMainScene.h"

#include "Helper.h"
#include "activity/ActivityBase.h"
#include "activity/ActivityContribution.h"
#include "activity/ActivityManager.h"
#include "activity/KivActivityMainItem.h"
#include "base/Data.h"
#include "base/Log.h"
#include "controls/ScrollView.h"
#include "kiv/KivChildByTags.h"
#include "label/LabelTTF.h"
#include "sprite/Scale9Sprite.h"

namespace {

constexpr int kMarkerTag = 0;
// Inside an award holder (progress_layer's child tag award + 1).
constexpr int kAwardFlagTag = 1;
constexpr int kAwardCellTag = 2;
constexpr unsigned kAward0Item = 40005;
constexpr unsigned kDiamondItem = 80001;
const char* const kItemLayout = "activitymain_item.kivi";

// Null without a manager or while the manager has no meter; the bar then stays at 0 and the award
// flags stay hidden.
ActivityContribution* meter() {
    ActivityManager* manager = ActivityManager::getInstance();
    return manager ? manager->getActivityContribution() : nullptr;
}

}  // namespace

const std::vector<KivActivityMainScene::Member> KivActivityMainScene::kMembers = {
    KIV_MEMBER("type_selector", m_typeSelector), KIV_MEMBER("scroll_view", m_scrollView),
    KIV_MEMBER("progress_bgnode", m_progressBg), KIV_MEMBER("percent", m_percent),
    KIV_MEMBER("progress_blue", m_progressBlue), KIV_MEMBER("progress_layer", m_progressLayer),
};

const std::vector<KivSelector> KivActivityMainScene::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
};

KivActivityMainScene* KivActivityMainScene::layer() {
    KivActivityMainScene* list = fromLayout("activitymain.kivi");
    if (!list)
        return nullptr;
    // Set before initialize(), which registers with the meter and reads the award amounts from it.
    list->m_contribution = meter();
    list->initialize();
    return list;
}

KivActivityMainScene::~KivActivityMainScene() {
    // The manager may be gone already (the game scene went first); then so are its listeners.
    if (ActivityManager* manager = ActivityManager::getInstance()) {
        // The meter is asked for again through the manager, because m_contribution would dangle if
        // the manager had already gone.
        if (ActivityContribution* contribution = manager->getActivityContribution())
            contribution->setActivityInfoChangeEvent(nullptr);
        // Undoes the registrations that onTabSelected() made on each activity.
        manager->setAllActivityInfoChangeEventNULL();
    }
}

void KivActivityMainScene::initialize() {
    // The bytes are read once and handed to every card, so building the list does not read the
    // layout file again for each activity.
    if (!m_itemData) {
        ox::Data* data = KivLoaderFactory::getLayoutData(kItemLayout);
        m_itemData = data;
        if (data)
            data->release();  // the field keeps it
    }
    m_progressMarker = m_progressBg ? m_progressBg->getChildByTag(kMarkerTag) : nullptr;
    findAwards();
    if (m_contribution)
        m_contribution->setActivityInfoChangeEvent(this);
    fillAwardCells();
    if (m_typeSelector)
        m_typeSelector->setEventHandler(this);
    // Builds the first set of cards; the index makes no difference to what is shown.
    onTabSelected(0);
    updateUi();
}

void KivActivityMainScene::findAwards() {
    for (int i = 0; i < kAwardCount; ++i) {
        Award& award = m_awards[static_cast<size_t>(i)];
        // Award 0 is under tag 1 of the progress layer, award 1 under tag 2 and so on; inside each
        // holder the flag has tag 1 and the cell tag 2.
        award.cell = kiv::childByTags<KivEquipmentCtrl>(m_progressLayer, {i + 1, kAwardCellTag});
        award.flag = kiv::childByTags(m_progressLayer, {i + 1, kAwardFlagTag});
        if (!award.cell || !award.flag)
            ox::logError("KivActivityMainScene: progress_layer has no award %d (tags %d, then 1 and 2)", i,
                         i + 1);
        // Taps on the cell then arrive in onKivEquipmentCtrlSelect().
        if (award.cell)
            award.cell->setDelegate(this);
    }
}

void KivActivityMainScene::fillAwardCells() {
    ItemBoxCellInfo pills;
    if (m_contribution)
        m_contribution->getContributionExpDan(pills);
    const int diamonds = m_contribution ? m_contribution->getContributionYuanBao() : 0;
    // The order must match ActivityContributionAwards, since the same index is cast to that enum
    // when the award is tested and granted.
    const ItemBoxCellInfo cells[kAwardCount] = {
        {kAward0Item, 1, false}, pills, {kDiamondItem, diamonds, false}};
    for (int i = 0; i < kAwardCount; ++i)
        if (KivEquipmentCtrl* cell = m_awards[static_cast<size_t>(i)].cell)
            cell->initialize(cells[i].id, cells[i].count, true, true, false, true, true, false);
}

void KivActivityMainScene::onTabSelected(int index) {
    (void)index;
    if (!m_scrollView || !m_scrollView->getContainer())
        return;
    ox::Node* container = m_scrollView->getContainer();
    container->removeAllChildren();
    std::vector<ActivityBase*> activities;
    if (ActivityManager* manager = ActivityManager::getInstance())
        manager->getActivities(activities);
    const int n = static_cast<int>(activities.size());
    // Rounds up, so an odd card gets its own row: 5 activities need 3 rows, a content height of 3
    // * 119 = 357.
    const int rows = (n + 1) / 2;
    const ox::Size view = m_scrollView->getViewSize();
    m_scrollView->setContentSize(ox::Size(view.width, static_cast<float>(rows) * kRowHeight));
    const ox::Node* parent = m_scrollView->getParent();
    const ox::Vec2 position = m_scrollView->getPosition();
    const float x0 = (parent ? parent->convertToWorldSpace(position) : position).x - view.width * 0.5f;
    // Makes both cards of a row give the same quotient below. For n = 5, last is 5: cards 0 and 1
    // get (5 - 0) / 2 = 2 and (5 - 1) / 2 = 2, so y = 238; cards 2 and 3 get y = 119. For n = 4,
    // last is 3: cards 0 and 1 get y = 119, cards 2 and 3 get 0.
    const int last = n % 2 == 1 ? n : n - 1;
    for (int i = n - 1; i >= 0; --i) {
        ActivityBase* activity = activities[static_cast<size_t>(i)];
        // Registered before the card is built, so the activity reports changes even if its card
        // cannot be loaded.
        activity->setActivityInfoChangeEvent(this);
        KivActivityMainItem* card =
            KivActivityMainItem::layer(activity->getActivityDbInfo().activityId, m_itemData);
        // Positions depend only on the index, so a card that fails leaves a gap and the others
        // keep their places.
        if (!card)
            continue;
        // With an odd count the last card stands alone in the left column of the bottom row.
        if (n % 2 == 1 && i == n - 1) {
            card->setPosition(x0, 0);
        } else {
            const float y = static_cast<float>((last - i) / 2) * kRowHeight;
            card->setPosition(x0 + (i % 2 == 1 ? kColumnWidth : 0), y);
        }
        container->addChild(card);
    }
    // Row 0 has the highest y, so the minimum offset is the one that shows the top of the list.
    m_scrollView->setContentOffset(m_scrollView->minContainerOffset(), false);
}

void KivActivityMainScene::updateUi() {
    const int total = m_contribution ? m_contribution->getAllContrubution() : 0;
    // The cast picks out the cards and skips any other child of the container.
    if (m_scrollView && m_scrollView->getContainer())
        for (ox::Node* child : m_scrollView->getContainer()->getChildren())
            if (auto* card = dynamic_cast<KivActivityMainItem*>(child))
                card->updateUi();
    for (int i = 0; i < kAwardCount; ++i)
        if (ox::Node* flag = m_awards[static_cast<size_t>(i)].flag)
            flag->setVisible(m_contribution && m_contribution->isContributionEnoughToAwards(
                                                   static_cast<ActivityContributionAwards>(i)));
    // 100 points fill the bar: a total of 45 on a background 400 wide gives a blue part of 180,
    // with the marker at x = 180.
    const float share = static_cast<float>(total) / 100.0f;
    const float width = m_progressBg ? m_progressBg->getContentSize().width : 0;
    if (m_progressBlue)
        m_progressBlue->setContentSize(ox::Size(share * width, m_progressBlue->getContentSize().height));
    if (m_progressMarker)
        m_progressMarker->setPositionX(share * width);
    if (m_percent)
        m_percent->setString(formatTextString("%d", total));
}

// Finds the award by comparing cell pointers. False means an unknown cell, no meter or an award
// the meter refused; only a granted award plays the effect.
bool KivActivityMainScene::onKivEquipmentCtrlSelect(KivEquipmentCtrl* cell) {
    for (int i = 0; i < kAwardCount; ++i) {
        Award& award = m_awards[static_cast<size_t>(i)];
        if (award.cell != cell)
            continue;
        if (!m_contribution ||
            !m_contribution->doContributionAwards(static_cast<ActivityContributionAwards>(i)))
            return false;
        cell->doReceiveAwardEffect();
        // Hidden at once, without waiting for the next updateUi().
        if (award.flag)
            award.flag->setVisible(false);
        return true;
    }
    return false;
}

void KivActivityMainScene::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    removeFromParent();
}

KivEquipmentCtrl* KivActivityMainScene::getAwardCell(int award) const {
    return award >= 0 && award < kAwardCount ? m_awards[static_cast<size_t>(award)].cell : nullptr;
}

ox::Node* KivActivityMainScene::getAwardFlag(int award) const {
    return award >= 0 && award < kAwardCount ? m_awards[static_cast<size_t>(award)].flag : nullptr;
}
