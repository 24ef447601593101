// The objects the first big map (map 1000101) places on its tile map in an entered game over the packaged demo:
// the town marker and its search dialog, the scenery spot, the car stop, the hang-pet spot of Elder Moss (three
// glowing herbs for 30 minutes), the walk-in region to the second big map, the place names and the banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BItemBox.h"
#include "BigMapManager.h"
#include "GameScene.h"
#include "HangPetManager.h"
#include "Hero.h"
#include "MapLayer.h"
#include "Pet.h"
#include "PetManager.h"
#include "StoryManager.h"
#include "User.h"
#include "WorldLayer.h"
#include "Pet/KivPetHangLayer.h"
#include "armature/Armature.h"
#include "bigmap/KivBigMapBackDialogLayer.h"
#include "bigmap/KivBigMapChangeMapLayer.h"
#include "bigmap/KivBigMapChapterInfoLayer.h"
#include "bigmap/KivBigMapPetLayer.h"
#include "bigmap/KivBigMapSceneryLayer.h"
#include "bigmap/KivBigMapSearchInfoLayer.h"
#include "bigmap/KivBigMapStopCarLayer.h"
#include "bigmap/KivBigMapTitleLayer.h"
#include "bigmap/KivBigMapTownLayer.h"
#include "controls/Control.h"
#include "controls/ControlButton.h"
#include "game/GameSceneTestSupport.h"
#include "kiv/KivInternetTimeCheckLayer.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "scene/Scene.h"
#include "scenery/KivSceneryInfoLayer.h"

namespace {

constexpr unsigned kFirstMap = 1000101;
// The id of the big map as a level, unlike kFirstMap, which is the tile map that changeMap takes.
// Progress in BigMapManager is counted under this id.
constexpr unsigned kFirstBigMap = 10001;
constexpr unsigned kFirstTown = 11001;
constexpr unsigned kMoss = 2001;
constexpr unsigned kHerb = 19001;
constexpr unsigned kNow = 1700000000;

// Enters a real game scene and gives the tests short ways to find things: item() looks among the
// map's touchable objects, child() among the dialogs on the game scene.
class BigMapObjectLayersTest : public gametest::GameSceneFixture {
protected:
    void SetUp() override {
        gametest::GameSceneFixture::SetUp();
        game = enterSlot(0);
        ASSERT_NE(game, nullptr);
        // At this step the second big map is open. The test of the locked region sets the story
        // back by one step.
        StoryManager::getInstance()->setStoryIdDirectly(4010103);
    }

    // changeMap only starts the change, so frames are run until the new map is current and
    // visible. The limit of 60 frames makes a change that never ends fail at the assertion instead
    // of hanging the test.
    void enterMap(unsigned mapId) {
        game->changeMap(mapId, 0);
        for (int frame = 0; frame < 60 && !(currentMapId() == mapId && map()->isVisible()); ++frame)
            frames(1);
        // A failed assertion here leaves this helper only; the calling test goes on, which is why
        // the tests check the objects they look up.
        ASSERT_EQ(currentMapId(), mapId);
        seconds(0.5f);
    }
    static MapLayer* map() { return WorldLayer::getInstance()->getCurrentMap(); }
    static Hero* hero() { return WorldLayer::getInstance()->getHero(); }
    // 0 while there is no map, so the loop in enterMap can ask before one exists.
    static unsigned currentMapId() { return map() ? map()->getMapId() : 0; }
    static unsigned targetMapId() { return WorldLayer::getInstance()->getTargetMapId(); }
    static bool changing() { return WorldLayer::getInstance()->getChangeStep() != 0; }
    // Runs up to the time, stopping early once a map change is under way; whether one is.
    bool changesWithin(float time) {
        // Time is counted at 60 frames a second, so 0.3 seconds is at most 18 frames.
        for (int frame = 0; frame < int(time * 60) && !changing(); ++frame)
            frames(1);
        return changing();
    }

