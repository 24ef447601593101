/*
 * Runs the help screen as a tab bar that reports to this object, which swaps the page in its
 * content layer. Loading wires the bar and fills the first tab; going back pops the scene.
 */
#include "kiv/KivHintScene.h"

#include "BGMManager.h"
#include "base/Director.h"
#include "kiv/KivHintContactUsLayer.h"

namespace {
constexpr int kContactTabs = 2;
}

const std::vector<KivHintScene::Member> KivHintScene::kMembers = {
    KIV_MEMBER("tab_controller", m_tabController),
    KIV_MEMBER("content", m_content),
};

const std::vector<KivSelector> KivHintScene::kSelectors = {
    KIV_SELECTOR("on_back", onBack),
};

ox::Scene* KivHintScene::scene() {
    return kiv::sceneWith(layer());
}

KivHintScene* KivHintScene::layer() {
    KivHintScene* screen = fromLayout("hint.kivi");
    if (screen)
        screen->initialize();
    return screen;
}

void KivHintScene::initialize() {
    if (m_tabController) {
        m_tabController->setEventHandler(this);
        m_tabController->setTabIndex(0);
    }
    // Called directly so that the first page appears even when the layout has no tab bar.
    onTabSelected(0);
}

void KivHintScene::onBack(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (BGMManager* bgm = BGMManager::getInstance())
        bgm->playSound(kBackSound);
    ox::Director::getInstance()->popScene();
}

void KivHintScene::onTabSelected(int tab) {
    if (!m_content)
        return;
    // The old page goes first, so selecting a tab twice never stacks pages, and tab 2 or -1 leaves
    // the content empty.
    m_content->removeAllChildren();
    if (tab >= 0 && tab < kContactTabs) {
        if (KivHintContactUsLayer* page = KivHintContactUsLayer::layer())
            m_content->addChild(page);
    }
}
