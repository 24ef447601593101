/*
 * Switches between the three daily benefit pages. Entering connects the tab bar and opens the
 * sign-in, and each later selection replaces the page and recomputes the marks from the models.
 */
#include "benefit/KivBenefitLayer.h"

#include "benefit/Benefit7Days.h"
#include "benefit/BenefitFreshman.h"
#include "benefit/BenefitGiftPacketManager.h"
#include "benefit/BenefitSignIn.h"
#include "benefit/KivBenefit7DaysLayer.h"
#include "benefit/KivBenefitFreshmanLayer.h"
#include "benefit/KivBenefitSignInLayer.h"
#include "scene/Layer.h"

const std::vector<KivBenefitLayer::Member> KivBenefitLayer::kMembers = {
    KIV_MEMBER("tab_controller", m_tabController),
    KIV_MEMBER("content", m_content),
};

KivBenefitLayer* KivBenefitLayer::layer() {
    return fromLayout("benefit.kivi");
}

void KivBenefitLayer::onEnter() {
    KivScreen::onEnter();
    if (m_tabController)
        m_tabController->setEventHandler(this);
    selectTab(kSignInTab);
}

void KivBenefitLayer::selectTab(int tab) {
    if (tab < kSignInTab || tab > kFreshmanTab)
        return;
    m_selectedTab = tab;
    // The old page goes before the new one is built. The pages register themselves with the models
    // and withdraw when they leave or are destroyed, so the other order could wipe the new page's
    // registration.
    if (m_content)
        m_content->removeAllChildren();
    BenefitGiftPacketManager* benefits = BenefitGiftPacketManager::getInstance();
    if (m_tabController && benefits) {
        const BenefitSignIn* signIn = benefits->getBenefitSignIn();
        const Benefit7Days* sevenDays = benefits->getBenefit7Days();
        BenefitFreshman* freshman = benefits->getBenefitFreshman();
        m_tabController->setTabIndex(tab);
        m_tabController->setHint(kSignInTab, signIn && signIn->hasReceivableSignInAwards());
        m_tabController->setHint(kSevenDaysTab, sevenDays && sevenDays->hasReceivableBenefit7DaysAwards());
        // This query can also turn a due gift receivable, so it does more than read the model.
        m_tabController->setHint(kFreshmanTab, freshman && freshman->hasReceivableBenefitFreshmanAwards());
        // This has to follow the three calls above, which may have set the shown tab's mark.
        m_tabController->setHint(tab, false);
    } else if (m_tabController) {
        // Without the manager the tab still changes, but the marks are left alone.
        m_tabController->setTabIndex(tab);
    }
    ox::Node* page = nullptr;
    if (tab == kSignInTab)
        page = KivBenefitSignInLayer::layer();
    else if (tab == kSevenDaysTab)
        page = KivBenefit7DaysLayer::layer();
    else
        page = KivBenefitFreshmanLayer::layer();
    if (page && m_content)
        m_content->addChild(page);
}
