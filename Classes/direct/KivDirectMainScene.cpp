/*
 * Hosts two pages behind one tab controller and swaps between them by visibility. scene() builds
 * the screen from its layout, stores the wanted tab, initialises the screen and wraps it in a
 * scene, which pushScene() hands to the director. Tab changes then arrive at onTabSelected(),
 * which makes a page on first use and reuses it afterwards.
 */
#include "direct/KivDirectMainScene.h"

#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/TeamUi.h"
#include "direct/KivDirectLayer.h"
#include "direct/KivPrizeLayer.h"
#include "scene/Scene.h"

const std::vector<KivDirectMainScene::Member> KivDirectMainScene::kMembers = {
    KIV_MEMBER("content", m_content),
    KIV_MEMBER("tab_controller", m_tabController),
};

const std::vector<KivSelector> KivDirectMainScene::kSelectors = {
    KIV_SELECTOR("on_back", onBack),
};

ox::Scene* KivDirectMainScene::scene(int tab) {
    KivDirectMainScene* screen = fromLayout("direct_main.kivi");
    if (!screen)
        return nullptr;
    ox::Scene* scene = ox::Scene::create();
    // Must be set before initialize(), which reads m_tab to choose the first page.
    screen->m_tab = tab;
    screen->initialize();
    scene->addChild(screen);
    ox::EventLog::emit("direct", "guidance scene on tab " + std::to_string(tab));
    return scene;
}

void KivDirectMainScene::pushScene(int tab) {
    if (ox::Scene* made = scene(tab))
        ox::Director::getInstance()->pushScene(made);
}

KivDirectMainScene::~KivDirectMainScene() {
    // The controller was given this screen as its handler, so the pointer is cleared before the
    // screen is gone.
    if (m_tabController)
        m_tabController->setEventHandler(nullptr);
}

void KivDirectMainScene::initialize() {
    if (m_tabController) {
        m_tabController->setEventHandler(this);
        m_tabController->setTabIndex(m_tab);
    }
    // Called directly so that the first page appears even when the layout has no tab controller.
    onTabSelected(m_tab);
}

void KivDirectMainScene::onTabSelected(int tab) {
    if (tab == kGuidanceTab) {
        teamui::show(m_prizePage, false);
        if (!m_directPage) {
            m_directPage = KivDirectLayer::layer();
            if (m_directPage && m_content)
                m_content->addChild(m_directPage);
        }
        teamui::show(m_directPage, true);
    } else if (tab == kPrizeTab) {
        teamui::show(m_directPage, false);
        if (!m_prizePage) {
            m_prizePage = KivPrizeLayer::layer();
            if (m_prizePage && m_content)
                m_content->addChild(m_prizePage);
        }
        teamui::show(m_prizePage, true);
    } else {
        // An unknown tab leaves m_tab and both pages as they are.
        return;
    }
    m_tab = tab;
}

void KivDirectMainScene::onBack(ox::Ref*, unsigned int) {
    ox::EventLog::emit("direct", "guidance scene closed");
    ox::Director::getInstance()->popScene();
}
