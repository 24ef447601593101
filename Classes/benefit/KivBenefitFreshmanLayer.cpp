/*
 * Shows four gifts that are taken one after another, with a wait before the next. initialize()
 * finds the parts of each gift by tag once and keeps them in m_gifts for the later calls. A
 * one-second tick asks the model whether a gift has become due; when one has, the tick stops
 * itself and the buttons are redrawn. Taking that gift grants it, sets up the next wait and starts
 * the tick again.
 */
#include "benefit/KivBenefitFreshmanLayer.h"

#include "Helper.h"
#include "benefit/BenefitFreshman.h"
#include "benefit/BenefitGiftPacketManager.h"
#include "benefit/BenefitUi.h"
#include "kiv/KivChildByTags.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivStrokeLabelTTF.h"
#include "kiv/KivTipsCtrl.h"
#include "shop/ShopUi.h"

namespace {

using shopui::setShown;

BenefitFreshman* freshman() {
    BenefitGiftPacketManager* benefits = BenefitGiftPacketManager::getInstance();
    return benefits ? benefits->getBenefitFreshman() : nullptr;
}

}  // namespace

const std::vector<KivBenefitFreshmanLayer::Member> KivBenefitFreshmanLayer::kMembers = {
    KIV_MEMBER_AT("item_layer_0", m_itemLayers, 0),
    KIV_MEMBER_AT("item_layer_1", m_itemLayers, 1),
    KIV_MEMBER_AT("item_layer_2", m_itemLayers, 2),
    KIV_MEMBER_AT("item_layer_3", m_itemLayers, 3),
    KIV_MEMBER("count_backwards", m_countBackwards),
    KIV_MEMBER("backward_node", m_backwardNode),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
};

// One handler serves the get buttons of all the gifts, so onGetFreshManGift() has to tell them
// apart by the sender.
const std::vector<KivSelector> KivBenefitFreshmanLayer::kSelectors = {
    KIV_SELECTOR("on_get", onGetFreshManGift),
};

KivBenefitFreshmanLayer* KivBenefitFreshmanLayer::layer() {
    KivBenefitFreshmanLayer* page = fromLayout("benefit_freshman.kivi");
    if (page)
        page->initialize();
    return page;
}

void KivBenefitFreshmanLayer::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    BenefitFreshman* model = freshman();
    for (int i = 0; i < kGifts; ++i) {
        ox::Node* layer = m_itemLayers[static_cast<size_t>(i)];
        Gift& gift = m_gifts[static_cast<size_t>(i)];
        gift.received = kiv::childByTags(layer, {kReceivedTag});
        // The tags form a path: the child tagged 0 of the item layer is the holder, and the child
        // tagged 0 inside that is the cell.
        gift.cell = kiv::childByTags<KivEquipmentCtrl>(layer, {kCellHolderTag, 0});
        gift.getButton = kiv::childByTags(layer, {kGetButtonTag});
        const BenefitFreshmanInfo* info = model ? model->getBenefitFreshmanInfo(i) : nullptr;
        if (gift.cell && info)
            gift.cell->initialize(static_cast<unsigned>(info->getDbInfo().awardId), info->getDbInfo().awardCount,
                                  true, true, false, true, true, false);
    }
    // The result is ignored on purpose: the call is made because it turns a due gift receivable.
    // It has to come before updateLayers(), or a gift whose time ran out while the page was closed
    // would show its button only after the first tick.
    if (model)
        model->hasReceivableBenefitFreshmanAwards();
    updateTTF();
    updateLayers();
    startSchedule();
}

void KivBenefitFreshmanLayer::startSchedule() {
    schedule(&KivBenefitFreshmanLayer::timeUpdate, kTickSeconds);
}

void KivBenefitFreshmanLayer::stopSchedule() {
    unschedule(&KivBenefitFreshmanLayer::timeUpdate);
}

