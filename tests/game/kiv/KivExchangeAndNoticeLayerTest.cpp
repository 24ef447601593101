/*
 * Checks two popups whose content comes from remote values: one with four tabs and one with a
 * scrolling notice. Each test fills the remote map first and opens the popup afterwards, since the
 * switches, counts and texts are taken up while it is being built. Visible tabs, pages and labels
 * are then compared with a table of cases. Button presses are judged by the toast the popup shows
 * and by the calls logged for the host platform. Rows share the fixture, so each one has to
 * overwrite or clear what the row before it left behind.
 */
#include "kiv/KivExchangeAndNoticeLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VideoAdWrapper.h"
#include "controls/ScrollView.h"
#include "game/kiv/KivSystemTestSupport.h"
#include "kiv/KivAdVideoAwardLayer.h"
#include "kiv/KivColorTextCtrl.h"
#include "kiv/KivGameNoticeLayer.h"
#include "kiv/KivStrokeLabelTTF.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"

namespace {

using systest::find;
using systest::press;

// Switches are looked up under their name with the version appended. The award counts and the
// texts use the bare name, so they must not go through this helper.
std::string key(const char* name) {
    return std::string(name) + systest::kVersion;
}

class KivExchangeAndNoticeLayerTest : public systest::SystemScreenFixture {
protected:
    void SetUp() override {
        systest::SystemScreenFixture::SetUp();
        // Needed before a popup opens. TearDown deletes it after the base class has finished, so
        // it still exists while the fixture is being taken down.
        VideoAdWrapper::createInstance();
    }
    void TearDown() override {
        systest::SystemScreenFixture::TearDown();
        VideoAdWrapper::deleteInstance();
    }

    KivExchangeAndNoticeLayer* open() {
        KivExchangeAndNoticeLayer* popup = KivExchangeAndNoticeLayer::layer();
        // ASSERT_NE cannot be used in a function that returns a value, so a failure is recorded
        // here and null is returned; the callers assert on it.
        EXPECT_NE(popup, nullptr);
        if (popup)
            scene->addChild(popup);
        frames(1);
        return popup;
    }
    std::string toast(KivExchangeAndNoticeLayer* popup) const {
        KivTipsCtrl* tips = popup->getTipsCtrl();
        // A missing tip control, a missing label and a hidden label all give an empty string,
        // which the tests read as no toast.
        return tips && tips->getLabel() && tips->getLabel()->isVisible() ? tips->getLabel()->getString() : "";
    }
    // Collects by tab number, not by place on the screen, so expected lists must be in ascending
    // order. The positions are checked separately.
    static std::vector<int> visibleTabs(KivExchangeAndNoticeLayer* popup) {
        std::vector<int> tabs;
        for (int tab = 0; tab < KivExchangeAndNoticeLayer::kTabCount; ++tab)
            if (popup->getTabButton(tab)->isVisible())
                tabs.push_back(tab);
        return tabs;
    }
};

// A switch alone is enough for tabs 2 and 3, while tab 0 also needs the review switch or an
// internet time. Tab 1 stays hidden in these rows. Whatever is visible moves up to the first free
// places, and the lowest visible tab is selected.
TEST_F(KivExchangeAndNoticeLayerTest, ShowsTheSwitchedOnTabsClosedUpFromTheLeftWithTheLowestSelected) {
    struct Case {
        const char* what;
        std::vector<const char*> switches;  // remote switches set to "1"
        std::vector<int> tabs;              // visible, in order
        int selected;                       // -1: none
    };
    const Case cases[] = {
        {"notice alone", {"NoticeSwitch"}, {2}, 2},
        {"all four, video through the review switch",
         {"review", "VideoAdSwitch", "NoticeSwitch", "CustomServiceSwitch"},
         {0, 2, 3},
         0},
        {"notice and customer service", {"NoticeSwitch", "CustomServiceSwitch"}, {2, 3}, 2},
        {"video without the review switch or an internet time", {"VideoAdSwitch", "NoticeSwitch"}, {2}, 2},
        {"share needs the internet time", {"WeiXinShareSwitch", "CustomServiceSwitch"}, {3}, 3},
        {"none", {}, {}, -1},
    };
    KivExchangeAndNoticeLayer* reference = open();
    ASSERT_NE(reference, nullptr);
    // Taken from a popup opened before this test sets a switch, to learn where the layout puts the
    // buttons. With tabs 2 and 3 on, tab 2 must stand at place 0 and tab 3 at place 1.
    std::vector<ox::Vec2> layoutPositions;
    for (int tab = 0; tab < KivExchangeAndNoticeLayer::kTabCount; ++tab)
        layoutPositions.push_back(reference->getTabButton(tab)->getPosition());
    reference->removeFromParent();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        remote.clear();
        for (const char* name : c.switches)
            remote[key(name)] = "1";
        // Asked before the popup exists: it must give its answer from the switches alone and agree
        // with what the popup then shows.
        EXPECT_EQ(KivExchangeAndNoticeLayer::isAnyTabOn(), !c.tabs.empty());
        KivExchangeAndNoticeLayer* popup = open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(visibleTabs(popup), c.tabs);
        for (size_t slot = 0; slot < c.tabs.size(); ++slot) {
            const ox::Vec2 at = popup->getTabButton(c.tabs[slot])->getPosition();
            EXPECT_FLOAT_EQ(at.x, layoutPositions[slot].x) << "tab " << c.tabs[slot];
            EXPECT_FLOAT_EQ(at.y, layoutPositions[slot].y) << "tab " << c.tabs[slot];
        }
        // With -1 selected no page number matches, so all pages have to be hidden.
        for (int tab = 0; tab < KivExchangeAndNoticeLayer::kTabCount; ++tab)
            EXPECT_EQ(popup->getPage(tab)->isVisible(), tab == c.selected) << "page " << tab;
        if (c.selected >= 0) {
            EXPECT_EQ(popup->getTabController()->getTabIndex(), c.selected);
        }
        EXPECT_EQ(popup->getTabController()->getEventHandler(), popup);
        popup->removeFromParent();
        frames(1);
    }
}

