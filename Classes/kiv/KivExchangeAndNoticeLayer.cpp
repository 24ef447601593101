/*
 * Runs a popup with up to four pages: video ads, sharing, a notice and customer service, each with
 * its own switch in Helper. initialize fills the texts and award numbers from remote properties,
 * hides all tabs and pages, then brings back those switched on and closes the gaps between their
 * buttons. Both initialize and a tab change go through onTabSelected, which keeps the controller's
 * index and the visible page in step. The video and share buttons check their conditions first and
 * show a tip when one is not met.
 */
#include "kiv/KivExchangeAndNoticeLayer.h"

#include <cstdlib>
#include <string>

#include "Helper.h"
#include "ShareWrapper.h"
#include "TextDb.h"
#include "UmengWrapper.h"
#include "User.h"
#include "VideoAdWrapper.h"
#include "kiv/KivColorTextCtrl.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivScrollingText.h"
#include "kiv/KivStrokeLabelTTF.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"

namespace {

// The share type the host takes for the two share buttons.
constexpr int kToFriends = 1;
constexpr int kToOneFriend = 0;

int remoteInt(const char* name) {
    // atoi reads the digits at the start and gives 0 when there are none, so a property that holds
    // no number counts as 0.
    return std::atoi(UmengWrapper::getCustomProperty(name).c_str());
}

}  // namespace

const std::vector<KivExchangeAndNoticeLayer::Member> KivExchangeAndNoticeLayer::kMembers = {
    KIV_MEMBER("free_diamond_layer", m_freeDiamondLayer),
    KIV_MEMBER("share_layer", m_shareLayer),
    KIV_MEMBER("notice_layer", m_noticeLayer),
    KIV_MEMBER("custom_service_layer", m_customServiceLayer),
    KIV_MEMBER("award_count", m_awardCount),
    KIV_MEMBER("video_award_count", m_videoAwardCount),
    KIV_MEMBER("notice_content_layer", m_noticeContentLayer),
    KIV_MEMBER("custom_service_content_layer", m_customServiceContentLayer),
    KIV_MEMBER("tab_controller", m_tabController),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
};

const std::vector<KivSelector> KivExchangeAndNoticeLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_play_media", onPlayMedia),
    KIV_SELECTOR("on_share_to_friends", onShareToFriends),
    KIV_SELECTOR("on_share_to_a_friend", onShareToAFriend),
};

KivExchangeAndNoticeLayer* KivExchangeAndNoticeLayer::layer() {
    KivExchangeAndNoticeLayer* popup = fromLayout("exchange_notice.kivi");
    if (popup)
        popup->initialize();
    return popup;
}

bool KivExchangeAndNoticeLayer::isTabOn(int tab) {
    switch (tab) {
        case TAB_FREE_DIAMOND:
            return Helper::isVideoAdSwitchOn();
        case TAB_SHARE:
            return Helper::isWeiXinShareSwitchOn();
        case TAB_NOTICE:
            return Helper::isNoticeSwitchOn();
        case TAB_CUSTOM_SERVICE:
            return Helper::isCustomServiceSwitchOn();
        // A number that is no tab counts as switched off, so the loops over the tabs leave it
        // hidden.
        default:
            return false;
    }
}

bool KivExchangeAndNoticeLayer::isAnyTabOn() {
    for (int tab = 0; tab < kTabCount; ++tab)
        if (isTabOn(tab))
            return true;
    return false;
}

ox::Node* KivExchangeAndNoticeLayer::getPage(int tab) const {
    switch (tab) {
        case TAB_FREE_DIAMOND:
            return m_freeDiamondLayer;
        case TAB_SHARE:
            return m_shareLayer;
        case TAB_NOTICE:
            return m_noticeLayer;
        case TAB_CUSTOM_SERVICE:
            return m_customServiceLayer;
        default:
            return nullptr;
    }
}

ox::Node* KivExchangeAndNoticeLayer::getTabButton(int tab) const {
    return tab >= 0 && tab < kTabCount ? m_tabButtons[tab] : nullptr;
}

