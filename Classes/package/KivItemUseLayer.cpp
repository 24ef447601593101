/*
 * Lists those who can eat one kind of food and feeds it to the one whose button is pressed.
 * updateItems chooses the targets by the food's effect, the hero or the pets, and builds a row for
 * each; updateUi then fills the rows from the current roles. onSelect finds the pressed row, runs
 * its checks, takes one food from the bag, adds the experience and refreshes the rows. They share
 * m_items, where a targetId of 0 marks an unused slot. initialize has to create the scroll view
 * before updateItems, which builds no rows without one.
 */
#include "package/KivItemUseLayer.h"

#include <algorithm>
#include <string>

#include "BItemBox.h"
#include "BRoleInfo.h"
#include "HeroDataCenter.h"
#include "Pet.h"
#include "PetManager.h"
#include "TextDb.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/EventLog.h"
#include "battle/TeamUi.h"
#include "controls/ControlButton.h"
#include "controls/ScrollView.h"
#include "direct/PrizeMissionManager.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivPowerCtrl.h"
#include "kiv/KivScrollButton.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "scene/Layer.h"

namespace {

const ox::Color3B kGainColour(255, 0, 0);

}  // namespace

const std::vector<KivItemUseLayer::Member> KivItemUseLayer::kMembers = {
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER("power_ctrl", m_powerCtrl),
    KIV_MEMBER("scroll_view_container", m_scrollViewContainer),
};

const std::vector<KivSelector> KivItemUseLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
};

KivItemUseLayer* KivItemUseLayer::layer(unsigned foodId, KivItemUseLayerEvent* listener) {
    KivItemUseLayer* popup = fromLayout("item_use.kivi");
    if (!popup)
        return nullptr;
    popup->m_foodId = foodId;
    popup->m_listener = listener;
    popup->initialize();
    return popup;
}

void KivItemUseLayer::initialize() {
    // Replaced before updateItems runs, since that may already show a tip when there are no pets.
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    if (m_scrollViewContainer) {
        m_scrollView = ox::ScrollView::create(m_scrollViewContainer->getContentSize());
        if (m_scrollView) {
            m_scrollView->setTag(KivScrollButton::kScrollAreaTag);
            m_scrollViewContainer->addChild(m_scrollView);
        }
    }
    updateItems();
    updateUi();
}

// The hero has a fixed id; any other id is taken as a pet's water id. Callers look the role up
// each time instead of keeping the pointer, so a pet that can no longer be found simply gives
// null.
BRoleInfo* KivItemUseLayer::roleOf(unsigned targetId) {
    if (targetId == BRoleInfo::kHeroRoleId) {
        HeroDataCenter* hero = HeroDataCenter::getInstance();
        return hero ? &hero->getRoleInfo() : nullptr;
    }
    const PetManager* pets = PetManager::getInstance();
    Pet* pet = pets ? pets->getPetByWaterId(static_cast<int>(targetId)) : nullptr;
    return pet ? &pet->getRoleInfo() : nullptr;
}

std::vector<unsigned> KivItemUseLayer::getTargetIds() const {
    std::vector<unsigned> ids;
    for (const ItemCtrl& row : m_items)
        if (row.targetId != 0)
            ids.push_back(row.targetId);
    return ids;
}

void KivItemUseLayer::showTip(const char* key) {
    if (m_tipsCtrl)
        m_tipsCtrl->showTips(TextDb::getText(key).c_str());
}

