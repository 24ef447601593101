/*
 * Switches one content area between the inline offers of the gift bundles. Each tab change, from
 * the controller or from initialize, ends in selectTab, which discards the old offer and builds a
 * new one in the page's variant.
 */
#include "shop/KivGiftPacketInBenefitLayer.h"

#include "shop/KivGiftPacketInlineLayer.h"

const std::vector<KivGiftPacketInBenefitLayer::Member> KivGiftPacketInBenefitLayer::kMembers = {
    KIV_MEMBER("tab_controller", m_tabController),
    KIV_MEMBER("content", m_content),
};

KivGiftPacketInBenefitLayer* KivGiftPacketInBenefitLayer::layer(bool shop) {
    KivGiftPacketInBenefitLayer* page =
        fromLayout(shop ? "gift_packet_in_benefit_shop.kivi" : "gift_packet_in_benefit.kivi");
    if (page)
        page->initialize(shop);
    return page;
}

void KivGiftPacketInBenefitLayer::initialize(bool shop) {
    m_shop = shop;
    if (m_tabController) {
        m_tabController->setEventHandler(this);
        m_tabController->setTabIndex(0);
    }
    // Fills the first page directly, so the content does not depend on the layout having a tab
    // controller.
    selectTab(0);
}

void KivGiftPacketInBenefitLayer::selectTab(int tab) {
    if (m_tabController)
        m_tabController->setTabIndex(tab);
    if (!m_content)
        return;
    // Emptied before the range check, so a tab such as 3 or -1 leaves no earlier offer on display.
    m_content->removeAllChildren();
    if (tab < 0 || tab >= kTabCount)
        return;
    // Tabs 0, 1 and 2 are the bundles 1, 2 and 3.
    if (KivGiftPacketInlineLayer* offer =
            KivGiftPacketInlineLayer::layer(static_cast<GIFT_PACKAGE_TYPE>(tab + 1), m_shop))
        m_content->addChild(offer);
}
