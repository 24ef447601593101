/*
 * Runs small cutscene scripts against a live world layer and checks what script items do to the
 * map, the hero, characters, camera, sound, HUD and inventory. The fixture writes maps, layouts
 * and a story table into a test package, creates the manager singletons and enters stage 2001; a
 * test then calls play(), which writes script 50, loads it and starts it. Control passes from the
 * runner's start() to the first item at once, and to later items as frames update the world. Tests
 * therefore look at two moments: straight after play(), for work done in an item's start, and
 * after counted frames, for its end. The hero and the singletons outlive a map change, so loops
 * over cases go back to a fresh stage and undo by hand what stays on the hero or the camera.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BGMManager.h"
#include "BItemBox.h"
#include "CoinItem.h"
#include "CollectableItem.h"
#include "Hero.h"
#include "MapLayer.h"
#include "Monster.h"
#include "Npc.h"
#include "StoryManager.h"
#include "TreasureBoxManager.h"
#include "Trigger.h"
#include "User.h"
#include "WorldLayer.h"
#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "base/Clock.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "cutscenes/Cutscenes.h"
#include "kiv/KivCurrentStoryLayer.h"
#include "kiv/KivGameUiLayer.h"
#include "cutscenes/CutscenesActorItems.h"
#include "cutscenes/CutscenesFlowItems.h"
#include "HeroDataCenter.h"
#include "RoleExpDb.h"
#include "kiv/KivCutscenesJumpLayer.h"
#include "cutscenes/CutscenesItem.h"
#include "cutscenes/CutscenesScreenItems.h"
#include "game/WorldTestSupport.h"
#include "game/kiv/KivTestSupport.h"
#include "kiv/KivStoryHintLayer.h"
#include "label/LabelTTF.h"
#include "Db3Reader.h"
#include "platform/HostCall.h"
#include "scene/Scene.h"
#include "save/SaveFile.h"

namespace {

using worldtest::centre;

// The row count given both to the map builder and to centre(). The two must agree, or the objects
// in the map data would lie on other rows than the tile coordinates the tests compare with.
constexpr int kHeight = 12;

// The stage 2001 (level 101, 20 x 12 tiles, no blocked tile): the hero's spawn 0 at (2, 6) and spawn 1 at
// (15, 6); the elder (character 7) at (5, 6); monsters of team indexes 1 and 2; chest 11 at (8, 3); a coin at
// (17, 9); two triggers with "trigger_id" 3 and one with 4.
std::string stageMap(const char* level = "101") {
    // Turns a tile into the coordinates the map data wants. The tests compare these places with
    // positionForTileCoord(), so both conversions have to give the same point for a tile.
    auto at = [](int column, int row) { return centre(column, row, kHeight); };
    // The level is a parameter because the same layout serves as stage 2001 with level 101 and as
    // town 1000 with level 0. The differing level is what makes a trip to the town reset the
    // stage.
    return maptest::mapXml(
        20, kHeight, {{"level", level}, {"role_size_ratio", "0.5"}}, {},
        {{"spawn", "0", at(2, 6).x, at(2, 6).y, {}},
         {"spawn", "1", at(15, 6).x, at(15, 6).y, {}},
         {"npc", "7", at(5, 6).x, at(5, 6).y, {}},
         {"monster", "1", at(12, 2).x, at(12, 2).y, {{"movable", "0"}}},
         {"monster", "2", at(12, 9).x, at(12, 9).y, {{"movable", "0"}}},
         {"collection", "11", at(8, 3).x, at(8, 3).y, {}},
         {"coin", "0", at(17, 9).x, at(17, 9).y, {}},
         {"trigger", "play_cutscenes", at(10, 10).x, at(10, 10).y, {{"trigger_id", "3"}, {"cutscenes_id", "60"}}},
         {"trigger", "play_cutscenes", at(11, 10).x, at(11, 10).y, {{"trigger_id", "3"}, {"cutscenes_id", "60"}}},
         {"trigger", "play_cutscenes", at(14, 10).x, at(14, 10).y, {{"trigger_id", "4"}, {"cutscenes_id", "60"}}}});
}

// 2002: the elder stands at (5, 6) but the current step 100 hides him.
std::string hiddenElderMap() {
    auto at = [](int column, int row) { return centre(column, row, kHeight); };
    // The level is 101, as on the stage, so a visit here and back stays inside one level and keeps
    // that level's removals. The Story-100 property with value 0 is what hides the elder while the
    // story is at step 100.
    return maptest::mapXml(20, kHeight, {{"level", "101"}}, {},
                           {{"spawn", "0", at(2, 6).x, at(2, 6).y, {}},
                            {"npc", "7", at(5, 6).x, at(5, 6).y, {{"Story-100", "0"}}}});
}

// A world layer on the stage with the hero at spawn 0, and a runner playing scripts of one or a few items.
class CutscenesCommandsTest : public worldtest::WorldFixture {
public:
    // The order matters: maps, layouts and tables are written first, then the host backend and the
    // managers are set up, and the world layer comes last, since entering the stage reads all of
    // these.
    void SetUp() override {
        worldtest::WorldFixture::SetUp();
        writeMap(1000, stageMap("0"));
        writeMap(2001, stageMap());
        writeMap(2002, hiddenElderMap());
        writeLayout("herohint.kivi", "<node kind=\"Node\"/>");
        writeLayout("flash_title.kivi", "<node kind=\"Node\"><node kind=\"Node\" name=\"flash_title\"/></node>");
        // Step 100 hints a text on the stage, a layout on 2002 and nothing on the town; step 200 a layout on
        // the stage.
        Db3Reader::resetCopiedFlag();
        package(std::string(worldtest::kWorldTables) +
                "ALTER TABLE story ADD COLUMN hint_kivi TEXT;"
                "UPDATE story SET hint_kivi = '2001#Find the elder#2002#a.kivi#1000#Wait' WHERE id = 100;"
                "UPDATE story SET hint_kivi = '2001#well_hint.kivi' WHERE id = 200;");
        // The hint column holds pairs of map id and hint joined by #. Step 100 on map 2002 thus
        // gives a.kivi, which is six characters long, the shortest layout name used here.
        writeLayout("a.kivi", "<node kind=\"Node\" name=\"short_hint\"/>");
        writeLayout("well_hint.kivi", "<node kind=\"Node\" name=\"well_hint\"/>");
        // Text hints are shown through this shared layout: the label with tag 0 receives the text,
        // and the story hint test finds it again by that tag.
        writeLayout("guide_common.kivi", "<node kind=\"Node\"><node kind=\"LabelTTF\" tag=\"0\"/></node>");
        host = std::make_shared<ox::ScriptedHostBackend>();
        host->define("com/brindlework/orvix/Orvix", "isMusicEnabled", "()Z",
                     [](const std::vector<ox::HostValue>&) { return ox::HostValue::boolean(true); });
        ox::HostCall::setBackend(host);
        // A long interval keeps periodic saves from falling due in the middle of a test; TearDown
        // sets it to one second again.
        SaveFile::setWriteInterval(std::chrono::hours(1));
        SaveFile::createInstance(0);
        StoryManager::createInstance();
        BItemBox::createInstance();
        TreasureBoxManager::createInstance();
        User::createInstance();
        BGMManager::createInstance();
        // The clock stands still until a test advances it. Wall time and uptime are set
        // separately, so a test can move the wall clock and leave the uptime as it is.
        clock = std::make_shared<ox::ManualTimeSource>(1709283600.0, 3600000);
        ox::Clock::setSource(clock);
        m_scene = runScene();
        m_world = WorldLayer::create();
        m_scene->addChild(m_world);
        // Every test starts on the stage with the change finished, so the map and the hero can be
        // used without a further frame.
        enter(2001);
    }

    // The director is purged first, so the scene and its layers are gone before the managers they
    // use. Clock source and host backend are taken away after the managers, which may still need
    // them while being deleted.
    void TearDown() override {
        ox::Director::purgeDirector();
        BGMManager::deleteInstance();
        // Made by the tests that read the hero's level; the level table reader goes with them.
        HeroDataCenter::deleteInstance();
        RoleExpDb::deleteInstance();
        User::deleteInstance();
        TreasureBoxManager::deleteInstance();
        BItemBox::deleteInstance();
        StoryManager::deleteInstance();
        SaveFile::deleteInstance();
        SaveFile::setWriteInterval(std::chrono::seconds(1));
        ox::Clock::setSource(nullptr);
        ox::HostCall::setBackend(nullptr);
        worldtest::WorldFixture::TearDown();
    }

    // A map change is spread over several frames, so this runs frames until the change step is
    // back at 0, ten at most. If the change takes longer, the caller gets whatever map is current
    // then, which may be the old one or null.
    MapLayer* enter(unsigned mapId) {
        m_world->changeMap(mapId, 0);
        for (int frame = 0; frame < 10 && m_world->getChangeStep() != 0; ++frame)
            frames(1);
        return map();
    }

    // The stage as the level's first visit left it: a map of another level in between forgets the removals.
    MapLayer* freshStage() {
        // The town has level 0 and the stage 101, so this detour changes level twice. Going
        // straight from 2001 to 2001, or by way of 2002, would keep deleted characters and removed
        // triggers away.
        enter(1000);
        return enter(2001);
    }

    MapLayer* map() const { return m_world->getCurrentMap(); }
    Hero* hero() const { return m_world->getHero(); }
    Cutscenes* runner() const { return m_world->getCutscenes(); }
    // Looked up anew at each call, because the character belongs to the current map. The result is
    // null once he is deleted or while his story flag hides him.
    Npc* elder() const { return map()->getNpc(7); }
    ox::Vec2 at(int column, int row) const { return map()->positionForTileCoord(ox::Vec2(column, row)); }

    // Loads script 50 of the items (each "<Type>...</Type><Key>value</Key>...", without the item element),
    // starts it and gives its first item.
    CutscenesItem* play(const std::vector<std::string>& items) {
        // Each call overwrites the same script 50, so a later play() replaces the earlier script.
        // The returned pointer is borrowed from the runner's item list and must not be used after
        // the next play() or a clear().
        std::string xml = "<cutscenes id=\"50\">";
        for (const std::string& item : items)
            xml += "<item>" + item + "</item>";
        gametest::writeText(packagePath("cutscenes/cutscenes_50.xml"), xml + "</cutscenes>");
        // A script that fails to load or has no items gives null, which callers assert against
        // before they touch the item.
        if (!runner()->loadCutscenes(50u) || runner()->getItems().empty())
            return nullptr;
        // The first item's start runs inside this call, so its immediate effects can be checked
        // before a single frame has passed.
        runner()->start();
        return runner()->getItems().front().get();
    }
    CutscenesItem* play(const std::string& item) { return play(std::vector<std::string>{item}); }

    // Frames (the world loop updates the runner) until the first item has ended; the number it took.
    int framesUntilEnd(CutscenesItem* item, int most = 600) {
        // The end is tested after each frame, so the smallest result is 1, even for an item that
        // had already ended. The result -1 means it was still running after the last permitted
        // frame; comparing with 0 catches that.
        for (int frame = 1; frame <= most; ++frame) {
            frames(1);
            if (item->isEnd())
                return frame;
        }
        return -1;
    }

    // Frames with the clocks moving 1/60 s before each, as on the device.
    void timedFrames(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the frame, so that frame already sees the new time. Plain
            // frames() leaves this clock where it is, and whatever reads it makes no progress
            // there.
            clock->advance(1.0 / 60.0);
            frames(1);
        }
    }

    static size_t linesWith(const kivtest::Log& log, const std::string& part) {
        // Counts lines, not occurrences: a line that contains the text twice still adds 1. Tests
        // compare with 1 to prove that a message was logged and was not repeated.
        size_t n = 0;
        for (const std::string& line : log.errors)
            n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    std::shared_ptr<ox::ManualTimeSource> clock;
    std::shared_ptr<ox::ScriptedHostBackend> host;
    // Plain pointers into the running scene. TearDown purges the director and does not touch them
    // afterwards.
    ox::Scene* m_scene = nullptr;
    WorldLayer* m_world = nullptr;
};

// The coins, the HUD and the story panel are hidden as soon as play() returns and shown again when
// the script runs out by itself, without a call to clear(). The time scale of 0.5 must be back at
// 1 by the same route.
TEST_F(CutscenesCommandsTest, TheSceneIsTheScriptsWhileItRunsAndComesBackWholeAfter) {
    ASSERT_EQ(map()->getCoinItems().size(), 1u);
    // The HUD and the story panel, without their layouts: the runner only shows and hides them.
    KivGameUiLayer* hud = KivGameUiLayer::create();
    KivCurrentStoryLayer* panel = KivCurrentStoryLayer::create();
    m_scene->addChild(hud);
    m_scene->addChild(panel);
    CutscenesItem* item = play(std::vector<std::string>{"<Type>CutscenesTimeScale</Type><Scale>0.5</Scale>",
                                                        "<Type>CutscenesDelay</Type><Time>0.1</Time>"});
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(map()->getCoinItems().front()->isVisible());
    EXPECT_FALSE(hud->isVisible());
    EXPECT_FALSE(panel->isVisible());
    // Twelve timed frames move the clock by 0.2 s, twice the delay of 0.1 s, which leaves room for
    // the halved time scale.
    timedFrames(12);
    ASSERT_FALSE(runner()->isRunning());
    EXPECT_TRUE(map()->getCoinItems().front()->isVisible());
    EXPECT_TRUE(hud->isVisible());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FLOAT_EQ(ox::Director::getInstance()->getScheduler()->getTimeScale(), 1.0f);
}

// These items are finished when start() returns, so the checks run without a frame in between.
// That is what separates them from the kinds in the next test, which end at the following update.
TEST_F(CutscenesCommandsTest, TheInstantActorKindsDoTheirWorkInTheirStartAndEndThere) {
    struct Case {
        const char* name;
        std::string item;
        std::function<void(CutscenesCommandsTest&)> check;
    };
    const std::vector<Case> cases = {
        {"a character created with an instance id, mirrored",
         "<Type>CutscenesCreateNpc</Type><NpcId>7</NpcId><TilePosition>9#4</TilePosition><InstanceId>4</InstanceId>"
         "<FaceTo>1</FaceTo>",
         [](CutscenesCommandsTest& t) {
             // The stage has one elder, so the made character is the second in the list and sits
             // at the back. Both have id 7, so the list is used here and not a lookup by id.
             ASSERT_EQ(t.map()->getNpcs().size(), 2u);
             Npc* made = t.map()->getNpcs().back();
             EXPECT_EQ(made->getId(), 7u);
             EXPECT_EQ(made->getPosition(), t.at(9, 4));
             // The z-order follows the tile row: 9#4 is column 9, row 4, and gives 4. Moves keep
             // the same rule, as the cases with rows 9 and 5 show.
             EXPECT_EQ(made->getZOrder(), 4);
             // FaceTo 1 mirrors the figure by a negative x scale on its animation node, so the
             // sign is what counts here and not the size.
             EXPECT_LT(made->getAnimationNodeScaleX(), 0);
             EXPECT_EQ(made->getInstanceId(), 4);
         }},
        {"a character deleted for the level",
         "<Type>CutscenesDeleteNpc</Type><NpcId>7</NpcId>",
         [](CutscenesCommandsTest& t) { EXPECT_EQ(t.map()->getNpc(7), nullptr); }},
        {"a character scaled", "<Type>CutscenesScaleNpc</Type><NpcId>7</NpcId><Scale>1.5</Scale>",
         [](CutscenesCommandsTest& t) { EXPECT_FLOAT_EQ(t.elder()->getScale(), 1.5f); }},
        {"a character placed directly, z-order its row",
         "<Type>CutscenesMoveNpc</Type><NpcId>7</NpcId><TilePosition>3#9</TilePosition><Directly>1</Directly>",
         [](CutscenesCommandsTest& t) {
             EXPECT_EQ(t.elder()->getPosition(), t.at(3, 9));
             EXPECT_EQ(t.elder()->getZOrder(), 9);
         }},
        {"a move of a character not on the map moves nothing",
         "<Type>CutscenesMoveNpc</Type><NpcId>99</NpcId><TilePosition>3#9</TilePosition>",
         [](CutscenesCommandsTest& t) { EXPECT_EQ(t.elder()->getPosition(), t.at(5, 6)); }},
        {"the hero placed directly, and the camera with him",
         "<Type>CutscenesMoveHero</Type><TilePosition>12#5</TilePosition><Directly>1</Directly>",
         [](CutscenesCommandsTest& t) {
             EXPECT_EQ(t.hero()->getPosition(), t.at(12, 5));
             EXPECT_EQ(t.hero()->getZOrder(), 5);
         }},
        {"an asynchronous walk ends at once and goes on",
         "<Type>CutscenesMoveHero</Type><TilePosition>6#6</TilePosition><IsAsynchronous>1</IsAsynchronous>",
         [](CutscenesCommandsTest& t) { EXPECT_TRUE(t.hero()->isWalking()); }},
        {"the camera follows the elder", "<Type>CutscenesSetFocusNpc</Type><NpcId>7</NpcId>",
         [](CutscenesCommandsTest& t) { EXPECT_EQ(t.map()->getFocusNpc(), t.elder()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed for each case: a deleted character stays away for the level, and the next cases
        // expect the elder unscaled and in his place at (5, 6).
        ASSERT_NE(freshStage(), nullptr);
        CutscenesItem* item = play(c.item);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnd()) << "ended inside its start";
        c.check(*this);
        // The item has ended already, but the runner notices this in its own update, so one frame
        // must pass before the script counts as finished.
        frames(1);
        EXPECT_FALSE(runner()->isRunning());
        // The hero belongs to the world and not to the map, so the asynchronous walk would go on
        // into the next case. The focus on the elder is dropped for a similar reason, so that the
        // camera is back with the hero.
        hero()->stopWalk();
        map()->setFocusNpc(0);
    }
}

// The effect is there straight after play(), but the item reports its end at the first update. The
// loop checks both sides: not ended before the frame, ended after exactly one.
TEST_F(CutscenesCommandsTest, TheNextUpdateKindsActAtStartAndEndOneFrameLater) {
    struct Case {
        const char* name;
        std::string item;
        std::function<void(CutscenesCommandsTest&)> check;
    };
    const std::vector<Case> cases = {
        {"the hero plays an animation", "<Type>CutscenesRoleAnimation</Type><Animation>squat</Animation>",
         [](CutscenesCommandsTest& t) {
             EXPECT_EQ(t.hero()->getArmature()->getAnimation()->getCurrentMovementID(), "squat");
         }},
        {"the elder turns round", "<Type>CutscenesRoleFaceTo</Type><RoleId>7</RoleId><FaceTo>1</FaceTo>",
         [](CutscenesCommandsTest& t) { EXPECT_LT(t.elder()->getAnimationNodeScaleX(), 0); }},
        {"the hero hides (Show absent is false)", "<Type>CutscenesShowRole</Type>",
         [](CutscenesCommandsTest& t) { EXPECT_FALSE(t.hero()->isVisible()); }},
        {"the elder shakes", "<Type>CutscenesShakeRole</Type><RoleId>7</RoleId>",
         [](CutscenesCommandsTest& t) { EXPECT_EQ(t.elder()->getNumberOfRunningActions(), 1u); }},
        {"the elder shows a face", "<Type>CutscenesShowFace</Type><RoleId>7</RoleId><FaceName>bq_jingya</FaceName>",
         [](CutscenesCommandsTest& t) { EXPECT_TRUE(t.elder()->getFace()->isVisible()); }},
        {"a face for a character not on the map goes to the hero",
         "<Type>CutscenesShowFace</Type><RoleId>99</RoleId><FaceName>bq_jingya</FaceName>",
         [](CutscenesCommandsTest& t) { EXPECT_TRUE(t.hero()->getFace()->isVisible()); }},
        {"a monster of team 2 at spawn 1",
         "<Type>CutscenesCreateMonster</Type><SpawnId>1</SpawnId><MonsterIndex>2</MonsterIndex>",
         [](CutscenesCommandsTest& t) {
             // The stage starts with two monsters, so the new one is third and at the back. Spawn
             // 1 lies at (15, 6), which is where it must stand.
             ASSERT_EQ(t.map()->getMonsters().size(), 3u);
             EXPECT_EQ(t.map()->getMonsters().back()->getMonsterIndexInMap(), 2);
             EXPECT_EQ(t.map()->getMonsters().back()->getPosition(), t.at(15, 6));
         }},
        {"monsters of index 1 hidden", "<Type>CutscenesHideMonster</Type><MonsterIndex>1</MonsterIndex>",
         [](CutscenesCommandsTest& t) {
             // Comparing visibility with the index tests both directions at once: index 1 must be
             // hidden and index 2 must still be visible.
             for (Monster* monster : t.map()->getMonsters())
                 EXPECT_EQ(monster->isVisible(), monster->getMonsterIndexInMap() != 1);
         }},
        {"every monster hidden", "<Type>CutscenesHideAllMonsters</Type>",
         [](CutscenesCommandsTest& t) {
             for (Monster* monster : t.map()->getMonsters())
                 EXPECT_FALSE(monster->isVisible());
         }},
        {"triggers 3 hidden", "<Type>CutscenesHideTrigger</Type><TriggerId>3</TriggerId>",
         [](CutscenesCommandsTest& t) {
             // Also a check in both directions: the two triggers with id 3 are hidden, while the
             // one with id 4 stays visible.
             for (Trigger* trigger : t.map()->getTriggers())
                 EXPECT_EQ(trigger->isVisible(), trigger->getUintProperty("trigger_id") != 3);
         }},
        {"triggers 3 removed", "<Type>CutscenesRemoveTrigger</Type><TriggerId>3</TriggerId>",
         [](CutscenesCommandsTest& t) {
             // Three triggers less the two with id 3 leave one. An item that stopped at the first
             // match would leave two.
             ASSERT_EQ(t.map()->getTriggers().size(), 1u);
             EXPECT_EQ(t.map()->getTriggers().front()->getUintProperty("trigger_id"), 4u);
         }},
        {"a chest made at a tile",
         "<Type>CutscenesCreateCollectionItem</Type><CollectionItemId>12</CollectionItemId>"
         "<TilePosition>4#2</TilePosition>",
         [](CutscenesCommandsTest& t) {
             // The map data places chest 11 alone, so finding 12 proves that the script made it.
             ASSERT_NE(t.map()->getCollectableItem(12), nullptr);
             EXPECT_EQ(t.map()->getCollectableItem(12)->getPosition(), t.at(4, 2));
         }},
        {"the chest opens and leaves the map",
         "<Type>CutscenesRemoveCollectionItem</Type><CollectionItemId>11</CollectionItemId>",
         [](CutscenesCommandsTest& t) { EXPECT_EQ(t.map()->getCollectableItem(11), nullptr); }},
        {"a chest that is not on the map: nothing",
         "<Type>CutscenesRemoveCollectionItem</Type><CollectionItemId>12</CollectionItemId>",
         [](CutscenesCommandsTest& t) { EXPECT_NE(t.map()->getCollectableItem(11), nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(freshStage(), nullptr);
        CutscenesItem* item = play(c.item);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->isEnd());
        c.check(*this);
        EXPECT_EQ(framesUntilEnd(item), 1);
        EXPECT_FALSE(runner()->isRunning());
        // The hero is carried over to the next map, so after the case that hides him he would stay
        // invisible for the rest of the loop.
        hero()->setVisible(true);
    }
}

// Maps 2001 and 2002 share level 101, so the way there and back stays within the level and the
// removal is remembered: one of the three triggers is left. The route through the town in
// freshStage() would bring them back.
TEST_F(CutscenesCommandsTest, RemovedTriggersStayGoneForTheLevel) {
    ASSERT_NE(play("<Type>CutscenesRemoveTrigger</Type><TriggerId>3</TriggerId>"), nullptr);
    frames(1);
    enter(2002);
    ASSERT_NE(enter(2001), nullptr);
    EXPECT_EQ(map()->getTriggers().size(), 1u);
}

TEST_F(CutscenesCommandsTest, ACharacterHiddenByItsStoryFlagIsNotOnTheMap) {
    ASSERT_NE(enter(2002), nullptr);
    ASSERT_EQ(map()->getNpcs().size(), 1u);
    // Taken from the full list, because a lookup by id does not find a character hidden by his
    // flag. The items look him up by id too, which is why none of them may change him.
    Npc* hidden = map()->getNpcs().front();
    const ox::Vec2 home = hidden->getPosition();
    const std::vector<std::string> items = {
        "<Type>CutscenesMoveNpc</Type><NpcId>7</NpcId><TilePosition>9#9</TilePosition><Directly>1</Directly>",
        "<Type>CutscenesScaleNpc</Type><NpcId>7</NpcId><Scale>3</Scale>",
        "<Type>CutscenesShowRole</Type><RoleId>7</RoleId><Show>1</Show>",
        "<Type>CutscenesShowFace</Type><RoleId>7</RoleId><FaceName>bq_jingya</FaceName>",
    };
    CutscenesItem* first = play(items);
    ASSERT_NE(first, nullptr);
    // Eight frames leave room for four items, which end either in their start or one update later.
    frames(8);
    EXPECT_FALSE(runner()->isRunning());
    EXPECT_EQ(hidden->getPosition(), home);
    EXPECT_FLOAT_EQ(hidden->getScale(), 1.0f);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_TRUE(hero()->getFace()->isVisible()) << "the face goes to the hero";
}

// A Run value above zero makes the role run, so 2 and 1 run while 0 and -1 walk. A value such as
// -1 must not count as true just because it is not zero.
TEST_F(CutscenesCommandsTest, WalksAndRunsEndWhenTheRoleStopsAndRunIsOnlyAboveZero) {
    struct Case {
        const char* run;
        bool hero;
        bool runs;
    };
    // Each walk after the run of the same role: it takes longer.
    const Case cases[] = {{"2", true, true}, {"-1", true, false}, {"1", false, true}, {"0", false, false}};
    // Holds the frames of the latest run and is compared in the walk row right after it. The table
    // must therefore keep the order run, walk for each role; otherwise a walk is measured against
    // the other role or against 0.
    int runFrames = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hero ? "hero" : "elder") + " Run " + c.run);
        ASSERT_NE(freshStage(), nullptr);
        // The cast gives the conditional a common type, as a Hero pointer and an Npc pointer do
        // not convert to one another.
        Role* mover = c.hero ? static_cast<Role*>(hero()) : elder();
        const std::string type = c.hero ? "CutscenesMoveHero" : "CutscenesMoveNpc";
        // NpcId 7 is written for both item types. In the hero's item it does not change who moves:
        // the hero is still the one expected at (12, 6).
        CutscenesItem* item = play("<Type>" + type + "</Type><NpcId>7</NpcId><TilePosition>12#6</TilePosition><Run>" +
                                   c.run + "</Run>");
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->isEnd());
        // These two frames are not part of the measured number. They are left out for runs and
        // walks alike, so the comparison stays fair.
        frames(2);
        EXPECT_TRUE(mover->isWalking());
        const int took = framesUntilEnd(item);
        ASSERT_GT(took, 0);
        EXPECT_EQ(mover->getTileCoord(), ox::Vec2(12, 6));
        EXPECT_FALSE(mover->isWalking());
        if (c.runs)
            runFrames = took;
        else
            EXPECT_GT(took, runFrames) << "walking is slower than running";
    }
}

// The target is 16 columns away, so the hero is still on his way after three frames. The jump to
// label 5 ends the current item by force, and that must stop the walk too, or he would go on
// behind the next item.
TEST_F(CutscenesCommandsTest, AForceEndStopsTheWalk) {
    CutscenesItem* item = play(std::vector<std::string>{
        "<Type>CutscenesMoveHero</Type><TilePosition>18#6</TilePosition><Id>0</Id>",
        "<Type>CutscenesDelay</Type><Time>10</Time><Id>5</Id>"});
    ASSERT_NE(item, nullptr);
    frames(3);
    ASSERT_TRUE(hero()->isWalking());
    runner()->jumpTo(5);
    EXPECT_TRUE(item->isEnd());
    EXPECT_FALSE(hero()->isWalking());
}

TEST_F(CutscenesCommandsTest, ABezierMoveEndsOnTheUptimeClockAndAForceEndPutsTheHeroAtItsEnd) {
    const std::string bezier =
        "<Type>CutscenesBezierToNpc</Type><EndPosition>10#6</EndPosition><ControlPosition1>4#2</ControlPosition1>"
        "<ControlPosition2>8#2</ControlPosition2><Time>1</Time>";
    CutscenesItem* item = play(bezier);
    ASSERT_NE(item, nullptr);
    // The wall clock jumps a day ahead: the move goes on.
    clock->setWallSeconds(clock->wallSeconds() + 86400);
    // Thirty frames are half of the one second move, so it must still be running although the wall
    // clock has jumped by a day.
    timedFrames(30);
    EXPECT_FALSE(item->isEnd());
    // Smaller rows have larger y. Start and end both lie on row 6 and the control points on row 2,
    // so a larger y is possible on the curve but not on a straight line.
    EXPECT_GT(hero()->getPosition().y, at(2, 6).y) << "on the curve";
    // Together with the thirty before, this makes 61 frames, just past one second. The spare frame
    // absorbs rounding and the update that notices the end.
    timedFrames(31);
    EXPECT_TRUE(item->isEnd());

    item = play(std::vector<std::string>{bezier, "<Type>CutscenesDelay</Type><Time>10</Time><Id>5</Id>"});
    ASSERT_NE(item, nullptr);
    // Ten frames are a sixth of the move, so the curve is still running when the jump cuts it
    // short. The forced end must both place the hero at (10, 6) and stop the action, which would
    // otherwise carry him off again.
    frames(10);
    runner()->jumpTo(5);
    EXPECT_EQ(hero()->getPosition(), at(10, 6));
    EXPECT_EQ(hero()->getNumberOfRunningActions(), 0u);

    // A character that is not on the map ends the item at once.
    item = play("<Type>CutscenesBezierToNpc</Type><NpcId>99</NpcId><Time>1</Time>");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnd());
}

TEST_F(CutscenesCommandsTest, ASpawnIdOnCreateNpcIsAFailedCheckAndOtherwiseIgnored) {
    // The log has to exist before play(), since the check fails while the script is loaded or
    // started.
    kivtest::Log log;
    CutscenesItem* item = play(
        "<Type>CutscenesCreateNpc</Type><NpcId>7</NpcId><SpawnId>1</SpawnId><TilePosition>9#4</TilePosition>");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(linesWith(log, "check failed: CutscenesCreateNpc takes no SpawnId"), 1u);
    // Tile (9, 4) and not spawn 1 at (15, 6): the tile position wins and the character is still
    // created.
    EXPECT_EQ(map()->getNpcs().back()->getPosition(), at(9, 4));
}

TEST_F(CutscenesCommandsTest, FocusOnACharacterThenZeroGivesTheCameraBackToTheHero) {
    CutscenesItem* item = play("<Type>CutscenesMoveFocus</Type><Time>0.5</Time><TilePosition>12#3</TilePosition>");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(map()->isFocusDummy());
    // At 60 frames a second half a second is 30 frames, so the move is unfinished after 29 and
    // must have ended after 31. Testing one frame to either side avoids depending on rounding at
    // the 30th.
    frames(29);
    EXPECT_FALSE(item->isEnd());
    frames(2);
    EXPECT_TRUE(item->isEnd());
    EXPECT_EQ(map()->getCameraDummy()->getPosition(), at(12, 3));
    frames(3);
    EXPECT_TRUE(map()->isFocusDummy()) << "the camera stays with the dummy after the move";

    // Focusing a character takes the camera away from the dummy at once, with no frame in between.
    ASSERT_NE(play("<Type>CutscenesSetFocusNpc</Type><NpcId>7</NpcId>"), nullptr);
    EXPECT_FALSE(map()->isFocusDummy());
    EXPECT_EQ(map()->getFocusNpc(), elder());
    ASSERT_NE(play("<Type>CutscenesSetFocusNpc</Type><NpcId>0</NpcId>"), nullptr);
    EXPECT_EQ(map()->getFocusNpc(), nullptr);
    // With no focus left, the world update moves the dummy back to the hero, which takes effect
    // during frames and not inside the item.
    frames(2);
    EXPECT_EQ(map()->getCameraDummy()->getPosition(), hero()->getPosition());
}

TEST_F(CutscenesCommandsTest, TheFocusTargetFollowsTheFirstRuleThatApplies) {
    struct Case {
        const char* name;
        std::string keys;
        std::function<ox::Vec2(CutscenesCommandsTest&)> target;
    };
    // The first three rows also carry a key of a lower rule, so they prove precedence: relative
    // beats the character, the character beats the hero, and the hero beats the tile. The last row
    // has the tile alone.
    const std::vector<Case> cases = {
        {"relative to the dummy's tile", "<Relative>1</Relative><NpcId>7</NpcId><TilePosition>3#-2</TilePosition>",
         [](CutscenesCommandsTest& t) { return t.at(5, 4); }},
        {"a character before the hero", "<NpcId>7</NpcId><MoveToHero>1</MoveToHero>",
         [](CutscenesCommandsTest& t) { return t.elder()->getPosition(); }},
        {"the hero", "<MoveToHero>1</MoveToHero><TilePosition>12#3</TilePosition>",
         [](CutscenesCommandsTest& t) { return t.hero()->getPosition(); }},
        {"a tile", "<TilePosition>12#3</TilePosition>", [](CutscenesCommandsTest& t) { return t.at(12, 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(freshStage(), nullptr);
        // Gives the relative case a known start. The hero stands on (2, 6), and adding 3#-2 gives
        // (5, 4), the tile that case expects.
        map()->setDummyPosition(hero()->getPosition());
        CutscenesItem* item = play("<Type>CutscenesMoveFocus</Type><Time>0.2</Time>" + c.keys);
        ASSERT_NE(item, nullptr);
        ASSERT_GT(framesUntilEnd(item), 0);
        EXPECT_EQ(map()->getCameraDummy()->getPosition(), c.target(*this));
        map()->setFocusNpc(0);
    }
}

// A missing character must not hold the script for the item's one second. The item ends in its
// start and leaves the camera where it was, without switching to the dummy.
TEST_F(CutscenesCommandsTest, AFocusOnACharacterNotOnTheMapIsSkippedWithOneLine) {
    kivtest::Log log;
    CutscenesItem* item = play("<Type>CutscenesMoveFocus</Type><NpcId>99</NpcId><Time>1</Time>");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnd());
    EXPECT_FALSE(map()->isFocusDummy());
    EXPECT_EQ(linesWith(log, "CutscenesMoveFocus: character 99 is not on map 2001"), 1u);
}

TEST_F(CutscenesCommandsTest, TwoZoomsInARowReplaceEachOtherAndTheShakeComesBackWhereItStarted) {
    CutscenesItem* item = play(std::vector<std::string>{
        "<Type>CutscenesScaleWorld</Type><Time>1</Time><Ratio>2</Ratio>",
        "<Type>CutscenesScaleWorld</Type><Time>0.5</Time><Ratio>0.5</Ratio>",
        "<Type>CutscenesScreenShake</Type>"});
    ASSERT_NE(item, nullptr);
    // The item ends at the next update although its zoom lasts a second, so the second zoom starts
    // while the first would still be running.
    EXPECT_EQ(framesUntilEnd(item), 1);
    EXPECT_EQ(map()->getNumberOfRunningActions(), 1u);
    const ox::Vec2 before = map()->getPosition();
    // Forty frames cover the half second of the second zoom, which is 30 frames, and the shake. A
    // final scale of 0.5 and not 2 shows that the first zoom was dropped and not resumed.
    frames(40);
    EXPECT_FALSE(runner()->isRunning());
    EXPECT_FLOAT_EQ(map()->getScale(), 0.5f);
    EXPECT_EQ(map()->getNumberOfRunningActions(), 0u);
    // Compared with a small tolerance, because the shake adds and removes offsets in floating
    // point.
    EXPECT_NEAR(map()->getPosition().x, before.x, 0.01f);
    EXPECT_NEAR(map()->getPosition().y, before.y, 0.01f);
}

// The item is over immediately, yet its scale must last as long as the script does. The reset is
// tied to the deletion of the item, so clear() in the middle of the script restores 1 as well.
TEST_F(CutscenesCommandsTest, TheTimeScaleItemSetsTheScaleAndItsDeletionPutsOneBack) {
    ox::Scheduler* scheduler = ox::Director::getInstance()->getScheduler();
    CutscenesItem* item = play(std::vector<std::string>{"<Type>CutscenesTimeScale</Type><Scale>0.5</Scale>",
                                                        "<Type>CutscenesDelay</Type><Time>10</Time>"});
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnd());
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 0.5f);
    frames(3);
    EXPECT_TRUE(runner()->isRunning());
    runner()->clear();
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 1.0f);
}

TEST_F(CutscenesCommandsTest, TheSoundKindsEachMakeTheirOneCallAndEndAtTheNextUpdate) {
    struct Case {
        std::string item;
        const char* category;
        const char* event;  // the last event of the category afterwards
    };
    // The rows depend on their order: the loop sound started by CutscenesPlayLoopSound is the one
    // paused, resumed and stopped by the rows after it.
    const Case cases[] = {
        {"<Type>CutscenesSound</Type><SoundFile>sound/a.mp3</SoundFile>", "sound", "play sound/a.mp3"},
        {"<Type>CutscenesPlaySound</Type><FilePath>sound/b.mp3</FilePath>", "sound", "play sound/b.mp3"},
        {"<Type>CutscenesLoadSound</Type><FilePath>sound/c.mp3</FilePath>", "sound", "preload sound/c.mp3"},
        {"<Type>CutscenesUnloadSound</Type><FilePath>sound/c.mp3</FilePath>", "sound", "unload sound/c.mp3"},
        {"<Type>CutscenesPlayLoopSound</Type><FilePath>sound/d.mp3</FilePath>", "sound", "play sound/d.mp3"},
        {"<Type>CutscenesPauseLoopSound</Type>", "sound", "pause"},
        {"<Type>CutscenesResumeLoopSound</Type>", "sound", "resume"},
        {"<Type>CutscenesStopLoopSound</Type>", "sound", "stop"},
        {"<Type>CutscenesPauseBgMusic</Type>", "music", "pause"},
        {"<Type>CutscenesResumeBgMusic</Type>", "music", "resume"},
    };
    // Starts some music beforehand, so the last two rows have something to pause and resume.
    BGMManager::getInstance()->playMusic("music/field.mp3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        CutscenesItem* item = play(c.item);
        ASSERT_NE(item, nullptr);
        const std::vector<std::string> after = events(c.category);
        ASSERT_FALSE(after.empty());
        // A result of 0 from rfind with start 0 means the event begins with the expected text, so
        // details that follow the file name do not matter.
        EXPECT_EQ(after.back().rfind(c.event, 0), 0u) << after.back();
        EXPECT_FALSE(item->isEnd());
        EXPECT_EQ(framesUntilEnd(item), 1);
    }
}

TEST_F(CutscenesCommandsTest, AnArmatureEffectPlaysOnTheMapForItsTimeSizedAndMirrored) {
    CutscenesItem* item = play(
        "<Type>CutscenesArmatureEffect</Type><Armature>ef_hd_shuihua</Armature><Animation>idle</Animation>"
        "<TilePosition>6#3</TilePosition><Time>0.5</Time><FlipX>1</FlipX>");
    ASSERT_NE(item, nullptr);
    ox::Armature* effect = nullptr;
    // The item does not hand out its effect, so it is picked from the map's dynamic layer by its
    // z-order. The cast gives null if that child is no armature.
    for (ox::Node* child : map()->getDynamicLayer()->getChildren())
        if (child->getZOrder() == CutscenesArmatureEffect::kZOrder)
            effect = dynamic_cast<ox::Armature*>(child);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getPosition(), at(6, 3));
    // The size 0.5 equals the role_size_ratio of the stage map. FlipX turns the sign of the x
    // scale and leaves y alone.
    EXPECT_FLOAT_EQ(effect->getScaleX(), -0.5f);
    EXPECT_FLOAT_EQ(effect->getScaleY(), 0.5f);
    EXPECT_EQ(effect->getAnimation()->getCurrentMovementID(), "idle");
    // Keeps the effect alive after the map lets go of it, so that its parent can still be read at
    // the end.
    ox::RefPtr<ox::Armature> keep(effect);
    // The item does not wait for its effect: it ends after one frame, while the effect plays on
    // for its half second. One and 31 frames together pass the 30 it needs.
    EXPECT_EQ(framesUntilEnd(item), 1);
    frames(31);
    EXPECT_EQ(effect->getParent(), nullptr) << "gone after its time";
}

TEST_F(CutscenesCommandsTest, AKiviLayoutStaysOverTheSceneForItsTimeAndAMissingOneIsSkipped) {
    kivtest::Log log;
    CutscenesItem* item = play(std::vector<std::string>{"<Type>CutscenesKivi</Type><Kivi>a.kivi</Kivi><Time>0.5</Time>",
                                                        "<Type>CutscenesKivi</Type><Kivi>none.kivi</Kivi>"});
    ASSERT_NE(item, nullptr);
    // The layout is found on the scene and not on the map, already after the start of the item.
    ox::Node* shown = m_scene->getChildByName("short_hint");
    ASSERT_NE(shown, nullptr);
    // Three frames finish both items, so the missing layout costs one log line and does not stop
    // the script. The first layout stays until its own 0.5 s are over: 3 and 29 frames make 32,
    // past the 30 needed.
    frames(3);
    EXPECT_FALSE(runner()->isRunning());
    EXPECT_EQ(linesWith(log, "CutscenesKivi: layout none.kivi cannot be shown"), 1u);
    frames(29);
    EXPECT_EQ(m_scene->getChildByName("short_hint"), nullptr);
}

TEST_F(CutscenesCommandsTest, TheStoryHintFollowsTheMapAndTheStepAndWaitsForAMapChange) {
    KivStoryHintLayer* hint = KivStoryHintLayer::create();
    m_scene->addChild(hint);
    frames(1);
    // Step 100 on the stage: a text hint in the common layout.
    ASSERT_EQ(hint->getChildren().size(), 1u);
    auto* text = dynamic_cast<ox::LabelTTF*>(hint->getChildren().front()->getChildByTag(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Find the elder");

    // Another step on the same map: rebuilt at once.
    StoryManager::getInstance()->setStoryIdDirectly(200);
    hint->updateUi();
    ASSERT_EQ(hint->getChildren().size(), 1u);
    EXPECT_EQ(hint->getChildren().front()->getName(), "well_hint");

    // During the change to 2002 the hint stays as it was; then the six-character layout name loads.
    StoryManager::getInstance()->setStoryIdDirectly(100);
    m_world->changeMap(2002, 0);
    hint->updateUi();
    // The step is 100 again, but the change to 2002 is still under way. Rebuilding now would pair
    // the new step with the old map and show the text for 2001 for a moment.
    EXPECT_EQ(hint->getMapId(), 2001u);
    EXPECT_EQ(hint->getChildren().front()->getName(), "well_hint");
    for (int frame = 0; frame < 10 && m_world->getChangeStep() != 0; ++frame)
        frames(1);
    // The world has arrived, and one further frame lets the hint layer see the new map in its own
    // update.
    frames(1);
    ASSERT_EQ(hint->getChildren().size(), 1u);
    EXPECT_EQ(hint->getChildren().front()->getName(), "short_hint");

    // Four characters show nothing.
    enter(1000);
    frames(1);
    EXPECT_TRUE(hint->getChildren().empty());
}

}  // namespace

namespace {

// Script items that add coins: the jumps below show which of them ran.
std::string addCoins(int coins, int label = -1) {
    // A label below 0 writes no Id element, while 0 writes one explicitly. So addCoins(1) has no
    // Id in its script text, and addCoins(100, 5) can be reached by a jump to 5.
    return std::string("<Type>CutscenesConfusion</Type><ConfusionType>AddCoin</ConfusionType><Value1>") +
           std::to_string(coins) + "</Value1>" + (label >= 0 ? "<Id>" + std::to_string(label) + "</Id>" : "");
}

TEST_F(CutscenesCommandsTest, JumpsGoForwardToTheirLabelAndSkipWhatLiesBetween) {
    writeLayout("cutscenes_jump.kivi", "<node class=\"KivCutscenesJumpLayer\"/>");
    HeroDataCenter::createInstance();
    // Read at run time, so the cases sit exactly on the boundary whatever the level is: the level
    // itself must jump, one above it must not.
    const int level = HeroDataCenter::getInstance()->getRoleInfo().getLevel();
    struct Case {
        const char* name;
        std::string first;
        int coins;  // of the 1, 10 and 100 after it
        bool skipControl;
    };
    const std::vector<Case> cases = {
        {"a forced jump", "<Type>CutscenesJump</Type><JumpToId>5</JumpToId><force>1</force>", 100, false},
        // Any other force value shows the skip control and goes on.
        {"force 2", "<Type>CutscenesJump</Type><JumpToId>5</JumpToId><force>2</force>", 111, true},
        {"the hero's level reached exactly",
         "<Type>CutscenesConfusion</Type><ConfusionType>CheckHeroLevel</ConfusionType><Value1>" +
             std::to_string(level) + "</Value1><Value2>5</Value2>",
         100, false},
        {"the hero's level not reached",
         "<Type>CutscenesConfusion</Type><ConfusionType>CheckHeroLevel</ConfusionType><Value1>" +
             std::to_string(level + 1) + "</Value1><Value2>5</Value2>",
         111, false},
        {"the shop action does nothing", "<Type>CutscenesConfusion</Type><ConfusionType>Shop</ConfusionType>", 111,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BItemBox* box = BItemBox::getInstance();
        // The balance is carried from case to case, so the difference is compared and not the
        // total.
        const int before = box->getCoin();
        // The amounts 1, 10 and 100 make the sum tell which items ran: 111 means nothing was
        // skipped, and 100 means the jump to label 5 passed over the first two.
        ASSERT_NE(play(std::vector<std::string>{c.first, addCoins(1), addCoins(10), addCoins(100, 5)}), nullptr);
        // The skip control stays for the rest of the script.
        EXPECT_EQ(KivCutscenesJumpLayer::getInstance() != nullptr, c.skipControl);
        frames(8);
        EXPECT_FALSE(runner()->isRunning());
        EXPECT_EQ(box->getCoin() - before, c.coins);
        frames(1);
    }
}

TEST_F(CutscenesCommandsTest, ABeginningHoldsTheScriptUntilAJumpMovesPastIt) {
    CutscenesItem* hold = play(std::vector<std::string>{"<Type>CutscenesBeginning</Type>", addCoins(5, 9)});
    ASSERT_NE(hold, nullptr);
    // Thirty frames without an end show that the item does not finish by itself; it needs a jump
    // to release it.
    frames(30);
    EXPECT_TRUE(runner()->isRunning());
    EXPECT_FALSE(hold->isEnd());
    const int before = BItemBox::getInstance()->getCoin();
    runner()->jumpTo(9);  // as the skip control does
    frames(3);
    EXPECT_TRUE(hold->isEnd());
    EXPECT_EQ(BItemBox::getInstance()->getCoin() - before, 5);
    EXPECT_FALSE(runner()->isRunning());
}

TEST_F(CutscenesCommandsTest, TheShowGameUiItemIsNeverAJumpTarget) {
    KivGameUiLayer* hud = KivGameUiLayer::create();
    m_scene->addChild(hud);
    const int before = BItemBox::getInstance()->getCoin();
    // Label 0 is every unlabelled item's: the jump passes the HUD item and lands on the coins.
    CutscenesItem* first = play(std::vector<std::string>{
        "<Type>CutscenesJump</Type><JumpToId>0</JumpToId><force>1</force><Id>3</Id>",
        "<Type>CutscenesShowGameUi</Type><Show>1</Show><Id>0</Id>", addCoins(7, 0)});
    ASSERT_NE(first, nullptr);
    frames(6);
    EXPECT_EQ(BItemBox::getInstance()->getCoin() - before, 7);
    EXPECT_TRUE(hud->isVisible());  // the runner's end shows it again in any case

    // Played, it shows or hides the HUD for the script.
    ASSERT_NE(play(std::vector<std::string>{"<Type>CutscenesDelay</Type><Time>0</Time>",
                                            "<Type>CutscenesShowGameUi</Type><Show>1</Show>",
                                            "<Type>CutscenesDelay</Type><Time>1</Time>"}),
              nullptr);
    EXPECT_FALSE(hud->isVisible());
    timedFrames(4);
    EXPECT_TRUE(runner()->isRunning());
    EXPECT_TRUE(hud->isVisible());
}

TEST_F(CutscenesCommandsTest, ConfusionActionsGrantAndUnlock) {
    BItemBox* box = BItemBox::getInstance();
    const int coins = box->getCoin();
    const int diamonds = box->getDiamond();
    // The unknown action comes last and must not hold up the script, which is expected to have
    // finished after the eight frames.
    ASSERT_NE(play(std::vector<std::string>{
                  addCoins(25),
                  "<Type>CutscenesConfusion</Type><ConfusionType>AddDiamond</ConfusionType><Value1>3</Value1>",
                  "<Type>CutscenesConfusion</Type><ConfusionType>AddItem</ConfusionType><Value1>40001</Value1>",
                  "<Type>CutscenesConfusion</Type><ConfusionType>NoSuchAction</ConfusionType>"}),
              nullptr);
    frames(8);
    EXPECT_FALSE(runner()->isRunning());
    EXPECT_EQ(box->getCoin() - coins, 25);
    EXPECT_EQ(box->getDiamond() - diamonds, 3);
    // Without Value2 the count is 0, which the inventory ignores.
    EXPECT_EQ(box->getItemCount(40001), 0);
}

// The item lasts as long as the map change, so items after it would already find the new map. The
// runner belongs to the world and not to the map, so script and item survive the change.
TEST_F(CutscenesCommandsTest, AChangeMapItemEndsWhenTheWorldHasArrived) {
    struct Case {
        const char* name;
        std::string item;
        unsigned mapId;
    };
    const std::vector<Case> cases = {
        {"directly to the second stage", "<Type>CutscenesChangeMap</Type><MapId>2002</MapId>", 2002},
        {"map 0 is the home town", "<Type>CutscenesChangeMap</Type><MapId>0</MapId><SpawnId>1</SpawnId>", 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(freshStage(), nullptr);
        CutscenesItem* item = play(c.item);
        ASSERT_NE(item, nullptr);
        // Above 0 rules out -1, the answer for a change that does not finish.
        EXPECT_GT(framesUntilEnd(item), 0);
        ASSERT_NE(map(), nullptr);
        EXPECT_EQ(map()->getMapId(), c.mapId);
    }
}

TEST_F(CutscenesCommandsTest, AGuideWaitsForItsButtonRunsItsFunctionAndGoesWithTheItem) {
    writeLayout("guide_go.kivi", "<node class=\"KivGuideLayer\"><node kind=\"Node\" name=\"guide_go_part\"/></node>");
    KivGameUiLayer* hud = KivGameUiLayer::create();
    m_scene->addChild(hud);
    // Second, as the runner hides the HUD after starting the first item.
    ASSERT_NE(play(std::vector<std::string>{
                  "<Type>CutscenesDelay</Type><Time>0</Time>",
                  "<Type>CutscenesGuide</Type><Layout>guide_go.kivi</Layout><Function>HideGameUi</Function>"}),
              nullptr);
    // Two frames take the script past the zero delay and into the guide, so its layer exists when
    // it is looked at.
    timedFrames(2);
    auto* guide = dynamic_cast<CutscenesGuide*>(runner()->getItems()[1].get());
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(guide->getGuideLayer(), nullptr);
    EXPECT_TRUE(hud->isVisible());  // the guide points at the HUD
    EXPECT_NE(guide->getGuideLayer()->getParent(), nullptr);
    // Half a second of frames without an end shows that the guide waits for its button and not for
    // a time.
    frames(30);
    EXPECT_FALSE(guide->isEnd());
    // Called directly in place of a press on the button. It runs the function named in the script
    // and ends the item, with no frame needed in between.
    guide->onGuideLayerFunction();
    EXPECT_TRUE(guide->isEnd());
    // At the end the layer is merely hidden and the guide still holds it, so the pointer can be
    // used here.
    EXPECT_FALSE(guide->getGuideLayer()->isVisible());
    frames(2);
    EXPECT_FALSE(runner()->isRunning());
    // Deletes the items and with them the guide layer, so the guide pointer must not be used after
    // this. The lookup by name checks that no part of the layout is left on the scene.
    runner()->clear();
    EXPECT_EQ(m_scene->getChildByName("guide_go_part"), nullptr);
}

}  // namespace
