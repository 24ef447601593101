/*
 * Builds the hero profile scene, fills it from the hero's data and opens the screens that can
 * change that data. scene() loads the layout and runs initialize(), which binds the slot cells,
 * makes the attribute page and the fame popup and selects the first tab. updateUiInfo() writes the
 * profile's values; entering the scene, changing the tab and buying a level all go through it.
 * Buttons that push a scene are switched off first and come back in onEnter(), or at once when
 * nothing was pushed.
 */
#include "hero/KivPlayerScene.h"

#include <string>

#include "HeroDataCenter.h"
#include "StoryManager.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/TeamUi.h"
#include "controls/ControlButton.h"
#include "controls/ScrollView.h"
#include "hero/KivEquipmentLayer.h"
#include "hero/KivFameLayer.h"
#include "hero/KivPlayerScrollViewItemLayer.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivMessageBoxLayer.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "save/SaveFile.h"
#include "scene/Scene.h"
#include "skill/KivSkillLayer.h"
#include "sprite/Sprite.h"

namespace {

using teamui::setText;
using teamui::show;

std::string lvText(int level) {
    return "Lv " + std::to_string(level);
}

std::string plusText(int value) {
    return "+" + std::to_string(value);
}

void enable(ox::ControlButton* button, bool enabled) {
    if (button)
        button->setEnabled(enabled);
}

// Tells whether a scene was pushed, so a caller that switched its button off knows to switch it on
// again when the factory gave null.
bool pushIfAny(ox::Scene* scene) {
    if (!scene)
        return false;
    ox::Director::getInstance()->pushScene(scene);
    return true;
}

}  // namespace

// The six slot holders share one array, so a slot number is also its index: "equipment_3" lands in
// m_slotHolders[3].
const std::vector<KivPlayerScene::Member> KivPlayerScene::kMembers = {
    KIV_MEMBER("icon", m_icon),
    KIV_MEMBER("level", m_level),
    KIV_MEMBER("player_exp", m_playerExp),
    KIV_MEMBER_AT("equipment_0", m_slotHolders, 0),
    KIV_MEMBER_AT("equipment_1", m_slotHolders, 1),
    KIV_MEMBER_AT("equipment_2", m_slotHolders, 2),
    KIV_MEMBER_AT("equipment_3", m_slotHolders, 3),
    KIV_MEMBER_AT("equipment_4", m_slotHolders, 4),
    KIV_MEMBER_AT("equipment_5", m_slotHolders, 5),
    KIV_MEMBER("node_info", m_nodeInfo),
    KIV_MEMBER("info_level", m_infoLevel),
    KIV_MEMBER("daohang", m_daohang),
    KIV_MEMBER("exp", m_exp),
    KIV_MEMBER("call_name", m_callName),
    KIV_MEMBER("feeling", m_feeling),
    KIV_MEMBER("btn_name", m_btnName),
    KIV_MEMBER("upgrade_level_btn", m_upgradeLevelBtn),
    KIV_MEMBER("scrollview", m_scrollView),
    KIV_MEMBER("node_attr", m_nodeAttr),
    KIV_MEMBER("btn_skill", m_btnSkill),
    KIV_MEMBER("btn_jewel", m_btnJewel),
    KIV_MEMBER("ttf_skill", m_ttfSkill),
    KIV_MEMBER("ttf_jewel", m_ttfJewel),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER("tab_controller", m_tabController),
    KIV_MEMBER("skill_lock_node", m_skillLockNode),
};

const std::vector<KivSelector> KivPlayerScene::kSelectors = {
    KIV_SELECTOR("on_skill", onSkill),
    KIV_SELECTOR("on_jewel", onJewel),
    KIV_SELECTOR("on_upgrade_level", onUpgradeLevel),
    KIV_SELECTOR("on_name", onName),
    KIV_SELECTOR("on_back", onBack),
};

ox::Scene* KivPlayerScene::scene() {
    KivPlayerScene* screen = fromLayout("bPlayer.kivi");
    if (!screen)
        return nullptr;
    ox::Scene* scene = ox::Scene::create();
    // Runs before the scene is handed out, so the cells and the attribute page are in place by the
    // time onEnter() fills them.
    screen->initialize();
    scene->addChild(screen);
    ox::EventLog::emit("hero", "hero profile shown");
    return scene;
}

int KivPlayerScene::heroLevel() {
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    return hero ? hero->getRoleInfo().getLevel() : 0;
}

