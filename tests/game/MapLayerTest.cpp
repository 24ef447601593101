/*
 * Loads small generated maps into MapLayer and checks what it makes of them: map settings, tile
 * queries, roles, triggers, camera, spawn points, wave layers and weather. Each test writes a map
 * file, usually loads it through the fixture's load(), which puts the map under a parent node, and
 * then queries the layer. The database singletons are created from the packaged tables before a
 * map is loaded. Several tests count log lines exactly, so their maps must not cause unrelated
 * warnings.
 */
#include "MapLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "CollectableItem.h"
#include "CollectionDb.h"
#include "Monster.h"
#include "Npc.h"
#include "game/GameTestSupport.h"
#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/MonsterTeamDb.h"
#include "game/MapTestSupport.h"
#include "level/LevelDb.h"
#include "Trigger.h"
#include "misc/ParticleSystem.h"
#include "platform/HostCall.h"
#include "tmx/TmxTileMap.h"

namespace {

using maptest::Layer;
using maptest::Object;
using maptest::Props;

// The tests rely on a few links between these rows and the maps they write: collection 104 is a
// treasure box and 101 is not, and monster index 1 on map 1000 has role 4001.
constexpr const char* kTables =
    "CREATE TABLE level(id INTEGER, level_type INTEGER, map_id INTEGER, title TEXT);"
    "INSERT INTO level VALUES (0, 3, 1000, 'Home'), (101, 1, 10101, 'Field'), (501, 5, 50101, 'Wilds');"
    "CREATE TABLE collection(id INTEGER, level_id INTEGER, need_story_id INTEGER, treasure_box INTEGER);"
    "INSERT INTO collection VALUES (101, 0, 0, 0), (104, 0, 0, 1);"
    "CREATE TABLE monster_team(level_id INTEGER, map_id INTEGER, map_index INTEGER, role_id INTEGER);"
    "INSERT INTO monster_team VALUES (0, 1000, 1, 4001);";

class MapLayerTest : public gametest::PackageFixture {
protected:
    void SetUp() override {
        gametest::PackageFixture::SetUp();
        package(kTables);
        // The singletons read the tables on creation, so package() comes first.
        LevelDb::createInstance();
        CollectionDb::createInstance();
        MonsterTeamDb::createInstance();
        // The fixtures' tile set image.
        std::filesystem::create_directories(packagePath("map"));
        std::filesystem::copy_file(ORVIX_SOURCE_DIR "/content/map/blocks.png", packagePath("map/blocks.png"));
        ox::EventLog::clear();
    }
    void TearDown() override {
        // Releases the node holding the map first, before the databases and the armature data that
        // the map was built with are deleted.
        m_world = nullptr;
        // One test installs a scripted backend; clearing it here keeps its answers out of later
        // tests.
        ox::HostCall::setBackend(nullptr);
        MonsterTeamDb::deleteInstance();
        CollectionDb::deleteInstance();
        LevelDb::deleteInstance();
        ox::ArmatureDataManager::destroyInstance();
        ox::Director::purgeDirector();
        ox::EventLog::clear();
        gametest::PackageFixture::TearDown();
    }

    // The file name follows the pattern map/map_<id>.tmx, which is where MapLayer::create(id)
    // looks. Writing the same id again replaces the earlier map.
    void writeMap(unsigned id, const std::string& text) {
        gametest::writeText(packagePath("map/map_" + std::to_string(id) + ".tmx"), text);
    }
    void writeArmature(const std::string& name, const std::string& movement, int width, int height) {
        gametest::writeText(packagePath("armature/" + name + ".ExportJson"),
                            maptest::armatureJson(name, {movement}, width, height));
    }
    // The map inside a world layer stand-in, as the game holds it.
    MapLayer* load(unsigned id, const MapStateInfo& state = MapStateInfo()) {
        MapLayer* map = MapLayer::create(id, state);
        if (map) {
            // The fixture keeps one world at a time. Assigning a new one drops its reference to
            // the previous world, so a map pointer from an earlier load() should not be used after
            // the next. After a failed load the previous world stays.
            m_world = ox::Node::create();
            m_world->addChild(map);
        }
        return map;
    }

    ox::RefPtr<ox::Node> m_world;
};

bool anyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos)
            return true;
    }
    return false;
}