    // The first object of the type in the map's item list, or null if the map has none.
    template <class T>
    static T* item() {
        for (ox::Node* node : map()->getBaseItemLayerList())
            if (auto* found = dynamic_cast<T*>(node))
                return found;
        return nullptr;
    }
    // Dialogs and popups are direct children of the game scene, so null here means that none of
    // the type is open.
    template <class T>
    T* child() const {
        for (ox::Node* node : game->getChildren())
            if (auto* found = dynamic_cast<T*>(node))
                return found;
        return nullptr;
    }
    static std::string text(ox::Node* root, const char* name) {
        auto* label = dynamic_cast<ox::LabelTTF*>(root->getChildByName(name));
        return label ? label->getString() : "<none>";
    }
    // Empty while no toast is up, so a test can also check that a text has not appeared yet.
    std::string toast() const {
        KivTipsCtrl* tips = game->getTipsCtrl();
        ox::LabelTTF* label = tips ? tips->getLabel() : nullptr;
        return label ? label->getString() : "";
    }
    // Looks at the node's own flag only; a hidden parent is not noticed.
    static bool shown(ox::Node* root, const char* name) {
        ox::Node* node = root->getChildByName(name);
        return node && node->isVisible();
    }

    GameScene* game = nullptr;
};

TEST_F(BigMapObjectLayersTest, TheFirstBigMapPlacesItsObjectsWithTheirNames) {
    enterMap(kFirstMap);
    const std::vector<ox::Node*>& items = map()->getBaseItemLayerList();
    ASSERT_EQ(items.size(), 4u);
    std::vector<int> types;
    for (ox::Node* node : items)
        types.push_back(dynamic_cast<BaseItemLayer*>(node)->getType());
    // The list is compared in order, so a change in the order in which the map places its objects
    // fails here too.
    EXPECT_EQ(types, (std::vector<int>{KivBigMapStopCarLayer::kItemType, KivBigMapSceneryLayer::kItemType,
                                       KivBigMapPetLayer::kItemType, KivBigMapTownLayer::kItemType}));

    KivBigMapTownLayer* town = item<KivBigMapTownLayer>();
    EXPECT_EQ(town->getName(), "Reach Mill");
    EXPECT_EQ(town->getTownInfo().bigmapLevelId, kFirstBigMap);
    // Twice the 48-point icon, from the marker's place less half the icon.
    const ox::Vec2 at = town->getPosition();
    // Half of the 48-point icon is 24, and twice the icon is 96 on each side.
    EXPECT_EQ(town->getBoundingBox(), ox::Rect(at.x - 24, at.y - 24, 96, 96));
    // The selection armature is made and attached from the start but hidden, so selecting the town
    // only has to show it.
    ASSERT_NE(town->getSelectAnimation(), nullptr);
    EXPECT_FALSE(town->getSelectAnimation()->isVisible());
    EXPECT_NE(town->getSelectAnimation()->getParent(), nullptr);

    // On a big map the car stop shows its icon, never an arrow nor the selection armature.
    KivBigMapStopCarLayer* stop = item<KivBigMapStopCarLayer>();
    EXPECT_EQ(stop->getArmature(), nullptr);
    EXPECT_EQ(stop->getBoundingBox(), ox::Rect(stop->getPosition().x, stop->getPosition().y, 48, 48));
    // Asking for the animation has no visible effect here, since a big map's car stop does not use
    // it.
    stop->showAnimation();
    EXPECT_FALSE(stop->getSelectAnimation()->isVisible());

    // The town and the scenery spot have a title each; the gate trigger one with its arrow.
    std::vector<std::string> titles;
    // Titles are children of the dynamic layer and not part of the item list, so item() would not
    // find them.
    for (ox::Node* node : map()->getDynamicLayer()->getChildren())
        if (auto* title = dynamic_cast<KivBigMapTitleLayer*>(node))
            titles.push_back(text(title, "name"));
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Reach Mill"), titles.end());
    // The scenery spot has no name in the demo data, so this finds a title with empty text.
    EXPECT_NE(std::find(titles.begin(), titles.end(), item<KivBigMapSceneryLayer>()->getSceneryName()),
              titles.end());

    // The region to the second big map is named after it.
    KivBigMapChangeMapLayer* region = nullptr;
    // The cast is assigned in the condition, so region ends as null if no child matches, and the
    // assertion below catches that.
    for (ox::Node* node : map()->getDynamicLayer()->getChildren())
        if ((region = dynamic_cast<KivBigMapChangeMapLayer*>(node)))
            break;
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->getLevelId(), 10002);
    EXPECT_EQ(text(region, "name"), "Taihua Heights");
}

