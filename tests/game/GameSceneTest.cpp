/*
 * Checks the game scene from the opening of its save slot to its closing: what the load creates,
 * in which order the slot asks its objects for their keys, which map comes first, and what leaving
 * removes. A probe listens to the event log and notes which objects appeared or vanished between
 * reports. A second fixture skips the load and builds only the level table, the account, the HUD
 * and the world layer, to check which levels can be entered and what a level change does to the
 * routing record, the menu and the pushed scenes.
 */
#include "GameScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "BItemBox.h"
#include "BattleRoleDb.h"
#include "BigMapManager.h"
#include "CollectionDb.h"
#include "EnergyManager.h"
#include "GameTutorial/TutorailManager.h"
#include "comic/ComicManager.h"
#include "cutscenes/KivTalkLayer.h"
#include "playGuide/PlayGuideManager.h"
#include "HangPetManager.h"
#include "HeroDataCenter.h"
#include "LockUiManager.h"
#include "NotificationCenter.h"
#include "PetManager.h"
#include "RateUsManager.h"
#include "RoleDb.h"
#include "SensitiveWordDb.h"
#include "SettingManager.h"
#include "StoryManager.h"
#include "achievement/BAchievementManager.h"
#include "TownManager.h"
#include "TreasureBoxManager.h"
#include "kiv/KivBlackScreenLayer.h"
#include "User.h"
#include "WorldLayer.h"
#include "activity/ActivityManager.h"
#include "activity/ActivityReferenceEconomyDb.h"
#include "battle/AssisterManager.h"
#include "battle/BattleTeam.h"
#include "battle/MonsterAiDb.h"
#include "battle/MonsterTeamDb.h"
#include "battle/SpiritAndAssisterManager.h"
#include "benefit/BenefitFreshman.h"
#include "benefit/BenefitGiftPacketManager.h"
#include "bigmap/KivMainGameLayer.h"
#include "descompose/DescomposeManager.h"
#include "intimacy/IntimacyManager.h"
#include "direct/DirectManager.h"
#include "direct/PrizeMissionManager.h"
#include "game/GameSceneTestSupport.h"
#include "game/save/SaveTestSupport.h"
#include "hero/EquipmentManager.h"
#include "hero/FollowPetManager.h"
#include "hero/KivFollowPetIconsLayer.h"
#include "kiv/KivAnimationLoadingLayer.h"
#include "kiv/KivCollectionLayer.h"
#include "kiv/KivCollectionUnlockLayer.h"
#include "kiv/KivCurrentStoryLayer.h"
#include "kiv/KivGameUiLayer.h"
#include "kiv/KivMapLoadingLayer.h"
#include "kiv/KivLoaderFactory.h"
#include "kiv/KivSaveScene.h"
#include "kiv/KivTipsCtrl.h"
#include "luckyBag/LuckyBagManager.h"
#include "scenery/SceneryManager.h"
#include "reputation/LoopTaskManager.h"
#include "reputation/ReputationManager.h"
#include "shop/GiftPackageManager.h"
#include "level/LevelChallengeManager.h"
#include "level/LevelDb.h"
#include "level/LevelManager.h"
#include "layout/NodeLoaderLibrary.h"
#include "mail/MailManager.h"
#include "sprite/Sprite.h"
#include "sprite/Texture2D.h"

