// The world map, the world selection, the town map and the home hub in an entered game over the packaged demo:
// big maps 10001 and 10002 open once story step 4010103 runs, and 10005 with them (its hub entry stays
// closed); the first big map and its town count nine kinds each.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "BigMapManager.h"
#include "GameScene.h"
#include "MapLayer.h"
#include "MapObjectListWriter.h"
#include "Pet/KivSpriteEvolveScene.h"
#include "Npc.h"
#include "StoryManager.h"
#include "WorldLayer.h"
#include "bigmap/BigMapScreens.h"
#include "bigmap/KivMainGameLayer.h"
#include "bigmap/KivTownMapLayer.h"
#include "bigmap/KivWorldMapLayer.h"
#include "bigmap/KivWorldSearchLayer.h"
#include "controls/Control.h"
#include "event/Touch.h"
#include "game/GameSceneTestSupport.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "level/KivLevelEntryScene.h"
#include "platform/FileUtils.h"
#include "platform/XmlText.h"
#include "save/SaveFile.h"
#include "scene/Scene.h"
#include "skeleton/SkeletonAnimation.h"
#include "sprite/Sprite.h"

namespace {

// Big map level that the hero stands on after entering map 1000101; the world map must open with
// it selected.
constexpr unsigned kFirstBigMap = 10001;
// Town level that the town map reports while the hero is on map 1002.
constexpr unsigned kFirstTown = 11001;

// A test starts in the game entered from slot 0 with the story at step 4010103, so the locks are
// settled before a screen opens. The helpers read results back from the world layer, the node tree
// and the event log. The screens are driven by calling their handlers directly, mostly with a null
// sender.
class BigMapScreensTest : public gametest::GameSceneFixture {
protected:
    void SetUp() override {
        gametest::GameSceneFixture::SetUp();
        // The analytics events reach the host, which shows them as "host" events.
        auto* host = dynamic_cast<ox::ScriptedHostBackend*>(ox::HostCall::backend());
        // A fatal failure in SetUp keeps the test body from running, so the tests use the host and
        // the game pointer without checking them again.
        ASSERT_NE(host, nullptr);
        host->define("com/brindlework/orvix/Orvix", "MobclickAgentEvents",
                     "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V",
                     [](const std::vector<ox::HostValue>&) { return ox::HostValue(); });
        game = enterSlot(0);
        ASSERT_NE(game, nullptr);
        // Set after the slot is entered. A test that needs other locks sets its own step before it
        // opens the hub.
        StoryManager::getInstance()->setStoryIdDirectly(4010103);
    }

