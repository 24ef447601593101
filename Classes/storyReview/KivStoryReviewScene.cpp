/*
 * Builds the story review screen from its layout and swaps one of three pages into its content
 * node. Creation and later tab changes both go through selectTab, which makes the new page,
 * records the tab and replaces the old page. The tab controller reports back to the screen through
 * the event handler set in layer.
 */
#include "storyReview/KivStoryReviewScene.h"

#include <string>

#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/TeamUi.h"
#include "scene/Scene.h"
#include "storyReview/KivStoryReviewBranchLayer.h"
#include "storyReview/KivStoryReviewComicLayer.h"
#include "storyReview/KivStoryReviewMainLayer.h"

const std::vector<KivStoryReviewScene::Member> KivStoryReviewScene::kMembers = {
    KIV_MEMBER("tab_controller", m_tabController),
    KIV_MEMBER("content", m_content),
};

const std::vector<KivSelector> KivStoryReviewScene::kSelectors = {
    KIV_SELECTOR("on_back", onBack),
};

KivStoryReviewScene* KivStoryReviewScene::layer(int tab) {
    KivStoryReviewScene* screen = fromLayout("story_review.kivi");
    if (!screen)
        return nullptr;
    if (screen->m_tabController) {
        screen->m_tabController->setEventHandler(screen);
        screen->m_tabController->setTabIndex(tab);
    }
    // Called directly, so the first page is filled in even when the layout gave no tab controller.
    screen->selectTab(tab);
    return screen;
}

ox::Scene* KivStoryReviewScene::scene(int tab) {
    return kiv::sceneWith(layer(tab));
}

ox::Node* KivStoryReviewScene::getPage() const {
    if (!m_content || m_content->getChildren().empty())
        return nullptr;
    // selectTab empties the content before adding a page, so the first child is the current one.
    return m_content->getChildren().front();
}

void KivStoryReviewScene::selectTab(int tab) {
    ox::Node* page = nullptr;
    if (tab == kMainTab)
        page = KivStoryReviewMainLayer::layer();
    else if (tab == kBranchTab)
        page = KivStoryReviewBranchLayer::layer();
    else if (tab == kComicTab)
        page = KivStoryReviewComicLayer::layer();
    else
        return;
    // Recorded before the content and page are checked, so getTab gives the requested tab even if
    // its page came back null and the content is left empty.
    m_tab = tab;
    if (!m_content)
        return;
    m_content->removeAllChildren();
    if (page)
        m_content->addChild(page);
    ox::EventLog::emit("story", "story review on tab " + std::to_string(tab));
}

void KivStoryReviewScene::onBack(ox::Ref*, unsigned int) {
    teamui::playSound(kCloseSound);
    ox::Director::getInstance()->popScene();
}