// %g drops needless decimals, so 100.0f is written as 100 and the expected strings stay short.
std::string at(const ox::Vec2& p) {
    char text[48];
    std::snprintf(text, sizeof text, " at (%g,%g)", p.x, p.y);
    return text;
}

// The characters, monsters and collectables the map made, as "npc 7 at (100,100)" lines in list order.
std::vector<std::string> roles(const MapLayer& map) {
    std::vector<std::string> out;
    for (const Npc* npc : map.getNpcs())
        out.push_back("npc " + std::to_string(npc->getId()) + at(npc->getPosition()));
    for (const Monster* monster : map.getMonsters())
        out.push_back("monster " + std::to_string(monster->getMonsterIndexInMap()) + " role " +
                      std::to_string(monster->getId()) + at(monster->getPosition()));
    for (const CollectableItem* item : map.getCollectableItems())
        out.push_back("collectable " + std::to_string(item->getCollectionId()) + at(item->getPosition()));
    return out;
}

// A map without a spawn point logs a line of its own, which would upset the tests that count log
// lines. Index 0 is the entry the maps are given by default here.
std::vector<Object> spawnAt(float x, float y) {
    return {Object{"spawn", "0", x, y, {}}};
}

TEST_F(MapLayerTest, MapPropertiesFillTheMapInfoAndShortListsKeepTheirDefaults) {
    writeMap(1000, maptest::mapXml(10, 8,
                                   {{"name", "Home"},
                                    {"bgm", "music/home.mp3"},
                                    {"level", "101"},
                                    {"MiniMapFileName", "mini/home.png"},
                                    {"MiniMapRegion", "1#2#300#200"},
                                    {"role_size_ratio", "0.8"},
                                    {"HeroMoveSpeedRatio", "1.25"},
                                    {"battle_bg_center", "3#4"},
                                    {"bg_color", "10#20#300"},
                                    {"magic_size_ratio", "6#2#0.5"},
                                    {"center_pos_x", "2"}},
                                   {}, spawnAt(16, 16)));
    // All the properties are well formed in this first map; the shortened lists follow in the
    // second half of the test.
    MapLayer* map = load(1000);
    ASSERT_NE(map, nullptr);
    const MapInfo& info = map->getMapInfo();
    EXPECT_STREQ(info.name, "Home");
    EXPECT_STREQ(info.music, "music/home.mp3");
    EXPECT_STREQ(info.miniMapFileName, "mini/home.png");
    EXPECT_EQ(info.level, 101u);
    EXPECT_EQ(info.miniMapRegion, ox::Rect(1, 2, 300, 200));
    EXPECT_FLOAT_EQ(info.roleSizeRatio, 0.8f);
    EXPECT_FLOAT_EQ(info.heroMoveSpeedRatio, 1.25f);
    EXPECT_EQ(info.battleBgCenter, ox::Vec2(3, 4));
    // The third colour part is given as 300 and is limited to the largest byte value, 255.
    EXPECT_EQ(info.bgColor[2], 255);
    EXPECT_EQ(info.sizeFalloffRowA, 6);
    EXPECT_FLOAT_EQ(info.sizeFalloffFactor, 0.5f);
    // The centre is given in tiles: 2 * 32 = 64 points across. With no center_pos_y the vertical
    // value is half the height, 8 * 32 / 2 = 128.
    EXPECT_EQ(map->getMapCenter(), ox::Vec2(64, 128)) << "x from center_pos_x, y half the map";
    EXPECT_EQ(map->getMapSize(), ox::Size(320, 256));
    ASSERT_NE(map->getBattleBgTexture(), nullptr);

    struct ShortCase {
        const char* key;
        const char* value;
    };
    // Each list lacks its last part or parts. An incomplete list is dropped as a whole, with one
    // log line naming the file and the key, so the parts that were given have no effect either.
    for (const ShortCase& c : {ShortCase{"MiniMapRegion", "1#2#3"}, ShortCase{"battle_bg_center", "3"},
                               ShortCase{"bg_color", "10#20"}, ShortCase{"magic_size_ratio", "6#2"}}) {
        SCOPED_TRACE(c.key);
        writeMap(1001, maptest::mapXml(10, 8, {{c.key, c.value}}, {}, spawnAt(16, 16)));
        gametest::LogCapture log;
        MapLayer* shortMap = load(1001);
        ASSERT_NE(shortMap, nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(anyContains(log.lines(), "map/map_1001.tmx"));
        EXPECT_TRUE(anyContains(log.lines(), c.key));
        const MapInfo& d = shortMap->getMapInfo();
        EXPECT_EQ(d.miniMapRegion, ox::Rect());
        // The default centre is the middle of the map in tiles: 10 / 2 and 8 / 2.
        EXPECT_EQ(d.battleBgCenter, ox::Vec2(5, 4));
        EXPECT_EQ(d.bgColor[0], 0);
        EXPECT_EQ(d.sizeFalloffRowA, -1);
        EXPECT_FLOAT_EQ(d.sizeFalloffFactor, 1.0f);
    }
}

TEST_F(MapLayerTest, TileCoordinatesWalkabilityAndAreaTypes) {
    // 4 x 3 tiles; the blocks layer: row 0 has a tile without properties, one of "grass" and one with other
    // properties.
    writeMap(1000, maptest::mapXml(4, 3, {}, {Layer{"ground", {}, {}}, Layer{"blocks", {1, 2, 3, 0}, {}}},
                                   spawnAt(16, 16)));
    MapLayer* map = load(1000);
    ASSERT_NE(map, nullptr);
    // The blocks layer only supplies data for walking and area types, so its tiles are not drawn.
    EXPECT_FALSE(map->getBlocksLayer()->isVisible());
    struct Conversion {
        ox::Vec2 position;
        ox::Vec2 tile;
    };
    // Positions count upward from the bottom, tile rows downward from the top. On this map, 96
    // points high, y = 64.1 is 31.9 below the top and falls in row 0, while y = 64 is exactly 32
    // below and falls in row 1.
    for (const Conversion& c : {Conversion{{0, 96}, {0, 0}}, Conversion{{31.9f, 64.1f}, {0, 0}},
                                Conversion{{32, 64}, {1, 1}}, Conversion{{127, 1}, {3, 2}}}) {
        EXPECT_EQ(map->tileCoordForPosition(c.position), c.tile) << c.position.x << "," << c.position.y;
    }
    // The result is the tile's centre: half a tile from the left, 16, and half a tile below the
    // top, 96 - 16 = 80.
    EXPECT_EQ(map->positionForTileCoord(ox::Vec2(0, 0)), ox::Vec2(16, 80));
    EXPECT_EQ(map->positionForTileCoord(ox::Vec2(3, 2)), ox::Vec2(112, 16));

    struct Walk {
        ox::Vec2 tile;
        bool walkable;
        const char* area;
    };
    // The last three cases lie outside the map to the left, to the right and below. They are not
    // walkable, yet have no area type, unlike a blocking tile, which reports NotWalkable.
    const Walk cases[] = {
        {{0, 0}, false, "NotWalkable"},  // a blocks tile without properties
        {{1, 0}, true, "grass"},
        {{2, 0}, true, ""},  // properties, but no area type
        {{3, 0}, true, ""},  // empty cell
        {{0, 1}, true, ""},
        {{-1, 0}, false, ""},
        {{4, 0}, false, ""},
        {{0, 3}, false, ""},
    };
    for (const Walk& c : cases) {
        SCOPED_TRACE(std::to_string(c.tile.x) + "," + std::to_string(c.tile.y));
        EXPECT_EQ(map->isWalkable(c.tile), c.walkable);
        EXPECT_EQ(map->getMapAreaType(c.tile), c.area);
    }
    // Tile (0, 0) was blocked in the cases above, so this shows that a map can be opened up while
    // it is in use.
    map->setWalkable(ox::Vec2(0, 0));
    EXPECT_TRUE(map->isWalkable(ox::Vec2(0, 0)));

    writeMap(1001, maptest::mapXml(4, 3, {}, {Layer{"ground", {1, 1, 1}, {}}}, spawnAt(16, 16)));
    MapLayer* open = load(1001);
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isWalkable(ox::Vec2(0, 0))) << "no blocks layer";
    EXPECT_EQ(open->getMapAreaType(ox::Vec2(0, 0)), "");
}

