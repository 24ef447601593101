// The source-pet popup over the packaged "pet_evolve" rows (Starwisp 3101 from Emberfox, Tidepup and
// Glimmerwing; Dawnlight 3102 from Mossback and Glimmerwing) and the jewel guide over the packaged shop items
// (jewel 100001 among them) and the scenery stage of level 10901, whose rewards hold that one jewel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameConfigDb.h"
#include "Pet/KivBringMonsterScene.h"
#include "Pet/KivMonsterHandbookLayer.h"
#include "Pet/KivJewelGuideLayer.h"
#include "Pet/KivPetAbleToSpriteLayer.h"
#include "base/Director.h"
#include "controls/ControlButton.h"
#include "controls/ScrollView.h"
#include "game/GameTestSupport.h"
#include "game/Pet/PetScreenTestSupport.h"
#include "level/LevelDb.h"
#include "scene/Scene.h"
#include "scenery/SceneryManager.h"
#include "shop/KivShopLayer.h"

namespace {

// The scenery data is optional here: a test that needs scenery levels calls withScenery before it
// opens the guide, and the others run without a manager.
class KivGuidePopupsTest : public pettest::PetScreenFixture {
protected:
    // Deletes the managers in the reverse order of their creation. The purge drops the cached
    // configuration, so a value changed by one test is not seen by the next.
    void TearDown() override {
        SceneryManager::deleteInstance();
        LevelDb::deleteInstance();
        GameConfigDb::purge();
        pettest::PetScreenFixture::TearDown();
    }
    void withScenery() {
        LevelDb::createInstance();
        SceneryManager::createInstance();
    }
    // Collects the entries' texts in list order, so one comparison checks both their number and
    // their sequence.
    static std::vector<std::string> entryTexts(const KivJewelGuideLayer* guide) {
        std::vector<std::string> texts;
        for (const KivJewelGuideLayer::Entry& entry : guide->getEntries())
            texts.push_back(text(entry.text));
        return texts;
    }
};

TEST_F(KivGuidePopupsTest, TheSourcePetPopupShowsTheSpiritsFirstSixSourceKinds) {
    struct Case {
        unsigned spirit;
        std::vector<std::string> names;  // the shown items, in order; the rest hidden
    } cases[] = {
        {3101, {"Emberfox", "Tidepup", "Glimmerwing"}},
        {3102, {"Mossback", "Glimmerwing"}},
        {9999, {}},  // no row: nothing shows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spirit);
        KivPetAbleToSpriteLayer* popup = open(KivPetAbleToSpriteLayer::layer(c.spirit));
        ASSERT_NE(popup, nullptr);
        // Goes through all the slots and not just the expected names, so a slot that should be
        // hidden is checked too.
        for (int i = 0; i < KivPetAbleToSpriteLayer::kItemCount; ++i) {
            const KivPetAbleToSpriteLayer::Item& item = popup->getItem(i);
            ASSERT_NE(item.node, nullptr);
            // For spirit 3102 with its two names, slots 0 and 1 must be visible and hold a pet id,
            // and from slot 2 on they must be hidden with id 0.
            const bool listed = static_cast<size_t>(i) < c.names.size();
            EXPECT_EQ(item.node->isVisible(), listed) << i;
            EXPECT_EQ(item.petId != 0, listed) << i;
            if (listed) {
                EXPECT_EQ(text(item.name), c.names[static_cast<size_t>(i)]);
            }
        }
        // Closing takes the popup off its parent at once, without a frame, so the next case starts
        // with an empty screen.
        popup->onClose(nullptr, 0);
        EXPECT_EQ(popup->getParent(), nullptr);
    }
}

TEST_F(KivGuidePopupsTest, ASourcePetLeadsToItsHandbookPage) {
    KivPetAbleToSpriteLayer* popup = open(KivPetAbleToSpriteLayer::layer(3101));
    ASSERT_NE(popup, nullptr);
    // The sender tells which item was pressed. A null sender matches no item and must not open a
    // scene.
    popup->onGotoTujian(nullptr, 0);  // no item's button: nothing
    frames(1);
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), root);

    // Item 1 is the second source of spirit 3101, Tidepup, so the handbook has to open on pet
    // 3002.
    popup->onGotoTujian(popup->getItem(1).go, 0);
    frames(1);
    ox::Scene* running = ox::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, root);
    auto* pets = pettest::childOf<KivBringMonsterScene>(running);
    ASSERT_NE(pets, nullptr);
    EXPECT_EQ(pets->getTab(), KivBringMonsterScene::kHandbookTab);
    auto* handbook = dynamic_cast<KivMonsterHandbookLayer*>(pets->getHandbookPage());
    ASSERT_NE(handbook, nullptr);
    EXPECT_EQ(handbook->getSelectedPetId(), 3002u);
}

