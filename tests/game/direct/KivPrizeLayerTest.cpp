/*
 * Plays missions through to their medal popups and to the list page, with real frames and a moving
 * clock. Counters are fed into the mission manager, its tick then receives one completed mission,
 * pays the fame and shows a popup, and the next completed mission waits until that popup has left.
 * The page is built afterwards from the same manager, so its counts, share and rows reflect what
 * has been received. Call start before anything else in a test, since it packages the tables that
 * the managers read when they are created.
 */
#include "direct/KivPrizeLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HeroDataCenter.h"
#include "controls/ScrollView.h"
#include "direct/KivPrizeActionLayer.h"
#include "direct/KivPrizeAnimationLayer.h"
#include "direct/PrizeMissionManager.h"
#include "game/kiv/KivToolkitTestSupport.h"
#include "kiv/KivStrokeLabelTTF.h"
#include "label/LabelTTF.h"
#include "sprite/Sprite.h"

namespace {

// A gold mission fed by item gains, a hidden silver one fed by boxes, and a copper skill kill whose
// param_count is a monster role.
const char* const kMissionSql =
    "CREATE TABLE prize_mission(id INTEGER, prize_type INTEGER, mission_type INTEGER, title TEXT, desc TEXT,"
    " param_id INTEGER, param_count TEXT, prestige INTEGER, hide_prize INTEGER);"
    "INSERT INTO prize_mission VALUES"
    " (1, 1, 20, 'Bread', 'Receive bread', 40001, '2', 10, 0),"
    " (2, 2, 26, 'Boxes', 'Open a box', 0, '1', 20, 1),"
    " (3, 3, 4, 'Quick paws', 'Kill a mossling', 10000, '4001', 30, 0);";

// The packaged layouts over a running scene, the missions of the test and the hero's fame.
class KivPrizeLayerTest : public toolkittest::ToolkitFixture {
protected:
    // The missions go before the hero data they pay fame into, and both go before the base
    // fixture.
    void TearDown() override {
        PrizeMissionManager::deleteInstance();
        HeroDataCenter::deleteInstance();
        toolkittest::ToolkitFixture::TearDown();
    }

    // Order matters: package the tables, reset the copied flag so that this test's data is picked
    // up, then create the managers that read it. An empty argument leaves the mission table out
    // altogether.
    void start(const std::string& missions = kMissionSql) {
        package(toolkittest::itemTables() + "BEGIN;" + missions + "COMMIT;");
        Db3Reader::resetCopiedFlag();
        HeroDataCenter::createInstance();
        PrizeMissionManager::createInstance();
    }

    // Seconds of frames with the clock moving and the manager ticked, as the global tick does.
    void run(float seconds) {
        // Steps at 60 frames a second, so 3.0 seconds gives 180 steps. Each step moves the clock,
        // ticks the manager and then runs a frame, because popups depend on both the tick and the
        // frame.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            clock->advance(1.0 / 60);
            PrizeMissionManager::getInstance()->update(1.0f / 60);
            frames(1);
        }
    }

    // Looks at the direct children of the scene and returns null when no popup is up, which the
    // tests use to see that one has ended.
    KivPrizeActionLayer* popup() const {
        for (ox::Node* child : scene->getChildren())
            if (auto* found = dynamic_cast<KivPrizeActionLayer*>(child))
                return found;
        return nullptr;
    }

    static const PrizeMissionInfo& mission(int index) {
        return *PrizeMissionManager::getInstance()->getPrizeMissionInfoByIndex(index);
    }
    static int fame() { return HeroDataCenter::getInstance()->getHeroFame(); }
};

// Both missions are complete before the first tick, so this shows the queue: one popup and one
// payment at a time.
TEST_F(KivPrizeLayerTest, CompletedMissionsShowTheirMedalPopupsOneAtATime) {
    start();
    PrizeMissionManager* missions = PrizeMissionManager::getInstance();
    missions->addItemCounts(40001, 2);
    missions->addOpenBoxCount(1);
    const int before = fame();
    // Just over one second, because the manager looks for completed missions once a second.
    run(1.1f);
    ASSERT_NE(popup(), nullptr);
    const KivPrizeAnimationLayer* card = popup()->getAnimationLayer();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getTitle()->getString(), "Bread");
    EXPECT_EQ(card->getPrestige()->getString(), "+10");
    EXPECT_GT(card->getIcon()->getContentSize().width, 0) << "the gold medal image";
    EXPECT_TRUE(mission(0).getIsReceived());
    EXPECT_EQ(fame(), before + 10);
    const std::vector<std::string> lines = ox::EventLog::texts("mission");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "prize mission 1 received, fame +10"), lines.end());

    // The box mission waits for the popup, which leaves after 5 seconds; the next tick shows the second.
    run(3.0f);
    EXPECT_FALSE(mission(1).getIsReceived());
    // Brings the first popup past its 5 seconds: 0.1 at most from the first run, then 3.0 and 2.1
    // more. The second mission is received only then, which lifts the fame by 20 to a total of 30.
    run(2.1f);
    EXPECT_TRUE(mission(1).getIsReceived());
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getAnimationLayer()->getTitle()->getString(), "Boxes");
    EXPECT_EQ(fame(), before + 30);
    run(5.2f);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(missions->getIsPlayingEffect());
}

