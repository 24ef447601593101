/*
 * Writes small TMX maps into a scratch root, loads them with ox::TmxMapData::load and compares the
 * result with known values. mapText builds one fixture map around a tile set and a tile data
 * element from tmxtest, so the same expectations can be checked for different encodings and for
 * inline and external tile sets. Broken maps go through the same load call and must give null plus
 * one captured log line. Two further tests check the text conversions of ox::TmxValue and, where
 * they are installed, example maps shipped with the Tiled editor. A LogLines object must exist
 * before the load whose messages it is to catch.
 */
#include "tmx/TmxMapData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/armature/AnimTestSupport.h"
#include "engine/tmx/TmxTestSupport.h"

namespace {

using tmxtest::Encoding;

// Shared by the inline and the external form, so both must yield the same tiles. Tile ids here
// count from 0 within the set; with firstgid 1, id 1 becomes gid 2 in the map. Tile 0 has an
// element but no properties, which the tests tell apart from a tile with properties.
const char* kTilesetBody =
    R"(<image source="ground.png" width="64" height="64"/>
  <tile id="0" probability="0.5"/>
  <tile id="1">
   <properties>
    <property name="AreaType" value="Grass"/>
    <property name="cost" type="int" value="3"/>
   </properties>
  </tile>)";

// Here firstgid stands beside the tile set's own attributes, because the set is written straight
// into the map.
std::string inlineTileset() {
    return std::string(R"(<tileset firstgid="1" name="ground" tilewidth="32" tileheight="32" tilecount="4" columns="2">
  )") + kTilesetBody + "\n </tileset>";
}

// Carries no firstgid: that number belongs to the map, which gives it on the element whose source
// attribute names this file.
std::string externalTileset() {
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" name="ground" tilewidth="32" tileheight="32" tilecount="4" columns="2">
 )") + kTilesetBody + "\n</tileset>\n";
}

// Three tiles across, two down; the second row has tiles flipped every way.
const std::vector<uint32_t> kRawTiles = {1, 2, 0, 2 | ox::kTmxFlippedHorizontally,
                                         1 | ox::kTmxFlippedVertically | ox::kTmxFlippedDiagonally,
                                         3 | ox::kTmxRotatedHexagonal120};

// The map is 3 x 2 tiles of 32 pixels, so 96 x 64 pixels; the height of 64 is what the expected
// object y values are worked out from. The ground layer takes its cells from kRawTiles in the
// given encoding. extraLayers lands between the two object groups, so a test can see whether its
// content keeps its place in the file order. The npc object has a custom property named x that
// clashes with its x attribute.
std::string mapText(const std::string& tileset, Encoding encoding, const std::string& extraLayers = "") {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" width="3" height="2" tilewidth="32" tileheight="32" infinite="0">
 <properties>
  <property name="name" value="Fixture"/>
  <property name="level" type="int" value="101"/>
  <property name="role_size_ratio" type="float" value="0.75"/>
  <property name="indoor" type="bool" value="true"/>
  <property name="outdoor" type="bool" value="false"/>
  <property name="note">as element text</property>
 </properties>
 )" + tileset + R"(
 <layer id="1" name="ground" width="3" height="2">
  <properties>
   <property name="zorder" type="int" value="-2"/>
   <property name="farparamx" type="float" value="-0.5"/>
  </properties>
  )" + tmxtest::dataElement(kRawTiles, 3, encoding) + R"(
 </layer>
 <objectgroup id="2" name="objects">
  <object id="1" name="spawn" type="0" x="16" y="48"/>
  <object id="2" name="npc" class="2001" x="40.5" y="10">
   <properties>
    <property name="Story-4010101" type="bool" value="true"/>
    <property name="move_speed_ratio" type="float" value="1.5"/>
    <property name="x" value="ignored"/>
   </properties>
  </object>
  <object id="3" x="0" y="0"/>
 </objectgroup>
 )" + extraLayers + R"(
 <objectgroup id="3" name="second"/>
</map>
)";
}

struct ReadCase {
    const char* label;
    Encoding encoding;
    // Also decides which directory the image path is resolved against.
    bool externalSet;
};

class TmxMapDataTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so files written by one test do not belong
    // to another's root.
    animtest::ScratchRoot m_root;
};