TEST_F(MapLayerTest, TheMapStateLeavesOutWhatWasRemovedExceptTreasureBoxes) {
    writeMap(1000, maptest::mapXml(10, 10, {}, {},
                                   {{"spawn", "0", 16, 16, {}},
                                    {"npc", "7", 100, 100, {}},
                                    {"monster", "1", 200, 200, {}},
                                    {"collection", "101", 64, 64, {}},
                                    {"collection", "104", 96, 96, {}},
                                    {"trigger", "play_cutscenes", 160, 160, {}}}));
    struct StateCase {
        const char* label;
        MapStateInfo state;
        std::vector<std::string> expected;
        size_t triggers;
    };
    MapStateInfo everything;
    // Characters are recorded by id, the other objects by their position on the map. The positions
    // must therefore equal those in the map file.
    everything.removedNpcIds = {7};
    everything.removedMonsters = {{200, 200}};
    everything.removedCollectables = {{64, 64}, {96, 96}};
    everything.removedTriggers = {{160, 160}};
    // Near misses: another character id, and positions one point off. Nothing may be left out for
    // these, so the match has to be exact.
    MapStateInfo elsewhere;
    elsewhere.removedNpcIds = {8};
    elsewhere.removedMonsters = {{201, 200}};
    elsewhere.removedCollectables = {{65, 64}};
    const StateCase cases[] = {
        {"nothing removed",
         MapStateInfo(),
         {"npc 7 at (100,100)", "monster 1 role 4001 at (200,200)", "collectable 101 at (64,64)",
          "collectable 104 at (96,96)"},
         1},
        {"everything removed", everything, {"collectable 104 at (96,96)"}, 0},
        {"other objects removed",
         elsewhere,
         {"npc 7 at (100,100)", "monster 1 role 4001 at (200,200)", "collectable 101 at (64,64)",
          "collectable 104 at (96,96)"},
         1},
    };
    // The same file is loaded for each case and only the state differs. In the second case
    // collectable 104 is listed as removed and still appears, because its row marks it as a
    // treasure box.
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.label);
        ox::EventLog::clear();
        MapLayer* map = load(1000, c.state);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(roles(*map), c.expected);
        EXPECT_EQ(map->getTriggers().size(), c.triggers);
        // The map keeps the state it was given, so what was removed earlier is carried on to the
        // next load.
        EXPECT_EQ(map->getMapStateInfo().removedNpcIds, c.state.removedNpcIds);
    }
}