namespace {

using Names = std::vector<std::string>;

// Watches the game's state at every report of a class that is not built: which of the built objects came
// into being (or went) since the report before. The result reads like the load's order itself, for example
// "+{StoryManager, User}" followed by "DirectManager::createInstance()".
class OrderProbe {
public:
    // Each entry pairs a label with a test of whether the object exists at this moment. The marks
    // start as "not alive", so without a snapshot() the first report would also list whatever
    // existed before the step under test. A new manager needs a line here to show up in the
    // expected groups.
    OrderProbe() {
        track("SaveFile", [] { return SaveFile::getInstance() != nullptr; });
        // The texts are probed through a sample: a non-empty text for "OK" counts as the table
        // being loaded.
        track("texts", [] { return !TextDb::getText("OK").empty(); });
        track("BattleRoleDb", [] { return BattleRoleDb::getInstance() != nullptr; });
        track("RoleDb", [] { return RoleDb::getInstance() != nullptr; });
        track("LevelDb", [] { return LevelDb::getInstance() != nullptr; });
        track("MonsterAiDb", [] { return MonsterAiDb::getInstance() != nullptr; });
        track("MonsterTeamDb", [] { return MonsterTeamDb::getInstance() != nullptr; });
        track("CollectionDb", [] { return CollectionDb::getInstance() != nullptr; });
        track("ActivityReferenceEconomyDb", [] { return ActivityReferenceEconomyDb::getInstance() != nullptr; });
        track("SensitiveWordDb", [] { return SensitiveWordDb::getInstance() != nullptr; });
        // The cast gives null both for a missing node and for a node of another type, so only the
        // game's own NotificationCenter counts as the tick.
        track("tick", [] {
            return dynamic_cast<NotificationCenter*>(ox::Director::getInstance()->getNotificationNode()) !=
                   nullptr;
        });
        track("User", [] { return User::getInstance() != nullptr; });
        track("LevelChallengeManager", [] { return LevelChallengeManager::getInstance() != nullptr; });
        track("LevelManager", [] { return LevelManager::getInstance() != nullptr; });
        track("StoryManager", [] { return StoryManager::getInstance() != nullptr; });
        track("LockUiManager", [] { return LockUiManager::getInstance() != nullptr; });
        track("BItemBox", [] { return BItemBox::getInstance() != nullptr; });
        track("BattleTeam", [] { return BattleTeam::getInstance() != nullptr; });
        track("TreasureBoxManager", [] { return TreasureBoxManager::getInstance() != nullptr; });
        track("BAchievementManager", [] { return BAchievementManager::getInstance() != nullptr; });
        track("BenefitGiftPacketManager", [] { return BenefitGiftPacketManager::getInstance() != nullptr; });
        track("GiftPackageManager", [] { return GiftPackageManager::getInstance() != nullptr; });
        track("SettingManager", [] { return SettingManager::getInstance() != nullptr; });
        track("EnergyManager", [] { return EnergyManager::getInstance() != nullptr; });
        track("ReputationManager", [] { return ReputationManager::getInstance() != nullptr; });
        track("LoopTaskManager", [] { return LoopTaskManager::getInstance() != nullptr; });
        track("TutorailManager", [] { return TutorailManager::getInstance() != nullptr; });
        track("EquipmentManager", [] { return EquipmentManager::getInstance() != nullptr; });
        track("HeroDataCenter", [] { return HeroDataCenter::getInstance() != nullptr; });
        track("ActivityManager", [] { return ActivityManager::getInstance() != nullptr; });
        track("PetManager", [] { return PetManager::getInstance() != nullptr; });
        track("AssisterManager", [] { return AssisterManager::getInstance() != nullptr; });
        track("BigMapManager", [] { return BigMapManager::getInstance() != nullptr; });
        track("TownManager", [] { return TownManager::getInstance() != nullptr; });
        track("MailManager", [] { return MailManager::getInstance() != nullptr; });
        track("HangPetManager", [] { return HangPetManager::getInstance() != nullptr; });
        track("SceneryManager", [] { return SceneryManager::getInstance() != nullptr; });
        track("DescomposeManager", [] { return DescomposeManager::getInstance() != nullptr; });
        track("IntimacyManager", [] { return IntimacyManager::getInstance() != nullptr; });
        track("DirectManager", [] { return DirectManager::getInstance() != nullptr; });
        track("SpiritAndAssisterManager", [] { return SpiritAndAssisterManager::getInstance() != nullptr; });
        track("RateUsManager", [] { return RateUsManager::getInstance() != nullptr; });
        track("LuckyBagManager", [] { return LuckyBagManager::getInstance() != nullptr; });
        track("FollowPetManager", [] { return FollowPetManager::getInstance() != nullptr; });
        track("PlayGuideManager", [] { return PlayGuideManager::getInstance() != nullptr; });
        track("ComicManager", [] { return ComicManager::getInstance() != nullptr; });
        track("talk layer", [] { return KivTalkLayer::getInstance() != nullptr; });
        track("custom layer",
              [] { return GameScene::getInstance() && GameScene::getInstance()->getCustomLayer(); });
        // The scene pointer is tested first, because these conditions also run before the scene
        // exists and after it has gone.
        track("tips", [] { return GameScene::getInstance() && GameScene::getInstance()->getTipsCtrl(); });
        // Kept apart from "pet icons" so that a layer which exists but is hidden can be told from
        // one on screen. After the load only the plain label is expected.
        track("pet icons shown", [] {
            return GameScene::getInstance() && GameScene::getInstance()->getFollowPetIconsLayer() &&
                   GameScene::getInstance()->getFollowPetIconsLayer()->isVisible();
        });
        track("pet icons", [] { return GameScene::getInstance() && GameScene::getInstance()->getFollowPetIconsLayer(); });
        track("loading screen", [] { return KivMapLoadingLayer::getInstance() != nullptr; });
        track("loading screen shown",
              [] { return KivMapLoadingLayer::getInstance() && KivMapLoadingLayer::getInstance()->isVisible(); });
        track("curtain", [] { return KivAnimationLoadingLayer::getInstance() != nullptr; });
        track("HUD", [] { return KivGameUiLayer::getInstance() != nullptr; });
        track("small map layer shown", [] {
            return KivGameUiLayer::getInstance() && KivGameUiLayer::getInstance()->isSmallMapLayerVisible();
        });
        track("story panel", [] { return KivCurrentStoryLayer::getInstance() != nullptr; });
        track("collecting bar", [] { return KivCollectionLayer::getInstance() != nullptr; });
        track("unlock popup", [] { return KivCollectionUnlockLayer::getInstance() != nullptr; });
        track("WorldLayer", [] { return WorldLayer::getInstance() != nullptr; });
        // Tracks a value instead of an object: the label is "born" when the world layer's target
        // becomes map 1001 and "gone" when it turns to another map.
        track("change to 1001", [] {
            return WorldLayer::getInstance() && WorldLayer::getInstance()->getTargetMapId() == 1001;
        });
        // Installed last, when the list is complete, since each report walks through it. The
        // previous listener is kept so that it can be put back.
        m_previous = ox::EventLog::setListener([this](const ox::EventLog::Event& event) { onEvent(event); });
    }
    // The listener holds a pointer to this probe, so it must be removed before the probe dies. The
    // same pointer is why copying is forbidden: a copy would not be the one listening, yet would
    // reset the listener when destroyed.
    ~OrderProbe() { ox::EventLog::setListener(m_previous); }
    OrderProbe(const OrderProbe&) = delete;
    OrderProbe& operator=(const OrderProbe&) = delete;