    // The map change to the map, run until the map is shown.
    void enterMap(unsigned mapId) {
        game->changeMap(mapId, 0);
        // The id is compared first: currentMapId gives 0 while there is no map, so the short
        // circuit keeps isVisible from being called on a null map. The wait ends after 60 frames
        // at the latest, and the check below then reports which map is current instead.
        for (int frame = 0; frame < 60 && !(currentMapId() == mapId && WorldLayer::getInstance()->getCurrentMap()->isVisible()); ++frame)
            frames(1);
        ASSERT_EQ(currentMapId(), mapId);
        // Half a second more, so that a test begins on a map that has been running for a while and
        // not on its first visible frame.
        seconds(0.5f);
    }
    static unsigned currentMapId() {
        MapLayer* map = WorldLayer::getInstance()->getCurrentMap();
        return map ? map->getMapId() : 0;
    }
    static unsigned targetMapId() { return WorldLayer::getInstance()->getTargetMapId(); }
    // The toast of the hub while one lives, else the game scene's.
    std::string toast() const {
        // Starts from the game scene's toast, which is overridden below while a hub exists. With
        // no toast or no label the result is an empty string, so comparing with "" tells whether a
        // message was shown.
        KivTipsCtrl* tips = game->getTipsCtrl();
        // The hub's own toast, not the one of the affection screen it holds.
        if (KivMainGameLayer* hub = KivMainGameLayer::getInstance())
            for (ox::Node* child : hub->getChildren())
                if (auto* own = dynamic_cast<KivTipsCtrl*>(child))
                    tips = own;
        // The loop looks at direct children of the hub only, which is what leaves out a toast
        // nested in another screen. Were there several direct ones, the last would win.
        ox::LabelTTF* label = tips ? tips->getLabel() : nullptr;
        return label ? label->getString() : "";
    }
    static std::string text(ox::Node* root, const char* name) {
        auto* label = dynamic_cast<ox::LabelTTF*>(root->getChildByName(name));
        return label ? label->getString() : "<none>";
    }
    // A substring match over the logged host lines: it finds an event name as well as an argument
    // such as a big map id, but does not prove that both stand in the same line.
    static bool hostEvent(const std::string& part) {
        for (const std::string& line : ox::EventLog::texts("host"))
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
    // Probes the cells 0 to 5 by name, so the result is at most 6. An absent cell counts as 0, the
    // same as a hidden one.
    static int visibleCells(ox::Node* root, const char* prefix) {
        int shown = 0;
        for (int i = 0; i < 6; ++i) {
            ox::Node* cell = root->getChildByName(std::string(prefix) + "_cell_" + std::to_string(i));
            shown += cell && cell->isVisible();
        }
        return shown;
    }

    GameScene* game = nullptr;
};

TEST_F(BigMapScreensTest, ThePackagedMapObjectListsAreWhatTheWriterMakesOfThePackagedMaps) {
    std::vector<int> levels;
    BigMapManager::getInstance()->getAllBigMapLevelId(levels);
    ASSERT_EQ(levels.size(), 8u);
    BigMapInfo info;
    std::vector<unsigned> towns;
    // The index runs until the manager has no further entry, so the town list follows the packaged
    // data and needs no count here.
    for (unsigned i = 0; BigMapManager::getInstance()->getMapInfoByIndex(info, i); ++i)
        towns.push_back(info.townId);
    std::vector<unsigned> all(levels.begin(), levels.end());
    all.insert(all.end(), towns.begin(), towns.end());
    // Big map levels and town levels go through the same writer, and the trace names the level
    // that differs.
    for (unsigned level : all) {
        SCOPED_TRACE(level);
        TiXmlDocument made;
        MapObjectListWriter::buildDocument(level, made);
        TiXmlDocument packaged;
        const std::string text =
            ox::FileUtils::getInstance()->getStringFromFile("xml/map_xml_" + std::to_string(level) + ".xml");
        ASSERT_FALSE(text.empty());
        ox::parseXml(packaged, text);
        TiXmlPrinter madeText, packagedText;
        // Both documents pass through the same printer, so the comparison is about nodes,
        // attributes and their order and not about how the packaged file is indented. When the
        // maps or the writer change, the packaged lists have to be made again for this to hold.
        made.Accept(&madeText);
        packaged.Accept(&packagedText);
        EXPECT_EQ(packagedText.Str(), madeText.Str());
    }
    // The first big map and its town hold one of every kind that is counted.
    BigMapInfo first;
    // The level id is the search key and must be set before the call, which fills in the rest of
    // the record.
    first.levelId = kFirstBigMap;
    ASSERT_TRUE(BigMapManager::getInstance()->getMapInfoByLevel(first));
    // The big map's items and the town's are held to the same rule: a total of 1 for a kind,
    // except the guard kind, whose total is 0.
    for (const std::vector<BigMapItemInfo>* items : {&first.bigMapItems, &first.townItems})
        for (const BigMapItemInfo& item : *items)
            EXPECT_EQ(item.total, item.searchType == BigMapSearchTypeGuard ? 0 : 1) << item.searchType;
}

TEST_F(BigMapScreensTest, TheWorldMapSelectsOpenRegionsAndEntersAnotherBigMap) {
    enterMap(1000101);
    // The reference keeps the layer alive after it has left the scene; without it the getParent
    // check at the end of the test would read a destroyed node.
    ox::RefPtr<KivWorldMapLayer> world(dynamic_cast<KivWorldMapLayer*>(BigMapScreens::openMapScreen()));
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->getParent(), game);
    EXPECT_EQ(world->getZOrder(), 5);
    EXPECT_EQ(world->getSelectedLevelId(), kFirstBigMap);
    EXPECT_EQ(text(world, "search_persent"), "0.00%");
    EXPECT_EQ(text(world, "title_name"), "Green Reach");
    EXPECT_EQ(visibleCells(world, "world_map"), 6) << "six of the nine kinds";
    EXPECT_TRUE(world->getChildByName("zhongzhou_hero")->isVisible());
    EXPECT_TRUE(world->getChildByName("zhongzhou_selected")->isVisible());