// A popup can also end because its scene is torn down. The playing flag must be cleared then too,
// or the missions after it would wait without end.
TEST_F(KivPrizeLayerTest, APopupWhoseSceneGoesAwayLetsTheNextMissionFollow) {
    start();
    PrizeMissionManager::getInstance()->addItemCounts(40001, 2);
    run(1.1f);
    ASSERT_NE(popup(), nullptr);
    popup()->removeFromParent();
    EXPECT_FALSE(PrizeMissionManager::getInstance()->getIsPlayingEffect());
    PrizeMissionManager::getInstance()->addOpenBoxCount(1);
    run(1.1f);
    EXPECT_TRUE(mission(1).getIsReceived());
}

TEST_F(KivPrizeLayerTest, ThePageShowsTheMedalsTheShareAndEachMission) {
    start();
    // Two items complete mission 1, and the run receives it, before the page exists; the page must
    // therefore take its state from the manager at creation.
    PrizeMissionManager::getInstance()->addItemCounts(40001, 2);
    run(1.1f);
    KivPrizeLayer* page = KivPrizeLayer::layer();
    ASSERT_NE(page, nullptr);
    scene->addChild(page);

    // Medal labels read received over total for their type. Platinum has no mission here and shows
    // 0/0.
    EXPECT_EQ(page->getMedalCount(PRIZE_TYPE_GOLD)->getString(), "1/1");
    EXPECT_EQ(page->getMedalCount(PRIZE_TYPE_SILVER)->getString(), "0/1");
    EXPECT_EQ(page->getMedalCount(PRIZE_TYPE_COPPER)->getString(), "0/1");
    EXPECT_EQ(page->getMedalCount(PRIZE_TYPE_PLATINUM)->getString(), "0/0");
    // One of three missions received, 1 / 3, shown with two decimals.
    EXPECT_EQ(page->getPercentLabel()->getString(), "33.33%");
    EXPECT_EQ(page->getPrestigeLabel()->getString(), std::to_string(fame()));

    ASSERT_EQ(page->getRows().size(), 3u);
    const KivPrizeLayer::Row& received = page->getRows()[0];
    EXPECT_TRUE(received.receivedGroup->isVisible());
    EXPECT_FALSE(received.openGroup->isVisible());
    EXPECT_FALSE(received.progress->isVisible());
    EXPECT_EQ(received.title->getColor(), ox::Color3B(90, 249, 213));
    EXPECT_EQ(received.prestige->getString(), "Prestige+10");

    const KivPrizeLayer::Row& hidden = page->getRows()[1];
    // A mission with hide_prize set masks its description and progress while it is still open.
    EXPECT_EQ(hidden.desc->getString(), "?????");
    EXPECT_FALSE(hidden.progress->isVisible());
    EXPECT_TRUE(hidden.openGroup->isVisible());

    const KivPrizeLayer::Row& skillKill = page->getRows()[2];
    EXPECT_EQ(skillKill.desc->getString(), "Kill a mossling");
    // The target is 1 although param_count holds 4001, since for this mission type that column
    // names the monster and not a number of kills.
    EXPECT_EQ(skillKill.progress->getString(), "(0/1)");

    // Row 0 at the bottom, 90 points a row.
    EXPECT_EQ(received.body->getPositionY(), 0);
    // Row index 2 times 90 gives 180.
    EXPECT_EQ(skillKill.body->getPositionY(), 180);
    EXPECT_EQ(page->getScrollView()->getContainer()->getChildrenCount(), 3u);
}

// With zero missions the share must come out as 0.00% and a bar of no width, not as the result of
// dividing 0 by 0.
TEST_F(KivPrizeLayerTest, WithoutMissionsThePageIsEmpty) {
    start("");
    KivPrizeLayer* page = KivPrizeLayer::layer();
    ASSERT_NE(page, nullptr);
    for (int t = PRIZE_TYPE_GOLD; t <= PRIZE_TYPE_PLATINUM; ++t)
        EXPECT_EQ(page->getMedalCount(t)->getString(), "0/0");
    EXPECT_EQ(page->getPercentLabel()->getString(), "0.00%");
    EXPECT_EQ(page->getPercentBar()->getScaleX(), 0);
    EXPECT_TRUE(page->getRows().empty());
}

}  // namespace
