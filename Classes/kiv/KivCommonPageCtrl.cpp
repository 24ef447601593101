/*
 * Keeps a page index from 0 to m_pageCount - 1 and a label that shows it counted from 1.
 * initialize() sets the count; the buttons pass a wrapped neighbour to turnTo(), which updates the
 * label and then tells the listener.
 */
#include "kiv/KivCommonPageCtrl.h"

#include "Helper.h"
#include "base/Log.h"
#include "label/LabelTTF.h"

const std::vector<KivCommonPageCtrl::Member> KivCommonPageCtrl::kMembers = {
    KIV_MEMBER("label", m_label),
};

const std::vector<KivSelector> KivCommonPageCtrl::kSelectors = {
    KIV_SELECTOR("on_prev", onPrev),
    KIV_SELECTOR("on_next", onNext),
};

KivCommonPageCtrl* KivCommonPageCtrl::layer() {
    return fromLayout("common_page_ctrl.kivi");
}

void KivCommonPageCtrl::initialize(IKivCommonPageCtrlEvent* listener, int itemCount, int perPage) {
    m_listener = listener;
    if (perPage < 1) {
        ox::logError("KivCommonPageCtrl: %d items a page counted as 1", perPage);
        perPage = 1;
    }
    const long long items = itemCount < 1 ? 1 : itemCount;
    // Rounds up: 21 items at 10 a page give (21 + 9) / 10 = 3. The sum is long long, so it cannot
    // overflow even for the largest int values.
    m_pageCount = static_cast<int>((items + perPage - 1) / perPage);
    m_currentPage = 0;
    // Page 0 is shown without a call to the listener, which hears only of turned pages.
    updateUi();
}

void KivCommonPageCtrl::onPrev(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    turnTo(m_currentPage > 0 ? m_currentPage - 1 : m_pageCount - 1);
}

void KivCommonPageCtrl::onNext(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    turnTo(m_currentPage + 1 < m_pageCount ? m_currentPage + 1 : 0);
}

void KivCommonPageCtrl::turnTo(int page) {
    if (m_pageCount <= 1)
        return;
    m_currentPage = page;
    updateUi();
    if (m_listener)
        m_listener->onKivCommonPageCtrlPageChanged(this, m_currentPage);
}

void KivCommonPageCtrl::updateUi() {
    if (m_label)
        m_label->setString(formatTextString("%d/%d", m_currentPage + 1, m_pageCount));
}