    // Takes the state without a step; the next steps are counted from here.
    void snapshot() { changes(); }
    const Names& steps() const { return m_steps; }
    // Empties the list of steps but leaves the marks alone. To start afresh in the middle of a
    // test, call snapshot() as well, or changes made so far will turn up in the next report.
    void clear() { m_steps.clear(); }

private:
    void track(const char* name, std::function<bool()> alive) {
        m_tracked.push_back({name, std::move(alive), false});
    }

    // Compares each entry with its mark and then moves the mark, so a change is returned once and
    // the next call starts from the new state. Something that appears and vanishes between two
    // calls is not seen, nor is an object deleted and made again.
    std::pair<Names, Names> changes() {
        Names born, gone;
        for (Tracked& t : m_tracked) {
            const bool alive = t.alive();
            if (alive != t.wasAlive)
                (alive ? born : gone).push_back(t.name);
            t.wasAlive = alive;
        }
        return {born, gone};
    }

    // The names are sorted, so {"User", "BItemBox"} becomes "+{BItemBox, User}" and the order
    // within a group says nothing about the order of creation. Capitals sort before small letters,
    // which puts "HUD" ahead of "HangPetManager" and "tick" behind "WorldLayer" in the expected
    // texts.
    static std::string group(char sign, Names names) {
        std::sort(names.begin(), names.end());
        std::string text(1, sign);
        text += "{";
        for (size_t i = 0; i < names.size(); ++i)
            text += (i ? ", " : "") + names[i];
        return text + "}";
    }

    void onEvent(const ox::EventLog::Event& event) {
        // Three kinds of event make a step: a text ending in " not built", an analytics text
        // starting with "setUserLevel", and a game text starting with "close slot". The length
        // test comes first so that the subtraction in compare() cannot wrap round for a short
        // text.
        const std::string suffix = " not built";
        const bool pending =
            event.text.size() > suffix.size() &&
            event.text.compare(event.text.size() - suffix.size(), suffix.size(), suffix) == 0;
        // rfind() with position 0 can only match at the start, which makes it a test for a prefix.
        const bool userLevel = event.category == "analytics" && event.text.rfind("setUserLevel", 0) == 0;
        const bool closed = event.category == "game" && event.text.rfind("close slot", 0) == 0;
        // Other events return before changes() is called. The marks therefore stay as they are,
        // and what happened in the meantime is added to the group of the next event that counts.
        if (!pending && !userLevel && !closed)
            return;
        // The groups go in ahead of the event's own text, since the objects changed before it was
        // reported. Births come before losses, whichever happened first.
        auto [born, gone] = changes();
        if (!born.empty())
            m_steps.push_back(group('+', born));
        if (!gone.empty())
            m_steps.push_back(group('-', gone));
        // A " not built" text is stored without its ending, so "DirectManager::createInstance()
        // not built" becomes "DirectManager::createInstance()".
        m_steps.push_back(pending ? event.text.substr(0, event.text.size() - suffix.size()) : event.text);
    }

