/*
 * Tests for routes between maps, the object lists built per level, and loading maps from files.
 * The first group writes small maps into a test package, then asks the parser for a path through
 * their gates or the list writer for an XML document, and compares the whole result. The second
 * group works on the packaged demo maps, first as they are and then with random damage applied to
 * their text. Singletons such as the level table are shared by the whole process, so whatever a
 * test brings up has to be taken down before the next one runs.
 */
#include "LevelParser.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "CollectionDb.h"
#include "armature/ArmatureDataManager.h"
#include "battle/MonsterTeamDb.h"
#include "battle/SingleOutManager.h"
#include "kiv/KivLoaderFactory.h"
#include "layout/NodeLoaderLibrary.h"
#include "platform/HostCall.h"
#include "game/GameTestSupport.h"
#include "game/MapTestSupport.h"
#include "level/LevelDb.h"
#include "MapLayer.h"
#include "RoleDb.h"
#include "MapObjectListWriter.h"
#include "tmx/TmxMapData.h"

namespace {

using maptest::Object;

class MapRouteTest : public gametest::PackageFixture {
protected:
    // The singletons go first and the base fixture last, so none of them outlives the package set
    // up for the test.
    void TearDown() override {
        SingleOutManager::deleteInstance();
        LevelDb::deleteInstance();
        gametest::PackageFixture::TearDown();
    }
    // Passing withGroup as false leaves the object group out altogether, which is a different
    // input from a group with no objects in it.
    void writeMap(unsigned id, const std::vector<Object>& objects, bool withGroup = true) {
        gametest::writeText(packagePath("map/map_" + std::to_string(id) + ".tmx"),
                            maptest::mapXml(4, 4, {}, {}, objects, withGroup));
    }
    // The position counts y up from the bottom, while the file counts down. In these maps of 4
    // tiles by 32 pixels, y = 20 is written as 128 - 20 = 108, and the route tests expect 20 back
    // from the parser.
    static Object gate(unsigned target, float x, float y) {
        return Object{
            "trigger", "change_map", x, y, {{"target_map_id", std::to_string(target)}, {"spawn", "1"}}};
    }
};

// An ordinary level starts at its id times 100 plus 1, so 101 gives 10101 to 10120. Level 0 does
// not fit that formula and has its own range starting at 1000.
TEST_F(MapRouteTest, LevelsOwnTwentyMapsAndTheTownsOwnTheirs) {
    std::vector<unsigned> town = LevelParser::getLevelMapIds(0);
    ASSERT_EQ(town.size(), 20u);
    EXPECT_EQ(town.front(), 1000u);
    EXPECT_EQ(town.back(), 1019u);
    std::vector<unsigned> field = LevelParser::getLevelMapIds(101);
    EXPECT_EQ(field.front(), 10101u);
    EXPECT_EQ(field.back(), 10120u);
}

TEST_F(MapRouteTest, FindPathWalksTheGatesDepthFirstInTargetOrder) {
    // 1000 <-> 1001, 1000 -> 1003 -> 1004, 1001 -> 1004 (found second: 1000's gates are tried first);
    // 1002 is missing, 1005 has no way in.
    writeMap(1000, {{"spawn", "0", 16, 16, {}}, gate(1003, 100, 10), gate(1001, 50, 20)});
    writeMap(1001, {gate(1000, 5, 5), gate(1004, 7, 7)});
    // The second trigger carries a target_map_id but is not a change_map, so it must not open a
    // way to 1005.
    writeMap(1003, {gate(1004, 30, 40), {"trigger", "play_cutscenes", 1, 1, {{"target_map_id", "1005"}}}});
    writeMap(1004, {gate(1003, 1, 2)});
    writeMap(1005, {});
    struct RouteCase {
        unsigned from, to;
        bool found;
        std::vector<std::pair<unsigned, ox::Vec2>> path;
    };
    // Expected paths run backwards, from the target to the start. Each entry holds the gate to
    // take in that map, and the target has {0, 0} because no gate is left to take. For 1001 to
    // 1004, the gate to 1000 is tried before the direct one to 1004, 1000 leads on to 1003, and
    // 1003 reaches 1004, giving four entries instead of the shorter two.
    const RouteCase cases[] = {
        {1001, 1004, true, {{1004, {0, 0}}, {1003, {30, 40}}, {1000, {100, 10}}, {1001, {5, 5}}}},
        {1000, 1001, true, {{1001, {0, 0}}, {1000, {50, 20}}}},
        {1004, 1004, true, {{1004, {0, 0}}}},
        {1000, 1005, false, {}},
        {1000, 1002, false, {}},
    };
    LevelParser parser;
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        // The path starts with a stale entry to prove that findPath clears it, also when it
        // returns false: the failing cases expect an empty path.
        std::vector<HintMapPath> path{{9, {9, 9}}};
        EXPECT_EQ(parser.findPath(0, c.from, c.to, path), c.found);
        // Has to be an ASSERT, because the loop below indexes the expected path by the size of the
        // actual one.
        ASSERT_EQ(path.size(), c.path.size());
        for (size_t i = 0; i < path.size(); ++i) {
            EXPECT_EQ(path[i].mapId, c.path[i].first) << i;
            EXPECT_EQ(path[i].gatePoint, c.path[i].second) << i;
        }
    }
    // Five maps and not six: 1002 has no file and gets no entry, yet the maps after that gap are
    // still read.
    EXPECT_EQ(parser.getMaps().size(), 5u);
    EXPECT_EQ(parser.getMaps().at(1003).connects.size(), 1u) << "only change_map triggers are gates";
}

