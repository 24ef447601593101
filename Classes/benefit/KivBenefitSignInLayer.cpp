/*
 * Shows the seven days of the week and grants their awards, either for signing today or for buying
 * back the missed days with diamonds. initialize() only collects the parts of each day; the
 * drawing starts in onEnter() with updateUI(), which also recounts m_missedCount. The displayed
 * price and the amount charged both come from that count. Both handlers write the day's state, add
 * the item, store the sign-in time and redraw.
 */
#include "benefit/KivBenefitSignInLayer.h"

#include "BItemBox.h"
#include "Helper.h"
#include "TextDb.h"
#include "benefit/BenefitGiftPacketManager.h"
#include "benefit/BenefitUi.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "shop/ShopUi.h"

namespace {

using shopui::setShown;

}  // namespace

const std::vector<KivBenefitSignInLayer::Member> KivBenefitSignInLayer::kMembers = {
    KIV_MEMBER_AT("sign_in_guide_0", m_dayNodes, 0),
    KIV_MEMBER_AT("sign_in_guide_1", m_dayNodes, 1),
    KIV_MEMBER_AT("sign_in_guide_2", m_dayNodes, 2),
    KIV_MEMBER_AT("sign_in_guide_3", m_dayNodes, 3),
    KIV_MEMBER_AT("sign_in_guide_4", m_dayNodes, 4),
    KIV_MEMBER_AT("sign_in_guide_5", m_dayNodes, 5),
    KIV_MEMBER_AT("sign_in_guide_6", m_dayNodes, 6),
    KIV_MEMBER("layer_fill_sign", m_layerFillSign),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
};

const std::vector<KivSelector> KivBenefitSignInLayer::kSelectors = {
    KIV_SELECTOR("on_sign_in", onSignIn),
    KIV_SELECTOR("on_fill_sign", onFillSign),
};

KivBenefitSignInLayer* KivBenefitSignInLayer::layer() {
    KivBenefitSignInLayer* page = fromLayout("benefit_sign_in.kivi");
    if (page)
        page->initialize();
    return page;
}

// initialize() already registers the page, so one that is destroyed without ever being entered
// still has to withdraw here.
KivBenefitSignInLayer::~KivBenefitSignInLayer() {
    listen(false);
}

BenefitSignIn* KivBenefitSignInLayer::signIn() const {
    BenefitGiftPacketManager* benefits = BenefitGiftPacketManager::getInstance();
    return benefits ? benefits->getBenefitSignIn() : nullptr;
}

// Switching off passes null without checking who is registered, so an old page has to stop
// listening before a new one starts.
void KivBenefitSignInLayer::listen(bool on) {
    if (BenefitSignIn* model = signIn())
        model->setEvent(on ? this : nullptr);
}

void KivBenefitSignInLayer::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    listen(true);
    for (int day = 0; day < kDays; ++day) {
        ox::Node* node = m_dayNodes[static_cast<size_t>(day)];
        Day& parts = m_days[static_cast<size_t>(day)];
        // A day whose node was not bound keeps null parts, and updateUI() skips the cell of such a
        // day.
        if (!node)
            continue;
        parts.cover = node->getChildByTag(kCoverTag);
        // The cast gives null when the tagged child is of another type, which then counts as
        // having no cell.
        parts.cell = dynamic_cast<KivEquipmentCtrl*>(node->getChildByTag(kCellTag));
        parts.missed = node->getChildByTag(kMissedTag);
        parts.signInButton = node->getChildByTag(kSignInButtonTag);
        parts.signedMark = node->getChildByTag(kSignedTag);
    }
    if (m_layerFillSign) {
        m_fillCount = dynamic_cast<ox::LabelTTF*>(m_layerFillSign->getChildByTag(kMissedCountTag));
        m_fillPrice = dynamic_cast<ox::LabelTTF*>(m_layerFillSign->getChildByTag(kFillPriceTag));
    }
}

void KivBenefitSignInLayer::onEnter() {
    KivScreen::onEnter();
    // onExit() withdraws the page, so it registers again on each entry. The redraw after it picks
    // up what changed while nobody was listening.
    listen(true);
    updateUI();
}

void KivBenefitSignInLayer::onExit() {
    listen(false);
    KivScreen::onExit();
}