    struct Tracked {
        std::string name;
        std::function<bool()> alive;
        bool wasAlive;
    };
    std::vector<Tracked> m_tracked;
    Names m_steps;
    ox::EventLog::Listener m_previous;
};

// The type names of the persistent objects registered with the open slot, in the order the slot asks them for
// their keys.
Names saveOrder() {
    // Maps run-time types to readable names. The order of this table has no effect on the result:
    // PlayGuideManager stands after TutorailManager here but comes near the end of the list the
    // test expects. BenefitFreshman and PrizeMissionManager are listed although OrderProbe does
    // not track them.
    static const std::vector<std::pair<std::type_index, const char*>> kNames = {
        {typeid(User), "User"},
        {typeid(LevelChallengeManager), "LevelChallengeManager"},
        {typeid(StoryManager), "StoryManager"},
        {typeid(BItemBox), "BItemBox"},
        {typeid(BattleTeam), "BattleTeam"},
        {typeid(TreasureBoxManager), "TreasureBoxManager"},
        {typeid(BAchievementManager), "BAchievementManager"},
        {typeid(BenefitFreshman), "BenefitFreshman"},
        {typeid(GiftPackageManager), "GiftPackageManager"},
        {typeid(SettingManager), "SettingManager"},
        {typeid(EnergyManager), "EnergyManager"},
        {typeid(ReputationManager), "ReputationManager"},
        {typeid(LoopTaskManager), "LoopTaskManager"},
        {typeid(TutorailManager), "TutorailManager"},
        {typeid(PlayGuideManager), "PlayGuideManager"},
        {typeid(EquipmentManager), "EquipmentManager"},
        {typeid(HeroDataCenter), "HeroDataCenter"},
        {typeid(PetManager), "PetManager"},
        {typeid(AssisterManager), "AssisterManager"},
        {typeid(BigMapManager), "BigMapManager"},
        {typeid(MailManager), "MailManager"},
        {typeid(HangPetManager), "HangPetManager"},
        {typeid(SceneryManager), "SceneryManager"},
        {typeid(DescomposeManager), "DescomposeManager"},
        {typeid(IntimacyManager), "IntimacyManager"},
        {typeid(PrizeMissionManager), "PrizeMissionManager"},
        {typeid(RateUsManager), "RateUsManager"},
        {typeid(LuckyBagManager), "LuckyBagManager"},
        {typeid(FollowPetManager), "FollowPetManager"},
        {typeid(WorldLayer), "WorldLayer"},
    };
    Names names;
    // Needs an open slot, because the save file's pointer is used without a test.
    for (Savable* module : SaveFile::getInstance()->getSavableModules()) {
        // typeid on the dereferenced pointer gives the class of the actual object, not Savable, so
        // the lookup finds the concrete manager.
        const std::type_index type(typeid(*module));
        auto found =
            std::find_if(kNames.begin(), kNames.end(), [&](const auto& n) { return n.first == type; });
        // A class without an entry appears under the compiler's own type name, so a newly
        // registered object makes the comparison fail visibly instead of being left out.
        names.push_back(found == kNames.end() ? type.name() : found->second);
    }
    return names;
}

class GameSceneTest : public gametest::GameSceneFixture {};

TEST_F(GameSceneTest, OpensItsSlotATenthOfASecondAfterItIsShownAndClosesItWhenItGoes) {
    saveSlot(1, {{"Coin", 77}});
    // The smart pointer keeps the scene alive through the ten frames in which the director does
    // not have it yet.
    ox::RefPtr<ox::Scene> scene(GameScene::scene(1));
    ASSERT_NE(scene.get(), nullptr);
    // The frames pass without the scene being shown. Its timer must not run in that time, so no
    // slot may be open afterwards.
    frames(10);
    EXPECT_EQ(SaveFile::getInstance(), nullptr) << "not shown yet";
    run(scene.get());
    scene = nullptr;  // the director holds it now
    GameScene* game = runningLayer<GameScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(GameScene::getInstance(), game);
    // Half of the tenth of a second: neither the slot nor the layer made by the load may exist.
    // The next wait brings the total to 0.15 s, past the mark.
    seconds(0.05f);
    EXPECT_EQ(SaveFile::getInstance(), nullptr);
    EXPECT_EQ(game->getCustomLayer(), nullptr);
    seconds(0.1f);
    ASSERT_NE(SaveFile::getInstance(), nullptr);
    EXPECT_EQ(SaveFile::getInstance()->getSlot(), 1);
    EXPECT_EQ(SaveFile::getInstance()->getUintItem("Coin"), 77u);
    ASSERT_NE(game->getCustomLayer(), nullptr);
    EXPECT_EQ(game->getCustomLayer()->getZOrder(), 5);
    ASSERT_NE(game->getTipsCtrl(), nullptr);
    EXPECT_EQ(game->getTipsCtrl()->getParent(), game);
    // The loading screen is made at initialisation.
    EXPECT_NE(game->getMapLoadingLayer(), nullptr);
    // The black screen stands over the map at z-order 3, hidden until a cutscene fades.
    ASSERT_NE(game->getBlackScreenLayer(), nullptr);
    EXPECT_EQ(game->getBlackScreenLayer()->getParent(), game);
    EXPECT_EQ(game->getBlackScreenLayer()->getZOrder(), 3);
    EXPECT_FALSE(game->getBlackScreenLayer()->isVisible());
    EXPECT_FALSE(TextDb::getText("OK").empty());
    // A further second must not load again, so the log still holds a single "load slot 1".
    seconds(1);
    EXPECT_EQ(texts("game"), (Names{"load slot 1"}));

    // Leaving has to undo what the load set up: the instance pointers, the tick node and the
    // texts. The close entry comes after the load entry, and there is just one of each.
    leaveGame();
    EXPECT_EQ(GameScene::getInstance(), nullptr);
    EXPECT_EQ(SaveFile::getInstance(), nullptr);
    EXPECT_EQ(ox::Director::getInstance()->getNotificationNode(), nullptr);
    EXPECT_TRUE(TextDb::getText("OK").empty());
    EXPECT_EQ(texts("game"), (Names{"load slot 1", "close slot 1"}));
}

TEST_F(GameSceneTest, TheLoadMakesTheGameInItsOrderWithTheMissingClassesReportedInTheirPlaces) {
    OrderProbe probe;
    // Marks what the fixture has already made, so the first group holds only what entering the
    // slot creates.
    probe.snapshot();
    GameScene* game = enterSlot(0);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->isLoaded());
    // In slot 0, with nothing saved, no event counts as a step before "setUserLevel 1", so the
    // whole load falls into one group. It proves that these objects exist by then, and that the
    // first map is chosen before the user level is reported, but not their order among themselves.
    // "pet icons shown" is absent, so the icons are still hidden. A class that starts to report "
    // not built" would split the group in two.
    EXPECT_EQ(
        probe.steps(),
        (Names{
            // initialisation: the loading screen, shown, and the curtain; then the load: slot and tables, the
            // tick, the player state and the managers, then the layers: the HUD with its in-level HUD, the story
            // panel, the black screen, the collecting screens, the dialogue box, the toast and the pet icons
            // (hidden); then the world layer and a new game's first story map
            "+{ActivityManager, ActivityReferenceEconomyDb, AssisterManager, BAchievementManager, BItemBox, "
            "BattleRoleDb, BattleTeam, BenefitGiftPacketManager, BigMapManager, CollectionDb, ComicManager, "
            "DescomposeManager, DirectManager, EnergyManager, EquipmentManager, FollowPetManager, "
            "GiftPackageManager, HUD, HangPetManager, HeroDataCenter, IntimacyManager, LevelChallengeManager, "
            "LevelDb, LevelManager, LockUiManager, LoopTaskManager, LuckyBagManager, MailManager, MonsterAiDb, "
            "MonsterTeamDb, PetManager, PlayGuideManager, RateUsManager, ReputationManager, RoleDb, SaveFile, "
            "SceneryManager, SensitiveWordDb, SettingManager, SpiritAndAssisterManager, StoryManager, "
            "TownManager, TreasureBoxManager, TutorailManager, User, WorldLayer, change to 1001, collecting bar, "
            "curtain, custom layer, loading screen, loading screen shown, pet icons, small map layer shown, "
            "story panel, talk layer, texts, tick, tips, unlock popup}",
            "setUserLevel 1",
        }));
    // The order in which the slot collects the keys of its persistent objects.
    EXPECT_EQ(saveOrder(), (Names{"User", "LevelChallengeManager", "StoryManager", "BItemBox", "BattleTeam",
                                  "TreasureBoxManager", "BAchievementManager", "BenefitFreshman", "GiftPackageManager",
                                  "SettingManager",
                                  "EnergyManager", "ReputationManager", "LoopTaskManager", "TutorailManager",
                                  "EquipmentManager", "HeroDataCenter", "PetManager", "AssisterManager",
                                  "BigMapManager", "MailManager", "HangPetManager", "SceneryManager",
                                  "DescomposeManager", "IntimacyManager", "PrizeMissionManager", "RateUsManager", "LuckyBagManager",
                                  "PlayGuideManager", "FollowPetManager",
                                  "WorldLayer"}));
}

