/*
 * Drives the internet time gate through failed, requesting and known. The tests press its buttons
 * by calling the handlers directly and play the host's answer by calling the success or failure
 * callback of InternetTime, then run a frame before looking at the views. The fixture pins the
 * time zone to UTC, so formatted local times do not depend on the machine, and it starts a first
 * time request before any gate opens.
 */
#include "kiv/KivInternetTimeCheckLayer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "InternetTime.h"
#include "User.h"
#include "game/kiv/KivToolkitTestSupport.h"
#include "label/LabelTTF.h"
#include "scene/Scene.h"

namespace {

class KivInternetTimeCheckLayerTest : public toolkittest::ToolkitFixture {
protected:
    void SetUp() override {
        toolkittest::ToolkitFixture::SetUp();
        const char* zone = getenv("TZ");
        // Copied into a string because setenv may invalidate what getenv returned. m_hadZone tells
        // an unset variable from an empty one, so the tear-down can restore either.
        m_zone = zone ? zone : "";
        m_hadZone = zone != nullptr;
        setenv("TZ", "UTC", 1);
        // Changing the variable need not reach the C library's zone data by itself; tzset applies
        // it, here and again after the restore.
        tzset();
        user = User::createInstance();
        user->initialize();  // the first request is on its way
    }
    void TearDown() override {
        if (m_hadZone)
            setenv("TZ", m_zone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        toolkittest::ToolkitFixture::TearDown();
    }

    KivInternetTimeCheckLayer* openGate() {
        KivInternetTimeCheckLayer* gate = KivInternetTimeCheckLayer::layer();
        if (gate)
            scene->addChild(gate);
        return gate;
    }

    // The views shown, by tag of "internet_time_ui", and the error label: "F" failed, "R" requesting, "K"
    // known, "C" confirm, "T" retry, "E" error code.
    static std::string views(KivInternetTimeCheckLayer* gate) {
        ox::Node* ui = gate->getChildByName("internet_time_ui");
        std::string shown;
        // The order of this table fixes the order of the letters, with the error label last:
        // failed, retry and error code together read "FTE".
        const std::pair<int, char> tags[] = {{0, 'F'}, {1, 'R'}, {2, 'K'}, {3, 'C'}, {5, 'T'}};
        for (const auto& tag : tags)
            if (ui->getChildByTag(tag.first)->isVisible())
                shown += tag.second;
        if (gate->getChildByName("error_code")->isVisible())
            shown += 'E';
        return shown;
    }

    // Counts the requests in the host's event log. The set-up has already caused one, so tests
    // compare the count before and after a step.
    int timeRequests() const {
        int count = 0;
        for (const std::string& line : ox::EventLog::texts("host"))
            if (line.find("startGetTime") != std::string::npos)
                ++count;
        return count;
    }

    User* user = nullptr;

private:
    std::string m_zone;
    bool m_hadZone = false;
};

TEST_F(KivInternetTimeCheckLayerTest, FollowsTheRequestFromFailedThroughRetryToKnown) {
    KivInternetTimeCheckLayer* gate = openGate();
    ASSERT_NE(gate, nullptr);
    // Opened while the first request still runs: the start state.
    EXPECT_EQ(gate->getState(), KivInternetTimeCheckLayer::kFailed);
    EXPECT_EQ(views(gate), "FTE");
    EXPECT_EQ(dynamic_cast<ox::LabelTTF*>(gate->getChildByName("error_code"))->getString(), "(0)");

    const int before = timeRequests();
    gate->onRetry(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(timeRequests(), before + 1);
    EXPECT_EQ(gate->getState(), KivInternetTimeCheckLayer::kRequesting);
    EXPECT_EQ(views(gate), "R");
    frames(3);
    EXPECT_EQ(views(gate), "R");

    InternetTime::getInstance()->onInternetTimeFailed(4);
    // Unlike the retry, whose effect is checked at once, an answer from outside is checked after
    // the gate has had a frame.
    frames(1);
    EXPECT_EQ(views(gate), "FTE");
    frames(3);  // it does not retry by itself
    EXPECT_EQ(views(gate), "FTE");

    gate->onRetry(nullptr, ox::ControlEvent::TouchUpInside);
    InternetTime::getInstance()->onInternetTimeSuccess(1709283600);  // 2024-03-01 09:00:00 UTC
    frames(1);
    EXPECT_EQ(gate->getState(), KivInternetTimeCheckLayer::kKnown);
    EXPECT_EQ(views(gate), "KC");
    auto* time = dynamic_cast<ox::LabelTTF*>(
        gate->getChildByName("internet_time_ui")->getChildByTag(2)->getChildByTag(1));
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->getString(), "2024-3-1 09:00:00");

    gate->onConfirm(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(gate->getParent(), nullptr);
}

TEST_F(KivInternetTimeCheckLayerTest, TheGateStandsInFrontOfAFeatureUntilTheTimeIsKnown) {
    EXPECT_TRUE(KivInternetTimeCheckLayer::refuseWithoutInternetTime());
    KivInternetTimeCheckLayer* gate = nullptr;
    // The call returns just a bool, so the gate it opened has to be found among the scene's
    // children.
    for (ox::Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<KivInternetTimeCheckLayer*>(child))
            gate = found;
    ASSERT_NE(gate, nullptr);
    gate->onBack(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(gate->getParent(), nullptr);

    InternetTime::getInstance()->onInternetTimeSuccess(1709283600);
    // An unchanged child count shows that no second gate was opened once the time is known.
    const size_t children = scene->getChildrenCount();
    EXPECT_FALSE(KivInternetTimeCheckLayer::refuseWithoutInternetTime());
    EXPECT_EQ(scene->getChildrenCount(), children);
}

TEST_F(KivInternetTimeCheckLayerTest, WritesTheLocalDateAndTime) {
    EXPECT_EQ(KivInternetTimeCheckLayer::formatTime(1709283600), "2024-3-1 09:00:00");
    // The last second of 2024 in UTC. Month and day are written without padding, as in 2024-3-1,
    // while the time of day keeps two digits, as in 09:00:00.
    EXPECT_EQ(KivInternetTimeCheckLayer::formatTime(1735689599), "2024-12-31 23:59:59");
}

}  // namespace