TEST_F(MapLayerTest, ACharacterWithNeedServerFlagNeedsANonZeroRemoteValue) {
    writeMap(1000, maptest::mapXml(
                       10, 10, {}, {},
                       {{"spawn", "0", 16, 16, {}}, {"npc", "7", 100, 100, {{"NeedServerFlag", "Scout"}}}}));
    struct FlagCase {
        const char* value;  // null: no such remote value
        bool created;
    };
    // Any number other than zero lets the character appear. Zero, an empty value and a missing
    // value all keep it out.
    for (const FlagCase& c : {FlagCase{"1", true}, FlagCase{"2", true}, FlagCase{"0", false},
                              FlagCase{nullptr, false}, FlagCase{"", false}}) {
        SCOPED_TRACE(c.value ? c.value : "missing");
        auto backend = std::make_shared<ox::ScriptedHostBackend>();
        const char* value = c.value;
        backend->define("com/brindlework/orvix/Orvix", "getCustomProperty",
                        "(Ljava/lang/String;)Ljava/lang/String;",
                        [value](const std::vector<ox::HostValue>& args) {
                            EXPECT_EQ(args.at(0).s, "Scout");
                            return ox::HostValue::string(value);
                        });
        // The backend is in place before loading, since the map decides during load() whether to
        // create the character.
        ox::HostCall::setBackend(backend);
        ox::EventLog::clear();
        MapLayer* map = load(1000);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getNpcs().size(), c.created ? 1u : 0u);
    }
}

