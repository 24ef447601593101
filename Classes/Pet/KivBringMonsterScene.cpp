/*
 * Runs the pet screen with its two pages and switches between them by tab. scene() loads the
 * layout, stores the tab and pet id, builds the pages through initialize and wraps the screen in a
 * new scene. The stored tab is applied later, in onEnter, and a tab change then goes through
 * onTabSelected, which updates hints and page visibility together.
 */
#include "Pet/KivBringMonsterScene.h"

#include "GameTutorial/TutorailManager.h"
#include "Pet/KivMonsterHandbookLayer.h"
#include "Pet/KivPetColumnsLayer.h"
#include "Pet/PetUi.h"
#include "PetManager.h"
#include "StoryManager.h"
#include "cutscenes/KivTalkLayer.h"
#include "kiv/KivScreen.h"
#include "playGuide/KivPlayGuideLayer.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/TeamUi.h"
#include "scene/Scene.h"

const std::vector<KivBringMonsterScene::Member> KivBringMonsterScene::kMembers = {
    KIV_MEMBER("tab_controller", m_tabController),
    KIV_MEMBER("content", m_content),
};

const std::vector<KivSelector> KivBringMonsterScene::kSelectors = {
    KIV_SELECTOR("on_back", onBack),
    KIV_SELECTOR("on_arrest_pet_progress", onArrestPetProgress),
};

KivBringMonsterScene* KivBringMonsterScene::layer(int tab, unsigned petId) {
    KivBringMonsterScene* screen = fromLayout("bringMonster.kivi");
    if (!screen)
        return nullptr;
    // Stored only: the pages don't exist until initialize runs, and it needs the pet id for the
    // handbook.
    screen->m_tab = tab;
    screen->m_petId = petId;
    return screen;
}

ox::Scene* KivBringMonsterScene::scene(int tab, unsigned petId) {
    KivBringMonsterScene* screen = layer(tab, petId);
    if (!screen)
        return nullptr;
    ox::Scene* scene = ox::Scene::create();
    screen->initialize(scene);
    scene->addChild(screen);
    ox::EventLog::emit("pets", "pet scene on tab " + std::to_string(tab));
    return scene;
}

void KivBringMonsterScene::initialize(ox::Node* host) {
    if (m_tabController)
        m_tabController->setEventHandler(this);
    m_handbookPage = KivMonsterHandbookLayer::layer(m_petId);
    if (m_handbookPage && m_content) {
        const ox::Size size = m_content->getContentSize();
        const ox::Vec2 at = m_handbookPage->getPosition();
        // Moves the handbook by half the content's size: from (0, 0) in a 960 x 640 content it
        // goes to (480, 320). The roster keeps its own position.
        m_handbookPage->setPosition(at.x + size.width / 2, at.y + size.height / 2);
        m_content->addChild(m_handbookPage);
    }
    m_rosterPage = KivPetColumnsLayer::layer();
    if (m_rosterPage && m_content)
        m_content->addChild(m_rosterPage);
    if (StoryManager::currentStoryId() == kTutorialStoryId)
        if (TutorailManager* tutorials = TutorailManager::getInstance())
            tutorials->beginTutorail(host ? host : this, kTutorial);
}

void KivBringMonsterScene::onEnter() {
    KivScreen::onEnter();
    if (m_tabController)
        m_tabController->setTabIndex(m_tab);
    // Called directly so that the pages and hints are set even without a tab controller.
    onTabSelected(m_tab);
}

void KivBringMonsterScene::onTabSelected(int tab) {
    m_tab = tab;
    if (m_tabController) {
        const PetManager* pets = PetManager::getInstance();
        m_tabController->setHint(kRosterTab, pets && pets->hasPetColumnHint());
        m_tabController->setHint(kHandbookTab, pets && pets->hasActivablePet());
        // Must come after the two hints above: the open tab shows none, even when its page has
        // something new.
        m_tabController->setHint(tab, false);
    }
    // Both pages are hidden first, so at most one shows, and an unknown tab shows neither.
    teamui::show(m_rosterPage, false);
    teamui::show(m_handbookPage, false);
    if (tab == kRosterTab)
        teamui::show(m_rosterPage, true);
    else if (tab == kHandbookTab)
        teamui::show(m_handbookPage, true);
}

void KivBringMonsterScene::onBack(ox::Ref*, unsigned int) {
    // A second press before the scene is gone would pop the scene beneath as well. The flag is not
    // reset, so the screen can be closed once.
    if (m_backPressed)
        return;
    m_backPressed = true;
    // The tutorial moves on before the story test below, so the test sees whatever that step
    // changed.
    if (TutorailManager* tutorials = TutorailManager::getInstance())
        tutorials->nextStep();
    const StoryManager* story = StoryManager::getInstance();
    if (story && story->isComplete(kTutorialStoryId))
        petui::requestSave();
    teamui::playSound(kCloseSound);
    ox::EventLog::emit("pets", "pet scene closed");
    ox::Director::getInstance()->popScene();
}

void KivBringMonsterScene::onArrestPetProgress(ox::Ref*, unsigned int) {
    kiv::addToRunningScene(KivPlayGuideLayer::layer(kPlayGuideEntry), KivTalkLayer::kPlayGuideZOrder);
}
