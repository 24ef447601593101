/*
 * Switches between the assister list and the team arrangement page, both children of one screen.
 * The team page is made at the start and the list page when its tab is first chosen; after that
 * they are only shown and hidden. Each tab change passes through onTabSelected, which stores the
 * tab in m_tab and then calls updateHints, which reads it. The screen also starts the tutorial and
 * moves it on when the current story is the tutorial's.
 */
#include "battle/KivAssistantMainScene.h"

#include "StoryManager.h"
#include "GameTutorial/TutorailManager.h"
#include "base/Director.h"
#include "battle/AssisterManager.h"
#include "battle/KivAssistantLayer.h"
#include "battle/TeamUi.h"
#include "save/SaveFile.h"
#include "scene/Scene.h"
#include "sprite/Sprite.h"

namespace {

// Gives 0 without a story manager, which does not match the tutorial's story.
unsigned currentStoryId() {
    const StoryManager* story = StoryManager::getInstance();
    return story ? story->getCurrentStoryId() : 0;
}

}  // namespace

const std::vector<KivAssistantMainScene::Member> KivAssistantMainScene::kMembers = {
    KIV_MEMBER("tab_controller", m_tabController), KIV_MEMBER("content", m_content),
    KIV_MEMBER("tab_hint_0", m_tabHint0),          KIV_MEMBER("tab_hint_1", m_tabHint1),
    KIV_MEMBER("tab_lock_node", m_tabLockNode),
};

const std::vector<KivSelector> KivAssistantMainScene::kSelectors = {
    KIV_SELECTOR("on_back", onBack),
};

// The tab controller was given this screen as its handler; clearing it keeps a late tab event from
// reaching a destroyed object.
KivAssistantMainScene::~KivAssistantMainScene() {
    if (m_tabController)
        m_tabController->setEventHandler(nullptr);
}

ox::Scene* KivAssistantMainScene::scene(int tab) {
    return kiv::sceneWith(layer(tab));
}

KivAssistantMainScene* KivAssistantMainScene::layer(int tab) {
    KivAssistantMainScene* screen = fromLayout("assistant_main.kivi");
    if (screen)
        screen->initialize(tab);
    return screen;
}

void KivAssistantMainScene::initialize(int tab) {
    const AssisterManager* assisters = AssisterManager::getInstance();
    // The lock overrides the caller: a request for tab 1 then starts on tab 0.
    const int start = assisters && assisters->getTeamTabLock() ? kListTab : tab;
    m_teamPage = KivTeamLayer::layer(this);
    if (m_teamPage) {
        m_teamPage->setVisible(false);
        addChild(m_teamPage);
    }
    if (m_tabController) {
        m_tabController->setEventHandler(this);
        m_tabController->setTabIndex(start);
    }
    // Called directly, so the starting page appears whether or not setTabIndex reports the change.
    onTabSelected(start);
    teamui::show(m_tabLockNode, false);
    if (currentStoryId() == static_cast<unsigned>(kTutorialStoryId))
        if (TutorailManager* tutorials = TutorailManager::getInstance())
            tutorials->beginTutorail(this, kTutorial);
}

// An unknown tab leaves the pages and m_tab alone and only refreshes the hints.
void KivAssistantMainScene::onTabSelected(int tab) {
    if (tab == kListTab) {
        teamui::show(m_teamPage, false);
        // A list page that could not be made is tried again the next time its tab is chosen.
        if (!m_listPage) {
            m_listPage = KivAssistantLayer::layer();
            if (m_listPage)
                addChild(m_listPage);
        }
        teamui::show(m_listPage, true);
        m_tab = tab;
    } else if (tab == kTeamTab) {
        teamui::show(m_listPage, false);
        if (m_teamPage) {
            // Done on every switch to this tab, before the page becomes visible.
            m_teamPage->resetTeam();
            m_teamPage->setVisible(true);
        }
        m_tab = tab;
    }
    updateHints();
}

void KivAssistantMainScene::updateHints() {
    // Both go off first, so no old dot remains if the manager is absent. At most one comes on,
    // since m_tab has a single value.
    teamui::show(m_tabHint0, false);
    teamui::show(m_tabHint1, false);
    const AssisterManager* assisters = AssisterManager::getInstance();
    if (!assisters)
        return;
    if (m_tab == kTeamTab && assisters->isAssistantShowHint())
        teamui::show(m_tabHint0, true);
    if (m_tab == kListTab && assisters->isTeamShowHint())
        teamui::show(m_tabHint1, true);
}

void KivAssistantMainScene::onTeamLayerOk() {
    updateHints();
}

void KivAssistantMainScene::onBack(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // The same test as in initialize, so the step moves on for the story that started the tutorial
    // there.
    const bool atTutorial = currentStoryId() == static_cast<unsigned>(kTutorialStoryId);
    if (atTutorial)
        if (TutorailManager* tutorials = TutorailManager::getInstance())
            tutorials->nextStep();
    teamui::playSound("sound/sys_close.mp3");
    const StoryManager* story = StoryManager::getInstance();
    // Leaving asks for a save only once the tutorial's story is complete.
    if (story && story->isComplete(static_cast<unsigned>(kTutorialStoryId)))
        if (SaveFile* file = SaveFile::getInstance())
            file->setNeedSaveFlag(true);
    ox::Director::getInstance()->popScene();
}
