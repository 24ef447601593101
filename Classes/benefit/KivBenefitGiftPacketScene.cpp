/*
 * Hosts the two tab pages and offers a bundle popup on entry. openScene() builds and pushes the
 * scene, initialize() connects the tab bar and sets the gift tab's lock, and onEnter() then
 * selects the first tab and asks for the offer. selectTab() reads that lock, so initialize() has
 * to run before the scene is entered. Pages are not kept: each accepted selection discards the old
 * one and builds another.
 */
#include "benefit/KivBenefitGiftPacketScene.h"

#include "BGMManager.h"
#include "Helper.h"
#include "LockUiManager.h"
#include "User.h"
#include "base/Director.h"
#include "benefit/BenefitGiftPacketManager.h"
#include "benefit/BenefitUi.h"
#include "benefit/KivBenefitLayer.h"
#include "kiv/KivInternetTimeCheckLayer.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "shop/GiftPackageDb.h"
#include "shop/KivGiftPackageLayer.h"
#include "shop/KivGiftPacketInBenefitLayer.h"

namespace {

// The bundles offered on entering, in the order they are offered.
constexpr GIFT_PACKAGE_TYPE kOffers[] = {GIFT_PACKAGE_PROMOTION, GIFT_PACKAGE_ACTIVITY, GIFT_PACKAGE_TUHAO};

}  // namespace

const std::vector<KivBenefitGiftPacketScene::Member> KivBenefitGiftPacketScene::kMembers = {
    KIV_MEMBER("tab_controller", m_tabController),
    KIV_MEMBER("content", m_content),
};

const std::vector<KivSelector> KivBenefitGiftPacketScene::kSelectors = {
    KIV_SELECTOR("on_back", onBack),
};

void KivBenefitGiftPacketScene::openScene(int tab) {
    // The gate comes first, so no scene is built when the internet time is missing.
    if (KivInternetTimeCheckLayer::refuseWithoutInternetTime())
        return;
    if (ox::Scene* next = scene(tab))
        ox::Director::getInstance()->pushScene(next);
}

ox::Scene* KivBenefitGiftPacketScene::scene(int tab) {
    return kiv::sceneWith(layer(tab));
}

KivBenefitGiftPacketScene* KivBenefitGiftPacketScene::layer(int tab) {
    KivBenefitGiftPacketScene* screen = fromLayout("benefit_gift_packet.kivi");
    if (screen)
        screen->initialize(tab);
    return screen;
}

void KivBenefitGiftPacketScene::initialize(int tab) {
    (void)tab;
    if (!m_tabController)
        return;
    m_tabController->setEventHandler(this);
    const LockUiManager* locks = LockUiManager::getInstance();
    // Either condition opens the tab. setLockState() takes the locked flag, hence the negation in
    // the call below.
    const bool giftOpen = (locks && locks->isUiUnlocked("GiftPacket")) || Helper::isReviewSwitchOn();
    m_tabController->setLockState(kGiftTab, !giftOpen);
}

void KivBenefitGiftPacketScene::onEnter() {
    KivScreen::onEnter();
    // Each entry goes back to the benefits tab, whichever tab was shown before.
    selectTab(kBenefitTab);
    const unsigned package = getPopupGiftPackageType();
    if (package == 0 || (m_tabController && m_tabController->getLockState(kGiftTab)))
        return;
    // One above the highest z-order in use puts the popup in front of what the running scene
    // already shows.
    kiv::addToRunningScene(KivGiftPackageLayer::layer(static_cast<GIFT_PACKAGE_TYPE>(package), true),
                           Helper::getCurrentSceneMaxZOrder() + 1);
}

// m_offered is set only when a bundle is returned. If the first bundle is bought and the second is
// not, the second is returned and later calls give 0; if all are bought the flag stays false and
// the next call searches again. Without a user no bundle counts as bought, so the first is
// offered.
unsigned KivBenefitGiftPacketScene::getPopupGiftPackageType() {
    if (m_offered)
        return 0;
    const User* user = User::getInstance();
    for (GIFT_PACKAGE_TYPE package : kOffers) {
        if (user && user->isGiftPackagePurchased(package))
            continue;
        m_offered = true;
        return package;
    }
    return 0;
}

void KivBenefitGiftPacketScene::selectTab(int tab) {
    if (tab != kBenefitTab && tab != kGiftTab)
        return;
    // Both refusals come before any change, so an unknown or locked tab leaves the page, the
    // selection and the marks as they were.
    if (m_tabController && m_tabController->getLockState(tab))
        return;
    m_selectedTab = tab;
    if (m_tabController)
        m_tabController->setTabIndex(tab);
    if (m_content) {
        m_content->removeAllChildren();
        ox::Node* page = tab == kBenefitTab ? static_cast<ox::Node*>(KivBenefitLayer::layer())
                                            : static_cast<ox::Node*>(KivGiftPacketInBenefitLayer::layer(false));
        if (page) {
            // A page smaller than the screen (the gift packets) stands in its middle.
            const ox::Size area = m_content->getContentSize();
            const ox::Size size = page->getContentSize();
            // Half of the spare space goes on each side: a page 600 wide in an area 640 wide
            // starts at x = 20, and one of equal size starts at 0.
            page->setPosition((area.width - size.width) / 2, (area.height - size.height) / 2);
            m_content->addChild(page);
        }
    }
    if (!m_tabController)
        return;
    BenefitGiftPacketManager* benefits = BenefitGiftPacketManager::getInstance();
    m_tabController->setHint(kBenefitTab, benefits && benefits->hasReceivableBenefitAwards());
    m_tabController->setHint(kGiftTab, benefits && benefits->hasReceivableGiftAwards());
    // The shown tab's mark is cleared last, because the two calls above may have just set it.
    m_tabController->setHint(tab, false);
}

void KivBenefitGiftPacketScene::onBack(ox::Ref*, unsigned int) {
    benefitui::requestSave();
    if (BGMManager* sounds = BGMManager::getInstance())
        sounds->playSound("sound/sys_close.mp3");
    ox::Director::getInstance()->popScene();
}
