/*
 * Runs a WorldLayer inside a live scene and checks it frame by frame: map changes, collecting, the
 * hand-over from a met monster to its battle and back, story steps, touches, the camera and the
 * level run's counts. The fixture writes small maps and layouts into the test package, creates the
 * managers, and adds the world to the running scene. Tests enter a map, move the hero or monster
 * by hand, run a number of frames and read the world's state, the package's event log or the
 * captured log lines. Because states advance per frame, the frame counts are part of what is
 * tested.
 */
#include "WorldLayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BItemBox.h"
#include "CoinItem.h"
#include "CollectableItem.h"
#include "Db3Reader.h"
#include "GameEventCenter.h"
#include "Hero.h"
#include "Monster.h"
#include "Npc.h"
#include "StoryManager.h"
#include "TreasureBoxManager.h"
#include "Trigger.h"
#include "User.h"
#include "armature/Armature.h"
#include "battle/KivBattleScene.h"
#include "battle/SingleOutManager.h"
#include "kiv/KivBlurSprite.h"
#include "kiv/KivCollectionLayer.h"
#include "kiv/KivCurrentStoryLayer.h"
#include "kiv/KivGameUiLayer.h"
#include "kiv/KivMapLoadingLayer.h"
#include "label/LabelTTF.h"
#include "base/Clock.h"
#include "cutscenes/Cutscenes.h"
#include "event/TouchDispatcher.h"
#include "game/WorldTestSupport.h"
#include "save/SaveFile.h"
#include "sprite/Sprite.h"

namespace {

using maptest::Object;
using worldtest::centre;

// The field 2001 (level 101): 40 x 24 tiles, the hero's spawn 0 at (2, 12) and spawn 1 at (37, 12); monster 1
// six tile widths and one point east of spawn 0, standing still; a chest at (5, 4); the elder at (2, 20); a
// gate to map 2002 at (39, 12); and a pen of blocked tiles around (30, 3).
std::string fieldMap() {
    // The counts here fix the positions used further down: spawn 0 in column 2 means that a
    // monster placed at column 2 + n in row 12 stands n tiles from the hero.
    constexpr int w = 40, h = 24;
    std::vector<uint32_t> blocks(size_t(w * h), 0);
    // Marks the 3 x 3 square of columns 29 to 31 and rows 2 to 4, leaving its middle (30, 3) free.
    // A monster can therefore stand inside without a way out, and the corner (29, 2) serves as a
    // blocked tile to touch. The layer is stored row by row, so (29, 2) is entry 2 * 40 + 29 =
    // 109.
    for (int row = 2; row <= 4; ++row)
        for (int column = 29; column <= 31; ++column)
            if (!(row == 3 && column == 30))
                blocks[size_t(row * w + column)] = 1;
    const ox::Vec2 spawn = centre(2, 12, h);
    const ox::Vec2 gate = centre(39, 12, h);
    const ox::Vec2 chest = centre(5, 4, h);
    const ox::Vec2 elder = centre(2, 20, h);
    // The monster's offset of 193 points is 6 * 32 + 1, one point outside the distance at which it
    // is met. Tests that want a meeting move it one point west; the others can run frames on this
    // map without starting a battle.
    return maptest::mapXml(w, h, {{"level", "101"}}, {{"blocks", blocks, {}}},
                           {{"spawn", "0", spawn.x, spawn.y, {}},
                            {"spawn", "1", centre(37, 12, h).x, centre(37, 12, h).y, {}},
                            {"monster", "1", spawn.x + 193, spawn.y, {{"movable", "0"}}},
                            {"collection", "11", chest.x, chest.y, {}},
                            {"npc", "7", elder.x, elder.y, {}},
                            {"trigger",
                             "change_map",
                             gate.x,
                             gate.y,
                             {{"target_map_id", "2002"}, {"spawn", "0"}, {"armature", "map_gate"}}}});
}

// The battle's layout: its field and nothing else.
constexpr const char* kBattleLayout = "<node class=\"KivBattleScene\"><node tag=\"9\"/></node>";

// A plain map of `level` with spawn 0 at (1, 3) and a gate back to 2001's spawn 1 at (0, 3).
std::string plainMap(const char* level, std::vector<Object> more = {}) {
    // The caller's objects stay at the front of the list and the spawn and gate follow. The 8
    // given to centre is the map's height and has to match the 20 x 8 passed to mapXml.
    more.push_back({"spawn", "0", centre(1, 3, 8).x, centre(1, 3, 8).y, {}});
    more.push_back({"trigger",
                    "change_map",
                    centre(0, 3, 8).x,
                    centre(0, 3, 8).y,
                    {{"target_map_id", "2001"}, {"spawn", "1"}, {"armature", "map_gate"}}});
    return maptest::mapXml(20, 8, {{"level", level}}, {}, more);
}

// Common ground of the tests: a package with the maps, a fresh set of managers and a world in a
// running scene. Maps 2001 and 2002 share level 101, so going between them stays within one level
// run, while 1000 belongs to level 0 and entering it ends that run.
class WorldLayerTest : public worldtest::WorldFixture {
protected:
    void SetUp() override {
        // The base fixture comes first because the writes below go into the package it provides.
        // The files are in place before the managers and the world are created.
        worldtest::WorldFixture::SetUp();
        writeMap(1000, plainMap("0"));
        writeMap(2001, fieldMap());
        writeMap(2002, plainMap("101", {{"coin", "0", centre(10, 3, 8).x, centre(10, 3, 8).y, {}}}));
        // An empty node is enough for the hero's hint, which the cutscene test shows and expects
        // to be hidden again.
        writeLayout("herohint.kivi", "<node kind=\"Node\"/>");
        // The battle the hand-over pushes: these tables make no fighter, so it is won as soon as it runs.
        writeLayout("battle.kivi", kBattleLayout);
        std::filesystem::create_directories(packagePath("Shaders"));
        std::filesystem::copy_file(ORVIX_SOURCE_DIR "/content/Shaders/example_Blur.fsh",
                                   packagePath("Shaders/example_Blur.fsh"));
        // The big maps' monster stands four tiles from the spawn; the second has a pre-battle cutscene.
        writeMap(5001, plainMap("501", {{"monster", "1", centre(5, 3, 8).x, centre(5, 3, 8).y, {}}}));
        writeMap(
            5002,
            plainMap("501",
                     {{"monster", "1", centre(5, 3, 8).x, centre(5, 3, 8).y, {{"pre_cutscenes_id", "9"}}}}));
        gametest::writeText(packagePath("cutscenes/cutscenes_9.xml"),
                            "<cutscenes id=\"9\"><item><Type>CutscenesDelay</Type><Time>5</Time></item>"
                            "</cutscenes>");
        // Level 777 has no row in the tables, so this map has a readable file and still cannot be
        // entered. The home town test uses it as its second kind of broken map.
        writeMap(3001, plainMap("777"));
        // The picture of the refusal mark, which the touch test finds again by its file name.
        std::filesystem::create_directories(packagePath("program"));
        std::filesystem::copy_file(ORVIX_SOURCE_DIR "/content/program/disable.png",
                                   packagePath("program/disable.png"));
        // An hour between writes keeps the timed save from coming due in the middle of a test. The
        // interval is static and outlives the instance, so TearDown sets it back to one second.
        SaveFile::setWriteInterval(std::chrono::hours(1));
        SaveFile::createInstance(0);
        StoryManager::createInstance();
        BItemBox::createInstance();
        TreasureBoxManager::createInstance();
        User::createInstance();
        // The scene has to run before frames can reach the world, and gameSceneRuns later compares
        // the running scene with this one.
        m_scene = runScene();
        m_world = WorldLayer::create();
        m_scene->addChild(m_world);
    }

