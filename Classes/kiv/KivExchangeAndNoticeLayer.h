#pragma once

#include <array>

#include "kiv/KivScreen.h"
#include "kiv/KivTabController.h"

class KivColorTextCtrl;
class KivStrokeLabelTTF;
class KivTipsCtrl;

namespace ox {
class LabelTTF;
}

// The free-diamonds-and-notices popup of the hub ("exchange_notice.kivi"): up to four tabs, each shown only
// while its remote switch is on: free diamonds for a video (0), sharing (1), the notice (2) and the customer
// service text (3). The visible tabs close up from the left and the lowest of them is selected.
class KivExchangeAndNoticeLayer final : public KivScreen<KivExchangeAndNoticeLayer>,
                                        public KivTabControllerEvent {
public:
    static constexpr int kTabCount = 4;
    enum Tab { TAB_FREE_DIAMOND = 0, TAB_SHARE = 1, TAB_NOTICE = 2, TAB_CUSTOM_SERVICE = 3 };
    static constexpr const char* kShareImage = "program/share";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup, autoreleased; null when the layout cannot be read. Openers show it only while a tab is on.
    static KivExchangeAndNoticeLayer* layer();
    // Whether any of the four tabs is switched on.
    static bool isAnyTabOn();
    static bool isTabOn(int tab);

    void initialize();

    // Shows the tab as selected and its page alone.
    void onTabSelected(int tab) override;

    void onClose(ox::Ref* sender, unsigned int controlEvent);
    // A rewarded video for diamonds, within the day's limit.
    void onPlayMedia(ox::Ref* sender, unsigned int controlEvent);
    // The share picture "program/share" to the chat application, for friends (type 1) or one friend (type 0).
    void onShareToFriends(ox::Ref* sender, unsigned int controlEvent);
    void onShareToAFriend(ox::Ref* sender, unsigned int controlEvent);

    ox::Node* getPage(int tab) const;
    ox::Node* getTabButton(int tab) const;
    KivTabController* getTabController() const { return m_tabController; }
    KivTipsCtrl* getTipsCtrl() const { return m_tipsCtrl; }
    KivColorTextCtrl* getNoticeText() const { return m_noticeText; }
    KivColorTextCtrl* getCustomServiceText() const { return m_customServiceText; }

private:
    void shareImage(int type);
    void showTips(const char* key);

    ox::Node* m_freeDiamondLayer = nullptr;
    ox::Node* m_shareLayer = nullptr;
    ox::Node* m_noticeLayer = nullptr;
    ox::Node* m_customServiceLayer = nullptr;
    ox::LabelTTF* m_awardCount = nullptr;
    KivStrokeLabelTTF* m_videoAwardCount = nullptr;
    ox::Node* m_noticeContentLayer = nullptr;
    ox::Node* m_customServiceContentLayer = nullptr;
    KivTabController* m_tabController = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;

    std::array<ox::Node*, kTabCount> m_tabButtons{};  // children of the tab controller
    std::array<ox::Vec2, kTabCount> m_tabPositions{};
    KivColorTextCtrl* m_noticeText = nullptr;
    KivColorTextCtrl* m_customServiceText = nullptr;
};

class KivExchangeAndNoticeLayerLoader final
    : public KivNodeLoader<KivExchangeAndNoticeLayerLoader, KivExchangeAndNoticeLayer> {};