TEST_F(MapLayerTest, AGateIsHitTestedWithABoxAtLeast88PointsWide) {
    // The triggers name only a movement, changmap_point or map_gate; these two armature files are
    // the ones that provide them.
    writeArmature("sc_ef", "changmap_point", 44, 60);
    writeArmature("MapCommon", "map_gate", 100, 50);
    writeMap(1000, maptest::mapXml(20, 20, {}, {},
                                   {{"spawn", "0", 16, 16, {}},
                                    {"trigger", "change_map", 200, 100, {{"armature", "changmap_point"}}},
                                    {"trigger", "change_map", 400, 100, {{"armature", "map_gate"}}},
                                    {"trigger", "change_map", 600, 100, {}}}));
    MapLayer* map = load(1000);
    ASSERT_NE(map, nullptr);
    std::vector<Trigger*> gates;
    map->getChangeMapTriggers(gates);
    ASSERT_EQ(gates.size(), 3u);
    ASSERT_NE(gates[0]->getArmature(), nullptr);
    // The content size stays that of the armature. The widening checked below applies to the hit
    // test alone.
    EXPECT_EQ(gates[0]->getContentSize(), ox::Size(44, 60));
    struct HitCase {
        ox::Vec2 point;
        int gate;  // -1: none
    };
    // The edges belong to the box. Doubling 44 x 60 gives x from 156 to 244 and y from 100 to 220,
    // so 155 and 221 miss. The second gate spans x 350 to 450 and y 100 to 150, and the square
    // spans x 556 to 644 and y 100 to 188.
    const HitCase cases[] = {
        // 44 x 60 widened twice: 88 x 120 standing on (200, 100), centred.
        {{156, 100}, 0},
        {{244, 220}, 0},
        {{155, 100}, -1},
        {{200, 221}, -1},
        {{200, 99}, -1},
        // 100 x 50 is wide enough and stays as it is.
        {{350, 150}, 1},
        {{349, 120}, -1},
        {{400, 151}, -1},
        // Without an armature: an 88-point square.
        {{556, 100}, 2},
        {{644, 188}, 2},
        {{645, 100}, -1},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        Trigger* hit = map->hitChangeMapTrigger(c.point);
        EXPECT_EQ(hit, c.gate < 0 ? nullptr : gates[size_t(c.gate)]);
        // Asking twice must give the same answer: unlike hitTestTrigger(), this test does not
        // remember that the gate was already hit.
        EXPECT_EQ(hit, map->hitChangeMapTrigger(c.point)) << "gates fire on every test";
    }
    // A hidden gate cannot be hit, even at its own position.
    gates[0]->setVisible(false);
    EXPECT_EQ(map->hitChangeMapTrigger(ox::Vec2(200, 100)), nullptr);
}

TEST_F(MapLayerTest, ATriggerFiresOnceEachTimeTheHeroEntersIt) {
    // The trigger stands on tile (5, 5) of a 10 x 10 map (its centre is (176, 144)).
    writeMap(1000, maptest::mapXml(
                       10, 10, {}, {},
                       {{"spawn", "0", 16, 16, {}},
                        {"trigger", "play_cutscenes", 176, 144, {{"cutscenes_id", "3"}, {"trigger_id", "4"}}},
                        {"trigger", "start_battle", 16, 300, {{"need_story_id", "4010102"}}}}));
    MapLayer* map = load(1000);
    ASSERT_NE(map, nullptr);
    Trigger* trigger = map->getTriggers()[0];
    EXPECT_EQ(trigger->getType(), Trigger::TriggerTypePlayCutscenes);
    EXPECT_EQ(trigger->getUintProperty("cutscenes_id"), 3u);
    EXPECT_STREQ(trigger->getStringProperty("name"), "trigger");
    struct Step {
        ox::Vec2 hero;
        bool fires;
    };
    // The order matters, because each step depends on whether the previous one left the hero
    // inside. Distance is measured in tiles: (208, 144) is one tile away and still inside, (272,
    // 144) is three away and leaves, and (208, 176) is a diagonal step of about 1.41, within 1.5,
    // so it enters again.
    const Step steps[] = {
        {{16, 16}, false},    // far away
        {{176, 144}, true},   // on its tile
        {{180, 150}, false},  // still inside
        {{208, 144}, false},  // the next tile is within 1.5 tiles
        {{272, 144}, false},  // out
        {{208, 176}, true},   // back in, diagonally one tile away
        {{176, 144}, false},
    };
    int index = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(index++);
        EXPECT_EQ(map->hitTestTrigger(s.hero), s.fires ? trigger : nullptr);
    }
    map->showTriggerById(4, false);
    EXPECT_FALSE(trigger->isVisible());
    // A trigger without need_story_id is shown again by the story update, which undoes the hiding
    // above. The other trigger needs step 4010102, which 0 does not match.
    map->updateByStoryId(0);
    EXPECT_TRUE(trigger->isVisible());
    EXPECT_FALSE(map->getTriggers()[1]->isVisible()) << "its story step is not the current one";
    map->removeTriggerById(4);
    ASSERT_EQ(map->getTriggers().size(), 1u);
    // Removal by id is recorded as a position, the form in which the map state identifies triggers
    // on the next load.
    EXPECT_EQ(map->getMapStateInfo().removedTriggers, (std::vector<ox::Vec2>{{176, 144}}));
    map->removeTrigger(trigger);  // no longer on the map
    // Removing a trigger that has already gone must not record it a second time.
    EXPECT_EQ(map->getMapStateInfo().removedTriggers.size(), 1u);
    // The file still holds two triggers; the recorded position is what leaves one of them out.
    MapLayer* again = load(1000, map->getMapStateInfo());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getTriggers().size(), 1u);
}