void KivItemUseLayer::updateItems() {
    // Cleared before the old row nodes are removed below, so that no slot keeps pointing at them,
    // even when the method returns early.
    for (ItemCtrl& row : m_items)
        row = ItemCtrl();
    BItemBox* box = BItemBox::getInstance();
    BFoodDbInfo food;
    // The id is the lookup key: the record goes in with just this set.
    food.id = m_foodId;
    if (!box || !box->getFoodDbInfo(food))
        ox::EventLog::emit("hero", "feed: no food row " + std::to_string(m_foodId));

    std::vector<unsigned> targets;
    if (food.effectType == BFOOD_EFFECT_HERO_EXP) {
        targets.push_back(BRoleInfo::kHeroRoleId);
    } else if (food.effectType == BFOOD_EFFECT_PET_EXP) {
        const PetManager* pets = PetManager::getInstance();
        const int count = pets ? pets->getMypetCount() : 0;
        if (count == 0)
            showTip("TipsNoPet");
        std::vector<Pet*> others;
        for (int i = 0; i < count; ++i) {
            Pet* pet = pets->getPetByIndex(i);
            if (!pet)
                continue;
            // Pets in the battle team go straight into the list in the manager's order, ahead of
            // all others whatever their level.
            if (pets->isPetJoinBattle(static_cast<unsigned>(pet->getWaterId())))
                targets.push_back(static_cast<unsigned>(pet->getWaterId()));
            else
                others.push_back(pet);
        }
        // Highest level first, with equal levels left in the manager's order. A team pet of level
        // 5 and others of 8, 12 and 8 are listed as 5, 12, 8, 8.
        std::stable_sort(others.begin(), others.end(), [](const Pet* a, const Pet* b) {
            return a->getRoleInfo().getLevel() > b->getRoleInfo().getLevel();
        });
        for (const Pet* pet : others)
            targets.push_back(static_cast<unsigned>(pet->getWaterId()));
    }
    // Cut only after the ordering, so the pets lost are those at the end of the list. It also
    // keeps the row index below kMaxRows.
    if (targets.size() > static_cast<size_t>(kMaxRows))
        targets.resize(kMaxRows);

    if (!m_scrollView)
        return;
    ox::Node* container = m_scrollView->getContainer();
    container->removeAllChildren();
    const ox::Size view = m_scrollView->getViewSize();
    // Adding 1 before the division rounds up for two columns: five targets need (5 + 1) / 2 = 3
    // lines. Short lists still get kMinRows.
    const int rows = std::max(kMinRows, (static_cast<int>(targets.size()) + 1) / kColumns);
    float height = static_cast<float>(rows) * kRowHeight;
    // Content lower than the view is stretched to the view's height, so the first line still
    // starts at the top, and dragging is turned off.
    const bool scrolls = height >= view.height;
    if (!scrolls)
        height = view.height;
    m_scrollView->setTouchEnabled(scrolls);
    m_scrollView->setDirection(ox::ScrollViewDirection::Vertical);
    m_scrollView->setContentSize(ox::Size(view.width, height));
    // Comes after the content size, on which the smallest offset depends.
    m_scrollView->setContentOffset(m_scrollView->minContainerOffset(), false);

    // Cut to a whole number: a view 305 wide gives 152, which centres the two columns at 76 and
    // 228.
    const float halfWidth = static_cast<float>(static_cast<int>(view.width / 2));
    for (size_t i = 0; i < targets.size(); ++i) {
        ox::Node* root = m_rowLayout.build();
        if (!root)
            break;
        ItemCtrl& row = m_items[i];
        // Set only once the row's node exists, so when the layout fails to build, the remaining
        // slots stay marked as unused.
        row.targetId = targets[i];
        row.root = root;
        row.anchor = root->getChildByTag(kAnchorTag);
        row.name = dynamic_cast<ox::LabelTTF*>(root->getChildByTag(kNameTag));
        row.level = dynamic_cast<ox::LabelTTF*>(root->getChildByTag(kLevelTag));
        row.expBar = root->getChildByTag(kExpBarTag);
        row.button = dynamic_cast<ox::ControlButton*>(root->getChildByTag(kButtonTag));
        row.inTeam = root->getChildByTag(kInTeamTag);
        const int column = static_cast<int>(i) % kColumns;
        const int line = static_cast<int>(i) / kColumns;
        root->setPosition(ox::Vec2(static_cast<float>(column) * halfWidth + halfWidth / 2,
                                   height - static_cast<float>(line) * kRowHeight - kRowHeight / 2));
        if (row.button) {
            row.button->setName("item_use_" + std::to_string(row.targetId));
            row.button->addTargetWithActionForControlEvents(this, &KivItemUseLayer::onSelect,
                                                            ox::ControlEvent::TouchUpInside);
        }
        container->addChild(root);
    }
}