void KivPlayerScene::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    if (m_tabController)
        m_tabController->setEventHandler(this);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // The holder marks the place and the cell is its child with kCellTag. A missing holder or
        // a child of another type leaves null, which the loops over the cells check for.
        ox::Node* cell = m_slotHolders[slot] ? m_slotHolders[slot]->getChildByTag(kCellTag) : nullptr;
        m_slotCells[slot] = dynamic_cast<KivEquipmentItem*>(cell);
    }
    // The page comes autoreleased and without a parent; initScrollView() below puts it into the
    // scroll container, which then keeps it alive.
    m_attrPanel = KivPlayerScrollViewItemLayer::layer();
    m_fameLayer = KivFameLayer::layer();
    if (m_fameLayer) {
        m_fameLayer->setVisible(false);
        addChild(m_fameLayer);
    }
    initScrollView();
    onTabSelected(kInfoTab);
}

void KivPlayerScene::initScrollView() {
    if (!m_scrollView || !m_attrPanel)
        return;
    ox::Node* container = m_scrollView->getContainer();
    if (!container)
        return;
    // Whatever the container held goes first, so the attribute page becomes its only child.
    container->removeAllChildren();
    const ox::Node* content = m_attrPanel->getChildByTag(kPanelContentTag);
    // The page is measured by its tagged child, or by its own size without one. Only the height is
    // taken over: a view 300 wide and content 900 high give a scroll content of 300 by 900, so
    // nothing extends sideways.
    const ox::Size contentSize = content ? content->getContentSize() : m_attrPanel->getContentSize();
    m_scrollView->setContentSize(ox::Size(m_scrollView->getViewSize().width, contentSize.height));
    const ox::Node* parent = m_scrollView->getParent();
    const float worldX =
        parent ? parent->convertToWorldSpace(m_scrollView->getPosition()).x : m_scrollView->getPosition().x;
    // The x is a quarter of the content width plus the scroll view's world x: a width of 400 and a
    // world x of 50 give 150.
    m_attrPanel->setPosition(0.25f * contentSize.width + worldX, 0);
    container->addChild(m_attrPanel);
    // Set after the content size, because the smallest offset depends on it.
    m_scrollView->setContentOffset(m_scrollView->minContainerOffset());
}

// A slot outside 0 to kSlotCount - 1 gives null instead of reading past the array.
KivEquipmentItem* KivPlayerScene::getSlotCell(int slot) const {
    return slot >= 0 && slot < kSlotCount ? m_slotCells[slot] : nullptr;
}

void KivPlayerScene::setSlotButtonsEnabled(bool enabled) {
    for (KivEquipmentItem* cell : m_slotCells)
        enable(cell ? cell->getButton() : nullptr, enabled);
}

// Also runs when a pushed scene is popped and this one is on top again, which brings back the
// buttons that opened it. The fill has to come last: it switches the skill button off again while
// the skills are locked.
void KivPlayerScene::onEnter() {
    KivScreen::onEnter();
    setSlotButtonsEnabled(true);
    enable(m_btnSkill, true);
    enable(m_btnJewel, true);
    updateUiInfo();
}

void KivPlayerScene::updateUiInfo() {
    // Refreshed along with the rest, so both tabs hold current values whichever one is showing.
    if (m_attrPanel)
        m_attrPanel->updateUi();
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    if (!hero)
        return;
    const BRoleInfo& role = hero->getRoleInfo();
    const int level = role.getLevel();
    setText(m_level, lvText(level));
    setText(m_infoLevel, lvText(level));
    setText(m_daohang, std::to_string(hero->getPower()));
    const std::string exp = std::to_string(role.getExp()) + " / " + std::to_string(role.getNextLevelExp());
    setText(m_exp, exp);
    setText(m_playerExp, exp);

    FameDbInfo title;
    hero->getFameItemDbInfo(title);
    setText(m_callName, title.fameName);
    const StoryManager* story = StoryManager::getInstance();
    setText(m_feeling, story ? story->getCurrentFeeling() : std::string());
    setText(m_ttfSkill, plusText(hero->getSkillPower()));
    setText(m_ttfJewel, plusText(hero->getJewelPower()));

    for (int slot = 0; slot < kSlotCount; ++slot) {
        KivEquipmentItem* cell = m_slotCells[slot];
        // A slot without a cell or without equipment is left as it was.
        const BEquipmentInfo* equipment = hero->getEquipmentInfo(slot);
        if (cell && equipment)
            cell->initialize(static_cast<unsigned>(slot), equipment->getEquipmentRankInfo(), this, false, true,
                             KivEquipmentItem::kHintAll, true);
    }

    // Shown at level 59, hidden at 60; onUpgradeLevel() tests the same limit.
    show(m_upgradeLevelBtn, level < kTopLevel);
    const bool skillLocked = hero->getSkillBtnLock();
    show(m_skillLockNode, skillLocked);
    // This only switches the button off. Switching it on is left to onEnter() and onSkill(), so a
    // fill in between cannot revive a button that was just pressed.
    if (skillLocked)
        enable(m_btnSkill, false);
}

