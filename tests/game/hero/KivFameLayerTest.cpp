/*
 * Sets the hero's fame in the shared HeroDataCenter, then reads back how the fame popup drew its
 * tiers. The popup takes the fame while layer() builds it and again on updateUi(), so the fame has
 * to be set before either call. One test runs fame values around the thresholds, the other checks
 * the table texts and that a built popup keeps its colours until refilled.
 */
#include "hero/KivFameLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "HeroDataCenter.h"
#include "game/battle/BattleTestSupport.h"
#include "label/LabelTTF.h"

namespace {

// The packaged tiers: 0, 50, 150, 300, 600, 1000, 1600, 2500, 4000, 6000 and 9000 fame.
class KivFameLayerTest : public battletest::BattleFixture {};

TEST_F(KivFameLayerTest, TheHighestTierReachedIsCurrentLowerOnesBlackHigherOnesShowTheirFame) {
    struct Case {
        unsigned fame;
        int current;
    } cases[] = {{0, 0}, {49, 0}, {50, 1}, {149, 1}, {8999, 9}, {9000, 10}, {123456, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fame);
        HeroDataCenter* hero = HeroDataCenter::getInstance();
        // addHeroFame adds, so the difference is passed: from 49 to 50 it is 1. Keep the cases
        // rising, or the unsigned subtraction wraps.
        hero->addHeroFame(c.fame - static_cast<unsigned>(hero->getHeroFame()));
        KivFameLayer* popup = KivFameLayer::layer();
        ASSERT_NE(popup, nullptr);
        for (int tier = 0; tier < KivFameLayer::kTierCount; ++tier) {
            SCOPED_TRACE(tier);
            const ox::LabelTTF* name = popup->getName(tier);
            const ox::LabelTTF* need = popup->getFame(tier);
            ASSERT_NE(name, nullptr);
            ASSERT_NE(need, nullptr);
            const ox::Color3B expected = tier == c.current  ? KivFameLayer::kCurrentColor
                                         : tier < c.current ? KivFameLayer::kReachedColor
                                                            : KivFameLayer::kNotReachedColor;
            EXPECT_EQ(name->getColor(), expected);
            EXPECT_EQ(need->isVisible(), tier > c.current);
        }
    }
}

TEST_F(KivFameLayerTest, NamesAndThresholdsComeFromTheTableAndStayAsFilled) {
    KivFameLayer* popup = KivFameLayer::layer();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getName(0)->getString(), "Newcomer");
    EXPECT_EQ(popup->getName(10)->getString(), "Keeper of the Wilds");
    EXPECT_EQ(popup->getFame(3)->getString(), "(300 fame)");
    EXPECT_EQ(popup->getName(4)->getColor(), KivFameLayer::kNotReachedColor);
    // Fame gained while the popup lives shows only when it is filled again.
    HeroDataCenter::getInstance()->addHeroFame(700);
    EXPECT_EQ(popup->getName(4)->getColor(), KivFameLayer::kNotReachedColor);
    popup->updateUi();
    // 700 fame lies between the 600 of tier 4 and the 1000 of tier 5.
    EXPECT_EQ(popup->getName(4)->getColor(), KivFameLayer::kCurrentColor);
}

}  // namespace