    void TearDown() override {
        // The scene and the world in it go first, while the managers they work with still exist.
        // The managers then go in the reverse of their creation order, and m_scene and m_world
        // must not be used from here on.
        ox::Director::purgeDirector();
        User::deleteInstance();
        TreasureBoxManager::deleteInstance();
        BItemBox::deleteInstance();
        StoryManager::deleteInstance();
        SaveFile::deleteInstance();
        SaveFile::setWriteInterval(std::chrono::seconds(1));
        // Receivers set by a test capture its local variables by reference, so they must not stay
        // registered for the next test.
        GameEventCenter::resetReceivers();
        worldtest::WorldFixture::TearDown();
    }

    // Changes to the map and runs the frames of the change, so the map stands and the hero is on it.
    MapLayer* enter(unsigned mapId, unsigned spawn = 0) {
        // Waits for change step 0 rather than for isChangingMap, which turns false earlier, when
        // the new map stands. The world already looks for monsters in those last frames, so a
        // monster close to the spawn can have been met by the time this returns. Ten frames also
        // leave room for the detour to the home town; if no map could be built the result is null.
        m_world->changeMap(mapId, spawn);
        for (int frame = 0; frame < 10 && m_world->getChangeStep() != 0; ++frame)
            frames(1);
        return m_world->getCurrentMap();
    }

    // The first monster of the current map, or null without a map or without monsters. Map 2001
    // has just one, so this is the one under test, and null after its removal.
    Monster* monster() const {
        MapLayer* map = m_world->getCurrentMap();
        return map && !map->getMonsters().empty() ? map->getMonsters().front() : nullptr;
    }

    // A finger down on a point of the current map.
    void touchMap(const ox::Vec2& mapPoint) {
        // Needs a current map. The point is moved by the map's own position into the world's space
        // and from there to the window, so the touch lands on the same tile wherever the camera
        // has scrolled.
        MapLayer* map = m_world->getCurrentMap();
        const ox::Vec2 window = m_world->convertToWorldSpace(mapPoint + map->getPosition());
        ox::TouchDispatcher* touches = ox::Director::getInstance()->getTouchDispatcher();
        // Down and up at the same point make a tap without any movement between them.
        touches->touchDown(0, window);
        touches->touchUp(0, window);
    }

    // The battle of the team (map id, map index) was built, as a monster's battle (type 0).
    bool battleRequested(const std::string& key) const {
        // Looks through the recorded battle events, so it stays true once the battle was asked
        // for, even after that battle has ended.
        return anyContains(events("battle"), "start map " + key + " type 0");
    }
    // False while a battle scene lies on top, since the director then runs that scene and the
    // map's scene waits below it.
    bool gameSceneRuns() const { return ox::Director::getInstance()->getRunningScene() == m_scene; }
    // Runs frames until the battle pushed by the hand-over has ended and the map is on top again (a won battle
    // leaves after its 0.6 s transition and one frame of its own).
    void waitForBattle() {
        // Runs at least one frame before looking, so a battle pushed just before the call has time
        // to become the running scene. The limit of 120 frames, two seconds, turns a battle that
        // hangs into a failure instead of an endless loop.
        for (int frame = 0; frame < 120; ++frame) {
            frames(1);
            if (gameSceneRuns())
                break;
        }
        // A failed assertion here leaves only this helper; the calling test goes on with its next
        // line.
        ASSERT_TRUE(gameSceneRuns());
    }

