#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "BItemBox.h"
#include "CollectionDb.h"
#include "MapLayer.h"
#include "RoleDb.h"
#include "StoryManager.h"
#include "TreasureBoxManager.h"
#include "User.h"
#include "armature/ArmatureDataManager.h"
#include "audio/AudioEngine.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/MonsterTeamDb.h"
#include "direct/PrizeMissionManager.h"
#include "game/MapTestSupport.h"
#include "game/kiv/KivTestSupport.h"
#include "level/LevelDb.h"
#include "pending/PendingReport.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

namespace worldtest {

// Tile (column, row) to the map point of its centre, on the fixture maps' 32-point tiles.
inline ox::Vec2 centre(int column, int row, int heightInTiles) {
    return ox::Vec2(32.0f * column + 16, 32.0f * (heightInTiles - row) - 16);
}

// The tables the map, its roles and the world read: levels 0 (the town), 101 (story, maps 2001 and 2002) and
// 501 (a big map, maps 5001 and 5002); the hero 101 with a box of its own, character 7 sized by its armature,
// monster 4001; a story step 100 that pays 30 diamonds and goes on to 200; a coin chest of level 101.
constexpr const char* kWorldTables =
    "CREATE TABLE game_config(key TEXT, value TEXT);"
    "INSERT INTO game_config VALUES ('DefaultStoryId', '100'), ('LevelNpcId', '7');"
    "CREATE TABLE level(id INTEGER, level_type INTEGER, map_id INTEGER, hero_id INTEGER, title TEXT,"
    " star_condition1 INTEGER, param1 INTEGER, param2 INTEGER);"
    "INSERT INTO level VALUES (0, 3, 1000, 0, 'Town', 0, 0, 1), (101, 1, 2001, 0, 'Field', 2, 0, 0),"
    " (501, 5, 5001, 0, 'Wilds', 0, 0, 1);"
    "CREATE TABLE role(id INTEGER, name TEXT, small_icon TEXT, big_icon TEXT, armature TEXT, half_box_x "
    "INTEGER,"
    " half_box_y INTEGER, use_aabb INTEGER, armature_type INTEGER);"
    "INSERT INTO role VALUES (101, 'Hero', '', '', 'hero', 30, 60, 1, 0), (7, 'Elder', '', '', 'elder', 40, "
    "80,"
    " 0, 0), (4001, 'Mossling', '', '', 'mossling', 34, 38, 1, 0), (8, 'Scout', '', '', 'scout', 25, 50, 0, "
    "1);"
    "CREATE TABLE story(id INTEGER, next_id INTEGER, level_id INTEGER, title TEXT, description TEXT,"
    " condition_1 TEXT, condition_2 TEXT, condition_3 TEXT, award_type INTEGER, award_value INTEGER,"
    " post_function TEXT, complete_tips INTEGER, target_npc_id INTEGER, mailId INTEGER);"
    "INSERT INTO story VALUES (100, 200, 0, 'First', '', '5#1#1#Hear him out', '0', '0', 2, 30, '', 1, 7, 0),"
    " (200, -1, -1, 'Second', '', '0', '0', '0', 0, 0, '', 0, 0, 0);"
    "CREATE TABLE monster_team(level_id INTEGER, map_id INTEGER, map_index INTEGER, role_id INTEGER,"
    " need_story INTEGER, boss_team INTEGER, ignoreResult INTEGER);"
    "INSERT INTO monster_team VALUES (101, 2001, 1, 4001, 0, 0, 0), (101, 2001, 2, 4001, 1, 0, 0),"
    " (501, 5001, 1, 4001, 0, 0, 0), (501, 5002, 1, 4001, 0, 0, 0);"
    "CREATE TABLE collection(id INTEGER, level_id INTEGER, need_story_id INTEGER, item_id INTEGER,"
    " itemCount INTEGER, coin_count INTEGER, need_ui INTEGER, treasure_box INTEGER, sprite_normal TEXT,"
    " armature_normal TEXT, armature_opened TEXT, openNeedItem INTEGER, openNeedItemCount INTEGER);"
    "INSERT INTO collection VALUES (11, 101, 0, 0, 0, 5, 1, 0, '', 'chest.closed', 'chest.open', 0, 0),"
    " (12, 101, 0, 0, 0, 5, 1, 0, '', 'chest.closed', 'chest.open', 30001, 2);";

// A package of the world's tables, figures and area effects, the table singletons and a running scene whose
// first child stands in for the world layer (the map's camera moves its parent).
class WorldFixture : public kivtest::KivFixture {
protected:
    void SetUp() override {
        kivtest::KivFixture::SetUp();
        package(kWorldTables);
        std::filesystem::create_directories(packagePath("map"));
        std::filesystem::copy_file(ORVIX_SOURCE_DIR "/content/map/blocks.png", packagePath("map/blocks.png"));
        writeArmature("hero", {"idle", "run", "squat"}, 60, 120);
        writeArmature("elder", {"idle", "run"}, 64, 128);
        writeArmature("mossling", {"idle", "run", "die"}, 68, 76);
        writeArmature("face", {"bq_jingya"}, 48, 48);
        writeArmature("ef_hd_shuihua", {"idle"}, 64, 24);
        writeArmature("grass_step", {"idle", "move"}, 64, 24);
        writeArmature("MapCommon", {"idle", "map_didian", "map_gate"}, 64, 64);
        writeArmature("chest", {"closed", "open"}, 40, 40);
        gametest::writeText(
            packagePath("areaEffect/areaEffect.xml"),
            "<AreaEffects><Area AreaType=\"grass\" EffectType=\"Armature\" Name=\"grass_step\""
            " Sound=\"step_grass.mp3\"/></AreaEffects>");
        writeLayout("npc_story_hint.kivi", "<node kind=\"Node\"><node kind=\"Node\" tag=\"0\"/></node>");
        ox::AudioEngine::end();
        // Calls of classes that are not built are reported once per game: each test is a game of its own.
        pending::resetOncePerGame();
        LevelDb::createInstance();
        RoleDb::createInstance();
        MonsterTeamDb::createInstance();
        CollectionDb::createInstance();
        ox::EventLog::clear();
    }