TEST_F(MapLayerTest, TheCameraStaysInsideTheMapAndFarLayersScrollAboutItsCentre) {
    // 1280 x 960 pixels behind a 960 x 640 window; the far layer repeats left and right.
    writeMap(1000, maptest::mapXml(40, 30, {{"center_pos_x", "20"}, {"center_pos_y", "15"}},
                                   {Layer{"ground", {}, {}},
                                    Layer{"hills", {1}, {{"farparamx", "-0.5"}, {"farparamy", "0.25"}}}},
                                   spawnAt(16, 16)));
    MapLayer* map = load(1000);
    ASSERT_NE(map, nullptr);
    // One far layer in the file becomes three entries: the layer itself and a copy on either side,
    // shifted by the map width of 40 * 32 = 1280 points.
    ASSERT_EQ(map->getFarLayers().size(), 3u);
    ox::TmxTileMap* tiles = map->getTileMap();
    ox::TmxTileLayer* hills = tiles->getLayer("hills");
    EXPECT_EQ(map->getFarLayers()[1].offset, ox::Vec2(-1280, 0));
    EXPECT_EQ(map->getFarLayers()[2].offset, ox::Vec2(1280, 0));
    EXPECT_EQ(map->getFarLayers()[1].layer->getTileGIDAt(ox::Vec2(0, 0)), 1u)
        << "the repeat has the layer's tiles";
    EXPECT_EQ(map->getFarLayers()[1].layer->getParent(), tiles);
    struct CameraCase {
        ox::Vec2 center;
        ox::Vec2 world;
        ox::Vec2 hills;
    };
    // Half the window is 480 x 320, so the centre is held between (480, 320) and (800, 640), and
    // the world moves to the half window minus that centre. For 700.7 this gives -220.7, cut to
    // the whole point -220. The hills use the uncut distance from the map centre, 60.7 * -0.5.
    const CameraCase cases[] = {
        {{0, 0}, {0, 0}, {-0.5f * (480 - 640), 0.25f * (320 - 480)}},
        {{640, 480}, {-160, -160}, {0, 0}},
        {{700.7f, 500.2f}, {-220, -180}, {-0.5f * 60.7f, 0.25f * 20.2f}},
        {{5000, 5000}, {-320, -320}, {-0.5f * 160, 0.25f * 160}},
    };
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.center.x) + "," + std::to_string(c.center.y));
        map->setViewpointCenter(c.center);
        EXPECT_TRUE(m_world->getPosition().fuzzyEquals(c.world, 0.01f));
        EXPECT_TRUE(hills->getPosition().fuzzyEquals(c.hills, 0.01f));
        // A repeat keeps its offset of one map width from the original, whatever the camera does.
        EXPECT_TRUE(
            map->getFarLayers()[2].layer->getPosition().fuzzyEquals(c.hills + ox::Vec2(1280, 0), 0.01f));
    }
    // A map narrower and lower than the window sits against its left and bottom edges; the world layer's own
    // offset centres it.
    writeMap(1001, maptest::mapXml(20, 10, {}, {}, spawnAt(16, 16)));
    MapLayer* small = load(1001);
    ASSERT_NE(small, nullptr);
    small->setViewpointCenter(ox::Vec2(100, 100));
    EXPECT_EQ(m_world->getPosition(), ox::Vec2(480 - 160, 320 - 0));
}