TEST_F(KivExchangeAndNoticeLayerTest, ATabShowsItsPageAlone) {
    remote[key("NoticeSwitch")] = "1";
    remote[key("CustomServiceSwitch")] = "1";
    KivExchangeAndNoticeLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    // Tab 2 is selected on opening, so 3 is a real change, and the order then goes down and up
    // again. Tab 0 has no switch set here: selecting a tab does not look at the switches.
    for (int tab : {3, 0, 2}) {
        SCOPED_TRACE(tab);
        popup->onTabSelected(tab);
        EXPECT_EQ(popup->getTabController()->getTabIndex(), tab);
        for (int page = 0; page < KivExchangeAndNoticeLayer::kTabCount; ++page)
            EXPECT_EQ(popup->getPage(page)->isVisible(), page == tab);
    }
}

TEST_F(KivExchangeAndNoticeLayerTest, ShowsTheRemoteCountsAndTexts) {
    struct Case {
        const char* what;
        const char* shareAward;
        const char* videoAward;
        const char* shareShown;
        const char* videoShown;
    };
    const Case cases[] = {
        {"values set", "20", "8", "20", "8"},
        {"no values", nullptr, nullptr, "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the second row would still find the 20 and 8 of the first instead of
        // falling back to 0.
        remote.clear();
        remote[key("NoticeSwitch")] = "1";
        remote["ColorNotice"] = "Welcome to [notice]Orvix[/]!";
        remote["ColorCustomService"] = "Mail us";
        if (c.shareAward)
            remote["WeXinShareAwardCount"] = c.shareAward;
        if (c.videoAward)
            remote["VideoAdAwardCount"] = c.videoAward;
        KivExchangeAndNoticeLayer* popup = open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(dynamic_cast<ox::LabelTTF*>(find(popup, "award_count"))->getString(), c.shareShown);
        // This count sits in a stroke label while the share count is a plain one, hence the
        // different casts.
        auto* video = dynamic_cast<KivStrokeLabelTTF*>(find(popup, "video_award_count"));
        ASSERT_NE(video, nullptr);
        EXPECT_EQ(video->getString(), c.videoShown);
        ASSERT_NE(popup->getNoticeText(), nullptr);
        // The colour tags stay in the string: getString returns the source text, not the displayed
        // one.
        EXPECT_EQ(popup->getNoticeText()->getString(), "Welcome to [notice]Orvix[/]!");
        EXPECT_EQ(popup->getCustomServiceText()->getString(), "Mail us");
        popup->removeFromParent();
        frames(1);
    }
}

// Both share buttons send the same picture and differ only in the last number, 1 for friends and 0
// for a single friend. When the app is not installed, they show a toast and make no share call.
TEST_F(KivExchangeAndNoticeLayerTest, ItsButtonsDoWhatTheySay) {
    struct Case {
        const char* button;
        bool wxInstalled;
        const char* toastKey;  // null: no toast
        const char* share;     // null: no share call
    };
    const Case cases[] = {
        {"play_media_btn", true, "HasNotVideo", nullptr},
        {"share_to_friends_btn", true, nullptr, "shareImgToWX \"program/share\" 1"},
        {"share_to_a_friend_btn", true, nullptr, "shareImgToWX \"program/share\" 0"},
        {"share_to_friends_btn", false, "UninstallWeiXin", nullptr},
        {"share_to_a_friend_btn", false, "UninstallWeiXin", nullptr},
    };
    remote[key("review")] = "1";
    remote[key("VideoAdSwitch")] = "1";
    // The signature is a Java one: a String and an int, returning nothing. It must match what the
    // popup looks up for the call to reach the log.
    defineVoid("shareImgToWX", "(Ljava/lang/String;I)V");
    KivExchangeAndNoticeLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.wxInstalled ? " installed" : " not installed"));
        // Redefined for each row while the popup stays open, so the popup has to ask at every
        // press and must not keep the first answer.
        defineBool("isWXInstalled", c.wxInstalled);
        // The popup is reused, so a toast or a logged call from the previous row would otherwise
        // count for this one.
        popup->getTipsCtrl()->stopAllTips();
        ox::EventLog::clear();
        press(find(popup, c.button));
        EXPECT_EQ(toast(popup), c.toastKey ? TextDb::getText(c.toastKey) : "");
        std::vector<std::string> shares;
        for (const std::string& call : ox::EventLog::texts("host"))
            if (call.rfind("share", 0) == 0)
                shares.push_back(call);
        // Compares the whole list, so a share sent twice fails as well as one that is missing.
        EXPECT_EQ(shares, c.share ? std::vector<std::string>{c.share} : std::vector<std::string>{});
        EXPECT_EQ(shown<KivAdVideoAwardLayer>(), nullptr) << "this platform has no video to award";
    }
    press(find(popup, "close_btn"));
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(KivExchangeAndNoticeLayerTest, TheNoticePopupScrollsTheRemoteNoticeFromItsTop) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"one line", "Maintenance tonight"},
        {"longer than the area", std::string(400, 'x')},
        {"no notice", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        remote["ColorNotice"] = c.text;
        KivGameNoticeLayer* notice = KivGameNoticeLayer::layer();
        ASSERT_NE(notice, nullptr);
        scene->addChild(notice);
        frames(1);
        KivColorTextCtrl* text = notice->getText();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), c.text);
        EXPECT_FLOAT_EQ(text->getFontSize(), KivGameNoticeLayer::kFontSize);
        const ox::Size area = notice->getContent()->getContentSize();
        EXPECT_FLOAT_EQ(text->getDimensions().width, area.width);
        // Two steps up: the text's parent is the scroll container, and that one's parent is the
        // view.
        auto* view = dynamic_cast<ox::ScrollView*>(text->getParent()->getParent());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getParent(), notice->getContent());
        EXPECT_EQ(view->getDirection(), ox::ScrollViewDirection::Vertical);
        EXPECT_EQ(view->getViewSize(), area);
        EXPECT_FLOAT_EQ(view->getContentSize().height, text->getTotalHeight());
        // The text's top left is the container's; the container's top is the view's.
        EXPECT_FLOAT_EQ(text->getPositionY(), text->getTotalHeight());
        // The offset places the container's lower edge. In an area 300 high, a text of 500 needs
        // -200 and a text of 40 needs 260; in both cases the first line is at the top.
        EXPECT_FLOAT_EQ(view->getContentOffset().y + view->getContentSize().height, area.height);
        press(find(notice, "close_btn"));
        EXPECT_EQ(notice->getParent(), nullptr);
        frames(1);
    }
}

}  // namespace