// The eight cases pair each encoding except plain XML and plain base64 with both forms of tile
// set; the expected cells are the same throughout, and just the image path differs.
TEST_F(TmxMapDataTest, ReadsEveryEncodingWithEitherFormOfTileSet) {
    const ReadCase cases[] = {
        {"xml inline", Encoding::Xml, false},         {"csv inline", Encoding::Csv, false},
        {"base64 external", Encoding::Base64, true},  {"zlib inline", Encoding::Zlib, false},
        {"zlib external", Encoding::Zlib, true},      {"gzip external", Encoding::Gzip, true},
        {"csv external", Encoding::Csv, true},        {"gzip inline", Encoding::Gzip, false},
    };
    // Placed a directory below the map, so that a path resolved against the wrong file shows up in
    // the image check.
    m_root.write("map/sets/ground.tsx", externalTileset());
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::string tileset = c.externalSet ? R"(<tileset firstgid="1" source="sets/ground.tsx"/>)" : inlineTileset();
        // The same name is rewritten in each round, so load has to read the file afresh: a result
        // kept from an inline case would carry the wrong image path in an external one.
        std::string file = m_root.write("map/fixture.tmx", mapText(tileset, c.encoding));
        // Made inside the loop, so each case starts with an empty list and a warning is reported
        // under its own label.
        animtest::LogLines log;
        std::unique_ptr<ox::TmxMapData> map = ox::TmxMapData::load(file);
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(map->getWidth(), 3);
        EXPECT_EQ(map->getHeight(), 2);
        EXPECT_EQ(map->getTileWidth(), 32);
        ASSERT_EQ(map->getLayers().size(), 1u);
        const ox::TmxLayerData& layer = map->getLayers()[0];
        EXPECT_EQ(layer.name, "ground");
        // The flip bits are split off the gid: the fourth raw value, 2 with the horizontal bit,
        // gives 2 here and the bit alone at the same index in flips. The two vectors therefore run
        // in parallel.
        EXPECT_EQ(layer.tiles, (std::vector<uint32_t>{1, 2, 0, 2, 1, 3}));
        EXPECT_EQ(layer.flips, (std::vector<uint32_t>{0, 0, 0, ox::kTmxFlippedHorizontally,
                                                     ox::kTmxFlippedVertically | ox::kTmxFlippedDiagonally,
                                                     ox::kTmxRotatedHexagonal120}));
        ASSERT_EQ(map->getTilesets().size(), 1u);
        const ox::TmxTileset& set = map->getTilesets()[0];
        EXPECT_EQ(set.name, "ground");
        // The relative image path counts from the file that holds the image element: the map's
        // directory for an inline set, map/sets for the external one.
        EXPECT_EQ(set.image, c.externalSet ? "map/sets/ground.png" : "map/ground.png");
        EXPECT_EQ(set.columns, 2);
        // A raw gid is accepted, flip bit included. Without the bit it is 2, and 2 minus firstgid
        // 1 is tile id 1, the one with properties.
        const ox::TmxProperties* grass = map->getTileProperties(2 | ox::kTmxFlippedHorizontally);
        ASSERT_NE(grass, nullptr);
        EXPECT_EQ(grass->getString("AreaType"), "Grass");
        EXPECT_EQ(grass->getInt("cost"), 3);
        EXPECT_EQ(map->getTileProperties(1), nullptr) << "a tile element without properties has none";
        // Gid 0 marks an empty cell and belongs to no tile set.
        EXPECT_EQ(map->getTileProperties(0), nullptr);
    }
}