TEST_F(GameSceneTest, LeavingTheGameDeletesEverythingInItsOrderTheSaveFileLast) {
    OrderProbe probe;
    ASSERT_NE(enterSlot(2), nullptr);
    // snapshot() brings the marks up to date and clear() drops the steps of the load, so what
    // follows belongs to the leaving alone.
    probe.snapshot();
    probe.clear();
    leaveGame();
    // SaveFile is in the group that precedes "close slot 2", so its instance pointer is already
    // empty when the closing is reported. The HUD, the world layer and the loading screen are not
    // in the group: at that moment they still exist, and their end comes later than the last step
    // recorded.
    EXPECT_EQ(probe.steps(),
              (Names{
                  // the live-instance pointer, the managers, the player, the comics and the guide; the tick stops
                  // before the tables go, the save file last
                  "-{ActivityManager, ActivityReferenceEconomyDb, AssisterManager, "
                  "BAchievementManager, BItemBox, BattleRoleDb, BattleTeam, BenefitGiftPacketManager, "
                  "BigMapManager, CollectionDb, ComicManager, DescomposeManager, DirectManager, EnergyManager, "
                  "EquipmentManager, FollowPetManager, GiftPackageManager, HangPetManager, HeroDataCenter, "
                  "IntimacyManager, LevelChallengeManager, LevelDb, LevelManager, LockUiManager, "
                  "LoopTaskManager, LuckyBagManager, MailManager, MonsterAiDb, MonsterTeamDb, PetManager, "
                  "PlayGuideManager, RateUsManager, ReputationManager, RoleDb, SaveFile, SceneryManager, "
                  "SensitiveWordDb, SettingManager, SpiritAndAssisterManager, StoryManager, TownManager, "
                  "TreasureBoxManager, TutorailManager, User, custom layer, pet icons, texts, tick, tips}",
                  "close slot 2",
              }));
}

