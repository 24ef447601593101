/*
 * Runs the equipment scene around two values, the selected slot and the current tab. A tab choice
 * goes through onTabSelected(), which makes the page if needed, hides the pages and calls
 * updateUiInfo(); a slot choice stores the slot and calls updateUiInfo() directly. That method
 * refreshes the cells and tab hints, then hands the slot to the current page and shows it. The
 * pages report back through their listener methods, which run the same refresh.
 */
#include "hero/KivEquipmentLayer.h"

#include <string>

#include "GameTutorial/TutorailManager.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/TeamUi.h"
#include "hero/BEquipmentInfo.h"
#include "hero/EquipLaterLink.h"
#include "hero/EquipUi.h"
#include "hero/EquipmentManager.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "scene/Scene.h"

namespace {

// Without a manager the tab counts as locked.
bool upgradeTabLocked() {
    const EquipmentManager* manager = EquipmentManager::getInstance();
    return !manager || manager->getUpgradeTabLock();
}

}  // namespace

const std::vector<KivEquipmentLayer::Member> KivEquipmentLayer::kMembers = {
    KIV_MEMBER("tab_controller", m_tabController),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER_AT("equip_0", m_holders, 0),
    KIV_MEMBER_AT("equip_1", m_holders, 1),
    KIV_MEMBER_AT("equip_2", m_holders, 2),
    KIV_MEMBER_AT("equip_3", m_holders, 3),
    KIV_MEMBER_AT("equip_4", m_holders, 4),
    KIV_MEMBER_AT("equip_5", m_holders, 5),
    KIV_MEMBER("tab_hint_0", m_tabHint0),
    KIV_MEMBER("tab_hint_1", m_tabHint1),
    KIV_MEMBER("tab_hint_2", m_tabHint2),
    KIV_MEMBER("tab_lock_node", m_tabLockNode),
};

const std::vector<KivSelector> KivEquipmentLayer::kSelectors = {
    KIV_SELECTOR("on_back", onBack),
};

ox::Scene* KivEquipmentLayer::scene(unsigned slot, int tab) {
    KivEquipmentLayer* screen = fromLayout("bequip.kivi");
    if (!screen)
        return nullptr;
    ox::Scene* scene = ox::Scene::create();
    scene->addChild(screen);
    // The slot is set before initialize(), which already fills the cells and the first page from
    // it. A slot outside 0 to 5 falls back to 0, so 7 opens slot 0.
    screen->m_slot = slot < kSlotCount ? static_cast<int>(slot) : 0;
    screen->initialize(tab);
    ox::EventLog::emit("hero", "equipment scene on slot " + std::to_string(screen->m_slot) + " tab " +
                                   std::to_string(tab));
    return scene;
}

KivEquipmentItem* KivEquipmentLayer::getCell(int slot) const {
    return slot >= 0 && slot < kSlotCount ? m_cells[static_cast<size_t>(slot)] : nullptr;
}

void KivEquipmentLayer::initialize(int tab) {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    // The cell is the holder's child tagged kCellTag. A holder without one, or with a child of
    // another type there, leaves a null entry that updateEquipInfo() skips.
    for (int i = 0; i < kSlotCount; ++i)
        m_cells[static_cast<size_t>(i)] =
            dynamic_cast<KivEquipmentItem*>(teamui::child(m_holders[static_cast<size_t>(i)], kCellTag));
    if (m_tabController) {
        m_tabController->setEventHandler(this);
        m_tabController->setTabIndex(tab);
        m_tabController->setLockState(kUpgradeTab, upgradeTabLocked());
    }
    // Called directly and outside the check above, so the first page is opened even if the layout
    // has no tab controller.
    onTabSelected(tab);
}

// Makes the tab's page on first use, then switches to it. If making a page fails its pointer stays
// null, and the next selection of the tab tries again.
void KivEquipmentLayer::onTabSelected(int tab) {
    switch (tab) {
        case kJewelTab:
            if (!m_jewelPage) {
                m_jewelPage = EquipLaterLink::equipJewelLayer(this);
                if (m_jewelPage)
                    addChild(m_jewelPage);
            }
            break;
        case kUpgradeTab:
            if (!m_upgradePage) {
                // Leaves before the pages are hidden and m_currentTab changes, so the page shown
                // until now stays in place.
                if (upgradeTabLocked())
                    return;
                m_upgradePage = KivEquipUpgradeLayer::layer(this);
                if (m_upgradePage)
                    addChild(m_upgradePage);
            }
            break;
        case kStrengthTab:
            if (!m_strengthPage) {
                m_strengthPage = KivEquipStrengthLayer::layer(this);
                if (m_strengthPage)
                    addChild(m_strengthPage);
            }
            break;
        case kAttrTab:
            if (!m_attrPage) {
                m_attrPage = KivEquipAttrLayer::layer(this);
                if (m_attrPage)
                    addChild(m_attrPage);
            }
            break;
        default:
            break;
    }
    // The pages are hidden together, so whichever was open goes away; updateUiInfo() then shows
    // the one that belongs to the new m_currentTab.
    teamui::show(m_upgradePage, false);
    teamui::show(m_strengthPage, false);
    teamui::show(m_jewelPage, false);
    teamui::show(m_attrPage, false);
    m_currentTab = tab;
    updateUiInfo();
}

