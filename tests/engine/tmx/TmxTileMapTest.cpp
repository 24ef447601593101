/*
 * Checks the node side of tile maps: a map file written to a scratch root becomes an
 * ox::TmxTileMap with one child per tile layer, whose cells can be read, changed and copied.
 * twoLayerMap supplies the file, with compressed data and a flipped tile in its second layer. The
 * remaining tests cover a map that cannot be read and the timing and parameters of the ox::Waves
 * action.
 */
#include "tmx/TmxTileMap.h"

#include <gtest/gtest.h>

#include "actions/ActionInterval.h"
#include "actions/Waves.h"
#include "base/AutoreleasePool.h"
#include "engine/armature/AnimTestSupport.h"
#include "engine/tmx/TmxTestSupport.h"

namespace {

// 4 x 3 tiles of 32 x 16 pixels make 128 x 48. Cells are listed row by row from the top, so index
// 5 is column 1, row 1. The large gid 2147483650 is 2 with the highest bit set, the horizontal
// flip.
std::string twoLayerMap() {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="4" height="3" tilewidth="32" tileheight="16" infinite="0">
 <properties><property name="bgm" value="music/town.mp3"/></properties>
 <tileset firstgid="1" name="t" tilewidth="32" tileheight="16" tilecount="2" columns="2">
  <image source="t.png" width="64" height="16"/>
  <tile id="1"><properties><property name="AreaType" value="Water"/></properties></tile>
 </tileset>
 <layer id="1" name="ground" width="4" height="3">
  )" + tmxtest::dataElement({1, 1, 1, 1, 1, 2, 2, 1, 1, 1, 1, 1}, 4, tmxtest::Encoding::Csv) +
           R"(
 </layer>
 <layer id="2" name="blocks" width="4" height="3" offsetx="5" offsety="7">
  )" + tmxtest::dataElement({0, 0, 0, 2, 0, 0, 0, 0, 2147483650u, 0, 0, 0}, 4, tmxtest::Encoding::Zlib) +
           R"(
 </layer>
</map>
)";
}