TEST_F(TmxMapDataTest, PropertiesKeepTheirTypesAndObjectsAreTextTablesCountedUpFromTheBottom) {
    std::string file = m_root.write("map/fixture.tmx", mapText(inlineTileset(), Encoding::Csv));
    std::unique_ptr<ox::TmxMapData> map = ox::TmxMapData::load(file);
    ASSERT_NE(map, nullptr);
    const ox::TmxProperties& props = map->getProperties();
    ASSERT_NE(props.find("level"), nullptr);
    EXPECT_EQ(props.find("level")->getType(), ox::TmxValue::Type::Int);
    // The value 101 is stored as an int but can be read through the unsigned conversion too.
    EXPECT_EQ(props.find("level")->asUint(), 101u);
    EXPECT_EQ(props.find("role_size_ratio")->getType(), ox::TmxValue::Type::Float);
    EXPECT_FLOAT_EQ(props.getFloat("role_size_ratio"), 0.75f);
    EXPECT_EQ(props.find("indoor")->getType(), ox::TmxValue::Type::Bool);
    EXPECT_TRUE(props.getBool("indoor"));
    // The default is true, so a false result can come just from the stored value and not from a
    // failed lookup.
    EXPECT_FALSE(props.getBool("outdoor", true));
    EXPECT_EQ(props.find("outdoor")->asInt(), 0);
    // This property has no value attribute; its value is the text between the tags.
    EXPECT_EQ(props.getString("note"), "as element text");
    // A property without a type attribute counts as a string.
    EXPECT_EQ(props.find("name")->getType(), ox::TmxValue::Type::String);
    EXPECT_EQ(props.getInt("absent", 7), 7);

    const ox::TmxLayerData* layer = map->getLayer("ground");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->properties.getInt("zorder"), -2);
    EXPECT_FLOAT_EQ(layer->properties.getFloat("farparamx"), -0.5f);

    // The second group has no objects, yet it still appears in the list.
    ASSERT_EQ(map->getObjectGroups().size(), 2u);
    EXPECT_EQ(map->getObjectGroups()[0].name, "objects");
    EXPECT_EQ(map->getObjectGroups()[1].name, "second");
    const ox::TmxObjectGroup* group = map->getObjectGroup("objects");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->objects.size(), 3u);
    using Entries = std::vector<ox::TmxObject::Entry>;
    // The map is 64 pixels high.
    EXPECT_EQ(group->objects[0].entries(), (Entries{{"name", "spawn"}, {"type", "0"}, {"x", "16"}, {"y", "16"}}));
    // Entries hold text in a fixed order: attributes first, then custom properties. The class
    // attribute comes out under the key type, and y is 64 - 10 = 54. The custom property x is
    // dropped because the attribute already has that key.
    EXPECT_EQ(group->objects[1].entries(), (Entries{{"name", "npc"},
                                                     {"type", "2001"},
                                                     {"x", "40.5"},
                                                     {"y", "54"},
                                                     {"Story-4010101", "true"},
                                                     {"move_speed_ratio", "1.5"}}));
    // Attributes missing from the file add no entry, rather than an empty one; y is 64 - 0 = 64.
    EXPECT_EQ(group->objects[2].entries(), (Entries{{"x", "0"}, {"y", "64"}}));
    EXPECT_FALSE(group->objects[2].has("name"));
}

// A group element leaves no layer of its own behind: its children join the flat lists at the point
// where the group stands, with the group's offset added to theirs.
TEST_F(TmxMapDataTest, LayerGroupsAreReadThroughInFileOrderWithTheirOffsets) {
    std::string group = R"(<group id="9" name="decor" offsetx="8" offsety="4">
  <layer id="4" name="roofs" width="3" height="2" offsety="2" visible="0">
   )" + tmxtest::dataElement({0, 0, 1, 0, 0, 0}, 3, Encoding::Csv) + R"(
  </layer>
  <objectgroup id="5" name="decor_objects">
   <object id="9" name="thing" type="tree_01.idle" x="10" y="10"/>
  </objectgroup>
 </group>)";
    std::string file = m_root.write("map/fixture.tmx", mapText(inlineTileset(), Encoding::Csv, group));
    std::unique_ptr<ox::TmxMapData> map = ox::TmxMapData::load(file);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getLayers().size(), 2u);
    EXPECT_EQ(map->getLayers()[1].name, "roofs");
    EXPECT_FALSE(map->getLayers()[1].visible);
    // The group gives (8, 4) and the layer adds (0, 2), a missing offsetx counting as 0. This
    // offset stays in the file's downward y.
    EXPECT_EQ(map->getLayers()[1].offset, ox::Vec2(8, 6));
    // The nested group comes between objects and second, which is where mapText inserts it.
    ASSERT_EQ(map->getObjectGroups().size(), 3u);
    EXPECT_EQ(map->getObjectGroups()[1].name, "decor_objects");
    // Group offsets are worked into object positions: x is 10 + 8 = 18, and y is 64 - (10 + 4) =
    // 50, the offset being added before the flip to the bottom.
    EXPECT_EQ(map->getObjectGroups()[1].objects[0].get("x"), "18");
    EXPECT_EQ(map->getObjectGroups()[1].objects[0].get("y"), "50");
}

struct BrokenCase {
    const char* label;
    std::string text;  // empty: the file is not written
    // A part of the expected message, not the whole line.
    const char* fault;
};

// Wraps a complete data element in an otherwise valid 2 x 2 map, so that the fault found is the
// one in data. Valid content holds 4 tiles, or 16 bytes once decoded.
std::string layerWith(const std::string& data) {
    return R"(<?xml version="1.0"?>
<map orientation="orthogonal" width="2" height="2" tilewidth="16" tileheight="16">
 <tileset firstgid="1" name="t" tilewidth="16" tileheight="16"><image source="t.png" width="16" height="16"/></tileset>
 <layer name="ground" width="2" height="2">)" +
           data + "</layer>\n</map>\n";
}

