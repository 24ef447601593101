/*
 * Lists the pets or assisters that TeamOrder reports as free and passes the picked id to the
 * opener's listener. The role type decides both the source of the ids and the title shown, so it
 * has to be set before initialisation. Each row reports its tap to this picker, which forwards the
 * id and then removes itself.
 */
#include "battle/KivTeamAssistantLayer.h"

#include <string>

#include "LockUiManager.h"
#include "Pet.h"
#include "PetManager.h"
#include "battle/Assister.h"
#include "battle/BattleTeam.h"
#include "Pet/KivBringMonsterScene.h"
#include "base/Director.h"
#include "battle/TeamOrder.h"
#include "battle/TeamUi.h"
#include "controls/ScrollView.h"
#include "kiv/KivControlLayer.h"
#include "label/LabelTTF.h"

const std::vector<KivTeamAssistantLayer::Member> KivTeamAssistantLayer::kMembers = {
    KIV_MEMBER("scrollview", m_scrollView),
    KIV_MEMBER("assister", m_assisterTitle),
    KIV_MEMBER("pet", m_petTitle),
    KIV_MEMBER("shop_btn_layer", m_shopBtnLayer),
};

const std::vector<KivSelector> KivTeamAssistantLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_shop", onShop),
};

KivTeamAssistantLayer* KivTeamAssistantLayer::layer(FightRoleType type,
                                                    TeamAssistantSelectedEvent* listener) {
    KivTeamAssistantLayer* picker = fromLayout("team_assistant.kivi");
    if (!picker)
        return nullptr;
    // The listener is kept as a plain pointer and not owned, so it has to outlive the picker or at
    // least its last tap.
    picker->m_type = type;
    picker->m_listener = listener;
    picker->initialize();
    return picker;
}

void KivTeamAssistantLayer::initialize() {
    using namespace teamui;
    show(m_assisterTitle, false);
    show(m_petTitle, false);
    m_ids.clear();
    const BattleTeam* team = BattleTeam::getInstance();
    if (m_type == FIGHT_ROLE_TYPE_ASSISTER) {
        for (const Assister* assister : TeamOrder::freeAssisters(team))
            m_ids.push_back(assister->getRoleInfo().getId());
        show(m_assisterTitle, true);
    } else if (m_type == FIGHT_ROLE_TYPE_PET) {
        for (const Pet* pet : TeamOrder::freePets(PetManager::getInstance(), team))
            m_ids.push_back(static_cast<unsigned>(pet->getWaterId()));
        show(m_petTitle, true);
    }
    // Decided before the scroll view is checked, so the shop layer is right even without a list. A
    // type other than pet or assister lists nothing and therefore shows it too.
    show(m_shopBtnLayer, m_ids.empty());
    if (!m_scrollView)
        return;
    ox::Node* container = m_scrollView->getContainer();
    // Clearing the container lets a repeated initialisation replace the rows instead of stacking
    // new ones over them.
    if (container)
        container->removeAllChildren();
    const float width = m_scrollView->getViewSize().width;
    const size_t count = m_ids.size();
    m_scrollView->setContentSize(ox::Size(width, kRowHeight * static_cast<float>(count)));
    for (size_t k = 0; k < count; ++k) {
        KivTeamItemLayer* row = KivTeamItemLayer::layer(m_type, m_ids[k], this, &m_rows);
        if (!row || !container)
            continue;
        row->setName("team_item_" + std::to_string(m_ids[k]));
        // Heights count from the bottom, so the index is reversed to put the first id on top:
        // three rows stand at 260, 130 and 0. A row that fails to build leaves its place empty.
        row->setPosition(0, static_cast<float>(count - 1 - k) * kRowHeight);
        container->addChild(row);
    }
    m_scrollView->setContentOffset(m_scrollView->minContainerOffset());
}

void KivTeamAssistantLayer::onTeamItemSelected(unsigned id) {
    if (m_listener)
        m_listener->onTeamAssistantSelected(id);
    // Removal comes last because it may release the picker, and no member may be used after that.
    removeFromParent();
}

void KivTeamAssistantLayer::onClose(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    removeFromParent();
}

void KivTeamAssistantLayer::onShop(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    const LockUiManager* locks = LockUiManager::getInstance();
    if (!locks || !locks->isUiUnlocked(kShopLock))
        return;
    // The sound plays only once the lock is known to be open; a locked tap is silent. The pet
    // scene is pushed, so the picker is still there when that scene is popped.
    teamui::playSound("sound/sys_open.mp3");
    if (ox::Scene* pets = KivBringMonsterScene::scene(KivBringMonsterScene::kHandbookTab, 0))
        ox::Director::getInstance()->pushScene(pets);
}
