/*
 * Shows the inventory as one grid that is refilled for each tab, and swaps it for the jewel page
 * on the jewel tab. scene() loads the layout, creates the grid through initialize and then selects
 * the tab, an order that matters because onTabSelected fills the grid. Later taps on the tab bar
 * arrive at the same onTabSelected.
 */
#include "package/KivPackageScene.h"

#include <string>

#include "BItemBox.h"
#include "Pet/PetUi.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/TeamUi.h"
#include "kiv/KivScrollButton.h"
#include "package/KivJewelComposeLayer.h"
#include "package/KivScrollViewCtrl.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

const std::vector<KivPackageScene::Member> KivPackageScene::kMembers = {
    KIV_MEMBER("type_selector", m_typeSelector),
    KIV_MEMBER("scroll_view_container", m_scrollViewContainer),
    KIV_MEMBER("layer_jewel", m_layerJewel),
    KIV_MEMBER("jewel_compose_layer", m_jewelComposeLayer),
};

const std::vector<KivSelector> KivPackageScene::kSelectors = {
    KIV_SELECTOR("on_back", onBack),
};

ox::Scene* KivPackageScene::scene(int tab) {
    KivPackageScene* bag = fromLayout("package.kivi");
    if (!bag)
        return nullptr;
    bag->initialize();
    // Called before the tab bar is set, so the content appears even without a bar. If the bar
    // reports the same tab back, the check against m_tab ends that call.
    bag->onTabSelected(tab);
    if (bag->m_typeSelector)
        bag->m_typeSelector->setTabIndex(tab);
    ox::EventLog::emit("hero", "bag on tab " + std::to_string(tab));
    return kiv::sceneWith(bag);
}

void KivPackageScene::initialize() {
    if (m_scrollViewContainer) {
        const ox::Size size = m_scrollViewContainer->getContentSize();
        m_grid = KivScrollViewCtrl::create(kColumns, size);
        if (m_grid) {
            m_grid->setViewSize(size);
            m_grid->setDirection(ox::ScrollViewDirection::Vertical);
            m_grid->setTag(KivScrollButton::kScrollAreaTag);
            m_scrollViewContainer->addChild(m_grid);
        }
    }
    if (m_typeSelector)
        m_typeSelector->setEventHandler(this);
}

void KivPackageScene::onTabSelected(int tab) {
    // m_tab starts at -1, so the first selection of a real tab gets through.
    if (tab == m_tab)
        return;
    teamui::show(m_layerJewel, false);
    teamui::show(m_scrollViewContainer, false);
    m_tab = tab;
    if (tab == kJewelTab) {
        teamui::show(m_layerJewel, true);
        // Rebuilt on each switch to this tab, so the page starts from the current stock with its
        // first jewel selected.
        if (m_jewelComposeLayer)
            m_jewelComposeLayer->initialize();
        return;
    }
    teamui::show(m_scrollViewContainer, true);
    if (m_grid) {
        // The index comes first because updateItems chooses the items by it; updateUi then fills
        // the cells that updateItems made.
        m_grid->setTabIndex(tab);
        m_grid->updateItems();
        m_grid->updateUi();
    }
}

void KivPackageScene::onBack(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (m_backPressed)
        return;
    // Set before the pop, so a second tap while this scene is still there returns above.
    m_backPressed = true;
    petui::requestSave();
    if (BItemBox* box = BItemBox::getInstance())
        box->setAllItemNotNew();
    teamui::playSound(kCloseSound);
    ox::EventLog::emit("hero", "bag closed");
    ox::Director::getInstance()->popScene();
}