void KivExchangeAndNoticeLayer::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    // The controller finds its tabs only once it enters the scene; the tabs are its children by tag.
    for (int tab = 0; tab < kTabCount; ++tab) {
        // The loop index is at once the child's tag, the tab number and the array slot, so a
        // button's tag in the layout must equal its tab number.
        m_tabButtons[tab] = m_tabController ? m_tabController->getChildByTag(tab) : nullptr;
        // The places are recorded before any button moves, because the last loop hands them out
        // again as slots.
        m_tabPositions[tab] = m_tabButtons[tab] ? m_tabButtons[tab]->getPosition() : ox::Vec2();
    }

    // Both texts are read once, here; a property that changes while the popup is open does not
    // alter what it shows.
    m_noticeText =
        kiv::fillWithScrollingText(m_noticeContentLayer, UmengWrapper::getCustomProperty("ColorNotice"));
    m_customServiceText = kiv::fillWithScrollingText(m_customServiceContentLayer,
                                                     UmengWrapper::getCustomProperty("ColorCustomService"));

    if (m_awardCount)
        m_awardCount->setString(formatTextString("%d", remoteInt("WeXinShareAwardCount")));
    if (m_videoAwardCount)
        m_videoAwardCount->setString(formatTextString("%d", remoteInt("VideoAdAwardCount")));

    if (m_tabController)
        m_tabController->setEventHandler(this);

    // Hiding everything first means the next loop only has to show things: a tab that is off is
    // skipped there and stays hidden.
    for (int tab = 0; tab < kTabCount; ++tab) {
        if (m_tabButtons[tab])
            m_tabButtons[tab]->setVisible(false);
        if (ox::Node* page = getPage(tab))
            page->setVisible(false);
    }
    // From the last tab down, so the lowest visible tab is the one left selected.
    for (int tab = kTabCount - 1; tab >= 0; --tab) {
        if (!isTabOn(tab))
            continue;
        if (m_tabButtons[tab])
            m_tabButtons[tab]->setVisible(true);
        // With only tabs 0 and 2 on, this selects 2 and then 0, and the second call hides the page
        // the first one showed.
        onTabSelected(tab);
    }
    int slot = 0;
    for (int tab = 0; tab < kTabCount; ++tab) {
        // Visible buttons move up into the first places in tab order: with only tabs 1 and 2 on,
        // they take the places of 0 and 1. slot grows only when a button is placed, so it never
        // passes tab and stays inside the array.
        if (m_tabButtons[tab] && m_tabButtons[tab]->isVisible())
            m_tabButtons[tab]->setPosition(m_tabPositions[slot++]);
    }
}

void KivExchangeAndNoticeLayer::onTabSelected(int tab) {
    // The index is set here as well because initialize calls this method directly, without a press
    // on a tab.
    if (m_tabController)
        m_tabController->setTabIndex(tab);
    for (int page = 0; page < kTabCount; ++page)
        if (ox::Node* node = getPage(page))
            node->setVisible(page == tab);
}

void KivExchangeAndNoticeLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    removeFromParent();
}

void KivExchangeAndNoticeLayer::showTips(const char* key) {
    // Without a tips control the message is dropped, and the caller still returns early. The
    // temporary string lives until the call ends, so its pointer is valid throughout showTips.
    if (m_tipsCtrl)
        m_tipsCtrl->showTips(TextDb::getText(key).c_str());
}

void KivExchangeAndNoticeLayer::onPlayMedia(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    VideoAdWrapper* video = VideoAdWrapper::getInstance();
    if (!video || !video->isHaveVideo()) {
        showTips("HasNotVideo");
        return;
    }
    if (User* user = User::getInstance()) {
        // The limit holds within one day, judged by the internet time against the time of the last
        // play. With a maximum of 5, counts 0 to 4 go on to the ad and 5 is refused. On another
        // day the old count is cleared and no limit is checked for this play. The count is not
        // raised here.
        if (Helper::isInSameDay(user->getInternetTime(), user->getLastPlayVideoTime())) {
            if (static_cast<int>(user->getPlayVideoCount()) >= remoteInt("VideoAdPlayMaxCount")) {
                showTips("VideoPlayCountLimit");
                return;
            }
        } else {
            user->resetPlayVideoCount();
        }
    }
    video->showAd(true);
}

void KivExchangeAndNoticeLayer::onShareToFriends(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    shareImage(kToFriends);
}

void KivExchangeAndNoticeLayer::onShareToAFriend(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    shareImage(kToOneFriend);
}

void KivExchangeAndNoticeLayer::shareImage(int type) {
    ShareWrapper* bridge = ShareWrapper::getInstance();
    // A missing bridge and a missing WeiXin app end the same way, with the tip and no share.
    if (!bridge || !bridge->isWXInstalled()) {
        showTips("UninstallWeiXin");
        return;
    }
    // Both share buttons send the same image; type is the only thing that differs between them.
    bridge->shareImg(SHARE_PLATFORM_WEIXIN, kShareImage, type);
}