    // Neither pointer owns its object: the director keeps the scene and the scene keeps the world
    // as its child.
    ox::Scene* m_scene = nullptr;
    WorldLayer* m_world = nullptr;
};

TEST_F(WorldLayerTest, AChangeIsUnderWayForTheFrameOfTheCallAndTheNextTwo) {
    writeLayout("map_loading.kivi", "<node class=\"KivMapLoadingLayer\"/>");
    // The loading screen has to exist before the first change, because the world shows and hides
    // the layer that is there at that moment.
    KivMapLoadingLayer* loading = KivMapLoadingLayer::layer();
    ASSERT_NE(loading, nullptr);
    m_scene->addChild(loading);
    // Entering the town first gives the next change an old map to take down, and shows that a
    // finished change leaves the screen hidden.
    ASSERT_NE(enter(1000), nullptr);
    EXPECT_FALSE(loading->isVisible());
    m_world->changeMap(2001, 0);
    EXPECT_TRUE(m_world->isChangingMap());
    EXPECT_TRUE(loading->isVisible()) << "the loading screen shows from the change's first step";
    frames(1);
    EXPECT_TRUE(m_world->isChangingMap());
    EXPECT_EQ(m_world->getCurrentMap(), nullptr) << "the old map is gone";
    frames(1);
    EXPECT_TRUE(m_world->isChangingMap());
    // The third frame is the one that puts the new map up, with its level, its hero at the spawn
    // and the hero tied to the map.
    frames(1);
    EXPECT_FALSE(m_world->isChangingMap());
    ASSERT_NE(m_world->getCurrentMap(), nullptr);
    EXPECT_EQ(m_world->getCurrentMap()->getMapId(), 2001u);
    EXPECT_EQ(m_world->getLevelInfo().getLevelId(), 101u);
    ASSERT_NE(m_world->getHero(), nullptr);
    EXPECT_EQ(m_world->getHero()->getPosition(), centre(2, 12, 24));
    EXPECT_EQ(m_world->getHero()->getMapLayer(), m_world->getCurrentMap());
    // The change still has closing steps after the map stands; the loading screen covers those and
    // goes when step 0 is reached.
    frames(2);
    EXPECT_EQ(m_world->getChangeStep(), 0);
    EXPECT_FALSE(loading->isVisible());

    // Two changes asked in one frame: the second target wins.
    m_world->changeMap(2002, 0);
    m_world->changeMap(1000, 0);
    // The second call neither queues nor restarts anything beyond the first step: the step is
    // still 2 and three frames later the map is 1000, without a stop at 2002.
    EXPECT_EQ(m_world->getChangeStep(), 2);
    frames(3);
    EXPECT_EQ(m_world->getCurrentMap()->getMapId(), 1000u);
}

TEST_F(WorldLayerTest, ACollectableTakenStaysGoneForTheLevelRunAndComesBackWithResetLevel) {
    MapLayer* field = enter(2001);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->getCollectableItems().size(), 1u);
    // Grants the chest directly, without the bar. The item leaves the map's list at once and the
    // five coins of its row are paid in the same call.
    m_world->finishCollection(field->getCollectableItems().front());
    EXPECT_TRUE(field->getCollectableItems().empty());
    EXPECT_EQ(BItemBox::getInstance()->getCoin(), 5);

    // To the level's other map and back: still gone.
    enter(2002);
    // Both maps are of level 101, so the record of taken items survives the round trip. Spawn 1
    // also shows that the spawn index reaches the new map.
    field = enter(2001, 1);
    EXPECT_TRUE(field->getCollectableItems().empty());
    EXPECT_EQ(m_world->getHero()->getPosition(), centre(37, 12, 24));

    // Starting the level again brings it back, on the level's first map.
    m_world->resetLevel();
    // resetLevel starts a map change of its own, so the same wait as in enter is needed before the
    // map can be read.
    for (int frame = 0; frame < 10 && m_world->getChangeStep() != 0; ++frame)
        frames(1);
    field = m_world->getCurrentMap();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getMapId(), 2001u);
    EXPECT_EQ(field->getCollectableItems().size(), 1u);

    // Leaving the level forgets too.
    m_world->finishCollection(field->getCollectableItems().front());
    // The town is of another level, which ends the run of level 101; coming back starts a new one
    // with the chest in place.
    enter(1000);
    EXPECT_EQ(enter(2001)->getCollectableItems().size(), 1u);
}

// The chest of the field collected through the bar, with its "need_ui" as given: how many frames the bar takes
// until the world grants the chest, and the events the grant sends.
struct CollectRun {
    int frames = -1;  // frames after the start until the chest left the map; -1: not within 3 s
    std::vector<std::string> events;
};

// Adds the bar to the world's fixture, so that collecting goes the player's way: the bar runs, and
// the world grants the item when it is done.
class WorldCollectionTest : public WorldLayerTest {
protected:
    // Runs one collection from a changed table. A setup that fails returns early with frames still
    // -1, which the callers' checks on the frame count then report.
    CollectRun collect(bool needUi) {
        CollectRun run;
        gametest::makeDbRows(packagePath("data.db"),
                             std::string("UPDATE collection SET need_ui = ") + (needUi ? "1" : "0") + ";");
        // The tables are read from the writable copy of the package's database: copy it again.
        Db3Reader::resetCopiedFlag();
        // The rows are held by the instance, so it is made anew after the table was changed and
        // the copied flag reset. This must come before entering the map, whose chest is built from
        // them.
        CollectionDb::deleteInstance();
        CollectionDb::createInstance();
        writeLayout("collection.kivi", "<node class=\"KivCollectionLayer\"/>");
        KivCollectionLayer* bar = KivCollectionLayer::layer();
        if (!bar)
            return run;
        m_scene->addChild(bar);
        MapLayer* field = enter(2001);
        if (!field || field->getCollectableItems().size() != 1)
            return run;
        GameEventCenter::Receivers receivers;
        receivers.story = [&run](GameEventType type, int param, int count) {
            run.events.push_back(std::to_string(type) + " " + std::to_string(param) + " " + std::to_string(count));
        };
        // Registered after the map was entered, so that only what happens from the start of the
        // collecting is recorded.
        GameEventCenter::setReceivers(receivers);
        bar->startCollect(field->getCollectableItems().front());
        // Looks before running a frame, so the number kept is the count of frames run since the
        // start: 0 would mean granted within startCollect itself, 1 on the first frame. 180 frames
        // are the three seconds allowed.
        for (int frame = 0; frame <= 180; ++frame) {
            if (field->getCollectableItems().empty()) {
                run.frames = frame;
                break;
            }
            frames(1);
        }
        EXPECT_FALSE(bar->isVisible()) << "the bar hides once granted";
        return run;
    }
};

TEST_F(WorldCollectionTest, WithItsUiTheBarFillsForTwoSecondsThenTheCollectableIsGranted) {
    const CollectRun run = collect(true);
    // The fill ends on the frame that reaches 2 s; the world grants on its next update.
    EXPECT_GE(run.frames, 120);
    EXPECT_LE(run.frames, 122);
    // Type 2 with the chest's id 11 and a count of 1, and exactly one such event, so the grant is
    // not reported twice.
    EXPECT_EQ(run.events, (std::vector<std::string>{"2 11 1"}));
    EXPECT_EQ(BItemBox::getInstance()->getCoin(), 5);
}

