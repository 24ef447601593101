/*
 * Lists the player's pets, lets one be picked and hands its water id to the opener. A tapped row
 * calls back into onPetChocieItemSelected(); a free pet goes straight to choose(), while a hanging
 * one waits in m_waitingPet until onSure() frees it or onCloseTips() drops it. Both ways to a
 * choice end in choose(), which closes the list before it tells the listener.
 */
#include "Pet/KivPetChoiceLayer.h"

#include "HangPetManager.h"
#include "Pet.h"
#include "PetManager.h"
#include "base/EventLog.h"
#include "Pet/PetUi.h"
#include "controls/ScrollView.h"

const std::vector<KivPetChoiceLayer::Member> KivPetChoiceLayer::kMembers = {
    KIV_MEMBER("scrollview", m_scrollView),
    KIV_MEMBER("tips_node", m_tipsNode),
};

const std::vector<KivSelector> KivPetChoiceLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_stop", onStopHang),
    KIV_SELECTOR("on_sure", onSure),
    KIV_SELECTOR("on_close_tips", onCloseTips),
};

KivPetChoiceLayer* KivPetChoiceLayer::layer(int npcId, PetChoiceSelectedEvent* listener) {
    KivPetChoiceLayer* list = fromLayout("pet_choice.kivi");
    if (!list)
        return nullptr;
    list->m_npcId = npcId;
    list->m_listener = listener;
    list->initialize();
    return list;
}

void KivPetChoiceLayer::initialize() {
    // The ids are copied out, so the rows are built from this snapshot and a pet gained later
    // needs another initialize().
    m_waterIds.clear();
    if (const PetManager* pets = PetManager::getInstance())
        for (int i = 0; i < pets->getMypetCount(); ++i)
            m_waterIds.push_back(static_cast<unsigned>(pets->getPetByIndex(i)->getWaterId()));
    updateScrollView();
}

void KivPetChoiceLayer::updateScrollView() {
    // m_rows holds only rows that were built, so its indices can differ from those of m_waterIds.
    m_rows.clear();
    std::vector<ox::Node*> rows;
    for (unsigned waterId : m_waterIds) {
        auto* row = m_rowLayout.build<KivPetChoiceItemLayer>();
        if (row) {
            row->initialize(static_cast<int>(waterId), this);
            row->setName("pet_choice_" + std::to_string(waterId));
            m_rows.push_back(row);
        }
        rows.push_back(row);
    }
    petui::fillTopDown(m_scrollView, rows, kRowHeight);
}

// Leaving the scene may drop the last reference to the list, so keep holds it until the listener
// has returned.
void KivPetChoiceLayer::choose(unsigned waterId) {
    PetChoiceSelectedEvent* listener = m_listener;
    // Out of the scene first: the listener may open or close screens of its own.
    ox::RefPtr<KivPetChoiceLayer> keep(this);
    removeFromParent();
    if (listener)
        listener->onPetChoiceSelected(waterId);
}

void KivPetChoiceLayer::onPetChocieItemSelected(unsigned waterId) {
    const HangPetManager* hang = HangPetManager::getInstance();
    if (hang && hang->isPetHanging(waterId)) {
        m_waitingPet = waterId;
        if (m_tipsNode)
            m_tipsNode->setVisible(true);
        return;
    }
    choose(waterId);
}

void KivPetChoiceLayer::onSure(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (m_waitingPet == 0)
        return;
    // The old record goes before choose(), so the listener already finds the pet free.
    if (HangPetManager* hang = HangPetManager::getInstance())
        hang->removeHangPetByPetWaterId(static_cast<int>(m_waitingPet));
    ox::EventLog::emit("pets", "pet " + std::to_string(m_waitingPet) + " taken away from where it hangs");
    choose(m_waitingPet);
}

void KivPetChoiceLayer::onCloseTips(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // Zero means no pet waits, which makes a later onSure() do nothing.
    m_waitingPet = 0;
    if (m_tipsNode)
        m_tipsNode->setVisible(false);
}

void KivPetChoiceLayer::onStopHang(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (HangPetManager* hang = HangPetManager::getInstance())
        hang->removeHangPetByNpcId(static_cast<unsigned>(m_npcId));
}

void KivPetChoiceLayer::onClose(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    removeFromParent();
}