TEST_F(MapRouteTest, ALevelWithoutItsFirstMapStillSearchesTheOthers) {
    writeMap(10102, {gate(10105, 3, 4)});
    writeMap(10105, {});
    gametest::LogCapture log;
    LevelParser parser;
    std::vector<HintMapPath> path;
    EXPECT_TRUE(parser.findPath(101, 10102, 10105, path));
    EXPECT_EQ(path.size(), 2u);
    EXPECT_TRUE(log.lines().empty()) << "missing map ids are expected in a level";
}

// Level 0 starts at map 1000 and level 501 at map 50101. The single_out row names npc 2002 but not
// 2001, and only 2002 is expected in the list.
const char* kWriterTables =
    "CREATE TABLE level(id INTEGER, level_type INTEGER, map_id INTEGER);"
    "INSERT INTO level VALUES (0, 3, 1000), (501, 5, 50101);"
    "CREATE TABLE single_out(npcId INTEGER, levelId INTEGER, npc_mapid TEXT, itemId TEXT, mapId INTEGER,"
    " mapIndex INTEGER);"
    "INSERT INTO single_out VALUES (2002, 0, '1000#2', '70004#5', 1000, 9);";

// Fixing the indent and line break makes the text comparable byte for byte, whether the document
// was built in memory or loaded from a file.
std::string printed(const TiXmlDocument& doc) {
    TiXmlPrinter printer;
    printer.SetIndent("");
    printer.SetLineBreak("\n");
    doc.Accept(&printer);
    return printer.Str();
}

