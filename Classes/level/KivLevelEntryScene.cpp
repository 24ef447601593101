/*
 * Shows one page at a time under a tab bar and decides which page opens first. Setup selects the
 * chapter page, moves to the branch line when the auto-routing target is a challenge level, and
 * only then applies the lock. Both the setup and the tab bar's events go through onTabSelected,
 * which replaces the page and remembers its index. The factory that takes a tab makes its choice
 * after this setup, so the lock already counts for it.
 */
#include "level/KivLevelEntryScene.h"

#include "GameTutorial/TutorailManager.h"
#include "LockUiManager.h"
#include "base/Director.h"
#include "level/KivBranchLineLayer.h"
#include "level/KivTotalChaptersLayer.h"
#include "level/LevelDb.h"
#include "level/LevelScreens.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

namespace {

constexpr int kChaptersTab = 0;
constexpr int kBranchLineTab = 1;
constexpr int kTutorial = 2;

bool routesToChallengeLevel() {
    // A level id of 0 means there is no routing target.
    const unsigned levelId = levelscreens::autoRoutingLevelId();
    const LevelDb* levels = LevelDb::getInstance();
    if (levelId == 0 || !levels)
        return false;
    const LevelDbInfo* row = levels->loadLevelDbInfo(levelId);
    return row && row->levelType == LevelTypeChallenge;
}

}  // namespace

const std::vector<KivLevelEntryScene::Member> KivLevelEntryScene::kMembers = {
    KIV_MEMBER("content", m_content),
    KIV_MEMBER("tab_controller", m_tabController),
};

const std::vector<KivSelector> KivLevelEntryScene::kSelectors = {
    KIV_SELECTOR("on_back", onBack),
};

ox::Scene* KivLevelEntryScene::scene(int tab) {
    KivLevelEntryScene* entry = layer();
    if (!entry)
        return nullptr;
    // The bar and the page are set separately. If the bar reports the change to its handler, the
    // direct call below finds the tab already shown and builds nothing twice. For a locked tab 1
    // the page chosen by initialize() stays.
    if (entry->m_tabController)
        entry->m_tabController->setTabIndex(tab);
    entry->onTabSelected(tab);
    return kiv::sceneWith(entry);
}

ox::Scene* KivLevelEntryScene::scene() {
    return kiv::sceneWith(layer());
}

KivLevelEntryScene* KivLevelEntryScene::layer() {
    KivLevelEntryScene* entry = fromLayout("level_entry.kivi");
    if (entry)
        entry->initialize();
    return entry;
}

void KivLevelEntryScene::initialize() {
    if (m_tabController)
        m_tabController->setEventHandler(this);
    onTabSelected(kChaptersTab);
    // The routing tab is shown before the lock goes on, so a challenge target opens the branch line even
    // while the player cannot pick it.
    if (routesToChallengeLevel()) {
        if (m_tabController)
            m_tabController->setTabIndex(kBranchLineTab);
        onTabSelected(kBranchLineTab);
    }
    const LockUiManager* locks = LockUiManager::getInstance();
    // Without a lock manager the tab counts as locked.
    if (m_tabController)
        m_tabController->setLockState(kBranchLineTab, !(locks && locks->isUiUnlocked(kBranchLineLock)));
    levelscreens::playSound("sound/sys_open.mp3");
    if (levelscreens::isOnFirstStoryStep())
        if (TutorailManager* tutorials = TutorailManager::getInstance())
            tutorials->beginTutorail(this, kTutorial);
}

void KivLevelEntryScene::onTabSelected(int index) {
    // The first call passes because m_shownTab starts at -1, which matches no tab.
    if (index == m_shownTab || (m_tabController && m_tabController->getLockState(index)))
        return;
    m_shownTab = index;
    if (!m_content)
        return;
    // The old page goes before the new one is built, so the content holds one page at most. An
    // index other than 0 or 1 leaves it empty.
    m_content->removeAllChildren();
    ox::Node* page = nullptr;
    if (index == kChaptersTab)
        page = KivTotalChaptersLayer::layer();
    else if (index == kBranchLineTab)
        page = KivBranchLineLayer::layer();
    if (page)
        m_content->addChild(page);
}

void KivLevelEntryScene::onBack(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    levelscreens::playSound("sound/sys_close.mp3");
    ox::Director::getInstance()->popScene();
}