TEST_F(WorldCollectionTest, WithoutItsUiTheCollectableIsGrantedOnTheFirstFrame) {
    const CollectRun run = collect(false);
    // The path without the bar still goes through the world's update, hence one frame and not
    // zero.
    EXPECT_EQ(run.frames, 1);
    EXPECT_EQ(run.events, (std::vector<std::string>{"2 11 1"}));
}

TEST_F(WorldLayerTest, AMonsterAtExactlySixTileWidthsStartsTheHandOverStateByState) {
    MapLayer* field = enter(2001);
    ASSERT_NE(field, nullptr);
    Monster* met = monster();
    ASSERT_NE(met, nullptr);
    frames(5);
    EXPECT_EQ(m_world->getBattleState(), BattleStateLooking) << "one point beyond six tile widths";

    // Brings the distance from 193 to 192 points, which is exactly 6 * 32. That the monster is met
    // shows that the limit itself counts as within reach.
    met->setPosition(met->getPosition() - ox::Vec2(1, 0));
    struct Frame {
        int state;
        bool monsterShown;
        bool requested;
    };
    // One row for each frame after the move. The monster is hidden in the same frame that pushes
    // the battle, so it is never gone while the map is still on top.
    const Frame expected[] = {
        {BattleStatePreCutscenes, true, false},  // met: the face, the hero stops
        {BattleStateApproach, true, false},      // no pre-battle cutscene
        {BattleStateStart, true, false},         // it does not walk up
        {BattleStateInBattle, false, true},      // hidden, the battle pushed over the map
        {BattleStateInBattle, false, true},      // the map waits under it
    };
    for (size_t i = 0; i < sizeof expected / sizeof *expected; ++i) {
        SCOPED_TRACE(i);
        frames(1);
        EXPECT_EQ(m_world->getBattleState(), expected[i].state);
        EXPECT_EQ(met->isVisible(), expected[i].monsterShown);
        EXPECT_EQ(battleRequested("2001 index 1"), expected[i].requested);
        EXPECT_EQ(gameSceneRuns(), !expected[i].requested);
        // The face is checked in the frame of the meeting, when the monster is still shown on the
        // map.
        if (i == 0) {
            ASSERT_NE(met->getFace(), nullptr);
            EXPECT_TRUE(met->getFace()->isVisible());
            EXPECT_EQ(met->getFace()->getAnimation()->getCurrentMovementID(), "bq_jingya");
            EXPECT_EQ(m_world->getBattleMonster(), met);
        }
    }

    // The battle is won and goes; the map takes its result.
    const ox::Vec2 home = met->getOriginalPosition();
    waitForBattle();
    EXPECT_TRUE(anyContains(events("battle"), "end won"));
    // The wait ends with the result already taken but nothing cleaned up, so the steps that follow
    // can be checked one frame at a time.
    EXPECT_EQ(m_world->getBattleState(), BattleStateCleanUp);
    EXPECT_EQ(m_world->getBattleResult(), BattleResultWin);
    frames(1);
    EXPECT_EQ(m_world->getBattleState(), BattleStatePostCutscenes);
    EXPECT_TRUE(field->getMonsters().empty());
    // The record keeps the monster's original position, not where it was when met. The value was
    // read before the clean-up because the monster has left the map's list by now.
    EXPECT_EQ(field->getMapStateInfo().removedMonsters, std::vector<ox::Vec2>{home});
    frames(1);
    EXPECT_EQ(m_world->getBattleState(), BattleStateClear);
    frames(1);
    EXPECT_EQ(m_world->getBattleState(), BattleStateLooking);
    EXPECT_EQ(m_world->getBattleResult(), BattleResultNone);
    EXPECT_EQ(m_world->getBattleMonster(), nullptr);

    // Gone on coming back within the level run.
    enter(2002);
    // The removal is kept with the level run, as for collectables, so passing through 2002 does
    // not bring the monster back.
    EXPECT_TRUE(enter(2001, 1)->getMonsters().empty());
}

TEST_F(WorldLayerTest, AMetMonstersBattleFightsBeforeTheMapAndItsWinPlaysThePostBattleCutsceneOfItsStep) {
    struct Case {
        const char* name;
        unsigned postStoryId;
        bool plays;
    };
    // A step id of 0 sets no condition. The story stands at step 100 in a new game, so 100 matches
    // and 200 does not, and in that last case the cutscene is skipped while the win still removes
    // the monster.
    for (const Case& c : {Case{"any step", 0, true}, Case{"the current step", 100, true},
                          Case{"another step", 200, false}}) {
        SCOPED_TRACE(c.name);
        enter(1000);  // a new run of the level: the monster is back
        MapLayer* field = enter(2001);
        ASSERT_NE(field, nullptr);
        Monster* met = monster();
        ASSERT_NE(met, nullptr);
        met->setPostCutscenesId(9);
        met->setPostNeedStoryId(c.postStoryId);
        met->setPosition(met->getPosition() - ox::Vec2(1, 0));
        // Four frames lead from the meeting through the cutscene and approach states to the pushed
        // battle, as in the table of the state-by-state test.
        frames(4);

        // The battle of the monster's team, on the map's picture.
        KivBattleScene* battle = KivBattleScene::getInstance();
        ASSERT_NE(battle, nullptr);
        EXPECT_EQ(battle->getMapId(), 2001u);
        EXPECT_EQ(battle->getMapIndex(), 1);
        EXPECT_EQ(battle->getDataCenter()->getBattleType(), BATTLE_TYPE_NORMAL);
        ASSERT_NE(battle->getBlurBackground(), nullptr);
        EXPECT_EQ(battle->getBlurBackground()->getTexture(), field->getBattleBgTexture());
        EXPECT_FALSE(gameSceneRuns());

        waitForBattle();
        EXPECT_EQ(KivBattleScene::getInstance(), nullptr);
        frames(2);
        EXPECT_TRUE(field->getMonsters().empty());
        EXPECT_EQ(m_world->getBattleState(), BattleStateClear);
        EXPECT_EQ(m_world->getCutscenes()->isRunning(), c.plays);
        // Ends the cutscene by hand instead of waiting out its delay, so that the state can return
        // to looking and the next case starts without a cutscene running.
        m_world->getCutscenes()->clear();
        frames(1);
        EXPECT_EQ(m_world->getBattleState(), BattleStateLooking);
    }
}