TEST_F(BigMapObjectLayersTest, OffABigMapTheCarStopShowsTheTintedArrow) {
    // An ordinary map, where the car stop has an armature in place of the icon.
    enterMap(30101);
    KivBigMapStopCarLayer* stop = item<KivBigMapStopCarLayer>();
    ASSERT_NE(stop, nullptr);
    ASSERT_NE(stop->getArmature(), nullptr);
    EXPECT_EQ(stop->getArmature()->getAnimation()->getCurrentMovementID(), "jiantou_xia");
    // The touch area follows the armature here, and not the fixed 48 by 48 of the big map.
    EXPECT_EQ(stop->getBoundingBox().size, stop->getArmature()->getContentSize());
    // The hit test also changes the look: the object that is hit is tinted to half brightness, and
    // a later miss gives it back its full colour.
    EXPECT_EQ(map()->hitTestItemLayer(stop->getPosition() + ox::Vec2(1, 1)), stop);
    EXPECT_EQ(stop->getArmature()->getColor(), ox::Color3B(128, 128, 128));
    EXPECT_EQ(map()->hitTestItemLayer(ox::Vec2(-100, -100)), nullptr);
    EXPECT_EQ(stop->getArmature()->getColor(), ox::Color3B::white());
}

TEST_F(BigMapObjectLayersTest, AFinishedHangPetSpotPaysAtOnceToastsAfterTwoSecondsAndReopensThePopup) {
    // Hanging is timed by internet time, so one is set before the pet is sent.
    User::getInstance()->setTestInternetTime(kNow);
    HangPetManager* hang = HangPetManager::getInstance();
    Pet* pet = PetManager::getInstance()->addPet(3001, false);
    ASSERT_NE(pet, nullptr);
    hang->addHangPet(kMoss, unsigned(pet->getWaterId()));
    // Thirty minutes are 1800 seconds, so this is one second past the end. The hang is finished
    // before the map is entered, and the spot finds it so.
    User::getInstance()->setTestInternetTime(kNow + 1801);
    hang->update(1.1f);
    ASSERT_EQ(hang->getHangStateByNpcId(kMoss), HangPetInfo::kFinished);

    enterMap(kFirstMap);
    KivBigMapPetLayer* spot = item<KivBigMapPetLayer>();
    ASSERT_NE(spot, nullptr);
    seconds(1.2f);
    EXPECT_TRUE(shown(spot->getChildByName("root"), "reward_node")) << "the finished spot shows its reward";
    // Kept so that the check below measures the gain of three herbs and not the total in the box.
    const int herbs = BItemBox::getInstance()->getItemCount(kHerb);
    spot->setSelect(true);
    spot->onShow();

    // No frame has run since onShow: the items, the removed hang record, the progress and the
    // cleared selection are all there at once. Only the toast and the popup wait.
    EXPECT_EQ(BItemBox::getInstance()->getItemCount(kHerb), herbs + 3);
    EXPECT_EQ(hang->getHangInfoByNpcId(kMoss), nullptr);
    EXPECT_EQ(BigMapManager::getInstance()->getCompleteCount(int(kFirstBigMap), BigMapSearchTypeHangPet), 1);
    EXPECT_TRUE(BigMapManager::getInstance()->getShowSearchInfoLayer());
    // The spot counts as playing from here until the popup opens.
    EXPECT_TRUE(spot->isPlaying());
    EXPECT_FALSE(spot->isSelect());

    // 1.9 seconds is just short of the toast, and 0.15 more is just past it. The popup follows
    // within the next 0.3 seconds, so toast and popup are shown to be separate steps.
    seconds(1.9f);
    EXPECT_EQ(toast().find("The keeper hands you"), std::string::npos);
    seconds(0.15f);
    EXPECT_EQ(toast(), "The keeper hands you Glowing herb x3");
    EXPECT_EQ(child<KivPetHangLayer>(), nullptr);
    seconds(0.3f);
    KivPetHangLayer* popup = child<KivPetHangLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getZOrder(), 5);
    EXPECT_EQ(popup->getNpcId(), kMoss);
    EXPECT_FALSE(spot->isPlaying());

    // The map changes under the open popup: the spot is gone, and the popup no longer tells it.
    ox::RefPtr<KivPetHangLayer> kept(popup);
    enterMap(30101);
    EXPECT_EQ(item<KivBigMapPetLayer>(), nullptr);
    // The finished record was removed when the reward was paid, so the same pet can be sent to the
    // same character again.
    hang->addHangPet(kMoss, unsigned(pet->getWaterId()));
    // Cleared so that the line looked for below can only come from onStart.
    ox::EventLog::clear();
    popup->onStart(nullptr, 0);
    EXPECT_TRUE(logged("pet " + std::to_string(pet->getWaterId()) + " hangs at character " + std::to_string(kMoss) +
                       " for " + std::to_string(hang->getHangDbInfo(kMoss).hang_munites) + " minutes"));
}