TEST(TmxTileMap, MakesOneLayerNodePerTileLayerWithCellsThatCanChange) {
    animtest::ScratchRoot root;
    root.write("map/m.tmx", twoLayerMap());
    ox::RefPtr<ox::TmxTileMap> map(ox::TmxTileMap::create("map/m.tmx"));
    ASSERT_NE(map.get(), nullptr);
    EXPECT_EQ(map->getMapSize(), ox::Size(4, 3));
    EXPECT_EQ(map->getTileSize(), ox::Size(32, 16));
    EXPECT_EQ(map->getContentSize(), ox::Size(128, 48));
    EXPECT_EQ(map->getProperty("bgm")->asString(), "music/town.mp3");
    ASSERT_EQ(map->getChildrenCount(), 2u);
    ox::TmxTileLayer* ground = map->getLayer("ground");
    ox::TmxTileLayer* blocks = map->getLayer("blocks");
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(blocks, nullptr);
    EXPECT_EQ(map->getLayer("roofs"), nullptr);
    // Z order follows the order of the layers in the file, starting at 0.
    EXPECT_EQ(ground->getZOrder(), 0);
    EXPECT_EQ(blocks->getZOrder(), 1);
    // The file's offset of 7 points down while node positions point up, hence the changed sign.
    EXPECT_EQ(blocks->getPosition(), ox::Vec2(5, -7));
    EXPECT_EQ(blocks->getName(), "blocks");
    EXPECT_EQ(ground->getContentSize(), ox::Size(128, 48));

    // (column, row), row 0 at the top.
    EXPECT_EQ(ground->getTileGIDAt(ox::Vec2(1, 1)), 2u);
    EXPECT_EQ(blocks->getTileGIDAt(ox::Vec2(3, 0)), 2u);
    EXPECT_EQ(blocks->getTileGIDAt(ox::Vec2(0, 2)), 2u);
    EXPECT_EQ(blocks->getTileFlagsAt(ox::Vec2(0, 2)), ox::kTmxFlippedHorizontally);
    // Cells outside the 4 x 3 grid read as 0, like empty ones, on either side.
    EXPECT_EQ(blocks->getTileGIDAt(ox::Vec2(4, 0)), 0u);
    EXPECT_EQ(blocks->getTileGIDAt(ox::Vec2(-1, 0)), 0u);
    EXPECT_EQ(blocks->getTileGIDAt(ox::Vec2(0, 3)), 0u);
    ASSERT_NE(map->getPropertiesForGID(2), nullptr);
    EXPECT_EQ(map->getPropertiesForGID(2)->getString("AreaType"), "Water");
    EXPECT_EQ(map->getPropertiesForGID(1), nullptr);

    // Copied before the removal below, so the later checks can tell separate cells from shared
    // ones.
    ox::RefPtr<ox::TmxTileLayer> copy(ox::TmxTileLayer::createFrom(blocks));
    ASSERT_NE(copy.get(), nullptr);
    blocks->removeTileAt(ox::Vec2(3, 0));
    // Removing a cell outside the grid has no effect.
    blocks->removeTileAt(ox::Vec2(9, 9));
    EXPECT_EQ(blocks->getTileGIDAt(ox::Vec2(3, 0)), 0u);
    // Two of the twelve cells were filled; the flipped one at (0, 2) is left.
    EXPECT_EQ(blocks->getTileCount(), 1u);
    EXPECT_EQ(copy->getTileGIDAt(ox::Vec2(3, 0)), 2u) << "the copy keeps its own cells";
    EXPECT_EQ(copy->getLayerName(), "blocks");
    // The copy is not attached to the map that holds its source.
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_EQ(copy->getLayerSize(), ox::Size(4, 3));
    EXPECT_EQ(ox::TmxTileLayer::createFrom(nullptr), nullptr);
    // Flip bits are passed in the same value as the gid and come back separately from the two
    // getters.
    copy->setTileGID(1 | ox::kTmxFlippedVertically, ox::Vec2(0, 0));
    EXPECT_EQ(copy->getTileGIDAt(ox::Vec2(0, 0)), 1u);
    EXPECT_EQ(copy->getTileFlagsAt(ox::Vec2(0, 0)), ox::kTmxFlippedVertically);
}

// The failed load is reported once, with no second line from the node class.
TEST(TmxTileMap, AMapThatCannotBeReadGivesNoNode) {
    animtest::ScratchRoot root;
    animtest::LogLines log;
    EXPECT_EQ(ox::TmxTileMap::create("map/absent.tmx"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(Waves, KeepsItsParametersAndRunsForItsDuration) {
    ox::RefPtr<ox::Node> node(ox::Node::create());
    ox::Waves* waves = ox::Waves::create(2, ox::Size(16, 12), 1, 10, true, false);
    ASSERT_NE(waves, nullptr);
    EXPECT_EQ(waves->getGridSize(), ox::Size(16, 12));
    EXPECT_EQ(waves->getWaves(), 1u);
    EXPECT_FLOAT_EQ(waves->getAmplitude(), 10);
    EXPECT_TRUE(waves->isHorizontal());
    EXPECT_FALSE(waves->isVertical());
    EXPECT_FLOAT_EQ(waves->getDuration(), 2);
    ox::RefPtr<ox::Waves> held(waves);
    waves->startWithTarget(node.get());
    waves->step(0);
    waves->step(0.5f);
    // 0.5 of 2 seconds is a quarter of the way.
    EXPECT_FLOAT_EQ(waves->getProgress(), 0.25f);
    {
        animtest::LogLines log;
        // A grid with a zero side is refused with null and one log line.
        EXPECT_EQ(ox::Waves::create(1, ox::Size(0, 12), 1, 10, true, true), nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
    }
    // Forever with no duration at all: one round a frame, never a hang.
    ox::RefPtr<ox::RepeatForever> forever(ox::RepeatForever::create(ox::Waves::create(0, ox::Size(16, 12), 1, 10, true, true)));
    forever->startWithTarget(node.get());
    for (int i = 0; i < 3; ++i)
        forever->step(1.0f / 60);
    EXPECT_FALSE(forever->isDone());
}

}  // namespace