TEST_F(WorldLayerTest, AWonFightWithATownCharacterRemovesTheCharacter) {
    MapLayer* field = enter(2001);
    ASSERT_NE(field, nullptr);
    // Keeps the field's monster out of play, so that the only battle here is the one with
    // character 7.
    field->showAllMonsters(false);
    ASSERT_NE(field->getNpc(7), nullptr);
    // As the dialogue starts it: the character's team pushed, then the character named.
    ox::Director::getInstance()->pushScene(KivBattleScene::scene(2001, 7, BATTLE_TYPE_NPC, false));
    m_world->setBattleStateNpc(7);
    EXPECT_EQ(m_world->getBattleState(), BattleStateInBattle);
    waitForBattle();
    EXPECT_EQ(m_world->getBattleResult(), BattleResultWin);
    // The same three frames as after a monster's battle: clean-up, the post-battle step and the
    // clear step. By the end the character is off the map and its id is back to 0.
    frames(3);
    EXPECT_EQ(field->getNpc(7), nullptr);
    EXPECT_EQ(m_world->getBattleStateNpc(), 0u);
    EXPECT_EQ(m_world->getBattleState(), BattleStateLooking);
}

TEST_F(WorldLayerTest, ABattleThatCannotBeBuiltEndsTheHandOverWithoutAResult) {
    // Removed after SetUp wrote it and before the meeting, so the hand-over runs normally up to
    // the point where the battle scene should be made.
    std::filesystem::remove(packagePath("kivi/battle.kivi"));
    ASSERT_NE(enter(2001), nullptr);
    Monster* met = monster();
    met->setPosition(met->getPosition() - ox::Vec2(1, 0));
    gametest::LogCapture log;
    frames(4);
    EXPECT_TRUE(gameSceneRuns());
    // The state goes on to the clean-up in the very frame in which the battle would have been
    // pushed. Waiting in the battle state would never end, as no battle is there to report a
    // result.
    EXPECT_EQ(m_world->getBattleState(), BattleStateCleanUp);
    EXPECT_EQ(m_world->getBattleResult(), BattleResultNoResult);
    EXPECT_TRUE(anyContains(log.lines(), "no battle for map 2001 team 1"));
    frames(3);
    EXPECT_EQ(m_world->getBattleState(), BattleStateLooking) << "the map goes on";
    // No result is kept apart from a defeat, so the player is not treated as having lost.
    EXPECT_FALSE(m_world->isBattleLost());
}