// Each case breaks one thing and expects a null result with a single log line.
TEST_F(TmxMapDataTest, ABrokenMapGivesOneLineNamingTheFileAndTheFault) {
    std::string zlib = tmxtest::base64(tmxtest::deflated(tmxtest::littleEndian({1, 1, 1, 1}), false));
    // A sound gzip stream, fed in below under the zlib label to show that the declared compression
    // is kept to rather than guessed from the bytes.
    std::string gzip = tmxtest::base64(tmxtest::deflated(tmxtest::littleEndian({1, 1, 1, 1}), true));
    // The cut base64 text has 20 characters, so 15 bytes: three tiles and three bytes over. The
    // cut zlib text is halved and rounded down to a multiple of 4 characters (20 would give 8), so
    // it still decodes as base64 and the fault surfaces in decompression instead.
    const BrokenCase cases[] = {
        {"missing map", "", "the file cannot be read"},
        {"not xml", "<map width=", "not an XML document"},
        {"no map element", "<tileset/>", "no map element"},
        {"isometric",
         R"(<map orientation="isometric" width="2" height="2" tilewidth="16" tileheight="16"/>)",
         "orientation \"isometric\" is not supported"},
        {"infinite", R"(<map orientation="orthogonal" infinite="1" width="2" height="2" tilewidth="16" tileheight="16"/>)",
         "infinite maps are not supported"},
        {"no size", R"(<map orientation="orthogonal" tilewidth="16" tileheight="16"/>)", "map size 0 x 0"},
        {"huge", R"(<map width="100000" height="100000" tilewidth="16" tileheight="16"/>)", "is not supported"},
        {"missing tile set",
         R"(<map width="2" height="2" tilewidth="16" tileheight="16"><tileset firstgid="1" source="gone.tsx"/></map>)",
         "the tile set map/gone.tsx cannot be read"},
        {"too few csv tiles", layerWith(R"(<data encoding="csv">1,1,1</data>)"), "holds 3 tiles, not 2 x 2"},
        {"too many csv tiles", layerWith(R"(<data encoding="csv">1,1,1,1,1</data>)"), "holds 5 tiles, not 2 x 2"},
        {"bad csv", layerWith(R"(<data encoding="csv">1,x,1,1</data>)"), "CSV data is malformed"},
        {"bad base64", layerWith(R"(<data encoding="base64">AQ!AAA</data>)"), "base64 data is malformed"},
        {"cut base64", layerWith(R"(<data encoding="base64">AQAAAAEAAAABAAAAAQAA</data>)"),
         "not a whole number of tiles"},
        {"cut zlib",
         layerWith(R"(<data encoding="base64" compression="zlib">)" + zlib.substr(0, zlib.size() / 2 / 4 * 4) +
                   "</data>"),
         "zlib data is cut short"},
        {"garbled zlib", layerWith(R"(<data encoding="base64" compression="zlib">AAAAAAAAAAAA</data>)"),
         "zlib data cannot be decompressed"},
        {"gzip read as zlib", layerWith(R"(<data encoding="base64" compression="zlib">)" + gzip + "</data>"),
         "zlib data cannot be decompressed"},
        {"zstd", layerWith(R"(<data encoding="base64" compression="zstd">AAAA</data>)"),
         "compression \"zstd\" is not supported"},
        {"chunks", layerWith(R"(<data encoding="csv"><chunk x="0" y="0" width="2" height="2">1,1,1,1</chunk></data>)"),
         "stored in chunks"},
        {"layer size", std::string(R"(<map width="2" height="2" tilewidth="16" tileheight="16"><layer name="g" width="3" height="2"><data encoding="csv">1,1,1,1,1,1</data></layer></map>)"),
         "is 3 x 2 tiles, the map 2 x 2"},
        {"no data", std::string(R"(<map width="2" height="2" tilewidth="16" tileheight="16"><layer name="g"/></map>)"),
         "has no data"},
    };
    // A separate file name per case keeps the text of one from being read by another, which
    // matters for the case that writes no file.
    int index = 0;
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::string file = "map/broken_" + std::to_string(index++) + ".tmx";
        if (!c.text.empty())
            m_root.write(file, c.text);
        animtest::LogLines log;
        EXPECT_EQ(ox::TmxMapData::load(file), nullptr);
        // Stops the test unless there is exactly one line, since the checks below index it.
        ASSERT_EQ(log.lines().size(), 1u);
        // The map's own name must appear even when the fault lies in another file, as with the
        // missing tile set.
        EXPECT_NE(log.lines()[0].find(file), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.fault), std::string::npos) << log.lines()[0];
    }
}

