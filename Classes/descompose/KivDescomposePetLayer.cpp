/*
 * Lists the owned pets, keeps the sum of stones the selected rows yield, and trades those pets for
 * stones once the player agrees. A row's toggle reaches onPetItemSelect, which moves the total;
 * onExchange hands that total to the shared confirmation, and its OK comes back to
 * onMessageBoxOkBtn. The total has to match the selected rows, so it is zeroed whenever the rows
 * are rebuilt after a trade.
 */
#include "descompose/KivDescomposePetLayer.h"

#include "Pet.h"
#include "PetManager.h"
#include "Pet/PetUi.h"
#include "battle/TeamUi.h"
#include "controls/ScrollView.h"
#include "descompose/DescomposeManager.h"
#include "kiv/KivMessageBoxLayer.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivStrokeLabelTTF.h"
#include "kiv/KivTipsCtrl.h"
#include "sprite/Sprite.h"

const std::vector<KivDescomposePetLayer::Member> KivDescomposePetLayer::kMembers = {
    KIV_MEMBER("node_ing", m_nodeIng),       KIV_MEMBER("stone_icon", m_stoneIcon),
    KIV_MEMBER("stone_icon1", m_stoneIcon1), KIV_MEMBER("stone_icon2", m_stoneIcon2),
    KIV_MEMBER("count", m_count),            KIV_MEMBER("count_day", m_countDay),
    KIV_MEMBER("time_run", m_timeRun),       KIV_MEMBER("node_complete", m_nodeComplete),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),     KIV_MEMBER("scrollView", m_scrollView),
};

const std::vector<KivSelector> KivDescomposePetLayer::kSelectors = {
    KIV_SELECTOR("on_exchange", onExchange),
};

KivDescomposePetLayer* KivDescomposePetLayer::layer() {
    KivDescomposePetLayer* page = fromLayout("descompose_pet.kivi");
    if (page)
        page->initialize();
    return page;
}

void KivDescomposePetLayer::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    // The spirit count lives in the manager and outlasts the page. Left over from an earlier page,
    // it would bring up the spirit warning for a selection that has none.
    if (DescomposeManager* manager = DescomposeManager::getInstance())
        manager->resetSelectSpiritDescomposeCount();
    for (ox::Sprite* icon : {m_stoneIcon, m_stoneIcon1, m_stoneIcon2})
        teamui::showImage(icon, descompose::kStoneIcon);
    updateScrollView();
    updateUi();
}

void KivDescomposePetLayer::updateScrollView() {
    m_items.clear();
    std::vector<ox::Node*> rows;
    if (PetManager* pets = PetManager::getInstance()) {
        for (int i = 0; i < pets->getMypetCount(); ++i) {
            Pet* pet = pets->getPetByIndex(i);
            auto* row = m_rowLayout.build<KivDescomposePetItemLayer>();
            if (row) {
                row->initialize(pet, this);
                row->setName("descompose_pet_" + std::to_string(pet->getWaterId()));
                // Only rows that were built go in here, so the loops over m_items need no null
                // check, while the list handed to the scroll view has one entry for each pet.
                m_items.push_back(row);
            }
            rows.push_back(row);
        }
    }
    petui::fillTopDown(m_scrollView, rows, kRowHeight);
}

void KivDescomposePetLayer::updateUi() {
    descompose::showAllowance(m_nodeIng, m_nodeComplete, m_count, m_countDay, m_timeRun, m_selectedStones);
}

void KivDescomposePetLayer::refresh(float /*dt*/) {
    updateUi();
}

// The timer runs only while the page is on stage. Twice a second it redraws the countdown, and it
// also picks up the change of day, when the manager clears today's count and decomposing opens
// again.
void KivDescomposePetLayer::onEnter() {
    KivScreen::onEnter();
    schedule(&KivDescomposePetLayer::refresh, descompose::kRefreshSeconds);
}

void KivDescomposePetLayer::onExit() {
    unschedule(&KivDescomposePetLayer::refresh);
    KivScreen::onExit();
}

void KivDescomposePetLayer::onPetItemSelect(KivDescomposePetItemLayer* item) {
    // The row has already flipped, so its state gives the sign. Selecting pets of level 30 and 12
    // makes 42; deselecting the second leaves 30.
    m_selectedStones += item->isSelect() ? item->getStoneCount() : -item->getStoneCount();
    updateUi();
}

void KivDescomposePetLayer::onExchange(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    const DescomposeManager* manager = DescomposeManager::getInstance();
    const bool spirit = manager && manager->hasSpiritDescompose();
    // The box is added to the page's parent rather than to the page, and this page is the listener
    // for both of its buttons.
    descompose::askToDecompose(getParent(), this, m_tipsCtrl, m_selectedStones, "descompose_pet_sure",
                               spirit ? "descompose_pet_warning" : nullptr);
}

void KivDescomposePetLayer::onMessageBoxOkBtn(KivMessageBoxLayer* box) {
    box->removeFromParent();
    // The ids are collected before the first removal, because getWarerId reads them through the
    // row's pet pointer, which may no longer be valid once pets go.
    std::vector<int> chosen;
    for (const KivDescomposePetItemLayer* item : m_items)
        if (item->isSelect())
            chosen.push_back(item->getWarerId());
    if (PetManager* pets = PetManager::getInstance())
        for (int waterId : chosen)
            pets->removePet(waterId);
    const int stones = m_selectedStones;
    descompose::grantStones(this, stones, "descompose_success");
    if (DescomposeManager* manager = DescomposeManager::getInstance())
        manager->resetSelectSpiritDescomposeCount();
    m_selectedStones = 0;
    // The old rows still point at the removed pets, so they are replaced at once. The new ones
    // start unselected, which fits the total of 0 set just before.
    updateScrollView();
    updateUi();
}

void KivDescomposePetLayer::onMessageBoxCancelBtn(KivMessageBoxLayer* box) {
    // Nothing else is touched, so the selection and its total stay as they were and can be
    // submitted again.
    box->removeFromParent();
}