TEST_F(GameSceneTest, ANewGameStartsOnTheDefaultMapAContinuedOneInTheHomeTown) {
    struct Case {
        const char* name;
        std::map<std::string, unsigned> saved;
        unsigned firstMap;
        bool userLevelReported;
    };
    // The row without saved values has to come first. Later rows write a file for slot 1, and
    // after that the slot would no longer be a new game. A game counts as new while its story is
    // still at the first step, 4010101; at 4010103 it opens in the home town, map 1000.
    const Case cases[] = {
        {"new game", {}, 1001, true},
        {"saved at the first step", {{"StoryId", 4010101}}, 1001, true},
        {"continued", {{"StoryId", 4010103}}, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With nothing to save no file is written, so the slot is entered without one.
        if (!c.saved.empty())
            saveSlot(1, c.saved);
        // Removes the entries of the row before; an old "setUserLevel 1" would otherwise count for
        // the continued game too.
        ox::EventLog::clear();
        ASSERT_NE(enterSlot(1), nullptr);
        ASSERT_NE(WorldLayer::getInstance(), nullptr);
        EXPECT_EQ(WorldLayer::getInstance()->getTargetMapId(), c.firstMap);
        EXPECT_EQ(WorldLayer::getInstance()->getTargetSpawnIndex(), 0u);
        EXPECT_EQ(logged("setUserLevel 1"), c.userLevelReported);
        // The load only names the target map, and the entry is logged a little later, so the test
        // waits before it looks for the line.
        seconds(0.1f);
        EXPECT_TRUE(logged("enter map " + std::to_string(c.firstMap) + " spawn 0"));
        // The next row enters the same slot, so this game has to be gone first. The ASSERT after
        // it stops the test if it is not.
        leaveGame();
        ASSERT_EQ(GameScene::getInstance(), nullptr);
    }
}

// A slot whose content does not fit its digest must be left exactly as it was found, and the
// player is sent back to the list of slots.
TEST_F(GameSceneTest, ASlotThatNoLongerMatchesItsDigestGoesBackToTheSlotListUnwritten) {
    saveSlot(0, {{"Coin", 5}});
    {
        savetest::Db db(SaveFile::getSlotFilePath(0));
        // Changes one value directly in the database without renewing the digest. Rows are stored
        // under the changed form of their key, so the name "Coin" has to go through the same
        // function to find its row. The surrounding block closes the database before the file is
        // read below.
        ASSERT_TRUE(
            db.run("UPDATE data SET value = ?1 WHERE key = ?2;", {"AQIDBA==", Helper::keyChangeMd5("Coin")}));
    }
    // Both files are compared byte for byte later. The backup matters as well, because a save
    // could reach it even if the slot itself stayed untouched.
    const std::string slotBytes = savetest::fileBytes(SaveFile::getSlotFilePath(0));
    const std::string backupBytes = savetest::fileBytes(SaveFile::getBackupFilePath(0));
    ox::EventLog::clear();
    // Something asks for a save in every frame, as a purchase arriving now would.
    NotificationCenter::setTickWatcher([](NotificationCenter::TickCall call) {
        // The save file may already be closed when a later tick arrives, so the pointer is tested
        // on each call.
        if (call == NotificationCenter::TickCall::SaveFile && SaveFile::getInstance())
            SaveFile::getInstance()->setNeedSaveFlag(true);
    });
    GameScene* game = enterSlot(0);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->isSlotRejected());
    // Gives the scene time to hand over to the slot list while the watcher still asks for saves.
    seconds(0.2f);
    // The watcher is shared by the process and would go on setting the flag in later tests.
    NotificationCenter::setTickWatcher(nullptr);
    EXPECT_NE(runningLayer<KivSaveScene>(), nullptr);
    EXPECT_EQ(SaveFile::getInstance(), nullptr);
    EXPECT_EQ(savetest::fileBytes(SaveFile::getSlotFilePath(0)), slotBytes);
    EXPECT_EQ(savetest::fileBytes(SaveFile::getBackupFilePath(0)), backupBytes);
    // Equal bytes alone would not show a write that stored the same content again, so the log is
    // searched for one too.
    for (const std::string& event : texts("save"))
        EXPECT_EQ(event.find("write slot 0"), std::string::npos) << event;

    // Entering it again fails the same test.
    EXPECT_FALSE(SaveFile::createInstance(0)->checkValueMd5());
}

TEST_F(GameSceneTest, TheBagFlyInEndsWithTheItemsIconDroppingIntoIt) {
    GameScene* game = enterSlot(0);
    ASSERT_NE(game, nullptr);
    ox::Scene* running = ox::Director::getInstance()->getRunningScene();
    // The bag is added to the running scene itself and not to the game layer, so the scene's
    // children are counted before and after.
    const size_t children = running->getChildren().size();
    game->doCollectItem(10001, ox::Vec2(100, 120));
    ASSERT_EQ(running->getChildren().size(), children + 1);
    ox::Node* bag = running->getChildren().back();
    EXPECT_EQ(bag->getPosition(), ox::Vec2(100, 120));
    // The bag starts at scale 0 at the collected item's place and only grows as its animation
    // runs.
    EXPECT_EQ(bag->getScale(), 0);
    EXPECT_EQ(bag->getZOrder(), 100);

    // Drops earlier sounds, so the counts of one and two below belong to the bag alone.
    ox::EventLog::clear();
    seconds(0.5f);  // 0.3 s delay, 0.2 s to the centre
    // The count has not changed although the node has: the bag is removed and the drop added,
    // which is why the last child is compared with the old pointer next. That pointer is only
    // compared, since the bag may be gone by now.
    ASSERT_EQ(running->getChildren().size(), children + 1) << "the bag made way for the drop";
    ox::Node* drop = running->getChildren().back();
    EXPECT_NE(drop, bag);
    // The icon sits two levels down, under tag 0 of the child with tag 0. The first lookup is
    // tested so that a missing holder ends in the ASSERT below and not in a crash.
    ox::Node* icon = drop->getChildByTag(0) ? drop->getChildByTag(0)->getChildByTag(0) : nullptr;
    auto* sprite = dynamic_cast<ox::Sprite*>(icon);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_THAT(sprite->getTexture()->getPath(), ::testing::EndsWith("/icon/item_10001.png"));
    ASSERT_EQ(texts("sound").size(), 1u);
    // Only the start of the entry is compared, so whatever the log writes after the file name does
    // not matter.
    EXPECT_EQ(texts("sound")[0].rfind("play sound/baoguo_tanchubaoguo.mp3", 0), 0u);

    // 1.8 s after the start the second sound has played; at 2.6 s the drop has removed itself and
    // the scene has its old number of children.
    seconds(1.3f);
    ASSERT_EQ(texts("sound").size(), 2u);
    EXPECT_EQ(texts("sound")[1].rfind("play sound/baoguo_diaorubaoguo.mp3", 0), 0u);
    seconds(0.8f);
    EXPECT_EQ(running->getChildren().size(), children);
}