void KivEquipmentLayer::updateUiInfo() {
    updateEquipInfo();
    const unsigned slot = static_cast<unsigned>(m_slot);
    switch (m_currentTab) {
        case kJewelTab:
            // The jewel page is not part of the game yet (its opener reports it): nothing to show.
            teamui::show(m_jewelPage, true);
            break;
        case kUpgradeTab:
            if (m_upgradePage && !upgradeTabLocked()) {
                // The slot goes in before the page is shown, because showing it refills it for the
                // slot it holds at that moment. The strengthening and attributes pages below
                // follow the same order.
                m_upgradePage->setEquipmentId(slot);
                m_upgradePage->setVisible(true);
            }
            break;
        case kStrengthTab:
            if (m_strengthPage) {
                m_strengthPage->setEquipmentId(slot);
                m_strengthPage->setVisible(true);
            }
            break;
        case kAttrTab:
            if (m_attrPage) {
                m_attrPage->setEquipmentId(slot);
                m_attrPage->setVisible(true);
            }
            break;
        default:
            break;
    }
}

void KivEquipmentLayer::updateEquipInfo() {
    for (int i = 0; i < kSlotCount; ++i) {
        KivEquipmentItem* cell = m_cells[static_cast<size_t>(i)];
        const BEquipmentInfo* equipment = equipui::slotInfo(i);
        // A cell skipped here keeps what it showed before.
        if (!cell || !equipment)
            continue;
        const EquipmentRankDbInfo rank = equipment->getEquipmentRankInfo();
        // The tab number doubles as the hint kind: 0, 1 and 2 are the same in the tab and kHint
        // constants, so on the upgrade tab the cells hint at upgrades. Tab 3 matches no kind, and
        // the cells then show no hint. Changing one set of numbers means changing the other.
        cell->initialize(static_cast<unsigned>(i), rank, this, false, true, m_currentTab, true);
        // The cells are filled as unselected above, which clears the mark of the slot selected
        // before. The current slot then gets the mark and loses its hint, since its page is
        // already open.
        if (i == m_slot) {
            cell->setSelecetedSprite(true);
            cell->setHint(false);
        }
    }
    const EquipmentManager* manager = EquipmentManager::getInstance();
    // A tab's hint covers the whole hero, not just the selected slot, and is left out while that
    // tab is open. The attributes tab has no hint.
    teamui::show(m_tabHint0, manager && manager->hasAllJewelReceivableAwards() && m_currentTab != kJewelTab);
    teamui::show(m_tabHint1, manager && manager->hasAllUpgradeReceivableAwards() && m_currentTab != kUpgradeTab);
    teamui::show(m_tabHint2, manager && manager->hasAllStrengthReceivableAwards() && m_currentTab != kStrengthTab);
    teamui::show(m_tabLockNode, upgradeTabLocked());
}

void KivEquipmentLayer::onKivEquipmentItemSelect(KivEquipmentItem* item) {
    if (!item || item->getSlot() < 0 || item->getSlot() >= kSlotCount)
        return;
    // The new slot is stored first, since updateUiInfo() uses it both for the selection mark and
    // for the page it refills.
    m_slot = item->getSlot();
    ox::EventLog::emit("hero", "equipment slot " + std::to_string(m_slot) + " selected");
    updateUiInfo();
}

void KivEquipmentLayer::onBack(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // The tutorial is moved on while this scene is still the current one; popping comes last, as
    // it gives up the scene that holds this screen.
    if (TutorailManager* tutorials = TutorailManager::getInstance())
        tutorials->nextStep();
    teamui::playSound(kCloseSound);
    ox::EventLog::emit("hero", "equipment scene closed");
    ox::Director::getInstance()->popScene();
}