// Unlike findPath, the list stops at the first missing map file: 1003 is absent, so 1004 is left
// out. A map without an object group, such as 1001, is skipped without ending the walk.
TEST_F(MapRouteTest, TheMapObjectListOfATownListsItsCountableObjectsMapByMap) {
    package(kWriterTables);
    LevelDb::createInstance();
    writeMap(1000, {{"spawn", "0", 16, 16, {}},
                    {"collection", "101", 1, 1, {}},
                    {"npc", "2002", 1, 1, {}},
                    {"npc", "2001", 1, 1, {}},
                    {"coin", "0", 1, 1, {}},
                    {"monster", "1", 1, 1, {}},
                    {"hang_pet", "5", 1, 1, {}},
                    {"scenery", "3", 1, 1, {}}});
    writeMap(1001, {}, false);
    // A type that does not start with a number is listed as 0.
    writeMap(1002, {{"collection", "x7", 1, 1, {}}});
    writeMap(1004, {{"collection", "9", 1, 1, {}}});  // after the gap: not read
    TiXmlDocument doc;
    MapObjectListWriter::buildDocument(0, doc);
    EXPECT_EQ(printed(doc),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
              "<BigMaps>\n"
              "<level map_id=\"1000\">\n<objects>\n"
              "<collection name=\"collection\" type=\"101\" />\n"
              "<npc name=\"npc\" type=\"2002\" />\n"
              "<hang_pet name=\"hang_pet\" type=\"5\" />\n"
              "<scenery name=\"scenery\" type=\"3\" />\n"
              "</objects>\n</level>\n"
              "<level map_id=\"1002\">\n<objects>\n"
              "<collection name=\"collection\" type=\"0\" />\n"
              "</objects>\n</level>\n"
              "</BigMaps>\n");

    // A big map lists its first map with objects only.
    writeMap(50101, {}, false);
    writeMap(50102, {{"scenery", "4", 1, 1, {}}});
    writeMap(50103, {{"scenery", "5", 1, 1, {}}});
    MapObjectListWriter::buildDocument(501, doc);
    EXPECT_NE(printed(doc).find("map_id=\"50102\""), std::string::npos);
    EXPECT_EQ(printed(doc).find("50103"), std::string::npos);

    gametest::LogCapture log;
    ASSERT_TRUE(MapObjectListWriter::initSearchInfo(0));
    std::string path = writablePath("xml/map_xml_0.xml");
    EXPECT_EQ(MapObjectListWriter::getOutputPath(0), path);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(packagePath("xml/map_xml_0.xml")));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(path), std::string::npos);
    // Loading the file and printing it again compares content only, so the layout chosen for the
    // file on disk does not matter.
    TiXmlDocument written;
    ASSERT_TRUE(written.LoadFile(path));
    EXPECT_EQ(printed(written), printed([] {
                  TiXmlDocument d;
                  MapObjectListWriter::buildDocument(0, d);
                  return d;
              }()));

    // An unwritable folder is reported, not passed over.
    std::filesystem::remove_all(writablePath("xml"));
    // A plain file holding the folder's name blocks the write even for a user whom permission bits
    // would not stop.
    gametest::writeText(writablePath("xml"), "a file where the folder should be");
    gametest::LogCapture failed;
    EXPECT_FALSE(MapObjectListWriter::initSearchInfo(0));
    ASSERT_EQ(failed.lines().size(), 1u);
    EXPECT_NE(failed.lines()[0].find("cannot be written"), std::string::npos);
}

// The packaged demo maps load without a single complaint, and broken copies of them never bring the loader
// down: each mutation either loads or is refused with its one line.
class DemoMapsTest : public gametest::PackageFixture {};

// Binary mode keeps the bytes unchanged. A file that cannot be opened yields an empty string, so
// callers have to check for that.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const unsigned kDemoMaps[] = {1000, 1001, 10101, 10102, 10201, 20101, 30101};

TEST_F(DemoMapsTest, EveryDemoMapLoadsCleanly) {
    ox::FileUtils::getInstance()->setResourceRoot(ORVIX_PACKAGED_DIR);
    // The big-map objects are layout screens.
    KivLoaderFactory::registerLayoutLoaders();
    // The reader's flag is shared state, so it is reset before the tables are created from the new
    // resource root.
    Db3Reader::resetCopiedFlag();
    LevelDb::createInstance();
    CollectionDb::createInstance();
    MonsterTeamDb::createInstance();
    RoleDb::createInstance();
    auto host = std::make_shared<ox::ScriptedHostBackend>();
    // Answers the property lookup with a null string, so loading a map needs no real host behind
    // it.
    host->define("com/brindlework/orvix/Orvix", "getCustomProperty", "(Ljava/lang/String;)Ljava/lang/String;",
                 [](const std::vector<ox::HostValue>&) { return ox::HostValue::string(nullptr); });
    ox::HostCall::setBackend(host);
    for (unsigned id : kDemoMaps) {
        SCOPED_TRACE(id);
        gametest::LogCapture log;
        // Held inside the loop, so each map is released before the tables below are deleted.
        ox::RefPtr<MapLayer> map(MapLayer::create(id));
        ASSERT_NE(map.get(), nullptr);
        for (const std::string& line : log.lines())
            ADD_FAILURE() << line;
        EXPECT_FALSE(map->getSpawnPoint().empty());
        EXPECT_NE(map->getBlocksLayer(), nullptr);
    }
    ox::HostCall::setBackend(nullptr);
    RoleDb::deleteInstance();
    MonsterTeamDb::deleteInstance();
    CollectionDb::deleteInstance();
    LevelDb::deleteInstance();
    ox::ArmatureDataManager::destroyInstance();
    ox::NodeLoaderLibrary::purgeSharedLibrary();
}