TEST_F(WorldLayerTest, AMovableMonsterRunsUpFromThreeTilesOrMore) {
    struct Case {
        const char* name;
        int tilesAway;
        bool runs;
    };
    // The spawn is in column 2, so the monster stands in column 5 or 4, 96 or 64 points away. Both
    // are within the 192 points of a meeting; only the first is far enough for a run.
    for (const Case& c : {Case{"three tiles", 3, true}, Case{"two tiles", 2, false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(enter(2001), nullptr);
        Monster* met = monster();
        met->setMovable(true);
        met->setPosition(centre(2 + c.tilesAway, 12, 24));
        frames(3);  // met, no cutscene, the approach
        EXPECT_EQ(met->isWalking(), c.runs);
        // In the third frame a monster that stays put has already passed to the start state, while
        // a running one holds the approach until it arrives.
        EXPECT_EQ(m_world->getBattleState(), c.runs ? BattleStateApproach : BattleStateStart);
        for (int frame = 0; frame < 120 && m_world->getBattleState() != BattleStateInBattle; ++frame)
            frames(1);
        EXPECT_EQ(m_world->getBattleState(), BattleStateInBattle);
        waitForBattle();
        frames(3);
        ASSERT_EQ(m_world->getBattleState(), BattleStateLooking);
        // Leaves the level, so that the beaten monster stands on the field again for the next
        // case.
        enter(1000);
    }
}

TEST_F(WorldLayerTest, AMonsterThatCannotReachTheHeroDoesNotHoldTheHandOver) {
    ASSERT_NE(enter(2001), nullptr);
    Monster* met = monster();
    met->setMovable(true);
    // In its pen, four tiles from the hero: the search succeeds without a step.
    met->setPosition(centre(30, 3, 24));
    // Column 26 is outside the pen and four tiles from column 30: near enough to be met and far
    // enough that a run is wanted. With no step to walk there would be no arrival to wait for, so
    // the hand-over has to go on by itself.
    m_world->getHero()->setPosition(centre(26, 3, 24));
    frames(3);
    EXPECT_FALSE(met->isWalking());
    EXPECT_EQ(m_world->getBattleState(), BattleStateStart);
    frames(1);
    EXPECT_TRUE(battleRequested("2001 index 1"));
}

TEST_F(WorldLayerTest, OnABigMapOnlyAPreBattleCutsceneHoldsTheHandOver) {
    // Without a cutscene the hand-over goes on as anywhere: the monster runs up and the battle is asked for.
    ASSERT_NE(enter(5001), nullptr);
    // The number of frames depends on the monster's run, so this waits for the state, with a limit
    // of one second.
    for (int frame = 0; frame < 60 && m_world->getBattleState() != BattleStateInBattle; ++frame)
        frames(1);
    EXPECT_EQ(m_world->getBattleState(), BattleStateInBattle);
    EXPECT_TRUE(battleRequested("5001 index 1"));
    waitForBattle();
    frames(3);

    // With one it waits for the cutscene's battle command, also once the cutscene is over.
    ASSERT_NE(enter(5002), nullptr);
    // Already so on return from enter: the monster stands four tiles from the spawn and is met
    // during the change's last frames.
    EXPECT_EQ(m_world->getBattleState(), BattleStateApproach);
    EXPECT_TRUE(m_world->getCutscenes()->isRunning());
    frames(10);
    EXPECT_EQ(m_world->getBattleState(), BattleStateApproach);
    // Ending the cutscene must not release the hand-over: the state is unchanged ten frames later
    // and no battle was asked for.
    m_world->getCutscenes()->clear();
    frames(10);
    EXPECT_FALSE(m_world->getCutscenes()->isRunning());
    EXPECT_EQ(m_world->getBattleState(), BattleStateApproach);
    EXPECT_FALSE(battleRequested("5002 index 1"));
}

TEST_F(WorldLayerTest, TheHeroOnItsWayToAGateThatMeetsAMonsterStaysForTheBattle) {
    MapLayer* field = enter(2001);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->getTriggers().size(), 1u);
    m_world->getHero()->walkToGate(field->getTriggers().front());
    ASSERT_TRUE(m_world->getHero()->isWalking());
    // Thirty frames are half a second: enough to come the one point nearer and pass through the
    // hand-over, and less than the battle's 0.6 s transition, so the battle is still on when the
    // state is read.
    frames(30);
    EXPECT_EQ(m_world->getBattleState(), BattleStateInBattle);
    // The gate is dropped as the target, so the hero does not carry on into a map change after the
    // battle.
    EXPECT_EQ(m_world->getHero()->getGateTarget(), nullptr);
    EXPECT_EQ(m_world->getCurrentMap(), field);
    EXPECT_EQ(m_world->getChangeStep(), 0);
    EXPECT_TRUE(battleRequested("2001 index 1"));
}

TEST_F(WorldLayerTest, AMapThatCannotBeBuiltSendsThePlayerToTheHomeTown) {
    for (unsigned broken : {9999u, 3001u}) {  // no file; a level without a row
        SCOPED_TRACE(broken);
        gametest::LogCapture log;
        // Asks for spawn 2, which the home town does not have. The detour must therefore also set
        // the spawn index to 0, not just replace the map id.
        MapLayer* map = enter(broken, 2);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getMapId(), 1000u);
        EXPECT_EQ(m_world->getTargetSpawnIndex(), 0u);
        EXPECT_TRUE(anyContains(log.lines(), "going to map 1000 instead"));
    }

    // Without a home town the loading screen stays; the world goes on without a map.
    std::filesystem::remove(packagePath("map/map_1000.tmx"));
    // Forgets the events of the two detours above, which did finish and ask the loading screen to
    // hide. The check below is about this change alone.
    ox::EventLog::clear();
    gametest::LogCapture log;
    EXPECT_EQ(enter(9999), nullptr);
    EXPECT_EQ(m_world->getChangeStep(), 0);
    EXPECT_TRUE(anyContains(log.lines(), "the loading screen stays"));
    EXPECT_FALSE(logged("KivMapLoadingLayer::setVisible(false) not built"));
    // Frames, a touch and a camera update each have to cope with a null map. The touch is sent
    // directly because touchMap needs a map for its conversion.
    frames(5);
    ox::TouchDispatcher* touches = ox::Director::getInstance()->getTouchDispatcher();
    touches->touchDown(0, ox::Vec2(100, 100));
    touches->touchUp(0, ox::Vec2(100, 100));
    m_world->updateHeroPosition();
    EXPECT_EQ(m_world->getCurrentMap(), nullptr);
}

TEST_F(WorldLayerTest, ACompletedStoryStepPaysItsAwardAndMovesOn) {
    writeLayout("current_story.kivi",
                "<node class=\"KivCurrentStoryLayer\"><node kind=\"LabelTTF\" member=\"award_value\"/>"
                "<node kind=\"LabelTTF\" member=\"story_hint_text\"/><node member=\"new_effect\"/></node>");
    KivCurrentStoryLayer* panel = KivCurrentStoryLayer::layer();
    ASSERT_NE(panel, nullptr);
    m_scene->addChild(panel);
    ASSERT_NE(enter(2001), nullptr);
    std::vector<std::string> events;
    GameEventCenter::Receivers receivers;
    receivers.story = [&events](GameEventType type, int param, int count) {
        events.push_back(std::to_string(type) + " " + std::to_string(param) + " " + std::to_string(count));
    };
    GameEventCenter::setReceivers(receivers);
    // Cleared after the map was entered, so the flag found set below comes from the story step.
    SaveFile::getInstance()->setNeedSaveFlag(false);

    // Only marks the step as complete; the world's next update pays the award and moves the story
    // from 100 to 200.
    StoryManager::getInstance()->setCompleteDirectly();
    frames(1);
    EXPECT_EQ(BItemBox::getInstance()->getDiamond(), 30);
    EXPECT_EQ(StoryManager::getInstance()->getCurrentStoryId(), 200u);
    // The event carries the finished step, 100, although the manager already stands at the next
    // one.
    EXPECT_EQ(events, (std::vector<std::string>{"13 100 0"}));
    EXPECT_TRUE(SaveFile::getInstance()->getNeedSaveFlag());
    // The panel pops up the award and shows the next step's sub-title.
    ASSERT_NE(panel->getChildByName("award_value"), nullptr);
    EXPECT_EQ(static_cast<ox::LabelTTF*>(panel->getChildByName("award_value"))->getString(), "30");
    EXPECT_EQ(static_cast<ox::LabelTTF*>(panel->getChildByName("story_hint_text"))->getString(),
              StoryManager::getInstance()->getDbInfo().subTitle);
    EXPECT_TRUE(logged("story step 100 done, next 200"));
    // A second update must find nothing left to pay: the completion mark may not carry over to
    // step 200.
    frames(1);
    EXPECT_EQ(BItemBox::getInstance()->getDiamond(), 30) << "paid once";
}

