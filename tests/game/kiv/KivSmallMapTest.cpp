// The HUD's small map over a world layer: the window onto the minimap image that follows the hero, the hero
// marker, and the story goal as a marker inside the window or an arrow on its border.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BItemBox.h"
#include "Db3Reader.h"
#include "StoryManager.h"
#include "TreasureBoxManager.h"
#include "User.h"
#include "WorldLayer.h"
#include "engine/sprite/SpriteTestSupport.h"
#include "game/WorldTestSupport.h"
#include "kiv/KivGameUiLayer.h"
#include "kiv/KivSmallMap.h"
#include "save/SaveFile.h"
#include "sprite/Sprite.h"

namespace {

using worldtest::centre;

// The HUD with its small map and nothing else; the guide arrow and the goal marker are plain nodes.
constexpr const char* kHudLayout =
    "<node class=\"KivGameUiLayer\"><node member=\"small_map_layer\">"
    "<node class=\"KivSmallMap\" member=\"small_map\" size=\"248,120\"><node kind=\"Layer\" tag=\"1\"/></node>"
    "</node></node>";

class KivSmallMapTest : public worldtest::WorldFixture {
protected:
    void SetUp() override {
        worldtest::WorldFixture::SetUp();
        writeLayout("game_ui.kivi", kHudLayout);
        writeLayout("small_map_guide.kivi", "<node kind=\"Node\"/>");
        writeLayout("small_map_hint.kivi", "<node kind=\"Node\"/>");
        std::filesystem::create_directories(packagePath("program"));
        std::filesystem::copy_file(ORVIX_SOURCE_DIR "/content/program/ui_mcoin_js.png",
                                   packagePath("program/ui_mcoin_js.png"));
        // Maps of 992 x 480 points with a 496 x 240 minimap (r = 2) and one of 124 x 60 (narrower than the
        // window, r = 8); the home town of 40 x 30 tiles.
        ox_test::writePng(packagePath("map/mini_wide.png"), 496, 240);
        ox_test::writePng(packagePath("map/mini_narrow.png"), 124, 60);
        const maptest::Object spawn{"spawn", "0", centre(1, 1, 15).x, centre(1, 1, 15).y, {}};
        writeMap(10101, maptest::mapXml(31, 15, {{"level", "101"}, {"MiniMapFileName", "mini_wide.png"}}, {},
                                        {spawn}));
        writeMap(10102, maptest::mapXml(31, 15, {{"level", "101"}, {"MiniMapFileName", "mini_narrow.png"}}, {},
                                        {spawn}));
        writeMap(10103, maptest::mapXml(31, 15, {{"level", "101"}}, {}, {spawn}));
        writeMap(1000, maptest::mapXml(40, 30, {{"level", "0"}, {"MiniMapFileName", "mini_wide.png"}}, {},
                                       {{"spawn", "0", centre(1, 1, 30).x, centre(1, 1, 30).y, {}}}));
        gametest::makeDbRows(packagePath("data.db"), "ALTER TABLE story ADD COLUMN hint_position TEXT;");
        hintAt("10101#20#5");
        SaveFile::setWriteInterval(std::chrono::hours(1));
        SaveFile::createInstance(0);
        BItemBox::createInstance();
        TreasureBoxManager::createInstance();
        User::createInstance();
        m_scene = runScene();
        m_hud = KivGameUiLayer::layer();
        ASSERT_NE(m_hud, nullptr);
        m_scene->addChild(m_hud);
        m_world = WorldLayer::create();
        m_scene->addChild(m_world);
        m_map = m_hud->getSmallMap();
        ASSERT_NE(m_map, nullptr);
    }

    void TearDown() override {
        ox::Director::purgeDirector();
        StoryManager::deleteInstance();
        User::deleteInstance();
        TreasureBoxManager::deleteInstance();
        BItemBox::deleteInstance();
        SaveFile::deleteInstance();
        SaveFile::setWriteInterval(std::chrono::seconds(1));
        worldtest::WorldFixture::TearDown();
    }

    // The first story step leads to level 101 with this "hint_position" (the story is read again).
    void hintAt(const std::string& cell) {
        gametest::makeDbRows(packagePath("data.db"),
                             "UPDATE story SET level_id = 101, hint_position = '" + cell + "' WHERE id = 100;");
        Db3Reader::resetCopiedFlag();
        StoryManager::deleteInstance();
        StoryManager::createInstance();
    }

    void enter(unsigned mapId) {
        m_world->changeMap(mapId, 0);
        for (int frame = 0; frame < 10 && m_world->getChangeStep() != 0; ++frame)
            frames(1);
    }