// Also called by initialize() for the first tab. A number other than the two known tabs leaves
// both pages as they are, but the values are still filled again.
void KivPlayerScene::onTabSelected(int tab) {
    if (m_tabController)
        m_tabController->setHint(tab, false);
    if (tab == kInfoTab) {
        show(m_nodeInfo, true);
        show(m_nodeAttr, false);
    } else if (tab == kAttrTab) {
        show(m_nodeInfo, false);
        show(m_nodeAttr, true);
    }
    updateUiInfo();
}

// A null item counts as slot -1 and is dropped with the other numbers out of range.
void KivPlayerScene::onKivEquipmentItemSelect(KivEquipmentItem* item) {
    const int slot = item ? item->getSlot() : -1;
    if (slot < 0 || slot >= kSlotCount)
        return;
    teamui::playSound(kOpenSound);
    // All the cells go off before the push, so a quick second tap cannot push another equipment
    // scene.
    setSlotButtonsEnabled(false);
    // Nothing pushed: the cells stay usable.
    if (!pushIfAny(KivEquipmentLayer::scene(static_cast<unsigned>(slot), KivEquipmentLayer::kAttrTab)))
        setSlotButtonsEnabled(true);
}

// The button belongs to no slot, so the jewel tab opens on slot 0.
void KivPlayerScene::onJewel(ox::Ref*, unsigned int) {
    enable(m_btnJewel, false);
    if (!pushIfAny(KivEquipmentLayer::scene(0, KivEquipmentLayer::kJewelTab)))
        enable(m_btnJewel, true);
}

void KivPlayerScene::onSkill(ox::Ref*, unsigned int) {
    enable(m_btnSkill, false);
    teamui::playSound(kOpenSound);
    // Without a push onEnter() will not run to restore the button, so it is restored here, but
    // only while the skills are unlocked.
    if (!pushIfAny(KivSkillLayer::scene(KivSkillLayer::kAttackTab))) {
        const HeroDataCenter* hero = HeroDataCenter::getInstance();
        enable(m_btnSkill, hero && !hero->getSkillBtnLock());
    }
}

// The popup is a child of this screen and not a pushed scene, so closing it does not run
// onEnter(); the upgrade callback below refills the profile instead.
void KivPlayerScene::onUpgradeLevel(ox::Ref*, unsigned int) {
    if (heroLevel() >= kTopLevel)
        return;
    if (KivRoleUpgradeLevelLayer* popup = KivRoleUpgradeLevelLayer::layer(this, UPGRADE_TYPE_HERO, 0))
        addChild(popup);
}

void KivPlayerScene::onKivRoleUpgradeLevelLayerEventUpgrade() {
    updateUiInfo();
}

void KivPlayerScene::onMessageBoxCancelBtn(KivMessageBoxLayer* box) {
    if (box)
        box->removeFromParent();
}

// The event is a set of bits, hence the masks. A release outside the button has to count too, or
// sliding the finger off it would leave the popup open.
void KivPlayerScene::onName(ox::Ref*, unsigned int controlEvent) {
    if (!m_fameLayer)
        return;
    if (controlEvent & ox::ControlEvent::TouchDown)
        m_fameLayer->setVisible(true);
    else if (controlEvent & (ox::ControlEvent::TouchUpInside | ox::ControlEvent::TouchUpOutside))
        m_fameLayer->setVisible(false);
}

void KivPlayerScene::onBack(ox::Ref*, unsigned int) {
    // The flag is raised at each close, whether or not anything was changed here.
    if (SaveFile* file = SaveFile::getInstance())
        file->setNeedSaveFlag(true);
    ox::EventLog::emit("hero", "hero profile closed");
    ox::Director::getInstance()->popScene();
}
