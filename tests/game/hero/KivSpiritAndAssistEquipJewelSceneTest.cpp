// The jewel scene of the spirits and the assisters: its pages by tab, the tab hints, the refresh on coming
// back and the listener told on back.
#include "hero/KivSpiritAndAssistEquipJewelScene.h"

#include <gtest/gtest.h>

#include "BItemBox.h"
#include "Pet.h"
#include "Pet/KivSpiritEquipJewelLayer.h"
#include "battle/KivAssisterJewelLayer.h"
#include "game/Pet/PetScreenTestSupport.h"
#include "scene/Scene.h"

namespace {

// Counts how often the scene reports its closing, so a test can demand exactly one call.
struct CloseListener final : KivSpiritAndAssistEquipJewelSceneEvent {
    void onKivSpiritAndAssistEquipJewelSceneClose() override { ++calls; }
    int calls = 0;
};

class KivSpiritAndAssistEquipJewelSceneTest : public pettest::PetScreenFixture {
protected:
    // Puts the new scene under root and then looks up the jewel screen inside it, keeping both in
    // the fixture for hint() and the tests. A function that returns a value cannot use ASSERT_NE,
    // so a null scene is reported and left by hand; screen then stays null and the tests stop on
    // it.
    KivSpiritAndAssistEquipJewelScene* openOn(int tab, unsigned assisterId, int spiritIndex) {
        scene = KivSpiritAndAssistEquipJewelScene::scene(&listener, tab, assisterId, spiritIndex);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        root->addChild(scene);
        screen = pettest::childOf<KivSpiritAndAssistEquipJewelScene>(scene);
        return screen;
    }
    // The hint mark is the tab's child with tag 3; a tab without that child counts as showing no
    // hint. The screen must be open already.
    bool hint(int tab) const {
        const ox::Node* mark = screen->getTabController()->getTab(tab)->getChildByTag(3);
        return mark && mark->isVisible();
    }

    CloseListener listener;
    ox::Scene* scene = nullptr;
    KivSpiritAndAssistEquipJewelScene* screen = nullptr;
};

TEST_F(KivSpiritAndAssistEquipJewelSceneTest, EachTabMakesItsPageOnceAndTheShownTabShowsNoHint) {
    Pet* spirit = addPet(3101, 12);
    // The jewel only lies in the box, unworn, which is what raises the spirit's hint.
    box->addItem(100201, 1, false);  // a jewel the spirit could wear
    ASSERT_TRUE(spirit->hasSpiritJewelHint());
    openOn(KivSpiritAndAssistEquipJewelScene::kAssisterTab, 5001, 0);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getSpiritPage(), nullptr) << "the spirit page waits for its tab";
    ASSERT_NE(screen->getAssisterPage(), nullptr);
    EXPECT_TRUE(screen->getAssisterPage()->isVisible());
    EXPECT_TRUE(hint(KivSpiritAndAssistEquipJewelScene::kSpiritTab));
    EXPECT_FALSE(hint(KivSpiritAndAssistEquipJewelScene::kAssisterTab));

    screen->onTabSelected(KivSpiritAndAssistEquipJewelScene::kSpiritTab);
    KivSpiritEquipJewelLayer* page = screen->getSpiritPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(screen->getAssisterPage()->isVisible());
    EXPECT_EQ(page->getSelectedSpirit(), 0);
    EXPECT_FALSE(hint(KivSpiritAndAssistEquipJewelScene::kSpiritTab));
    screen->onTabSelected(KivSpiritAndAssistEquipJewelScene::kAssisterTab);
    screen->onTabSelected(KivSpiritAndAssistEquipJewelScene::kSpiritTab);
    // The same pointer after going away and back proves that the page was hidden and shown again,
    // not rebuilt.
    EXPECT_EQ(screen->getSpiritPage(), page);
}

TEST_F(KivSpiritAndAssistEquipJewelSceneTest, ComingBackRefreshesTheShownPageAndBackTellsTheListener) {
    Pet* spirit = addPet(3101, 12);
    openOn(KivSpiritAndAssistEquipJewelScene::kSpiritTab, 0, 0);
    ASSERT_NE(screen, nullptr);
    KivSpiritEquipJewelLayer* page = screen->getSpiritPage();
    ASSERT_NE(page, nullptr);
    const ox::Node* icon = page->getChildByName("jewel_0")->getChildByTag(1);
    // An empty slot keeps its icon node but hides it, so the same pointer can be checked again
    // after the refresh.
    EXPECT_FALSE(icon->isVisible());
    // A jewel fitted while another scene stood over this one shows when the scene is back on the stage.
    scene->retain();
    // Leaving root drops root's reference; the retain above keeps the scene alive until addChild
    // takes a new one, and only then may it be released.
    scene->removeFromParent();
    spirit->setJewel(0, 100201);
    root->addChild(scene);
    scene->release();
    EXPECT_TRUE(icon->isVisible());

    screen->onBack(nullptr, 0);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_TRUE(logged("jewel", "jewel scene closed"));
}

}  // namespace