TEST_F(GameSceneTest, BackToCarShowsTheLoadingAnimationAndAddsTheHubLater) {
    GameScene* game = enterSlot(0);
    ASSERT_NE(game, nullptr);
    ox::EventLog::clear();
    KivAnimationLoadingLayer* curtain = game->getAnimationLoadingLayer();
    ASSERT_NE(curtain, nullptr);
    // The curtain exists since the load but must be hidden before the call, or the checks after it
    // would prove nothing.
    EXPECT_FALSE(curtain->isVisible());
    game->backToCar();
    EXPECT_TRUE(curtain->isVisible());
    EXPECT_TRUE(curtain->isShowing());
    // The hub must still be missing after 0.25 s and be there after 0.35 s, so its delay lies
    // between the two. The curtain is up from the first moment and covers the gap.
    seconds(0.25f);
    EXPECT_EQ(KivMainGameLayer::getInstance(), nullptr);
    seconds(0.1f);
    ASSERT_NE(KivMainGameLayer::getInstance(), nullptr);
    EXPECT_EQ(KivMainGameLayer::getInstance()->getParent(), game);
    EXPECT_EQ(KivMainGameLayer::getInstance()->getZOrder(), 5);
}

// Level changes over a level table of every kind, with a world layer that has not entered a map: there is no
// current map, so a level that starts elsewhere always changes the map.
class GameSceneLevelTest : public gametest::PackageFixture {
protected:
    void SetUp() override {
        gametest::PackageFixture::SetUp();
        package(
            "CREATE TABLE game_config (key TEXT, value TEXT);"
            "INSERT INTO game_config VALUES ('LevelNpcId', '2001'), ('ChallengeNpcId', '2002');"
            "CREATE TABLE level (id INTEGER, level_type INTEGER, map_id INTEGER);"
            "INSERT INTO level VALUES (101, 1, 1101), (104, 4, 1104), (201, 2, 1201), (301, 3, 1301),"
            " (501, 5, 1501), (601, 6, 1601), (701, 7, 1701), (801, 8, 1801);");
        // The loading screen and the HUD, whose menu a level change closes.
        gametest::writeText(packagePath("kivi/map_loading.kivi"), "<node class=\"KivMapLoadingLayer\"/>");
        // The HUD needs a node bound to its function_layer member, because the tests open that
        // menu and watch a level change close it.
        gametest::writeText(packagePath("kivi/game_ui.kivi"),
                            "<node class=\"KivGameUiLayer\"><node member=\"function_layer\"/></node>");
        // The loaders must be registered before the scene and the HUD are created, since both
        // build layers from the files written above. The level table is likewise opened only after
        // package() has filled it.
        KivLoaderFactory::registerLayoutLoaders();
        LevelDb::createInstance();
        User::createInstance();
        ox::EventLog::clear();
        m_root = ox::Scene::create();
        m_game = GameScene::create();
        // These tests need the level table and the account only, not the game's load.
        m_game->unschedule(&GameScene::onLoadScene);
        m_root->addChild(m_game);
        // The HUD and the world layer hang next to the game layer under one root, so purging the
        // director takes down the whole tree together.
        m_root->addChild(KivGameUiLayer::layer());
        m_root->addChild(WorldLayer::create());
        ox::Director::getInstance()->runWithScene(m_root);
        // One pass of the main loop makes the root the running scene before a test begins.
        ox::Director::getInstance()->mainLoop();
    }

    void TearDown() override {
        // The scene tree goes first, while the account and the level table that its layers may use
        // still exist.
        ox::Director::purgeDirector();
        User::deleteInstance();
        LevelDb::deleteInstance();
        ox::EventLog::clear();
        ox::NodeLoaderLibrary::purgeSharedLibrary();
        gametest::PackageFixture::TearDown();
    }

    // Both are plain pointers into the director's scene tree. They are valid until TearDown()
    // purges the director and must not be deleted by a test.
    ox::Scene* m_root = nullptr;
    GameScene* m_game = nullptr;
};

