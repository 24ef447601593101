// The item source guide inside an entered game over the packaged demo, where the story's first level is open
// and Captain Vey waits for his duel on the home town's map 1000.
#include <gtest/gtest.h>

#include "MapLayer.h"
#include "User.h"
#include "WorldLayer.h"
#include "controls/ControlButton.h"
#include "game/GameSceneTestSupport.h"
#include "hero/KivItemGuideLayer.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"

namespace {

// Enters slot 0 and opens guides over the running game, with no listener and with the shop
// offered.
class KivItemGuideInGameTest : public gametest::GameSceneFixture {
protected:
    void SetUp() override {
        gametest::GameSceneFixture::SetUp();
        game = enterSlot(0);
        ASSERT_NE(game, nullptr);
        frames(30);
    }
    KivItemGuideLayer* guideFor(unsigned itemId) {
        KivItemGuideLayer* guide = KivItemGuideLayer::layer(itemId, nullptr, true);
        // The helper returns a value, so it can't use a fatal assertion. It hands back null on
        // failure and the tests assert on that.
        EXPECT_NE(guide, nullptr);
        if (guide)
            game->addChild(guide, 5);
        return guide;
    }
    static std::string tip(const KivItemGuideLayer* guide) {
        const KivTipsCtrl* tips = guide->getTipsCtrl();
        // A missing or hidden tip reads as "(none)", so the comparison fails with a readable text
        // and no null is followed.
        return tips && tips->getLabel() && tips->getLabel()->isVisible() ? tips->getLabel()->getString() : "(none)";
    }
    GameScene* game = nullptr;
};

TEST_F(KivItemGuideInGameTest, AnOpenDestinationIsEnteredAndADuelOnThisMapOnlySaysSo) {
    const WorldLayer* world = WorldLayer::getInstance();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->getCurrentMap(), nullptr);
    // The hero must start on another map, or the first press would already count as being there.
    ASSERT_NE(world->getCurrentMap()->getMapId(), 1000u);

    KivItemGuideLayer* duel = guideFor(70004);
    ASSERT_NE(duel, nullptr);
    EXPECT_EQ(duel->describeRows(), "buy, duel 2002");
    // Row 0 is the purchase and row 1 the duel. Going disables the button, and the map changes
    // over the next frames, for which the loop waits up to 120.
    duel->onGo(duel->getRow(1).go, ox::ControlEvent::TouchUpInside);
    EXPECT_FALSE(duel->getRow(1).go->isEnabled());
    for (int frame = 0; frame < 120 && !(world->getCurrentMap() && world->getCurrentMap()->getMapId() == 1000u);
         ++frame)
        frames(1);
    ASSERT_NE(world->getCurrentMap(), nullptr);
    ASSERT_EQ(world->getCurrentMap()->getMapId(), 1000u);

    KivItemGuideLayer* again = guideFor(70004);
    ASSERT_NE(again, nullptr);
    // On the duel's own map the same press leaves the button enabled and just shows the tip.
    again->onGo(again->getRow(1).go, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(tip(again), "You are already there.");
    EXPECT_TRUE(again->getRow(1).go->isEnabled());

    KivItemGuideLayer* herb = guideFor(19001);
    ASSERT_NE(herb, nullptr);
    EXPECT_EQ(herb->describeRows(), "exchange, level 101, map 10901");
    herb->onGo(herb->getRow(1).go, ox::ControlEvent::TouchUpInside);
    EXPECT_FALSE(herb->getRow(1).go->isEnabled());
    // A level row works through the routing info: the level to walk to is stored there.
    EXPECT_EQ(User::getInstance()->getAutoRoutingInfo().levelId, 101u);
}

}  // namespace
