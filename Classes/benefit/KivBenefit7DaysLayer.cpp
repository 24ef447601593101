/*
 * Builds the scroll list of day cells and answers their two outcomes. The page is each cell's
 * listener, so an obtained day arrives here as its row and opens the popup; a refused press
 * arrives as a hint request through the model, for which the page registers in initialize() and
 * withdraws in its destructor.
 */
#include "benefit/KivBenefit7DaysLayer.h"

#include "benefit/Benefit7Days.h"
#include "benefit/BenefitGiftPacketManager.h"
#include "benefit/BenefitUi.h"
#include "controls/ScrollView.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "shop/ShopUi.h"

namespace {

Benefit7Days* sevenDays() {
    BenefitGiftPacketManager* benefits = BenefitGiftPacketManager::getInstance();
    return benefits ? benefits->getBenefit7Days() : nullptr;
}

}  // namespace

const std::vector<KivBenefit7DaysLayer::Member> KivBenefit7DaysLayer::kMembers = {
    KIV_MEMBER("scroll_view", m_scrollView),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
};

KivBenefit7DaysLayer* KivBenefit7DaysLayer::layer() {
    KivBenefit7DaysLayer* page = fromLayout("benefit_7days.kivi");
    if (page)
        page->initialize();
    return page;
}

KivBenefit7DaysLayer::~KivBenefit7DaysLayer() {
    if (Benefit7Days* model = sevenDays())
        model->setTipsEvent(nullptr);
}

void KivBenefit7DaysLayer::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    if (Benefit7Days* model = sevenDays())
        model->setTipsEvent(this);
    if (!m_scrollView || !m_scrollView->getContainer())
        return;
    m_scrollView->getContainer()->removeAllChildren();
    // The height of 812 is exactly 7 rows of 116, so kContentHeight has to change together with
    // kDays or kRowHeight.
    m_scrollView->setContentSize(ox::Size(m_scrollView->getViewSize().width, kContentHeight));
    for (int day = 1; day <= kDays; ++day) {
        KivBenefit7DaysItem* cell = KivBenefit7DaysItem::layer(this, static_cast<unsigned>(day), &m_rows);
        if (!cell)
            continue;
        // Positions count up from the bottom: day 1 stands at (7 - 1) * 116 = 696 and day 7 at 0.
        cell->setPosition(0, static_cast<float>(kDays - day) * kRowHeight);
        m_scrollView->getContainer()->addChild(cell);
    }
    // Day 1 has the highest position, so the container's lowest offset is the one that brings it
    // into view.
    m_scrollView->setContentOffset(m_scrollView->minContainerOffset(), false);
}

void KivBenefit7DaysLayer::Benefit7DaysItemEvent(const Benefit7DaysDbInfo& row) {
    benefitui::showReceivedItems(this, {row.award1, row.award2}, "benefit_success");
}

void KivBenefit7DaysLayer::tipsCallBack() {
    shopui::showTips(m_tipsCtrl, "Tips7Days");
}

KivBenefit7DaysItem* KivBenefit7DaysLayer::getDayCell(unsigned dayId) const {
    if (!m_scrollView || !m_scrollView->getContainer())
        return nullptr;
    for (ox::Node* child : m_scrollView->getContainer()->getChildren())
        if (auto* cell = dynamic_cast<KivBenefit7DaysItem*>(child))
            if (cell->getDayId() == dayId)
                return cell;
    return nullptr;
}