TEST_F(WorldLayerTest, TheGameTimeIsTheLocalTimeWithoutLeadingZeros) {
    struct tm local = {};
    local.tm_year = 2016 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 1;
    local.tm_sec = 9;
    // Lets mktime work out whether daylight saving time applies. The fields are local time and are
    // turned back into local time when saved, so the text is the same in whichever time zone the
    // test runs.
    local.tm_isdst = -1;
    ox::Clock::setSource(std::make_shared<ox::ManualTimeSource>(double(mktime(&local))));
    m_world->doSave(SaveFile::getInstance());
    // The clock's source is global, so the real one is put back before the check.
    ox::Clock::setSource(nullptr);
    EXPECT_EQ(SaveFile::getInstance()->getStringItem("GameTime"), "2016-12-1 0:0:9");
}

TEST_F(WorldLayerTest, TouchesWalkTheHeroOrShowTheRefusalAndWaitDuringAChangeOrAHandOver) {
    MapLayer* field = enter(2001);
    ASSERT_NE(field, nullptr);
    // Without this, the walk across the field could meet the monster, and the hand-over would stop
    // the touches from working.
    field->showAllMonsters(false);
    Hero* hero = m_world->getHero();

    // Ground: the hero walks and the marker shows where.
    touchMap(centre(6, 14, 24));
    EXPECT_TRUE(hero->isWalking());
    ASSERT_NE(m_world->getClickMarker(), nullptr);
    EXPECT_TRUE(m_world->getClickMarker()->isVisible());
    EXPECT_EQ(m_world->getClickMarker()->getPosition(), centre(6, 14, 24));
    EXPECT_EQ(m_world->getClickMarker()->getAnimation()->getCurrentMovementID(), "map_didian");
    seconds(2);
    EXPECT_FALSE(hero->isWalking());
    EXPECT_FALSE(m_world->getClickMarker()->isVisible());

    // A blocked tile: refused, a fading mark where it was touched.
    const size_t children = field->getDynamicLayer()->getChildrenCount();
    // The corner of the pen. The child count taken before the touch shows that exactly one node
    // was added, and later that it removed itself.
    touchMap(centre(29, 2, 24));
    EXPECT_FALSE(hero->isWalking());
    ASSERT_EQ(field->getDynamicLayer()->getChildrenCount(), children + 1);
    ox::Sprite* mark = nullptr;
    for (ox::Node* child : field->getDynamicLayer()->getChildren()) {
        auto* sprite = dynamic_cast<ox::Sprite*>(child);
        const std::string path = sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
        // The texture's path may have folders in front, so only its last 11 characters, the length
        // of the file name, are compared. The size is checked first because the unsigned
        // subtraction would wrap round for a shorter path.
        if (path.size() >= 11 && path.compare(path.size() - 11, 11, "disable.png") == 0)
            mark = sprite;
    }
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getPosition(), centre(29, 2, 24));
    seconds(0.6f);
    EXPECT_EQ(field->getDynamicLayer()->getChildrenCount(), children);

    // The elder: the hero walks beside it, tinting it.
    Npc* elder = field->getNpcs().front();
    touchMap(elder->getPosition() + ox::Vec2(0, 20));
    EXPECT_EQ(hero->getNpcTarget(), elder);
    EXPECT_EQ(elder->getArmature()->getColor(), ox::Color3B(128, 128, 128));

    // During a hand-over and during a change the hero stays.
    hero->stopWalk();
    m_world->setBattleState(BattleStateInBattle);
    touchMap(centre(10, 10, 24));
    EXPECT_FALSE(hero->isWalking());
    // Back to looking, so that the change alone is what holds off the next touch.
    m_world->setBattleState(BattleStateLooking);
    m_world->changeMap(2002, 0);
    // The old map stands until the next frame, so touchMap can still convert its point right after
    // the call.
    touchMap(centre(10, 10, 24));
    EXPECT_FALSE(hero->isWalking());
}

TEST_F(WorldLayerTest, TheCameraFollowsTheAverageOfItsLastThirtyPoints) {
    ASSERT_NE(enter(2001), nullptr);
    Hero* hero = m_world->getHero();
    const ox::Vec2 start(640, 400);
    hero->setPosition(start);
    // Fills the ring with the start point, so the average begins there instead of trailing in from
    // earlier points.
    m_world->resetViewPositions(start);
    hero->setPosition(start + ox::Vec2(60, 30));
    m_world->updateHeroPosition();
    EXPECT_EQ(m_world->getCameraRingIndex(), 1);
    // The view centres on the average: 2 of 60 and 30 points.
    EXPECT_EQ(m_world->getPosition(), ox::Vec2(480 - 642, 320 - 401));
    frames(1);
    EXPECT_EQ(m_world->getCameraRingIndex(), 2);

    // Not while a change builds its map.
    m_world->changeMap(2002, 0);
    // The call during the change must leave the index as it is, so no point of the old map gets
    // into the average for the new one.
    const int index = m_world->getCameraRingIndex();
    m_world->updateHeroPosition();
    EXPECT_EQ(m_world->getCameraRingIndex(), index);
}

TEST_F(WorldLayerTest, ACutsceneTakesTheSceneAndACoinUnderTheHeroIsPickedUp) {
    writeLayout("game_ui.kivi", "<node class=\"KivGameUiLayer\"/>");
    KivGameUiLayer* hud = KivGameUiLayer::layer();
    ASSERT_NE(hud, nullptr);
    m_scene->addChild(hud);
    MapLayer* map = enter(2002);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getCoinItems().size(), 1u);
    Hero* hero = m_world->getHero();
    hero->showHint(true);
    ASSERT_TRUE(m_world->getCutscenes()->loadCutscenes(9));
    // The coins and the hero's hint are hidden within start itself; the HUD follows in the world's
    // next update, hence the frame before it is checked.
    m_world->getCutscenes()->start();
    EXPECT_FALSE(map->getCoinItems().front()->isVisible());
    EXPECT_FALSE(hero->getHintNode()->isVisible());
    frames(1);
    EXPECT_FALSE(hud->isVisible()) << "the HUD gives way to the cutscene";
    m_world->getCutscenes()->clear();
    frames(2);
    ASSERT_FALSE(m_world->getCutscenes()->isRunning());
    EXPECT_TRUE(hud->isVisible());

    CoinItem* coin = map->getCoinItems().front();
    // Holds the coin beyond its removal from the map, so that its parent can still be asked for
    // after it would otherwise have been freed.
    ox::RefPtr<CoinItem> keep(coin);
    // Forty points to the side, more than a tile, is still within reach: the hero need not stand
    // on the coin.
    hero->setPosition(coin->getPosition() + ox::Vec2(40, 0));
    frames(1);
    EXPECT_TRUE(map->getCoinItems().empty());
    EXPECT_GE(BItemBox::getInstance()->getCoin(), 1);
    EXPECT_LE(BItemBox::getInstance()->getCoin(), 9);
    // It jumps away and leaves the map 0.41666666 s after the pick-up.
    seconds(0.38f);
    EXPECT_NE(coin->getParent(), nullptr);
    seconds(0.07f);
    EXPECT_EQ(coin->getParent(), nullptr);

    // Coins lie there again when the hero comes back to the map.
    enter(2001);
    // Unlike collectables, coins are not remembered by the level run: 2001 and 2002 are of the
    // same level and the coin is back.
    EXPECT_EQ(enter(2002)->getCoinItems().size(), 1u);
}

