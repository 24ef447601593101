/*
 * Runs the power banner on simulated frames and checks its slide, its count and how a second call
 * restarts it. The fixture turns the host's music switch on, creates the sound manager and adds
 * the banner to a running scene. The tests then call changePower and step time with until or
 * frames. Expected heights are derived from the banner's own hidden position, so the checks hold
 * wherever the layout places the panel.
 */
#include "kiv/KivPowerCtrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BGMManager.h"
#include "base/EventLog.h"
#include "game/kiv/KivRoleWidgetTestSupport.h"
#include "label/LabelTTF.h"
#include "platform/HostCall.h"

namespace {

class KivPowerCtrlTest : public rolewidgettest::WidgetFixture {
protected:
    void SetUp() override {
        rolewidgettest::WidgetFixture::SetUp();
        // Sounds play only while the host's music switch is on.
        auto host = std::make_shared<ox::ScriptedHostBackend>();
        host->define("com/brindlework/orvix/Orvix", "isMusicEnabled", "()Z",
                     [](const std::vector<ox::HostValue>&) { return ox::HostValue::boolean(true); });
        ox::HostCall::setBackend(host);
        BGMManager::createInstance();
        // Drops what the setup logged, so the test that expects exactly one sound entry counts
        // only its own.
        ox::EventLog::clear();
        banner = KivPowerCtrl::layer();
        ASSERT_NE(banner, nullptr);
        scene->addChild(banner, 3);
    }
    void TearDown() override {
        rolewidgettest::WidgetFixture::TearDown();
        BGMManager::deleteInstance();
        ox::HostCall::setBackend(nullptr);
    }

    // Frames up to `seconds` after the call (60 a second).
    void until(double seconds) {
        // Times are absolute and rounded to the nearest frame; only the difference to m_frames is
        // run. After until(0.1), which is frame 6, until(0.28) gives 16.8, rounds to 17 and runs
        // 11 more. Times must not go backwards within a test, and frames run directly through
        // frames() are not counted.
        const int target = static_cast<int>(seconds * 60 + 0.5);
        frames(target - m_frames);
        m_frames = target;
    }

    KivPowerCtrl* banner = nullptr;

private:
    int m_frames = 0;
};

TEST_F(KivPowerCtrlTest, StaysAboveItsSiblingsAndHidesWhenItLeaves) {
    EXPECT_EQ(banner->getZOrder(), KivPowerCtrl::kZOrder);
    banner->setVisible(true);
    // Leaving the parent can drop the last reference, so this one keeps the banner alive for the
    // check after it.
    ox::RefPtr<KivPowerCtrl> keep(banner);
    banner->removeFromParent();
    EXPECT_FALSE(banner->isVisible());
}

TEST_F(KivPowerCtrlTest, CountsFromTheOldPowerToTheNewOneWhileThePanelShows) {
    const float x = banner->getContainer()->getPositionX();
    const float hidden = banner->hiddenPanelY();
    const float shownY = banner->hiddenPanelY() - banner->getContainer()->getContentSize().height - 24;
    EXPECT_FLOAT_EQ(banner->shownPanelY(), shownY);
    banner->changePower(1200, 1500);
    EXPECT_TRUE(banner->isVisible());
    ASSERT_EQ(ox::EventLog::texts("sound").size(), 1u);
    // With position 0, rfind can match only at the start, so this tests the prefix and ignores
    // what the entry holds after the path.
    EXPECT_EQ(ox::EventLog::texts("sound")[0].rfind("play sound/sys_power_change.mp3", 0), 0u);

    struct Step {
        double at;  // seconds after the call
        const char* power;
        float panelY;  // NAN: on its way
        bool panelShown;
    };
    const float moving = NAN;
    const Step steps[] = {
        {0.1, "1200", moving, true},  {0.28, "1200", moving, true}, {0.5, "", shownY, true},
        {0.85, "1500", shownY, true}, {2.5, "1500", shownY, true},  {3.0, "1500", moving, true},
        {3.2, "1500", hidden, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        until(s.at);
        const std::string power = banner->getPowerLabel()->getString();
        // An empty string marks a moment in the middle of the count, where only the strict bounds
        // are checked.
        if (*s.power) {
            EXPECT_EQ(power, s.power);
        } else {
            EXPECT_GT(std::stoi(power), 1200);
            EXPECT_LT(std::stoi(power), 1500);
        }
        const float y = banner->getContainer()->getPositionY();
        // NaN equals nothing, not even itself, so the marker has to be found with isnan.
        if (std::isnan(s.panelY)) {
            EXPECT_GT(y, shownY);
            EXPECT_LT(y, hidden);
        } else {
            EXPECT_FLOAT_EQ(y, s.panelY);
        }
        EXPECT_FLOAT_EQ(banner->getContainer()->getPositionX(), x);
        EXPECT_EQ(banner->getContainer()->getOpacity(), s.panelShown ? 255 : 0);
    }
}

TEST_F(KivPowerCtrlTest, ASecondChangeRestartsFromItsOwnOldPower) {
    banner->changePower(100, 900);
    until(0.6);
    banner->changePower(50, 60);
    // Two frames after the second call the label must show its old power, 50, and nothing left of
    // the count towards 900.
    frames(2);
    EXPECT_EQ(banner->getPowerLabel()->getString(), "50");
    frames(60);
    EXPECT_EQ(banner->getPowerLabel()->getString(), "60");
}

}  // namespace