TEST_F(MapLayerTest, RolesShrinkBetweenTheRowsOfTheSizeFalloff) {
    // Rows 8 and 2 of a 10-row map: their centres are at y 48 and 240.
    writeMap(1000, maptest::mapXml(10, 10, {{"role_size_ratio", "0.8"}, {"magic_size_ratio", "8#2#0.5"}}, {},
                                   spawnAt(16, 16)));
    MapLayer* map = load(1000);
    ASSERT_NE(map, nullptr);
    struct RatioCase {
        float y;
        float ratio;
    };
    // The base ratio 0.8 holds at row 8 and is halved at row 2, with a straight line between: y =
    // 144 is midway, so 0.8 * 0.75 = 0.6. Outside the two rows there is no falloff at all, so one
    // point beyond row 2 the ratio is back at 0.8.
    for (const RatioCase& c : {RatioCase{48, 0.8f}, RatioCase{240, 0.4f}, RatioCase{144, 0.6f},
                               RatioCase{47, 0.8f}, RatioCase{241, 0.8f}}) {
        EXPECT_FLOAT_EQ(map->getRoleSizeRatio(ox::Vec2(100, c.y)), c.ratio) << c.y;
    }
}

TEST_F(MapLayerTest, SpawnPointsFallBackToTheSmallestIndexAndThenToTheMapsCentre) {
    writeMap(1000,
             maptest::mapXml(10, 10, {}, {},
                             {{"spawn", "3", 30, 40, {{"face_to", "1"}}}, {"stop_car", "5", 50, 60, {}}}));
    MapLayer* map = load(1000);
    ASSERT_NE(map, nullptr);
    // Objects of type stop_car are found as spawn points too, under their own index.
    EXPECT_EQ(map->getSpwanInfo(5).position, ox::Vec2(50, 60));
    // There is no index 0, so the smallest one present, 3, is used together with its facing.
    EXPECT_EQ(map->getSpwanInfo(0).position, ox::Vec2(30, 40));
    EXPECT_EQ(map->getSpwanInfo(0).faceTo, 1);

    writeMap(1001, maptest::mapXml(10, 8, {}, {}, {}));
    gametest::LogCapture log;
    MapLayer* empty = load(1001);
    ASSERT_NE(empty, nullptr);
    // Half of 10 x 32 by 8 x 32 points. The lookup still gives a usable position, and the log has
    // a single line about the missing spawn point.
    EXPECT_EQ(empty->getSpwanInfo(0).position, ox::Vec2(160, 128));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(anyContains(log.lines(), "map/map_1001.tmx: no spawn point"));
}