TEST_F(WorldLayerTest, ACharacterOfferingADuelShowsItsTalkMarkerNearTheHeroOutsideTheStoryLevels) {
    gametest::makeDbRows(packagePath("data.db"),
                         "CREATE TABLE single_out(npcId INTEGER, levelId INTEGER, npc_mapid TEXT, itemId TEXT,"
                         " mapId INTEGER, mapIndex INTEGER);"
                         "INSERT INTO single_out VALUES (7, 101, '1000#0', '', 1000, 9);");
    // The table was added to the package's database, so the working copy has to be made again, and
    // the manager dropped so that it reads the new rows.
    Db3Reader::resetCopiedFlag();
    SingleOutManager::deleteInstance();
    const maptest::Object elder{"npc", "7", centre(3, 3, 8).x, centre(3, 3, 8).y, {}};
    // The town (level type 3) and a map of the common story level 101, the elder two tiles from the spawn.
    writeMap(1000, plainMap("0", {elder}));
    writeMap(2002, plainMap("101", {elder}));
    struct Case {
        unsigned mapId;
        bool shown;
    };
    // The town comes second on purpose of order: the distance checks after the loop work on the
    // map and character of the last case.
    for (const Case& c : {Case{2002, false}, Case{1000, true}}) {
        SCOPED_TRACE(c.mapId);
        MapLayer* map = enter(c.mapId);
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->getNpcs().size(), 1u);
        Npc* npc = map->getNpcs().front();
        frames(1);
        EXPECT_EQ(npc->isTalkDialogShown(), c.shown);
        EXPECT_EQ(npc->getTalkMarker()->isVisible(), c.shown);
    }

    // Beyond six tile widths it fades out and hides; back within them it shows again.
    Npc* npc = m_world->getCurrentMap()->getNpcs().front();
    Hero* hero = m_world->getHero();
    // One point beyond the 192 of six tile widths. The shown flag drops at once, but the marker
    // stays visible until its fade has run out.
    hero->setPosition(npc->getPosition() + ox::Vec2(6 * 32 + 1, 0));
    frames(1);
    EXPECT_FALSE(npc->isTalkDialogShown());
    EXPECT_TRUE(npc->getTalkMarker()->isVisible()) << "fading";
    seconds(2.6f);
    EXPECT_FALSE(npc->getTalkMarker()->isVisible());
    // Exactly 192 points is near enough again. The opacity must be back at 255, as the fade before
    // had taken it down.
    hero->setPosition(npc->getPosition() + ox::Vec2(6 * 32, 0));
    frames(1);
    EXPECT_TRUE(npc->getTalkMarker()->isVisible());
    EXPECT_EQ(npc->getTalkMarker()->getOpacity(), 255);
    // TearDown does not delete this manager, so it is done here to keep the duel's rows from
    // reaching the next test.
    SingleOutManager::deleteInstance();
}

TEST_F(WorldLayerTest, TheLevelRunCountsTheBattlesOfItsOwnTeams) {
    ASSERT_NE(enter(2001), nullptr);
    // A reference to the world's own record, so the results added and the reset below change the
    // live level run.
    LevelInfo& run = m_world->getLevelInfo();
    EXPECT_EQ(run.getLevelType(), LevelTypeCommonStory);
    EXPECT_EQ(run.getTotalMonsterTeamCount(), 1) << "the story team does not count";
    EXPECT_EQ(run.getMonsterTeams().size(), 2u);
    struct Case {
        unsigned levelId;
        int teamIndex;
        bool kept;
    };
    // Team 2 is the story team and level 102 is not the level being run, so both are turned away;
    // team 1 of level 101 is kept. Counting before each call checks the change made by that one
    // result.
    for (const Case& c : {Case{101, 2, false}, Case{102, 1, false}, Case{101, 1, true}}) {
        LevelBattleResultInfo result;
        result.levelId = c.levelId;
        result.teamIndex = c.teamIndex;
        result.usedSkills = {10000, 10000};
        const int before = run.getClearedMonsterTeamCount();
        run.addLevelBattleResult(result);
        EXPECT_EQ(run.getClearedMonsterTeamCount(), before + (c.kept ? 1 : 0))
            << c.levelId << " " << c.teamIndex;
    }
    // One cleared team out of a total of one. The list of two teams would not be matched, which is
    // why the story team stays out of the total.
    EXPECT_TRUE(run.isKillAllMonsters());
    // The same skill used twice is kept as two entries, not merged into one.
    EXPECT_EQ(run.getLevelBattleResults().front().usedSkills.size(), 2u);

    gametest::LogCapture log;
    // A level without a row leaves an empty run: no table row, id and type 0 and the cleared count
    // back to 0, with nothing left over from level 101.
    run.reset(999);
    EXPECT_EQ(run.getDbInfo(), nullptr);
    EXPECT_EQ(run.getLevelId(), 0u);
    EXPECT_EQ(run.getLevelType(), 0);
    EXPECT_EQ(run.getClearedMonsterTeamCount(), 0);
    EXPECT_TRUE(anyContains(log.lines(), "level 999 has no row"));
}

}  // namespace
