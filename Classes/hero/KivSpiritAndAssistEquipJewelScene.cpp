/*
 * Builds a scene around one layout and shows in its "content" node either the spirit page or the
 * assister page. scene() stores the opening values and runs initialize(), which ties the screen to
 * the tab controller. Entering the stage and choosing a tab both end in onTabSelected(), which
 * makes the page on first need, refreshes it and then sets the tab hints.
 */
#include "hero/KivSpiritAndAssistEquipJewelScene.h"

#include <string>

#include "Pet/KivSpiritEquipJewelLayer.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/AssisterManager.h"
#include "battle/KivAssisterJewelLayer.h"
#include "battle/SpiritAndAssisterManager.h"
#include "battle/TeamUi.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

const std::vector<KivSpiritAndAssistEquipJewelScene::Member> KivSpiritAndAssistEquipJewelScene::kMembers = {
    KIV_MEMBER("content", m_content),
    KIV_MEMBER("tab_controller", m_tabController),
};

const std::vector<KivSelector> KivSpiritAndAssistEquipJewelScene::kSelectors = {
    KIV_SELECTOR("on_back", onBack),
};

ox::Scene* KivSpiritAndAssistEquipJewelScene::scene(KivSpiritAndAssistEquipJewelSceneEvent* listener, int tab,
                                                    unsigned assisterId, int spiritIndex) {
    KivSpiritAndAssistEquipJewelScene* screen = fromLayout("spirit_assist_equip_jewel.kivi");
    if (!screen)
        return nullptr;
    ox::Scene* scene = ox::Scene::create();
    // The fields go in before initialize(), which passes m_currentTab to the tab controller. The
    // assister id and the spirit index are read when their page is made.
    screen->m_listener = listener;
    screen->m_currentTab = tab;
    screen->m_assisterId = assisterId;
    screen->m_spiritIndex = spiritIndex;
    screen->initialize();
    scene->addChild(screen);
    ox::EventLog::emit("jewel", "jewel scene on tab " + std::to_string(tab) + ", assister " +
                                    std::to_string(assisterId) + ", spirit " + std::to_string(spiritIndex));
    return scene;
}

ox::Scene* KivSpiritAndAssistEquipJewelScene::scene(int tab) {
    return scene(nullptr, tab, 0, 0);
}

KivSpiritAndAssistEquipJewelScene::~KivSpiritAndAssistEquipJewelScene() {
    // The controller holds this screen as its handler, so it is detached before the screen is
    // gone.
    if (m_tabController)
        m_tabController->setEventHandler(nullptr);
}

void KivSpiritAndAssistEquipJewelScene::initialize() {
    if (!m_tabController)
        return;
    m_tabController->setEventHandler(this);
    m_tabController->setTabIndex(m_currentTab);
}

void KivSpiritAndAssistEquipJewelScene::onEnter() {
    KivScreen::onEnter();
    // First show, and the way back from a scene pushed over this one: the page may be out of date.
    onTabSelected(m_currentTab);
}

void KivSpiritAndAssistEquipJewelScene::onTabSelected(int tab) {
    m_currentTab = tab;
    if (tab == kSpiritTab) {
        teamui::show(m_assisterPage, false);
        // If the page or "content" is missing, the pointer goes back to null: no page outside the
        // tree is kept, and the next selection tries again.
        if (!m_spiritPage) {
            m_spiritPage = KivSpiritEquipJewelLayer::layer(m_spiritIndex);
            if (m_spiritPage && m_content)
                m_content->addChild(m_spiritPage);
            else
                m_spiritPage = nullptr;
        }
        if (m_spiritPage) {
            m_spiritPage->setVisible(true);
            m_spiritPage->updateUi();
        }
    } else if (tab == kAssisterTab) {
        teamui::show(m_spiritPage, false);
        if (!m_assisterPage) {
            m_assisterPage = KivAssisterJewelLayer::layer();
            if (m_assisterPage && m_content) {
                m_content->addChild(m_assisterPage);
                // This runs at creation only, so coming back to the tab does not reset the page to
                // the assister the scene was opened with.
                m_assisterPage->setAssister(m_assisterId);
            } else {
                m_assisterPage = nullptr;
            }
        }
        if (m_assisterPage)
            m_assisterPage->setShowLayer(true);
    }
    if (m_tabController) {
        const SpiritAndAssisterManager* spirits = SpiritAndAssisterManager::getInstance();
        const AssisterManager* assisters = AssisterManager::getInstance();
        m_tabController->setHint(kSpiritTab, spirits && spirits->hasSpiritCanEquipJewel());
        m_tabController->setHint(kAssisterTab, assisters && assisters->isAssistantShowHint());
        // This must come after the two calls above, which may switch the shown tab's hint on. With
        // both hints due and tab 0 shown, tab 0 ends without a hint and tab 1 with one.
        m_tabController->setHint(m_currentTab, false);
    }
}

void KivSpiritAndAssistEquipJewelScene::onBack(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    teamui::playSound(kCloseSound);
    ox::EventLog::emit("jewel", "jewel scene closed");
    // The listener is told before popScene(), while this screen is still on the stage.
    if (m_listener)
        m_listener->onKivSpiritAndAssistEquipJewelSceneClose();
    ox::Director::getInstance()->popScene();
}