void KivBenefitSignInLayer::updateUI() {
    const BenefitSignIn* model = signIn();
    // The count starts over on each refresh; otherwise repeated refreshes would add up and raise
    // the price.
    m_missedCount = 0;
    for (int day = 0; day < kDays; ++day) {
        Day& parts = m_days[static_cast<size_t>(day)];
        if (parts.cell) {
            const BenefitAwardInfo award = model ? model->getInfoByWeekIndex(day) : BenefitAwardInfo();
            parts.cell->initialize(award.itemId, award.count, true, true, false, true, true, false);
        }
        // Each day is first reset to the bare cover, and the switch then adds what its state
        // needs. Only a signed day loses the cover; a missed day and today keep it beneath their
        // mark or button. A state without a case of its own shows the cover alone.
        setShown(parts.missed, false);
        setShown(parts.signInButton, false);
        setShown(parts.signedMark, false);
        setShown(parts.cover, true);
        switch (model ? model->getBenefitSignInState(day) : 0) {
            case BENEFIT_SIGN_IN_SIGNED:
                setShown(parts.signedMark, true);
                setShown(parts.cover, false);
                break;
            case BENEFIT_SIGN_IN_MISSED:
                setShown(parts.missed, true);
                ++m_missedCount;
                break;
            case BENEFIT_SIGN_IN_TODAY:
                setShown(parts.signInButton, true);
                break;
            default:
                break;
        }
    }
    setShown(m_layerFillSign, m_missedCount > 0);
    // The numbers are written only while the panel is shown. The price grows with the count, so
    // three missed days cost three times the price of one.
    if (m_missedCount > 0) {
        shopui::showNumber(m_fillCount, m_missedCount);
        shopui::showNumber(m_fillPrice, m_missedCount * kFillSignDiamondsPerDay);
    }
}

void KivBenefitSignInLayer::onSignIn(ox::Ref*, unsigned int) {
    BenefitSignIn* model = signIn();
    BItemBox* items = BItemBox::getInstance();
    if (!model || !items)
        return;
    const int today = model->getWeekday();
    // Today can be signed once.
    if (model->getBenefitSignInState(today) != BENEFIT_SIGN_IN_TODAY)
        return;
    // The day is marked signed before its item is added, so another press fails the check above
    // and cannot grant it twice.
    model->setBenefitSignInState(today, true);
    const BenefitAwardInfo award = model->getInfoByWeekIndex(today);
    items->addItem(award.itemId, award.count, true);
    // The item's row is needed just for its name in the tip.
    const BItemDbInfo row = kiv::itemRow(award.itemId);
    shopui::showTipsText(m_tipsCtrl,
                         formatTextString(TextDb::getText("ReceiveItems").c_str(), row.name, award.count));
    model->setSignInTime(Helper::getInternetTime());
    updateUI();
}

void KivBenefitSignInLayer::onFillSign(ox::Ref*, unsigned int) {
    BenefitSignIn* model = signIn();
    BItemBox* items = BItemBox::getInstance();
    if (!model || !items)
        return;
    // The missed days as they are now; the refresh also stands for the refusal's.
    updateUI();
    // The refresh above has just recounted the missed days, so the cost fits the current states
    // and not those of an earlier drawing.
    const int cost = m_missedCount * kFillSignDiamondsPerDay;
    if (m_missedCount == 0)
        return;
    // A balance equal to the cost is enough: at a cost of 30, 30 diamonds pass and 29 are refused.
    // The refusal comes before anything is changed.
    if (items->getDiamond() < cost) {
        shopui::showTips(m_tipsCtrl, "TipsDiamondNotEnough");
        return;
    }
    // The whole price is taken once, ahead of the loop. The loop tests for the same state that
    // updateUI() counted, so the days granted match the days paid for.
    items->decDiamond(cost, DEC_DIAMOND_FILL_SIGN);
    std::vector<BenefitAwardInfo> awards;
    for (int day = 0; day < kDays; ++day) {
        // Only missed days are filled. Today's own sign-in, if still open, is left to onSignIn().
        if (model->getBenefitSignInState(day) != BENEFIT_SIGN_IN_MISSED)
            continue;
        model->setBenefitSignInState(day, true);
        const BenefitAwardInfo award = model->getInfoByWeekIndex(day);
        items->addItem(award.itemId, award.count, true);
        // The awards are collected so that one popup shows them together, in weekday order.
        awards.push_back(award);
    }
    benefitui::showReceivedItems(this, awards, nullptr);
    model->setSignInTime(Helper::getInternetTime());
    updateUI();
}

ox::Node* KivBenefitSignInLayer::getDayNode(int day) const {
    return day >= 0 && day < kDays ? m_dayNodes[static_cast<size_t>(day)] : nullptr;
}

// Looks a part up by its layout tag among those initialize() stored. A day outside 0 to 6, an
// unlisted tag or a part the layout did not have gives null.
ox::Node* KivBenefitSignInLayer::getDayPart(int day, int tag) const {
    if (day < 0 || day >= kDays)
        return nullptr;
    const Day& parts = m_days[static_cast<size_t>(day)];
    switch (tag) {
        case kCoverTag:
            return parts.cover;
        case kCellTag:
            return parts.cell;
        case kMissedTag:
            return parts.missed;
        case kSignInButtonTag:
            return parts.signInButton;
        case kSignedTag:
            return parts.signedMark;
        default:
            return nullptr;
    }
}

KivEquipmentCtrl* KivBenefitSignInLayer::getDayCell(int day) const {
    return day >= 0 && day < kDays ? m_days[static_cast<size_t>(day)].cell : nullptr;
}