void KivItemUseLayer::updateUi() {
    const PetManager* pets = PetManager::getInstance();
    for (const ItemCtrl& row : m_items) {
        if (row.targetId == 0)
            continue;
        const BRoleInfo* role = roleOf(row.targetId);
        // A row whose role cannot be found keeps what it last showed.
        if (!role)
            continue;
        teamui::show(row.root, true);
        const bool hero = row.targetId == BRoleInfo::kHeroRoleId;
        // The hero is shown under the name in the role's row, a pet under its own current name.
        std::string name = role->getRoleDbInfo().name;
        if (!hero)
            if (const Pet* pet = pets->getPetByWaterId(static_cast<int>(row.targetId)))
                name = pet->getNewName();
        teamui::setText(row.name, name);
        teamui::setText(row.level, "LV" + std::to_string(role->getLevel()));
        teamui::show(row.inTeam, !hero && pets && pets->isPetJoinBattle(row.targetId));
        if (row.expBar) {
            const int next = role->getNextLevelExp();
            // Besides the top level, a next level that needs no experience counts as full, which
            // keeps the division below away from zero. Otherwise 30 of 120 gives a scale of 0.25.
            const bool full = role->getLevel() >= BRoleInfo::kMaxLevel || next <= 0;
            row.expBar->setScaleX(full ? 1.0f : static_cast<float>(role->getExp()) / static_cast<float>(next));
        }
    }
}

void KivItemUseLayer::onSelect(ox::Ref* sender, unsigned int /*controlEvent*/) {
    // The row is recognised by its button's pointer, so a sender that belongs to no row does
    // nothing.
    const ItemCtrl* row = nullptr;
    for (const ItemCtrl& candidate : m_items)
        if (candidate.targetId != 0 && candidate.button && candidate.button == sender)
            row = &candidate;
    BItemBox* box = BItemBox::getInstance();
    BRoleInfo* role = row ? roleOf(row->targetId) : nullptr;
    if (!row || !box || !role)
        return;
    BFoodDbInfo food;
    food.id = m_foodId;
    box->getFoodDbInfo(food);
    // The refusals all come before the deletion, so a refused press costs no food.
    if (box->getItemCount(m_foodId) <= 0) {
        showTip("TipsFoodUseUp");
        return;
    }
    if (role->getLevel() >= BRoleInfo::kMaxLevel) {
        showTip("TipsMaxLevel");
        return;
    }
    if (row->targetId != BRoleInfo::kHeroRoleId) {
        const HeroDataCenter* hero = HeroDataCenter::getInstance();
        const int heroLevel = hero ? hero->getRoleInfo().getLevel() : 0;
        // The level the pet would have after this food. With the hero at 10 and a pet at 9,
        // reaching 10 is allowed and reaching 11 is refused. A pet already above the hero can
        // still eat as long as the food does not raise its level.
        const int reached = role->getLevelFromTotalExp(role->getTotalExp() + food.value);
        if (reached > role->getLevel() && reached > heroLevel) {
            showTip("TipsPetCannotAddExp");
            return;
        }
    }
    // Taken out of the bag first: if that fails, neither the mission count nor the experience
    // changes.
    if (!box->deleteItem(m_foodId, 1))
        return;
    PrizeMissionManager::getInstance()->addUseItemCount(static_cast<int>(m_foodId), 1);
    role->addExp(food.value);
    ox::EventLog::emit("hero", "fed " + std::string(food.name) + " to " + std::to_string(row->targetId) + ": +" +
                                   std::to_string(food.value) + " experience, level " +
                                   std::to_string(role->getLevel()));
    const ItemCtrl fed = *row;
    updateUi();
    showGain(fed, food.value);
    // Told last, after the rows are up to date, so a listener that removes the popup here does not
    // disturb the steps above.
    if (m_listener)
        m_listener->onItemUseLayerUse();
}

void KivItemUseLayer::showGain(const ItemCtrl& row, int value) {
    if (!row.root)
        return;
    ox::LabelTTF* gain = ox::LabelTTF::create("+" + std::to_string(value), "", kGainFontSize);
    if (!gain)
        return;
    gain->setColor(kGainColour);
    // The anchor and the new label are both children of the row's root, so the position carries
    // over unchanged and the label moves with the row when the list scrolls. Without an anchor it
    // starts at the root's origin and does not rise.
    const ox::Vec2 at = row.anchor ? row.anchor->getPosition() : ox::Vec2();
    const float rise = row.anchor ? row.anchor->getContentSize().height / 2 : 0;
    gain->setPosition(at);
    row.root->addChild(gain);
    // The last step takes the label off the row again; without it each feeding would leave one
    // more behind.
    gain->runAction(ox::Sequence::create(std::vector<ox::FiniteTimeAction*>{
        ox::MoveBy::create(kGainSeconds, ox::Vec2(0, rise)), ox::RemoveSelf::create()}));
}

void KivItemUseLayer::onClose(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (m_listener)
        m_listener->onItemUseLayerClose();
}
