/*
 * Checks how long the banner before a battle stays up and what it counts. The battle's auto mode,
 * set in the shared data before the banner is built, chooses between a visible three-second count
 * and a silent 2.2-second wait; the tests then step exact numbers of frames, 60 to a second, to
 * catch each change on its own frame.
 */
#include "battle/KivBattlePrepareLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "game/battle/BattleTestSupport.h"
#include "label/LabelTTF.h"

namespace {

class KivBattlePrepareLayerTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        battletest::BattleFixture::SetUp();
        center = BattlePhaseDataCenter::createInstance();
    }

    KivBattlePrepareLayer* show(bool autoMode) {
        center->setAutoMode(autoMode);
        KivBattlePrepareLayer* banner = KivBattlePrepareLayer::layer();
        EXPECT_NE(banner, nullptr);
        root->addChild(banner);
        return banner;
    }

    BattlePhaseDataCenter* center = nullptr;
};

TEST_F(KivBattlePrepareLayerTest, InAutoModeItCountsThreeTwoOneAndHidesAfterThreeSeconds) {
    KivBattlePrepareLayer* banner = show(true);
    ox::LabelTTF* time = banner->getTimeLabel();
    ASSERT_NE(time, nullptr);
    EXPECT_TRUE(time->isVisible());
    struct Step {
        int frames;
        const char* shown;
        bool visible;
    };
    // Seconds 1 and 2 step the count; at 3 s it stops (the label keeps "1") and the banner hides.
    const Step steps[] = {{59, "3", true}, {1, "2", true}, {60, "1", true}, {59, "1", true}, {1, "1", false}};
    // The frames add up across the rows: the checks fall at 59, 60, 120, 179 and 180.
    for (const Step& step : steps) {
        frames(step.frames);
        EXPECT_EQ(time->getString(), step.shown);
        EXPECT_EQ(banner->isVisible(), step.visible) << step.shown;
    }
    EXPECT_EQ(banner->getCounter(), 0);
    EXPECT_EQ(banner->getParent(), root) << "only hidden, never removed";
}

TEST_F(KivBattlePrepareLayerTest, InManualModeItShowsNoCountAndHidesAfterTwoPointTwoSeconds) {
    KivBattlePrepareLayer* banner = show(false);
    EXPECT_FALSE(banner->getTimeLabel()->isVisible());
    // 132 frames are 2.2 s, so the last of them must hide the banner.
    frames(131);
    EXPECT_TRUE(banner->isVisible());
    frames(1);
    EXPECT_FALSE(banner->isVisible());
    EXPECT_EQ(banner->getCounter(), KivBattlePrepareLayer::kCountFrom);
}

}  // namespace