    // Entering the big map the hero is on only tells so.
    world->onEnterMap(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(toast(), "You are already here.");
    EXPECT_EQ(world->getParent(), game);

    // The selection marker must move with the selected level: one region's marker appears and the
    // former one's goes.
    world->onTaiHua(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(world->getSelectedLevelId(), 10002u);
    EXPECT_TRUE(world->getChildByName("taihua_selected")->isVisible());
    EXPECT_FALSE(world->getChildByName("zhongzhou_selected")->isVisible());
    world->onHaiWai(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(world->getSelectedLevelId(), kFirstBigMap) << "haiwai selects the first big map";
    // The previous step left 10001 selected, so an unchanged id here means that the press on the
    // locked region was ignored.
    world->onDaHuang(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(world->getSelectedLevelId(), kFirstBigMap) << "a locked region changes nothing";

    // Progress of the selected big map: a done count above its total counts as the total.
    BigMapManager::getInstance()->addSearchFinishKey(kFirstBigMap, BigMapSearchTypeSingleOut, 1000101, 2002);
    // The second key differs from the first only in its map, so the kind now has two finished
    // entries against a total of 1.
    BigMapManager::getInstance()->addSearchFinishKey(kFirstBigMap, BigMapSearchTypeSingleOut, 1000102, 2002);
    // The keys went straight to the manager, so the layer is told to refresh before its labels are
    // read.
    world->updateUi();
    // 16.67% is one in six: the two finished duels count as one. Counted in full over the same
    // total they would give 33.33%.
    EXPECT_EQ(text(world, "search_persent"), "16.67%");
    ox::Node* cell = world->getChildByName("world_map_cell_0");
    // Within a cell, tag 1 is the label with the kind's name, tag 2 the count, and tag 3 a node
    // that must be visible once the count is full.
    EXPECT_EQ(dynamic_cast<ox::LabelTTF*>(cell->getChildByTag(2))->getString(), " 1/1");
    EXPECT_TRUE(cell->getChildByTag(3)->isVisible());
    EXPECT_EQ(dynamic_cast<ox::LabelTTF*>(cell->getChildByTag(1))->getString(), "Duels");

    world->onTaiHua(nullptr, ox::ControlEvent::TouchUpInside);
    world->onEnterMap(nullptr, ox::ControlEvent::TouchUpInside);
    // The target map is set within the call itself, while the layer may stay until the next frame;
    // hence the frame before its parent is checked.
    EXPECT_EQ(targetMapId(), 1000201u);
    frames(1);
    EXPECT_EQ(world->getParent(), nullptr);
}

TEST_F(BigMapScreensTest, TheTownMapShowsTheTownsProgressAndItsPicture) {
    enterMap(1002);
    // The same call as on the big map gives a different layer here: the screen is chosen by the
    // map the hero is on.
    ox::RefPtr<KivTownMapLayer> town(dynamic_cast<KivTownMapLayer*>(BigMapScreens::openMapScreen()));
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->getTownLevelId(), kFirstTown);
    EXPECT_EQ(text(town, "title_name"), "Reach Mill");
    EXPECT_EQ(text(town, "search_persent"), "0.00%");
    EXPECT_EQ(visibleCells(town, "town_map"), 6);
    ASSERT_NE(town->getSmallMap(), nullptr);
    EXPECT_TRUE(town->getChildByName("content")->isVisible());
    // A picture of 160 x 120 scaled to the screen width, one gate marker, the map's one character shown.
    EXPECT_FLOAT_EQ(town->getSmallMap()->getScale(), 960.0f / 160.0f);
    EXPECT_EQ(town->getGateMarkers().size(), 1u);
    // There are sixteen markers although the map has one character; the unused ones are hidden,
    // not left out. The size is asserted because the markers are indexed next.
    ASSERT_EQ(town->getNpcMarkers().size(), 16u);
    EXPECT_TRUE(town->getNpcMarkers()[0]->isVisible());
    EXPECT_FALSE(town->getNpcMarkers()[1]->isVisible());
    // Marker positions are the map's divided by 4: a character at (400, 200) has its marker at
    // (100, 50).
    EXPECT_EQ(town->getNpcMarkers()[0]->getPosition(), WorldLayer::getInstance()->getCurrentMap()->getNpcs()[0]->getPosition() / 4.0f);

    // Raised by hand, so that the cleared flag below can only come from closing the layer.
    BigMapManager::getInstance()->setShowSearchInfoLayer(true);
    town->onClose(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_FALSE(BigMapManager::getInstance()->getShowSearchInfoLayer());

    // The character last tapped is forgotten when its map goes.
    BigMapManager::getInstance()->setSelectNpc(WorldLayer::getInstance()->getCurrentMap()->getNpcs()[0]);
    // On the home town (not a town level) the button opens nothing.
    enterMap(1000);
    EXPECT_EQ(BigMapManager::getInstance()->getSelectNpc(), nullptr);
    EXPECT_EQ(BigMapScreens::openMapScreen(), nullptr);
}

TEST_F(BigMapScreensTest, TheWorldSelectionRefusesLockedRegionsAndClosesTheLastFour) {
    enterMap(1000);
    ox::RefPtr<KivWorldSearchLayer> search(KivWorldSearchLayer::layer());
    ASSERT_NE(search, nullptr);
    // The layer is built here directly and not through the map button, so the test has to add it
    // to the game itself.
    game->addChild(search.get(), 10);
    frames(1);
    ox::Node* map = WorldLayer::getInstance()->getCurrentMap();
    ASSERT_NE(map, nullptr);
    // The zoom takes time, and the scale is read only after it has had 0.3 s to reach its end.
    seconds(0.3f);
    EXPECT_FLOAT_EQ(map->getScale(), 1.5f) << "the map zooms while the selection is open";

    // Captures the search reference itself, so after the selection is opened a second time the
    // same calls find the buttons of the new layer. The index must be 0 to 7, and the order of the
    // names matters, since the checks below go by position.
    auto button = [&](int i) {
        return dynamic_cast<ox::Control*>(search->getChildByName(std::string("world_search_") +
                                                                 std::vector<std::string>{"zhongzhou", "taihua", "dahuang", "nandian", "wuyue", "dongji", "taibai", "haiwai"}[i] + "_btn"));
    };
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(button(i), nullptr);
        // Enabled and open are separate states: 2 and 3 are locked but can be pressed, which lets
        // them show their unlock text, while 4 is open but cannot be pressed.
        EXPECT_EQ(button(i)->isEnabled(), i < 4);
        // Open: the first two and the fifth (its button closed all the same).
        const bool open = i == 0 || i == 1 || i == 4;
        // The button's siblings with tags 1 and 2 are the open and the locked look; exactly one of
        // them may be visible.
        EXPECT_EQ(button(i)->getParent()->getChildByTag(1)->isVisible(), open);
        EXPECT_EQ(button(i)->getParent()->getChildByTag(2)->isVisible(), !open);
    }

    // A press shrinks or grows the button over time: 0.8 while held, 0.6 after the release, each
    // read after 0.2 s.
    search->onWorld(button(2), ox::ControlEvent::TouchDown);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(button(2)->getScale(), 0.8f);
    search->onWorld(button(2), ox::ControlEvent::TouchUpInside);
    EXPECT_NE(toast(), "") << "the unlock text of 10003's story step";
    seconds(0.2f);
    EXPECT_FLOAT_EQ(button(2)->getScale(), 0.6f);
    // A refused region leaves the selection open, unlike the accepted one at the end of the test.
    EXPECT_EQ(search->getParent(), game);
    search->onClose(nullptr, ox::ControlEvent::TouchUpInside);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(map->getScale(), 1.0f) << "and back when it closes";

    // The first selection has been closed, so the accepted press needs a new one. The assignment
    // also lets go of the old layer.
    search = KivWorldSearchLayer::layer();
    game->addChild(search.get(), 10);
    frames(1);

    search->onWorld(button(0), ox::ControlEvent::TouchUpInside);
    // The button is disabled and the event reported in the call itself; the map change and the
    // removal of the layer are checked only after a further 0.2 s.
    EXPECT_FALSE(button(0)->isEnabled());
    EXPECT_TRUE(hostEvent("enter_big_world")) << "reported at the press";
    seconds(0.2f);
    EXPECT_EQ(targetMapId(), 1000101u);
    EXPECT_EQ(search->getParent(), nullptr);
}

// Adds the home hub to the fixture. The hub is held by a plain pointer, so once it may have
// closed, a test asks getInstance and no longer uses the pointer.
class HubTest : public BigMapScreensTest {
protected:
    // May return null when the hub did not open within 0.35 s, so each caller asserts the result
    // first.
    KivMainGameLayer* openHub() {
        game->backToCar();
        seconds(0.35f);
        return KivMainGameLayer::getInstance();
    }
    // The front tier's moves over `steps` glide steps.
    static std::vector<float> glideMoves(KivMainGameLayer* hub, float velocity, int steps) {
        std::vector<float> moves;
        hub->setVelocity(velocity);
        // Steps the glide by hand with no frames in between, so the hub's own updates cannot add
        // moves. The loop ends early when the velocity reaches 0, and the length of the result is
        // therefore part of what is compared.
        for (int i = 0; i < steps && hub->getVelocity() != 0; ++i) {
            const float before = hub->getFrontNode()->getPositionX();
            hub->glide(0.01f);
            moves.push_back(hub->getFrontNode()->getPositionX() - before);
        }
        return moves;
    }
};

TEST_F(HubTest, TheHubSlidesInAndItsTiersMoveTogetherWithinTheirEnds) {
    KivMainGameLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->getParent(), game);
    // The opening glide from 79: 75 + 71 + ... + 3 + 3 = 744 points from -865.
    seconds(1);
    // Ends at -121. The velocity loses 4 before each move: 79 gives 75, 71 and so on down to 3,
    // which add up to 741, and the last 3 is moved once more.
    EXPECT_FLOAT_EQ(hub->getFrontNode()->getPositionX(), -865 + 744);
    EXPECT_FLOAT_EQ(hub->getVelocity(), 0);

    // The same rule on small numbers: 10 moves 6, then 2, and the rest below 4 is applied a last
    // time, making 6, 2, 2. A start of 3 is already below 4 and moves once; -7 mirrors this with
    // -3, -3.
    EXPECT_EQ(glideMoves(hub, 10, 10), (std::vector<float>{6, 2, 2}));
    EXPECT_EQ(glideMoves(hub, 3, 10), (std::vector<float>{3}));
    EXPECT_EQ(glideMoves(hub, -7, 10), (std::vector<float>{-3, -3}));

    // A drag: the first move applies what velocity is left (none), the next at most 100 points.
    ox::RefPtr<ox::Touch> touch = ox::Touch::create(0, ox::Vec2(100, 300));
    ASSERT_TRUE(hub->onTouchBegan(touch.get()));
    // The three glides above moved the front by 10, 3 and -6, so the drag starts at -121 + 7 =
    // -114.
    const float start = hub->getFrontNode()->getPositionX();
    touch->moveTo(ox::Vec2(120, 300));
    hub->onTouchMoved(touch.get());
    EXPECT_FLOAT_EQ(hub->getFrontNode()->getPositionX(), start);
    touch->moveTo(ox::Vec2(20, 300));
    hub->onTouchMoved(touch.get());
    EXPECT_FLOAT_EQ(hub->getFrontNode()->getPositionX(), start - 100);
    // The finger goes 420 points to the left, from 20 to -400, but a single move is cut to 100.
    touch->moveTo(ox::Vec2(-400, 300));
    hub->onTouchMoved(touch.get());
    EXPECT_FLOAT_EQ(hub->getFrontNode()->getPositionX(), start - 200);

    // Past the ends: the front stops at 0 and at -(1920 - 960); the background at 0 and -(1600 - 960).
    ox::Node* hero = hub->getChildByName("node_hero");
    const float heroBefore = hero->getPositionX();
    hub->moveBG(5000);
    EXPECT_FLOAT_EQ(hub->getFrontNode()->getPositionX(), 0);
    EXPECT_FLOAT_EQ(hub->getBgNode()->getPositionX(), 0);
    // The hero's tier moves at 0.75 of the front. The front goes from -314 to 0, so the hero
    // shifts by 235.5. The factor applies to the 314 points really moved, not to the 5000 asked
    // for.
    EXPECT_FLOAT_EQ(hero->getPositionX(), heroBefore + 0.75f * (0 - (start - 200)));
    hub->moveBG(300);
    EXPECT_FLOAT_EQ(hub->getFrontNode()->getPositionX(), 0);
    hub->moveBG(-5000);
    EXPECT_FLOAT_EQ(hub->getFrontNode()->getPositionX(), -960);
    // The background covers 624 points while the front covers 960, a factor of 0.65, so the
    // front's end stops it before its own end at -640.
    EXPECT_FLOAT_EQ(hub->getBgNode()->getPositionX(), -624);
    hub->moveBG(-300);
    EXPECT_FLOAT_EQ(hub->getFrontNode()->getPositionX(), -960);
    EXPECT_FLOAT_EQ(hub->getBgNode()->getPositionX(), -624);

    // Every skeleton but Siyao's (her lock waits for a later step) is loaded, and keeps playing its idle queue:
    // the 0.1 s check starts it again when it has run out.
    EXPECT_EQ(hub->getSkeleton(1), nullptr);
    EXPECT_TRUE(hub->getChildByName("yellow_chair")->isVisible());
    // Asserted, because the loop after the wait calls into these skeletons.
    for (int slot : {0, 2, 3, 4, 5, 6, 7, 8})
        ASSERT_NE(hub->getSkeleton(slot), nullptr) << slot;
    // Twelve seconds give the 0.1 s check about 120 chances to run, so a queue that ended without
    // being restarted would show as no current track.
    seconds(12);
    for (int slot : {0, 2, 3, 4, 5, 6, 7, 8})
        EXPECT_NE(hub->getSkeleton(slot)->getCurrent(0), nullptr) << slot;

    // The hub saves the game time while it lives.
    SaveFile::getInstance()->setStringItem("GameTime", "");
    hub->doSave(SaveFile::getInstance());
    EXPECT_NE(SaveFile::getInstance()->getStringItem("GameTime"), "");
}

TEST_F(HubTest, WorldEntriesOpenTheFirstFourBigMapsOnly) {
    KivMainGameLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    auto entry = [&](const char* region) {
        return dynamic_cast<ox::Control*>(hub->getChildByName(std::string("hub_world_") + region + "_btn"));
    };
    // The lookup gives null for an unknown name; the first entry is asserted before its state is
    // read.
    ASSERT_NE(entry("wuyue"), nullptr);
    EXPECT_FALSE(entry("wuyue")->isEnabled()) << "open, and closed all the same";
    // Tags 1 and 2 beside the button mean open and locked, as in the world selection.
    EXPECT_TRUE(entry("wuyue")->getParent()->getChildByTag(1)->isVisible());
    EXPECT_TRUE(entry("taihua")->isEnabled());
    EXPECT_TRUE(entry("dahuang")->getParent()->getChildByTag(2)->isVisible());

    // A locked entry only shows a message, and the hub stays in the game scene.
    hub->onWorld(entry("dahuang"), ox::ControlEvent::TouchUpInside);
    EXPECT_NE(toast(), "");
    EXPECT_EQ(hub->getParent(), game);

    hub->onWorld(entry("zhongzhou"), ox::ControlEvent::TouchDown);
    hub->onWorld(entry("zhongzhou"), ox::ControlEvent::TouchUpInside);
    EXPECT_FALSE(entry("zhongzhou")->isEnabled());
    EXPECT_TRUE(hostEvent("enter_big_world"));
    // The big map id is looked for separately, as it is an argument of the event and not part of
    // its name.
    EXPECT_TRUE(hostEvent("10001"));
    seconds(0.2f);
    EXPECT_EQ(targetMapId(), 1000101u);
    // The hub is gone by now, so it is asked for through getInstance.
    EXPECT_EQ(KivMainGameLayer::getInstance(), nullptr);
}

// The level entry is the running scene.
bool levelEntryRunning() {
    // Looks at the first child of the running scene only. The empty check must come before
    // front(), which is undefined on an empty list.
    const ox::Scene* running = ox::Director::getInstance()->getRunningScene();
    return running && !running->getChildren().empty() &&
           dynamic_cast<const KivLevelEntryScene*>(running->getChildren().front()) != nullptr;
}

TEST_F(HubTest, LockedFeaturesToastAndTheDeskWaitsForTheNextEntry) {
    // Set back before the hub opens: at this step slot 0 has no figure, while at 4010103 it is
    // loaded.
    StoryManager::getInstance()->setStoryIdDirectly(4010101);
    KivMainGameLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->getSkeleton(0), nullptr) << "Cizao's figure waits for the next step";
    EXPECT_TRUE(hub->getChildByName("cizao_chair")->isVisible());
    hub->onFeeder(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_NE(toast(), "");
    frames(1);
    EXPECT_FALSE(levelEntryRunning()) << "the branch line is locked";
    auto* desk = dynamic_cast<ox::Control*>(hub->getChildByName("btn_focused"));
    ASSERT_NE(desk, nullptr);
    hub->onFocused(desk, ox::ControlEvent::TouchUpInside);
    EXPECT_FALSE(desk->isEnabled());
    // The desk is disabled at once, but the level entry comes later: 0.7 s for the wait and one
    // frame for the new scene to run.
    seconds(0.7f);
    frames(1);
    EXPECT_TRUE(levelEntryRunning());
    // Still disabled with the new scene running: opening the level entry does not enable the desk
    // again.
    EXPECT_FALSE(desk->isEnabled());
    ox::Director::getInstance()->popScene();
    // Lets the pop take effect, so that the hub's scene is running again before the next handler
    // is called.
    frames(1);

    hub->onSearch(nullptr, ox::ControlEvent::TouchUpInside);
    frames(1);
    EXPECT_EQ(KivMainGameLayer::getInstance(), nullptr);
}

TEST_F(HubTest, TheAltarPushesTheSpiritEvolutionSceneOnceItsPropHasPlayed) {
    StoryManager::getInstance()->setStoryIdDirectly(4010301);  // the altar opens after step 4010103
    KivMainGameLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    hub->onUpgrade(nullptr, ox::ControlEvent::TouchUpInside);
    frames(1);
    // One frame after the press nothing has been pushed yet; together with the check a second
    // later this pins that the scene waits for the prop's animation.
    EXPECT_EQ(runningLayer<KivSpriteEvolveScene>(), nullptr);
    seconds(1.0f);
    frames(1);
    EXPECT_NE(runningLayer<KivSpriteEvolveScene>(), nullptr);
}

}  // namespace
