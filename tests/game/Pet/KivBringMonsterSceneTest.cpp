/*
 * Opens the pet scene on top of the running one and checks its two pages, the hints on its tabs,
 * its tutorial step and the ways in and out. Scene changes take effect only as frames run, so the
 * tests run frames after a push or a pop before they look at the running scene. Saving is observed
 * through a request flag, which a test clears just before the action it is interested in. The
 * story position, set with storyAt before the scene opens, decides whether the tutorial starts and
 * whether leaving saves.
 */
#include "Pet/KivBringMonsterScene.h"

#include <gtest/gtest.h>

#include <string>

#include "game/GameTestSupport.h"
#include "GameTutorial/TutorailManager.h"
#include "Pet/KivMonsterHandbookLayer.h"
#include "Pet/KivPetColumnsLayer.h"
#include "base/Director.h"
#include "battle/KivTeamAssistantLayer.h"
#include "game/Pet/PetScreenTestSupport.h"
#include "playGuide/KivPlayGuideLayer.h"
#include "scene/Scene.h"

namespace {

constexpr unsigned kTidepup = 3002;
constexpr unsigned kTidepupPiece = 70002;  // ten activate Tidepup's card

// The pet scene pushed over the running scene; the story table gets the steps around the roster's tutorial.
class KivBringMonsterSceneTest : public pettest::PetScreenFixture {
protected:
    // The base class comes first because it provides the writable folder whose data.db receives
    // the story rows.
    void SetUp() override {
        pettest::PetScreenFixture::SetUp();
        gametest::makeDbRows(writablePath("data.db"),
                             "INSERT INTO story VALUES"
                             " (4010402, 4010403, 1, 0, '', 'Pets', '', '', 0, '0', '0', '0', 0, 0, '', '', 0, 0, ''),"
                             " (4010403, -1, 1, -1, '', 'After', '', '', 0, '0', '0', '0', 0, 0, '', '', 0, 0, '');");
        TutorailManager::createInstance();
    }
    void TearDown() override {
        TutorailManager::deleteInstance();
        pettest::PetScreenFixture::TearDown();
    }

    // Opens the scene on a tab and returns its layer, or null if there is none. The expectation in
    // here does not stop the calling test, so callers must check the result themselves. A pet id
    // of 0 is passed where no particular pet is wanted.
    KivBringMonsterScene* push(int tab, unsigned petId) {
        ox::Scene* scene = KivBringMonsterScene::scene(tab, petId);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        ox::Director::getInstance()->pushScene(scene);
        frames(2);
        return pettest::childOf<KivBringMonsterScene>(scene);
    }
    // A tab's button carries the tab's index as its tag, and the hint is the button's child with
    // tag 3. Null means that one of the two is absent.
    static ox::Node* hintOf(const KivBringMonsterScene* screen, int tab) {
        ox::Node* node = screen->getTabController()->getChildByTag(tab);
        return node ? node->getChildByTag(3) : nullptr;
    }
};

TEST_F(KivBringMonsterSceneTest, TheHandbookTabOpensOnThePetWithTheRosterBuiltButHidden) {
    addPet(kTidepup);
    // The pet asked for, 3101, is not the one just added: the handbook also opens on a pet the
    // player does not own.
    KivBringMonsterScene* screen = push(KivBringMonsterScene::kHandbookTab, 3101);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getHandbookPage(), nullptr);
    EXPECT_TRUE(shown(screen->getHandbookPage()));
    EXPECT_EQ(screen->getHandbookPage()->getSelectedPetId(), 3101u);
    EXPECT_EQ(screen->getTab(), KivBringMonsterScene::kHandbookTab);
    ASSERT_NE(screen->getRosterPage(), nullptr);
    EXPECT_FALSE(screen->getRosterPage()->isVisible());
    // The roster registers itself as the current instance even while it is hidden.
    EXPECT_EQ(KivPetColumnsLayer::getInstance(), screen->getRosterPage());

    screen->onTabSelected(KivBringMonsterScene::kRosterTab);
    EXPECT_TRUE(shown(screen->getRosterPage()));
    EXPECT_FALSE(screen->getHandbookPage()->isVisible());
    EXPECT_EQ(screen->getTab(), KivBringMonsterScene::kRosterTab);
    // Any other tab leaves both pages hidden.
    screen->onTabSelected(5);
    EXPECT_FALSE(screen->getRosterPage()->isVisible());
}