    void TearDown() override {
        ox::Director::purgeDirector();
        // The world loop asks for the prize missions, which makes them on first use.
        PrizeMissionManager::deleteInstance();
        CollectionDb::deleteInstance();
        MonsterTeamDb::deleteInstance();
        RoleDb::deleteInstance();
        LevelDb::deleteInstance();
        ox::ArmatureDataManager::destroyInstance();
        ox::AudioEngine::end();
        ox::EventLog::clear();
        kivtest::KivFixture::TearDown();
    }

    void writeArmature(const std::string& name, const std::vector<std::string>& movements, int width,
                       int height) {
        gametest::writeText(packagePath("armature/" + name + ".ExportJson"),
                            maptest::armatureJson(name, movements, width, height));
    }

    void writeMap(unsigned id, const std::string& text) {
        gametest::writeText(packagePath("map/map_" + std::to_string(id) + ".tmx"), text);
    }

    // The map in a stand-in for the world layer, in the running scene, shown.
    MapLayer* showMap(unsigned id) {
        ox::Scene* scene = runScene();
        MapLayer* map = MapLayer::create(id);
        if (!map)
            return nullptr;
        ox::Layer* world = ox::Layer::create();
        world->addChild(map);
        scene->addChild(world);
        map->setVisible(true);
        return map;
    }

    // Seconds of frames at the fixed step.
    void seconds(float s) { frames(int(s * 60 + 0.5f)); }

    static std::vector<std::string> events(const char* category) { return ox::EventLog::texts(category); }
    static bool anyContains(const std::vector<std::string>& lines, const std::string& part) {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
    static bool logged(const std::string& text) { return gametest::logged(text); }
};

}  // namespace worldtest