TEST_F(DemoMapsTest, MutatedDemoMapsNeverCrashTheLoader) {
    // The fixed seed makes a failure repeatable, but a loaded map takes six more draws than a
    // refused one. A change in what the loader accepts therefore shifts all later mutations.
    std::mt19937 random(20240301);
    const std::string source = ORVIX_PACKAGED_DIR "/map/";
    std::filesystem::create_directories(packagePath("map"));
    // The map copies are loaded from the test package, so the files they refer to must be there
    // too. A demo map using another tile set or image needs that file copied here as well.
    std::filesystem::copy_file(source + "blocks.tsx", packagePath("map/blocks.tsx"));
    std::filesystem::copy_file(source + "blocks.png", packagePath("map/blocks.png"));
    std::filesystem::copy_file(source + "town_tiles.png", packagePath("map/town_tiles.png"));
    // Must remain an array, since the pick below takes its length from sizeof. The entries aim at
    // markup, numbers out of range and broken UTF-8.
    const char* kNoise[] = {"<", ">", "\"", "=", "/", "0", "-1", "99999999", "&", "\xd0", "zlib", "#"};
    int loaded = 0;
    int refused = 0;
    for (unsigned id : kDemoMaps) {
        const std::string original = readFile(source + "map_" + std::to_string(id) + ".tmx");
        ASSERT_FALSE(original.empty()) << id;
        for (int round = 0; round < 40; ++round) {
            std::string text = original;
            int edits = 1 + int(random() % 4);
            // Cutting at position 0 leaves nothing, and a further edit would then take a remainder
            // by zero, so the loop also stops on empty text.
            for (int e = 0; e < edits && !text.empty(); ++e) {
                size_t at = random() % text.size();
                switch (random() % 4) {
                    case 0:
                        text.resize(at);
                        break;  // cut short
                    case 1:
                        text[at] = char(random() % 256);
                        break;  // flip a byte
                    case 2:
                        // Removes 1 to 64 bytes, limited to what is left: at 990 of 1000 bytes, a
                        // draw of 51 removes only 10.
                        text.erase(at, std::min<size_t>(text.size() - at, 1 + random() % 64));
                        break;
                    default:
                        text.insert(at, kNoise[random() % (sizeof kNoise / sizeof *kNoise)]);
                        break;
                }
            }
            // Every round overwrites the same file, under an id that no demo map uses.
            gametest::writeText(packagePath("map/map_9999.tmx"), text);
            gametest::LogCapture log;
            ox::RefPtr<MapLayer> map(MapLayer::create(9999));
            if (map) {
                ++loaded;
                // The results of these calls are ignored; they only have to return, even for
                // points that may lie outside a damaged map.
                map->setViewpointCenter(ox::Vec2(float(random() % 2000), float(random() % 2000)));
                map->isWalkable(ox::Vec2(float(random() % 50), float(random() % 50)));
                map->hitTestTrigger(ox::Vec2(float(random() % 2000), float(random() % 2000)));
                map->getSpwanInfo(0);
            } else {
                ++refused;
                // A refusal has to leave a trace in the log, so a null map without any line fails
                // the test.
                EXPECT_GE(log.lines().size(), 1u);
            }
        }
    }
    // Both outcomes must occur among the 280 rounds, otherwise one of the branches above would
    // have checked nothing.
    EXPECT_GT(refused, 0);
    EXPECT_GT(loaded, 0);
}

}  // namespace