TEST_F(KivBringMonsterSceneTest, TheHandbookHintIsClearedOnItsTabAndComputedAgainOnTheOther) {
    addPet(kTidepup);
    box->addItem(kTidepupPiece, 10, true);
    // The hint depends on this, so a wrong setup stops the test here and not at a confusing check
    // further down.
    ASSERT_TRUE(pets->hasActivablePet());
    KivBringMonsterScene* screen = push(KivBringMonsterScene::kRosterTab, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(hintOf(screen, 1), nullptr);
    EXPECT_TRUE(hintOf(screen, 1)->isVisible());
    EXPECT_FALSE(hintOf(screen, 0)->isVisible());

    // Nothing has been activated, so the ten pieces are still there. The hint goes away only
    // because its tab is open, and it returns as soon as the other tab is chosen.
    screen->onTabSelected(KivBringMonsterScene::kHandbookTab);
    EXPECT_FALSE(hintOf(screen, 1)->isVisible());
    screen->onTabSelected(KivBringMonsterScene::kRosterTab);
    EXPECT_TRUE(hintOf(screen, 1)->isVisible());
}

TEST_F(KivBringMonsterSceneTest, BackPopsTheSceneOnceHowOftenItIsPressed) {
    ox::Scene* under = ox::Director::getInstance()->getRunningScene();
    KivBringMonsterScene* screen = push(KivBringMonsterScene::kRosterTab, 0);
    ASSERT_NE(screen, nullptr);
    ox::Scene* mine = ox::Director::getInstance()->getRunningScene();
    ASSERT_NE(mine, under);
    // Drops requests left over from the setup and from opening the scene, so the check at the end
    // concerns onBack alone.
    clearSaveRequest();
    screen->onBack(nullptr, 0);
    // The second press comes before any frame has run, while the scene is still on display. A
    // second pop would take away the scene underneath as well.
    screen->onBack(nullptr, 0);
    int closes = 0;
    for (const std::string& line : ox::EventLog::texts("pets"))
        closes += line == "pet scene closed";
    EXPECT_EQ(closes, 1);
    frames(2);
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), under);
    EXPECT_FALSE(saveRequested());  // no story, so the tutorial's step is not complete
}

TEST_F(KivBringMonsterSceneTest, TheRostersStepStartsTutorialSixteenAndLaterBackSaves) {
    storyAt(KivBringMonsterScene::kTutorialStoryId);
    ASSERT_EQ(StoryManager::currentStoryId(), KivBringMonsterScene::kTutorialStoryId);
    KivBringMonsterScene* screen = push(KivBringMonsterScene::kRosterTab, 0);
    ASSERT_NE(screen, nullptr);
    // Opening the scene at this story step is enough for the tutorial to count as done; no button
    // is pressed.
    EXPECT_TRUE(TutorailManager::getInstance()->hasTutorialed(KivBringMonsterScene::kTutorial));
    clearSaveRequest();
    screen->onBack(nullptr, 0);
    // The step is still the current one and not yet complete, so leaving asks for no save.
    EXPECT_FALSE(saveRequested());
    // Lets the pop finish before the story moves on and the scene is pushed a second time.
    frames(2);

    // With the story one step further the tutorial's step is complete, and the same button now
    // asks for a save.
    storyAt(4010403);
    screen = push(KivBringMonsterScene::kRosterTab, 0);
    ASSERT_NE(screen, nullptr);
    clearSaveRequest();
    screen->onBack(nullptr, 0);
    EXPECT_TRUE(saveRequested());
}

TEST_F(KivBringMonsterSceneTest, CatchingOpensThePlayGuidesSecondEntry) {
    KivBringMonsterScene* screen = push(KivBringMonsterScene::kRosterTab, 0);
    ASSERT_NE(screen, nullptr);
    screen->onArrestPetProgress(nullptr, 0);
    const KivPlayGuideLayer* guide = nullptr;
    // The guide is looked for among the direct children of the running scene, so it must be
    // attached to the scene itself and not to the pet layer.
    for (ox::Node* child : ox::Director::getInstance()->getRunningScene()->getChildren())
        if (auto* viewer = dynamic_cast<const KivPlayGuideLayer*>(child))
            guide = viewer;
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getGuideId(), 2u);
}

TEST_F(KivBringMonsterSceneTest, TheTeamScreensShopButtonPushesTheHandbookTab) {
    // The picker needs a listener, but this test selects nothing, so the callback stays empty.
    struct Picked final : TeamAssistantSelectedEvent {
        void onTeamAssistantSelected(unsigned) override {}
    } picked;
    storyAt(4010102);  // the pet button's step is complete
    KivTeamAssistantLayer* picker = open(KivTeamAssistantLayer::layer(FIGHT_ROLE_TYPE_PET, &picked));
    ASSERT_NE(picker, nullptr);
    picker->onShop(nullptr, 0);
    frames(2);
    // The pushed scene is now the running one, and its tab shows that the button leads to the
    // handbook and not to the roster.
    const auto* screen = pettest::childOf<KivBringMonsterScene>(ox::Director::getInstance()->getRunningScene());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getTab(), KivBringMonsterScene::kHandbookTab);
}

}  // namespace