TEST_F(KivGuidePopupsTest, TheJewelGuideListsTheShopThenEveryJewelOfTheSceneryLevels) {
    // Must come before the guide is opened, as the scenery entry depends on the manager being
    // there.
    withScenery();
    KivJewelGuideLayer* guide = open(KivJewelGuideLayer::layer());
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(KivJewelGuideLayer::canJewelBuyFromShop());
    // The shop comes first, then the scenery level, which is named by its stage and not by its
    // number.
    EXPECT_EQ(entryTexts(guide), (std::vector<std::string>{"Buy it in the diamond shop", "Scenery-Cloud Heights"}));
    ASSERT_EQ(guide->getEntries().size(), 2u);
    EXPECT_EQ(guide->getEntries()[0].type, KivJewelGuideLayer::ENTRY_DIAMOND_SHOP);
    EXPECT_EQ(guide->getEntries()[1].type, KivJewelGuideLayer::ENTRY_LEVEL);
    EXPECT_EQ(guide->getEntries()[1].levelId, 10901u);
    // Entries stand 66 apart from 30 below the top of a content two entries high, shown from its top.
    ox::ScrollView* view = guide->getScrollView();
    ASSERT_NE(view, nullptr);
    // Two entries of 66 make 132. The first stands at 132 - 30 = 102, the second at 102 - 66 = 36.
    EXPECT_FLOAT_EQ(view->getContainer()->getContentSize().height, 132);
    EXPECT_FLOAT_EQ(guide->getEntries()[0].node->getPosition().y, 102);
    EXPECT_FLOAT_EQ(guide->getEntries()[1].node->getPosition().y, 36);
    // The smallest offset moves the content down as far as it goes, which brings its top edge into
    // view.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, view->minContainerOffset().y);
}

TEST_F(KivGuidePopupsTest, WithoutJewelsInTheShopOrTheSceneryTheGuideIsEmpty) {
    // Replaces the shop's list by two items that are not jewels. The purge after it is needed
    // because configuration read earlier would still hold the old list.
    gametest::makeDbRows(writablePath("data.db"), "UPDATE game_config SET value = '40001#60001' WHERE key = 'shopItems';");
    GameConfigDb::purge();
    // No scenery manager: no scenery level is known.
    KivJewelGuideLayer* guide = open(KivJewelGuideLayer::layer());
    ASSERT_NE(guide, nullptr);
    EXPECT_FALSE(KivJewelGuideLayer::canJewelBuyFromShop());
    // With both sources gone the guide still opens, just without entries, and can be closed as
    // usual.
    EXPECT_TRUE(guide->getEntries().empty());
    guide->onCancel(nullptr, 0);
    EXPECT_EQ(guide->getParent(), nullptr);
}

TEST_F(KivGuidePopupsTest, TheShopEntryOpensTheItemTabAndClosesTheGuide) {
    // No scenery is set up, so the shop entry is the only one the test relies on, at index 0.
    KivJewelGuideLayer* guide = open(KivJewelGuideLayer::layer());
    ASSERT_NE(guide, nullptr);
    ASSERT_FALSE(guide->getEntries().empty());
    guide->onGo(nullptr, 0);  // not an entry's button: nothing
    EXPECT_EQ(guide->getParent(), root);
    // The entry's own button does two things: it removes the guide and puts the shop on the same
    // root, at the z-order the guide defines.
    guide->onGo(guide->getEntries()[0].go, 0);
    EXPECT_EQ(guide->getParent(), nullptr);
    auto* shop = pettest::childOf<KivShopLayer>(root);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getZOrder(), KivJewelGuideLayer::kShopZOrder);
}

TEST_F(KivGuidePopupsTest, ALockedSceneryLevelOnlyToasts) {
    // Outside a game no level can be entered.
    withScenery();
    KivJewelGuideLayer* guide = open(KivJewelGuideLayer::layer());
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->getEntries().size(), 2u);
    // Entry 1 is the scenery level. Being refused, it must leave the guide open so that the player
    // can choose another source.
    guide->onGo(guide->getEntries()[1].go, 0);
    frames(1);
    EXPECT_EQ(tipsText(guide->getTipsCtrl()), "That place is not open yet.");
    EXPECT_EQ(guide->getParent(), root);
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), root);
    // The jump to a level is recorded as an event, so its absence shows that the refusal came
    // before the jump.
    EXPECT_FALSE(hasEvent("jewel", "guide to level"));
}

}  // namespace