TEST_F(BigMapObjectLayersTest, WithoutInternetTimeTheHangPetSpotOnlyAsksForIt) {
    enterMap(kFirstMap);
    KivBigMapPetLayer* spot = item<KivBigMapPetLayer>();
    ASSERT_NE(spot, nullptr);
    spot->setSelect(true);
    spot->onShow();
    frames(1);
    // The selection is dropped although nothing opened, so the spot does not stay marked.
    EXPECT_FALSE(spot->isSelect());
    EXPECT_EQ(child<KivPetHangLayer>(), nullptr);
    bool asked = false;
    // The request for the time is looked for on the running scene, while child() searches the game
    // scene.
    for (ox::Node* node : ox::Director::getInstance()->getRunningScene()->getChildren())
        asked = asked || dynamic_cast<KivInternetTimeCheckLayer*>(node);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(BigMapManager::getInstance()->getShowSearchInfoLayer());
}

TEST_F(BigMapObjectLayersTest, TheBannerShowsTheBigMapsProgressAndGoesAfterFourAndAHalfSeconds) {
    // enterMap is not used because it runs half a second more after the map appears, which would
    // eat into the banner's measured time.
    game->changeMap(kFirstMap, 0);
    KivBigMapChapterInfoLayer* banner = nullptr;
    for (int frame = 0; frame < 120 && !banner; ++frame) {
        frames(1);
        banner = KivBigMapChapterInfoLayer::getInstance();
    }
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getParent(), game);
    EXPECT_EQ(text(banner, "text1"), "Green Reach");
    EXPECT_EQ(text(banner, "text2"), "0.00%");
    // The two checks lie at 4.4 and 4.6 seconds after the banner was first seen, on both sides of
    // its 4.5 seconds.
    seconds(4.4f);
    EXPECT_NE(KivBigMapChapterInfoLayer::getInstance(), nullptr);
    seconds(0.2f);
    EXPECT_EQ(KivBigMapChapterInfoLayer::getInstance(), nullptr);
}

TEST_F(BigMapObjectLayersTest, ARegionToALockedLevelWaitsUntilTheHeroStepsOutAndInAgain) {
    // Level 10002 opens with story step 4010103.
    StoryManager::getInstance()->setStoryIdDirectly(4010102);
    enterMap(kFirstMap);
    KivBigMapChangeMapLayer* region = nullptr;
    for (ox::Node* node : map()->getDynamicLayer()->getChildren())
        if ((region = dynamic_cast<KivBigMapChangeMapLayer*>(node)))
            break;
    ASSERT_NE(region, nullptr);
    // The region's position is its lower left corner, so ten points up and right is inside and ten
    // points down and left is outside.
    const ox::Vec2 inside = region->getPosition() + ox::Vec2(10, 10);
    const ox::Vec2 outside = region->getPosition() - ox::Vec2(10, 10);

    hero()->setPosition(inside);
    EXPECT_FALSE(changesWithin(0.3f));
    // The region notes the hero as inside even though the level is locked. That is why opening the
    // level a moment later does nothing: the change is tried on stepping in, not while standing
    // there.
    EXPECT_TRUE(region->isInside());
    // Opened while the hero stands inside: still nothing.
    StoryManager::getInstance()->setStoryIdDirectly(4010103);
    EXPECT_FALSE(changesWithin(0.3f));

    hero()->setPosition(outside);
    // The hero has to be outside for some frames, or the region would not see him leave and the
    // next step in would not count.
    seconds(0.2f);
    EXPECT_FALSE(region->isInside());
    hero()->setPosition(inside);
    ASSERT_TRUE(changesWithin(0.2f));
    // Every region leads to the first map of the first big map.
    EXPECT_EQ(targetMapId(), kFirstMap);
}

