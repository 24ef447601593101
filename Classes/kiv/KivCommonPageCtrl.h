#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
}

class KivCommonPageCtrl;

// Told when the player turned the page, with the page now shown (0 for the first). The screens that page
// through a list refill their cells from that index.
class IKivCommonPageCtrlEvent {
public:
    virtual ~IKivCommonPageCtrlEvent() = default;
    virtual void onKivCommonPageCtrlPageChanged(KivCommonPageCtrl* ctrl, int page) = 0;
};

// A page counter ("common_page_ctrl.kivi"): the label shows "<page>/<pages>" and the previous and next
// buttons turn the page, wrapping around at either end. With a single page both buttons do nothing.
class KivCommonPageCtrl final : public KivScreen<KivCommonPageCtrl> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The counter read from its layout, autoreleased; null (with a log line) when the layout cannot be read.
    // It shows one page until initialize().
    static KivCommonPageCtrl* layer();

    // Counts the pages of `itemCount` items at `perPage` a page (no items still make one page; fewer than one
    // item a page counts as one, with a log line), shows the first and keeps the listener (not owned; may be
    // null).
    void initialize(IKivCommonPageCtrlEvent* listener, int itemCount, int perPage);

    int getCurrentPage() const { return m_currentPage; }
    int getPageCount() const { return m_pageCount; }

    void onPrev(ox::Ref* sender, unsigned int controlEvent);
    void onNext(ox::Ref* sender, unsigned int controlEvent);

private:
    void turnTo(int page);
    void updateUi();

    ox::LabelTTF* m_label = nullptr;

    IKivCommonPageCtrlEvent* m_listener = nullptr;
    int m_pageCount = 1;
    int m_currentPage = 0;
};

class KivCommonPageCtrlLoader final : public KivNodeLoader<KivCommonPageCtrlLoader, KivCommonPageCtrl> {};
