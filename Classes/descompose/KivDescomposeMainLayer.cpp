/*
 * Switches the decomposition popup between its two pages, building each when it is first needed.
 * The factory stores the listener and the starting tab before initialize(), which shows the first
 * page and then hooks up the tab controller; later tab changes arrive through onTabSelected. A
 * page that is switched away from is hidden, not destroyed, so its selection is still there on
 * return.
 */
#include "descompose/KivDescomposeMainLayer.h"

#include "TextDb.h"
#include "battle/TeamUi.h"
#include "descompose/KivDescomposePetLayer.h"
#include "descompose/KivDescomposePieceLayer.h"
#include "label/LabelTTF.h"
#include "sprite/Sprite.h"

const std::vector<KivDescomposeMainLayer::Member> KivDescomposeMainLayer::kMembers = {
    KIV_MEMBER("tab_controller", m_tabController),
    KIV_MEMBER("icon_li", m_iconLi),
    KIV_MEMBER("li_talk", m_liTalk),
};

const std::vector<KivSelector> KivDescomposeMainLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
};

KivDescomposeMainLayer* KivDescomposeMainLayer::layer() {
    return layer(nullptr, kPieceTab);
}

KivDescomposeMainLayer* KivDescomposeMainLayer::layer(KivDescomposePetLayerEvent* listener, int tab) {
    KivDescomposeMainLayer* popup = fromLayout("descompose_main.kivi");
    if (!popup)
        return nullptr;
    popup->m_listener = listener;
    popup->m_tab = tab == kPetTab ? kPetTab : kPieceTab;
    popup->initialize();
    return popup;
}

KivDescomposeMainLayer::~KivDescomposeMainLayer() {
    // The controller was given this popup as its handler in initialize and must not call it once
    // it is gone.
    if (m_tabController)
        m_tabController->setEventHandler(nullptr);
}

void KivDescomposeMainLayer::initialize() {
    teamui::showImage(m_iconLi, kIcon);
    if (m_iconLi)
        m_iconLi->setScale(kIconScale);
    // Called directly so that the first page is made even when the layout has no tab controller.
    // If setTabIndex reports back, the page is found already built.
    onTabSelected(m_tab);
    if (m_tabController) {
        m_tabController->setEventHandler(this);
        m_tabController->setTabIndex(m_tab);
    }
    updateUi();
}

void KivDescomposeMainLayer::onTabSelected(int index) {
    if (index != kPieceTab && index != kPetTab)
        return;
    m_tab = index;
    if (index == kPieceTab && !m_piecePage) {
        m_piecePage = KivDescomposePieceLayer::layer();
        if (m_piecePage)
            addChild(m_piecePage);
    }
    if (index == kPetTab && !m_petPage) {
        m_petPage = KivDescomposePetLayer::layer();
        if (m_petPage)
            addChild(m_petPage);
    }
    teamui::show(m_piecePage, index == kPieceTab);
    teamui::show(m_petPage, index == kPetTab);
    updateUi();
}

void KivDescomposeMainLayer::updateUi() {
    teamui::setText(m_liTalk, TextDb::getText(m_tab == kPetTab ? "descompose_pet_talk" : "descompose_piece_talk"));
}

void KivDescomposeMainLayer::onClose(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // The listener is told before the removal, since removeFromParent may release the last
    // reference and destroy this popup.
    if (m_listener)
        m_listener->onKivDescomposePetLayerClose();
    removeFromParent();
}