    ox::Scene* m_scene = nullptr;
    KivGameUiLayer* m_hud = nullptr;
    WorldLayer* m_world = nullptr;
    KivSmallMap* m_map = nullptr;
};

TEST_F(KivSmallMapTest, TheWindowFollowsTheHeroAndTheMarkerLeavesTheCentreAtTheImageEdges) {
    struct Case {
        unsigned mapId;
        ox::Vec2 hero;   // map points
        ox::Vec2 image;  // the image's position in the window
        ox::Vec2 marker;  // the hero marker's, before half its width comes off
    };
    const Case cases[] = {
        // The wide image scrolls: at image point (50, 200) it stops at its left and top edges.
        {10101, {100, 400}, {0, -120}, {50, 80}},
        // In the middle the marker stays at the window's centre.
        {10101, {496, 240}, {-124, -60}, {124, 60}},
        // The narrow image is centred and the marker moves freely over it.
        {10102, {80, 400}, {62, 30}, {124 - 62 + 10, 60 - 30 + 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mapId);
        enter(c.mapId);
        ASSERT_NE(m_map->getImage(), nullptr);
        EXPECT_TRUE(m_map->getContainer()->isVisible());
        m_map->updateMapPosition(c.hero);
        EXPECT_EQ(m_map->getImage()->getPosition(), c.image);
        ASSERT_NE(m_map->getHeroMarker(), nullptr);
        const float half = m_map->getHeroMarker()->getContentSize().width / 2;
        EXPECT_EQ(m_map->getHeroMarker()->getPosition(), c.marker - ox::Vec2(half, 0));
    }

    // A map without a minimap hides the small map and shows no goal.
    enter(10103);
    EXPECT_EQ(m_map->getImage(), nullptr);
    EXPECT_FALSE(m_map->getContainer()->isVisible());
    EXPECT_FALSE(m_hud->isShowHint());
}

TEST_F(KivSmallMapTest, AGoalOutsideTheWindowShowsTheArrowThirteenPointsInsideItsBorder) {
    enter(10101);
    ASSERT_TRUE(m_hud->isShowHint());
    const ox::Vec2 goal = m_world->getCurrentMap()->positionForTileCoord(ox::Vec2(20, 5));
    EXPECT_EQ(m_hud->getHintPosition(), goal);

    // The hero at image point (50, 200), the goal far to the right: the arrow on the right border.
    m_map->updateMapPosition(ox::Vec2(100, 400));
    ASSERT_NE(m_map->getGuideArrow(), nullptr);
    EXPECT_TRUE(m_map->getGuideArrow()->isVisible());
    EXPECT_FALSE(m_map->getGoalMarker()->isVisible());
    EXPECT_FLOAT_EQ(m_map->getGuideArrow()->getPositionX(), KivSmallMap::kWindowWidth - 13);
    const ox::Vec2 h = ox::Vec2(50, 80) + (goal / 2 - ox::Vec2(50, 200));
    EXPECT_FLOAT_EQ(m_map->getGuideArrow()->getPositionY(), std::clamp(h.y, 13.0f, 120 - 13.0f));

    // The hero beside it: the goal marker at the goal, no arrow.
    m_map->updateMapPosition(goal - ox::Vec2(20, 0));
    EXPECT_TRUE(m_map->getGoalMarker()->isVisible());
    EXPECT_FALSE(m_map->getGuideArrow()->isVisible());
}

TEST_F(KivSmallMapTest, TheGoalComesFromTheStepsHintPositionOrTheHomeTownsGateTile) {
    struct Case {
        const char* hint;
        unsigned mapId;
        bool shown;
        ox::Vec2 tile;
    };
    const Case cases[] = {
        {"10101#20#5", 10101, true, {20, 5}},
        // A step without its three parts has no goal.
        {"10101#20", 10101, false, {}},
        {"", 10101, false, {}},
        // On a home map a step of another level leads to tile (22, 29) of the home town.
        {"10101#20#5", 1000, true, {22, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hint) + " on " + std::to_string(c.mapId));
        hintAt(c.hint);
        enter(c.mapId);
        EXPECT_EQ(m_hud->isShowHint(), c.shown);
        if (c.shown)
            EXPECT_EQ(m_hud->getHintPosition(), m_world->getCurrentMap()->positionForTileCoord(c.tile));
        m_map->updateMapPosition(ox::Vec2(100, 400));
        EXPECT_EQ(m_map->getGuideArrow()->isVisible() || m_map->getGoalMarker()->isVisible(), c.shown);
    }
}

}  // namespace