TEST_F(MapLayerTest, WaveLayersNeedAPositiveWaveAndKeepTheirDefaultsWhenAPartIsMissing) {
    writeMap(
        1000,
        maptest::mapXml(
            10, 10, {},
            {Layer{"calm",
                   {},
                   {{"wave", "0"}, {"time", "1"}, {"amplitude", "3"}, {"horizontal", "1"}, {"vertica", "1"}}},
             Layer{"still", {}, {{"wave", "-2"}}},
             Layer{"sea",
                   {},
                   {{"wave", "1"},
                    {"time", "2"},
                    {"amplitude", "4"},
                    {"horizontal", "1"},
                    {"vertica", "0"},
                    {"zorder", "-3"}}},
             Layer{"pond", {}, {{"wave", "1"}, {"time", "2"}, {"amplitude", "4"}, {"horizontal", "0"}}}},
            spawnAt(16, 16)));
    gametest::LogCapture log;
    MapLayer* map = load(1000);
    ASSERT_NE(map, nullptr);
    // The layers with wave 0 and -2 do not wave, even though calm gives a complete set of the
    // other values.
    ASSERT_EQ(map->getWaveLayers().size(), 2u);
    const WaveLayer& sea = map->getWaveLayers()[0];
    EXPECT_EQ(sea.layer->getLayerName(), "sea");
    EXPECT_EQ(sea.layer->getZOrder(), -3);
    EXPECT_FLOAT_EQ(sea.time, 2);
    EXPECT_FALSE(sea.vertical);
    const WaveLayer& pond = map->getWaveLayers()[1];
    // The pond lacks the key vertica, so its whole set falls back to the defaults: the given time
    // 2, amplitude 4 and horizontal 0 are all ignored. It still counts as a wave layer, and the
    // one log line names it.
    EXPECT_FLOAT_EQ(pond.time, 0);
    EXPECT_FLOAT_EQ(pond.amplitude, 10);
    EXPECT_TRUE(pond.horizontal);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(anyContains(log.lines(), "pond"));
    // A waving layer runs exactly one action; a layer without a wave runs none.
    EXPECT_EQ(sea.layer->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(map->getTileMap()->getLayer("calm")->getNumberOfRunningActions(), 0u);
}

TEST_F(MapLayerTest, ShowingTheMapSetsTheClearColourAndWeatherReplacesItself) {
    writeMap(1000, maptest::mapXml(10, 10, {{"bg_color", "51#102#255"}}, {}, spawnAt(16, 16)));
    gametest::writeText(packagePath("particle/rain.xml"), "<particles totalParticles=\"10\"/>");
    MapLayer* map = load(1000);
    ASSERT_NE(map, nullptr);
    // The clear colour is taken from bg_color when the map is shown, each part divided by 255: 51
    // gives 0.2, 102 gives 0.4 and 255 gives 1.
    map->setVisible(true);
    EXPECT_EQ(ox::Director::getInstance()->getClearColor(), ox::Color4F(0.2f, 0.4f, 1, 1));
    map->setWeather("particle/rain.xml");
    ox::ParticleSystem* first = map->getWeather();
    ASSERT_NE(first, nullptr);
    // Setting the same file again starts a new system instead of keeping the running one. The old
    // system stops emitting but stays for its fade.
    map->setWeather("particle/rain.xml");
    ASSERT_NE(map->getWeather(), nullptr);
    EXPECT_NE(map->getWeather(), first);
    EXPECT_FALSE(first->isActive());
    EXPECT_EQ(first->getNumberOfRunningActions(), 1u) << "the first fades out, then goes";
    // An empty name clears the weather, and stopping when there is none left has to be harmless,
    // so the calls are repeated.
    map->setWeather("");
    map->stopWeather();
    map->stopWeather();
    EXPECT_EQ(map->getWeather(), nullptr);
}

// One unreadable map. The label appears in failure output, and the fault is a fragment that the
// logged line has to contain.
struct BrokenMapCase {
    const char* label;
    std::string text;  // empty: no file
    const char* fault;
};

TEST_F(MapLayerTest, AMapThatCannotBeReadGivesNoMapLayerAndOneLine) {
    // The last case gives two values for a layer of 2 x 2 cells, so the count does not match the
    // declared size.
    const BrokenMapCase cases[] = {
        {"missing", "", "the file cannot be read"},
        {"infinite",
         R"(<map orientation="orthogonal" infinite="1" width="2" height="2" tilewidth="32" tileheight="32"/>)",
         "infinite"},
        {"staggered", R"(<map orientation="staggered" width="2" height="2" tilewidth="32" tileheight="32"/>)",
         "orthogonal"},
        {"missing tile set",
         R"(<map width="2" height="2" tilewidth="32" tileheight="32"><tileset firstgid="1" source="no.tsx"/></map>)",
         "tile set map/no.tsx"},
        {"tile count",
         R"(<map width="2" height="2" tilewidth="32" tileheight="32"><layer name="g" width="2" height="2"><data encoding="csv">1,1</data></layer></map>)",
         "holds 2 tiles, not 2 x 2"},
    };
    // Raised before each case, so that each one has its own file name and the missing file really
    // is missing, with no map left over from another case.
    unsigned id = 2000;
    for (const BrokenMapCase& c : cases) {
        SCOPED_TRACE(c.label);
        ++id;
        if (!c.text.empty())
            writeMap(id, c.text);
        gametest::LogCapture log;
        // Calls create() directly, since only the null result matters here and no world node is
        // needed.
        EXPECT_EQ(MapLayer::create(id), nullptr);
        // One fault gives one line, and that line has to carry both the map's path and the reason.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(anyContains(log.lines(), "map/map_" + std::to_string(id) + ".tmx"));
        EXPECT_TRUE(anyContains(log.lines(), c.fault)) << log.lines()[0];
    }
}

}  // namespace