void KivBenefitFreshmanLayer::updateLayers() {
    BenefitFreshman* model = freshman();
    for (int i = 0; i < kGifts; ++i) {
        const BenefitFreshmanInfo* info = model ? model->getBenefitFreshmanInfo(i) : nullptr;
        // The first gift without model data ends the loop, so the nodes of that gift and the ones
        // after it keep the visibility they had.
        if (!info)
            break;
        const Gift& gift = m_gifts[static_cast<size_t>(i)];
        setShown(gift.received, info->getState() == BENEFIT_FRESHMAN_RECEIVED);
        setShown(gift.getButton, info->getState() == BENEFIT_FRESHMAN_RECEIVABLE);
    }
    // The countdown panel goes away only once the last gift, index 3, has been received. Without a
    // model or without that gift's data it stays shown.
    const BenefitFreshmanInfo* last = model ? model->getBenefitFreshmanInfo(kGifts - 1) : nullptr;
    setShown(m_backwardNode, !(last && last->getState() == BENEFIT_FRESHMAN_RECEIVED));
}

// The leading zero is chosen for each part separately: 65 seconds give 1 and 5, hence "01:05", and
// 725 give "12:05". There is no hour part, so 3600 seconds read "60:00".
std::string KivBenefitFreshmanLayer::countdownText(long long seconds) {
    const int minutes = static_cast<int>(seconds / 60);
    const int rest = static_cast<int>(seconds % 60);
    return formatTextString(minutes < 10 ? "0%d:" : "%d:", minutes) + formatTextString(rest < 10 ? "0%d" : "%d", rest);
}

// Without a model the seconds count as 0 and the label reads "00:00".
void KivBenefitFreshmanLayer::updateTTF() {
    const BenefitFreshman* model = freshman();
    if (m_countBackwards)
        m_countBackwards->setString(countdownText(model ? model->getCountBackWardsTime() : 0));
}

// The label is written on each tick, including the one that stops the schedule, so it does not
// keep the text of the second before.
void KivBenefitFreshmanLayer::timeUpdate(float) {
    BenefitFreshman* model = freshman();
    if (model && model->hasReceivableBenefitFreshmanAwards()) {
        stopSchedule();
        updateLayers();
    }
    updateTTF();
}

void KivBenefitFreshmanLayer::onGetFreshManGift(ox::Ref* sender, unsigned int) {
    BenefitFreshman* model = freshman();
    if (!model || !sender)
        return;
    for (int i = 0; i < kGifts; ++i) {
        const Gift& gift = m_gifts[static_cast<size_t>(i)];
        // The button is recognised by its address. A sender that matches none of the four ends the
        // loop with nothing granted.
        if (!gift.getButton || static_cast<ox::Ref*>(gift.getButton) != sender)
            continue;
        BenefitFreshmanInfo* info = model->getBenefitFreshmanInfo(i);
        // The sender has been matched at this point, so a gift that is not receivable ends the
        // call instead of moving on to the next one.
        if (!info || info->getState() != BENEFIT_FRESHMAN_RECEIVABLE)
            return;
        // Marking the gift received before granting it makes the check above refuse another press.
        info->setState(BENEFIT_FRESHMAN_RECEIVED);
        info->doReceiveAwards();
        BenefitAwardInfo award;
        award.itemId = static_cast<unsigned>(info->getDbInfo().awardId);
        award.count = info->getDbInfo().awardCount;
        benefitui::showReceivedItems(this, {award}, "benefit_success");
        updateLayers();
        // The next wait is set up only after a gift is taken: the time of taking is stored first,
        // then the next countdown. The tick stops once a gift is receivable, so it has to be
        // started again here.
        model->setFreshmanTime(Helper::getCurrentTime());
        model->setNextCountBackWardsTime();
        startSchedule();
        return;
    }
}

ox::Node* KivBenefitFreshmanLayer::getItemLayer(int gift) const {
    return gift >= 0 && gift < kGifts ? m_itemLayers[static_cast<size_t>(gift)] : nullptr;
}

KivEquipmentCtrl* KivBenefitFreshmanLayer::getGiftCell(int gift) const {
    return gift >= 0 && gift < kGifts ? m_gifts[static_cast<size_t>(gift)].cell : nullptr;
}

ox::Node* KivBenefitFreshmanLayer::getGetButton(int gift) const {
    return gift >= 0 && gift < kGifts ? m_gifts[static_cast<size_t>(gift)].getButton : nullptr;
}

// Null for an index outside 0 to 3, and also when initialize() found no node with the tag in that
// item layer.
ox::Node* KivBenefitFreshmanLayer::getReceivedMark(int gift) const {
    return gift >= 0 && gift < kGifts ? m_gifts[static_cast<size_t>(gift)].received : nullptr;
}