TEST_F(BigMapObjectLayersTest, TheTownMarkerOpensItsProgressAndTheWayIn) {
    enterMap(kFirstMap);
    KivBigMapTownLayer* town = item<KivBigMapTownLayer>();
    ASSERT_NE(town, nullptr);
    town->onShow();
    KivBigMapSearchInfoLayer* dialog = child<KivBigMapSearchInfoLayer>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getZOrder(), 5);
    // The flag is up while the dialog is open and must be cleared on each way out, by closing or
    // by entering the town.
    EXPECT_TRUE(BigMapManager::getInstance()->getShowSearchInfoLayer());
    EXPECT_EQ(text(dialog, "title"), "Reach Mill");
    EXPECT_EQ(text(dialog, "search_persent"), "0.00%");
    int cells = 0;
    for (int i = 0; i < 6; ++i)
        cells += shown(dialog, ("big_map_search_cell_" + std::to_string(i)).c_str());
    EXPECT_EQ(cells, 6) << "six of the town's nine kinds";
    // The map zooms in to 1.5 behind the dialog, and is back at 1.0 within 0.3 seconds of closing.
    seconds(0.3f);
    EXPECT_FLOAT_EQ(map()->getScale(), 1.5f);

    dialog->onClose(nullptr, ox::ControlEvent::TouchUpInside);
    // The flag falls at once on closing, while the dialog itself is given 0.3 seconds to go.
    EXPECT_FALSE(BigMapManager::getInstance()->getShowSearchInfoLayer());
    seconds(0.3f);
    EXPECT_EQ(child<KivBigMapSearchInfoLayer>(), nullptr);
    EXPECT_FLOAT_EQ(map()->getScale(), 1.0f);

    town->onShow();
    // Looked up again, because the first dialog has been removed and the old pointer must not be
    // used.
    dialog = child<KivBigMapSearchInfoLayer>();
    ASSERT_NE(dialog, nullptr);
    dialog->onEnterBtn(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(targetMapId(), 1002u);
    EXPECT_FALSE(BigMapManager::getInstance()->getShowSearchInfoLayer());
}

TEST_F(BigMapObjectLayersTest, TheCarStopAsksBeforeLeavingAndASpotWithoutAStageOpensNothing) {
    enterMap(kFirstMap);
    // The demo's scenery stage is another level's: this spot has no name and opens nothing, and the map's HUD
    // is not held back for a dialog that never came.
    EXPECT_EQ(item<KivBigMapSceneryLayer>()->getSceneryName(), "");
    // With no stage there is no dialog to clear the flag later, so onShow must leave it unset.
    item<KivBigMapSceneryLayer>()->onShow();
    EXPECT_EQ(child<KivSceneryInfoLayer>(), nullptr);
    EXPECT_FALSE(BigMapManager::getInstance()->getShowSearchInfoLayer());

    item<KivBigMapStopCarLayer>()->onShow();
    KivBigMapBackDialogLayer* back = child<KivBigMapBackDialogLayer>();
    ASSERT_NE(back, nullptr);
    back->onClose(nullptr, ox::ControlEvent::TouchUpInside);
    frames(1);
    EXPECT_EQ(child<KivBigMapBackDialogLayer>(), nullptr);
    // Closing the question is a refusal: the dialog is gone after one frame and no map change has
    // started.
    EXPECT_FALSE(changing());

    item<KivBigMapStopCarLayer>()->onShow();
    // A new dialog is opened for the second answer, and only this one leads off the map.
    child<KivBigMapBackDialogLayer>()->onSure(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(targetMapId(), KivBigMapBackDialogLayer::kLeaveMapId) << "a big map is left for map 1000";
}

TEST_F(BigMapObjectLayersTest, APlaceNameFadesInWithinSixTilesOfTheHero) {
    enterMap(kFirstMap);
    KivBigMapTitleLayer* title = nullptr;
    for (ox::Node* node : map()->getDynamicLayer()->getChildren())
        if ((title = dynamic_cast<KivBigMapTitleLayer*>(node)))
            break;
    ASSERT_NE(title, nullptr);
    // The tile's width is the measure in both directions, as the vertical check further down uses
    // it too.
    const float tile = map()->getTiledSize().width;
    ox::Node* name = title->getChildByName("name");
    ASSERT_NE(name, nullptr);

    // Forty points beyond the limit, so the title starts the test hidden.
    hero()->setPosition(title->getPosition() + ox::Vec2(6 * tile + 40, 0));
    seconds(0.8f);
    EXPECT_FALSE(title->isShown());
    // The limit itself counts as near: at exactly six widths the name is shown, and 0.7 seconds is
    // enough for it to reach full opacity.
    hero()->setPosition(title->getPosition() + ox::Vec2(6 * tile, 0));
    seconds(0.7f);
    EXPECT_TRUE(title->isShown()) << "exactly six tile widths away";
    EXPECT_EQ(name->getOpacity(), 255);
    // One point too far, this time straight up, shows that distance is measured vertically as
    // well. The name then has 0.9 seconds to fade out fully.
    hero()->setPosition(title->getPosition() + ox::Vec2(0, 6 * tile + 1));
    seconds(0.9f);
    EXPECT_FALSE(title->isShown());
    EXPECT_EQ(name->getOpacity(), 0);
}

}  // namespace