// Conversions read the leading number and ignore the rest, so 7#8 gives 7; text with no number
// gives 0. Integers drop the fraction (2.75 gives 2) and stop at the limits of their type: -3 as
// unsigned is 0, and 99999999999 becomes the largest int or unsigned. The words true and false act
// as 1 and 0, and a non-zero number is true.
TEST(TmxValue, ReadsTextAsNumbersAndFlagsWithoutFailing) {
    struct Case {
        const char* text;
        int asInt;
        unsigned asUint;
        float asFloat;
        bool asBool;
    };
    const Case cases[] = {
        {"12", 12, 12, 12, true},       {"-3", -3, 0, -3, true},      {"2.75", 2, 2, 2.75f, true},
        {"true", 1, 1, 1, true},        {"false", 0, 0, 0, false},    {"", 0, 0, 0, false},
        {"abc", 0, 0, 0, false},        {"0", 0, 0, 0, false},        {"99999999999", 2147483647, 4294967295u, 1e11f, true},
        {"7#8", 7, 7, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The declared type is String for each case, so the numbers come from the text alone.
        ox::TmxValue value(ox::TmxValue::Type::String, c.text);
        EXPECT_EQ(value.asInt(), c.asInt);
        EXPECT_EQ(value.asUint(), c.asUint);
        EXPECT_FLOAT_EQ(value.asFloat(), c.asFloat);
        EXPECT_EQ(value.asBool(), c.asBool);
    }
}

// The orthogonal examples that come with the editor's Debian package; skipped where it is not installed.
TEST(TmxMapDataExamples, ReadsTheEditorsOwnOrthogonalExamples) {
    const std::string dir = "/usr/share/doc/tiled/examples/";
    // GTEST_SKIP returns from the test body, so nothing below runs without the files.
    if (!std::filesystem::exists(dir + "desert.tmx") || !std::filesystem::exists(dir + "rpg/island.tmx"))
        GTEST_SKIP() << "the tiled package is not installed";
    animtest::LogLines log;
    std::unique_ptr<ox::TmxMapData> desert = ox::TmxMapData::load(dir + "desert.tmx");
    ASSERT_NE(desert, nullptr);
    EXPECT_EQ(desert->getWidth(), 40);
    EXPECT_EQ(desert->getTileWidth(), 32);
    ASSERT_EQ(desert->getTilesets().size(), 1u);
    EXPECT_EQ(desert->getTilesets()[0].name, "Desert");
    EXPECT_EQ(desert->getTilesets()[0].image, dir + "tmw_desert_spacing.png");
    EXPECT_EQ(desert->getTilesets()[0].spacing, 1);
    ASSERT_EQ(desert->getLayers().size(), 1u);
    // 40 x 40 cells.
    EXPECT_EQ(desert->getLayers()[0].tiles.size(), 1600u);
    for (uint32_t gid : desert->getLayers()[0].tiles) {
        // No cell is empty, and no flip bits are left in the gids, as either would fall outside 1
        // to 48.
        ASSERT_GE(gid, 1u);
        ASSERT_LE(gid, 48u);
    }
    EXPECT_EQ(desert->getTileProperties(31), nullptr);

    std::unique_ptr<ox::TmxMapData> island = ox::TmxMapData::load(dir + "rpg/island.tmx");
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(island->getWidth(), 58);
    EXPECT_EQ(island->getTileWidth(), 16);
    EXPECT_GE(island->getLayers().size(), 2u);
    for (const ox::TmxLayerData& layer : island->getLayers())
        EXPECT_EQ(layer.tiles.size(), 58u * 47u) << layer.name;
    // Covers both loads above. gtest evaluates the streamed text just when the check fails, so an
    // empty list is not indexed.
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];

    // The package's isometric and hexagonal examples are refused with their one line each.
    for (const char* other : {"isometric_grass_and_water.tmx", "hexagonal-mini.tmx"}) {
        // A new capture for each refused map, so the count of one is not affected by the other.
        animtest::LogLines refused;
        EXPECT_EQ(ox::TmxMapData::load(dir + other), nullptr) << other;
        ASSERT_EQ(refused.lines().size(), 1u) << other;
        EXPECT_NE(refused.lines()[0].find("is not supported"), std::string::npos) << refused.lines()[0];
    }
}

}  // namespace