TEST_F(GameSceneLevelTest, ChangeLevelAndIsLevelUnlockedGoByTheLevelsKind) {
    struct Case {
        unsigned levelId;
        bool unlocked;
        int result;
        AutoRoutingInfo routing;  // after the call, from {0, 0, 77}
        bool mapChange;           // to the home town
    };
    const Case cases[] = {
        // Level 0 is the home town.
        {0, true, GameScene::ChangeLevelStarted, {0, 0, 77}, true},
        // Story, challenge, town and big-map levels are locked while their models are not built; the record
        // already holds the level and the home town.
        {101, false, GameScene::ChangeLevelLocked, {101, 1000, 77}, false},
        {104, false, GameScene::ChangeLevelLocked, {104, 1000, 77}, false},
        {201, false, GameScene::ChangeLevelLocked, {201, 1000, 77}, false},
        {301, false, GameScene::ChangeLevelLocked, {301, 1000, 77}, false},
        {501, false, GameScene::ChangeLevelLocked, {501, 1000, 77}, false},
        {601, false, GameScene::ChangeLevelLocked, {601, 1000, 77}, false},
        // Car maps and other kinds are open and start in the home town.
        {701, true, GameScene::ChangeLevelStarted, {701, 1000, 77}, true},
        {801, true, GameScene::ChangeLevelStarted, {801, 1000, 77}, true},
        // A level without a row: locked, nothing changes.
        {999, false, GameScene::ChangeLevelLocked, {0, 0, 77}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelId);
        // A new capture for each row, so the count of "has no row" lines at the end belongs to one
        // level only.
        gametest::LogCapture log;
        EXPECT_EQ(m_game->isLevelUnlocked(c.levelId), c.unlocked);

        // A reference into the account, so the comparisons after changeLevel() see what the call
        // wrote. The npc id 77 is a marker: it must survive in each row, since without the level
        // models no call gets as far as setting it.
        AutoRoutingInfo& routing = User::getInstance()->getAutoRoutingInfo();
        routing = AutoRoutingInfo{0, 0, 77};
        ox::EventLog::clear();
        KivGameUiLayer* hud = KivGameUiLayer::getInstance();
        ASSERT_NE(hud, nullptr);
        // The menu is opened first so that its closing can be observed, even for a level that
        // stays locked or has no row.
        hud->showFunctionUi();
        ASSERT_TRUE(hud->isUiOpened());
        ASSERT_NE(m_game->getMapLoadingLayer(), nullptr);
        // Hidden before the call, so that a visible loading screen afterwards can only come from
        // this level change and not from an earlier row.
        m_game->getMapLoadingLayer()->setVisible(false);
        EXPECT_EQ(m_game->changeLevel(c.levelId), c.result);
        // A locked level such as 101 still leaves its id and the home town, 1000, in the record.
        // Level 999 has no row and so leaves the record at {0, 0, 77}.
        EXPECT_EQ(routing.levelId, c.routing.levelId);
        EXPECT_EQ(routing.mapId, c.routing.mapId);
        EXPECT_EQ(routing.npcId, c.routing.npcId);
        // A change starts with the loading screen.
        EXPECT_EQ(m_game->getMapLoadingLayer()->isVisible(), c.mapChange);
        // The target map is compared only where a change starts; for the other rows the hidden
        // loading screen is the sign that none did.
        if (c.mapChange) {
            EXPECT_EQ(WorldLayer::getInstance()->getTargetMapId(), 1000u);
        }
        // The function menu closes whatever the level.
        EXPECT_FALSE(hud->isUiOpened());

        const bool noRow = c.levelId == 999;
        const size_t rowLines = std::count_if(
            log.lines().begin(), log.lines().end(),
            [](const std::string& l) { return l.find("level 999 has no row") != std::string::npos; });
        // The missing row is logged twice, once by isLevelUnlocked() and once by changeLevel().
        // Rows with a level in the table must not log it.
        EXPECT_EQ(rowLines, noRow ? 2u : 0u);
    }
}

TEST_F(GameSceneLevelTest, AChangeToALevelOnAnotherMapClosesThePushedScenes) {
    ox::Scene* battle = ox::Scene::create();
    ox::Director::getInstance()->pushScene(battle);
    // A pushed scene becomes the running one only in the next pass of the main loop, so each push
    // and each level change here is followed by one.
    ox::Director::getInstance()->mainLoop();
    ASSERT_EQ(ox::Director::getInstance()->getRunningScene(), battle);

    // Level 701 needs no level model to be open, so the change starts and the pushed scene has to
    // give way to the root.
    EXPECT_EQ(m_game->changeLevel(701), GameScene::ChangeLevelStarted);
    ox::Director::getInstance()->mainLoop();
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), m_root);

    // A locked level leaves the pushed scene alone.
    ox::Director::getInstance()->pushScene(ox::Scene::create());
    ox::Director::getInstance()->mainLoop();
    EXPECT_EQ(m_game->changeLevel(101), GameScene::ChangeLevelLocked);
    ox::Director::getInstance()->mainLoop();
    // Two scenes are the root and the one pushed last: the refused change has removed nothing.
    EXPECT_EQ(ox::Director::getInstance()->getSceneCount(), 2);
}

TEST_F(GameSceneLevelTest, StoryAndChallengeLevelsAskTheirModels) {
    // The models are made here and not in the fixture, because the previous tests rely on their
    // absence to find the story and challenge levels locked.
    LevelManager::createInstance();
    LevelChallengeManager::createInstance();
    // Levels 101 and 201 wait for no step; elite level 104 waits for its common chapter, that is level 101.
    EXPECT_TRUE(m_game->isLevelUnlocked(101));
    EXPECT_TRUE(m_game->isLevelUnlocked(201));
    EXPECT_FALSE(m_game->isLevelUnlocked(104));
    // Marks step 0 of level 101 as done. That alone must open elite level 104, which was locked a
    // line earlier.
    LevelManager::getInstance()->getCommonLevelStory()->setConditionState(101, 0, true);
    EXPECT_TRUE(m_game->isLevelUnlocked(104));

    struct Case {
        unsigned levelId;
        unsigned npcId;
    };
    // The npc comes from game_config: LevelNpcId, 2001, for the common and the elite level, and
    // ChallengeNpcId, 2002, for the challenge level. All three levels are open by now, so each
    // change starts and replaces the npc of the one before.
    for (const Case& c : {Case{101, 2001}, Case{104, 2001}, Case{201, 2002}}) {
        SCOPED_TRACE(c.levelId);
        EXPECT_EQ(m_game->changeLevel(c.levelId), GameScene::ChangeLevelStarted);
        EXPECT_EQ(User::getInstance()->getAutoRoutingInfo().npcId, c.npcId);
    }
    // TearDown() deletes only the account and the level table, so the models have to go here. If
    // they stayed, a later test would find its levels unlocked. The checks above are EXPECTs, so a
    // failed one does not skip these lines.
    LevelChallengeManager::deleteInstance();
    LevelManager::deleteInstance();
}

}  // namespace
