// The item detail, sell and feed popups over the packaged tables: which buttons an item offers, the sell
// count's bounds, and feeding with its refusals, its order of pets and its spend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BRoleInfo.h"
#include "HeroDataCenter.h"
#include "battle/BattleTeam.h"
#include "controls/ControlButton.h"
#include "controls/ScrollView.h"
#include "game/Pet/PetScreenTestSupport.h"
#include "package/KivItemInfoLayer.h"
#include "package/KivItemSellLayer.h"
#include "package/KivItemTipsCtrl.h"
#include "package/KivItemUseLayer.h"

namespace {

constexpr unsigned kFeather = 10001;    // sells for 300, no use, no reading
constexpr unsigned kFadedMap = 10005;   // sells for 50, can be read, second description "0"
constexpr unsigned kOldKey = 30001;     // not for sale, can be read
constexpr unsigned kHeroBread = 40001;  // sells for 10, hero food of 100 experience
constexpr unsigned kPetBiscuit = 40002; // pet food of 150 experience
constexpr unsigned kCoinPouch = 40003;  // not for sale, can be used
constexpr unsigned kDiamond = 80001;    // neither

// One listener for all three popups. Each callback adds its word and a space, so a single string
// comparison checks which calls came, how often and in what order. Tests that reuse it for several
// rounds clear said in between.
struct Requests final : KivItemInfoLayerEvent, KivItemSellLayerEvent, KivItemUseLayerEvent {
    void onItemInfoLayerClose() override { said += "close "; }
    void onItemInfoLayerSell() override { said += "sell "; }
    void onItemInfoLayerUse() override { said += "use "; }
    void onItemInfoLayerRead() override { said += "read "; }
    void onItemSellLayerOk() override { said += "ok "; }
    void onItemSellLayerClose() override { said += "sell-close "; }
    void onItemUseLayerClose() override { said += "use-close "; }
    void onItemUseLayerUse() override { said += "fed "; }
    std::string said;
};

class KivItemPopupsTest : public pettest::PetScreenFixture {
protected:
    static HeroDataCenter* hero() { return HeroDataCenter::getInstance(); }
    // The buttons of the detail popup that are shown, in member order.
    static std::string shownButtons(const KivItemInfoLayer* popup) {
        std::string names;
        // The order of this array fixes the order of the names in the result, whatever order the
        // popup adds its buttons in. A button that does not exist is treated like a hidden one.
        for (const char* name : {"ok_btn", "use_btn", "read_btn", "big_use_btn", "big_read_btn", "big_sell_btn",
                                 "small_sell_btn"}) {
            const ox::Node* button = popup->getChildByName(std::string("info_") + name);
            if (button && button->isVisible())
                names += std::string(names.empty() ? "" : " ") + name;
        }
        return names;
    }
    // Presses the button of one target by calling the popup's handler directly. The button is
    // found by its name, which ends in the target id: a pet's water id, or kHeroRoleId for the
    // hero. ASSERT_NE leaves only this helper when the button is missing; the test itself runs on
    // with a recorded failure.
    void feed(KivItemUseLayer* popup, unsigned targetId) {
        auto* button = dynamic_cast<ox::ControlButton*>(
            popup->getChildByName("item_use_" + std::to_string(targetId)));
        ASSERT_NE(button, nullptr) << targetId;
        popup->onSelect(button, ox::ControlEvent::TouchUpInside);
    }

    Requests requests;
};

// An item that can be sold and also used or read gets the two small buttons, one with a single
// action gets the big button for it, and one with none gets only ok_btn. Hero bread sells and can
// be eaten, so it shows use_btn and small_sell_btn; the feather only sells, so it shows
// big_sell_btn.
TEST_F(KivItemPopupsTest, TheDetailOffersTheButtonsItsPriceUseAndReadingAllow) {
    const struct Case {
        unsigned item;
        const char* buttons;
        bool sellable;
    } cases[] = {
        {kHeroBread, "use_btn small_sell_btn", true}, {kFadedMap, "read_btn small_sell_btn", true},
        {kFeather, "big_sell_btn", true},             {kCoinPouch, "big_use_btn", false},
        {kOldKey, "big_read_btn", false},             {kDiamond, "ok_btn", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        KivItemInfoLayer* popup = open(KivItemInfoLayer::layer(c.item, &requests));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(shownButtons(popup), c.buttons);
        EXPECT_EQ(shown(named(popup, "can_sell")), c.sellable);
        EXPECT_EQ(shown(named(popup, "can_not_sell")), !c.sellable);
        // The popup does not leave by itself, so it is taken off the root before the next case
        // opens its own.
        popup->removeFromParent();
    }
}

TEST_F(KivItemPopupsTest, TheDetailShowsTheItemsRowAndTellsTheListener) {
    box->addItem(kFeather, 3, true);
    KivItemInfoLayer* feather = open(KivItemInfoLayer::layer(kFeather, &requests));
    ASSERT_NE(feather, nullptr);
    EXPECT_EQ(label(feather, "name"), "Silver feather");
    EXPECT_EQ(label(feather, "has"), "3");
    EXPECT_EQ(label(feather, "item_level"), "Rare");
    EXPECT_EQ(label(feather, "item_type"), "Valuable");
    EXPECT_EQ(label(feather, "sell_coin"), "300");
    EXPECT_EQ(label(feather, "description"), "A feather that never tarnishes.\nTraders pay well for it.");

    KivItemInfoLayer* map = open(KivItemInfoLayer::layer(kFadedMap, &requests));
    ASSERT_NE(map, nullptr);
    // The map's second description is "0" in its row, which stands for no text and must not appear
    // as a digit. The old key below has a real one, which is shown.
    EXPECT_EQ(label(map, "description_detailed"), "");
    KivItemInfoLayer* key = open(KivItemInfoLayer::layer(kOldKey, &requests));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(label(key, "description_detailed"), "Someone dropped it long ago.");
    EXPECT_EQ(label(key, "item_type"), "Quest item");

    // The handlers are called directly, so use and read are reported even though the feather
    // offers neither button. They pass the request on without asking whether the item allows it.
    feather->onSell(nullptr, ox::ControlEvent::TouchUpInside);
    feather->onUse(nullptr, ox::ControlEvent::TouchUpInside);
    feather->onRead(nullptr, ox::ControlEvent::TouchUpInside);
    feather->onClose(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(requests.said, "sell use read close ");
    EXPECT_EQ(feather->getParent(), root);  // the opener removes it
}

TEST_F(KivItemPopupsTest, TheSellCountStaysBetweenOneAndTheCountOwned) {
    box->addItem(kFeather, 3, true);
    KivItemSellLayer* popup = open(KivItemSellLayer::layer(kFeather, &requests));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(label(popup, "sell_count"), "1/3");
    EXPECT_EQ(label(popup, "price_coin"), "300");
    EXPECT_EQ(label(popup, "total_coin"), "300");
    EXPECT_EQ(label(popup, "has"), "Owned: 3");
    // Already at 1, so the press changes nothing. The next presses go to 2, for 2 x 300 = 600,
    // then to the 3 owned, where one more add is ignored and the total stays at 900.
    popup->onSub(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(popup->getSellCount(), 1);
    popup->onAdd(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(label(popup, "total_coin"), "600");
    popup->onMax(nullptr, ox::ControlEvent::TouchUpInside);
    popup->onAdd(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(popup->getSellCount(), 3);
    EXPECT_EQ(label(popup, "sell_count"), "3/3");
    EXPECT_EQ(label(popup, "total_coin"), "900");
    popup->onOk(nullptr, ox::ControlEvent::TouchUpInside);
    popup->onClose(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(requests.said, "ok sell-close ");
    EXPECT_EQ(box->getItemCount(kFeather), 3);  // the popup sells nothing itself
}

// The team comes in the order of its positions, not by level: teamB stands first with level 2,
// before teamA with level 9. The others follow from the highest level down, 20, 11 and 4. Two
// kinds of pet appear twice, so the targets have to be told apart by water id and not by kind.
TEST_F(KivItemPopupsTest, PetFoodListsTheTeamFirstThenTheOthersByLevelInThreeRowsThatDoNotScroll) {
    heroAt(30);
    Pet* low = addPet(3001, 4);
    Pet* teamB = addPet(3002, 2);
    Pet* high = addPet(3003, 20);
    Pet* teamA = addPet(3001, 9);
    Pet* middle = addPet(3002, 11);
    BattleTeam::getInstance()->setPosInfo(1, static_cast<unsigned>(teamB->getWaterId()), 1);
    BattleTeam::getInstance()->setPosInfo(2, static_cast<unsigned>(teamA->getWaterId()), 2);
    box->addItem(kPetBiscuit, 1, true);
    KivItemUseLayer* popup = open(KivItemUseLayer::layer(kPetBiscuit, &requests));
    ASSERT_NE(popup, nullptr);
    auto water = [](const Pet* pet) { return static_cast<unsigned>(pet->getWaterId()); };
    EXPECT_EQ(popup->getTargetIds(),
              (std::vector<unsigned>{water(teamB), water(teamA), water(high), water(middle), water(low)}));
    ox::ScrollView* view = popup->getScrollView();
    ASSERT_NE(view, nullptr);
    // Five pets need three rows, 300 in all. The content still takes the full height of the view,
    // and scrolling is switched off because there is nothing further to reach.
    EXPECT_FLOAT_EQ(view->getContentSize().height, 330);  // three rows of 100 fit the view of 330
    EXPECT_FALSE(view->isTouchEnabled());
    // The mark is not a child of the button but sits beside it in the same cell, so the lookup
    // goes up to the button's parent and then down by tag.
    const ox::Node* teamMark =
        popup->getChildByName("item_use_" + std::to_string(water(teamA)))->getParent()->getChildByTag(
            KivItemUseLayer::kInTeamTag);
    EXPECT_TRUE(teamMark->isVisible());
}

// Having no pets does not stop the popup from opening. The tip is there at once, before any button
// is pressed.
TEST_F(KivItemPopupsTest, PetFoodWithoutPetsTipsAndListsNothing) {
    box->addItem(kPetBiscuit, 1, true);
    KivItemUseLayer* popup = open(KivItemUseLayer::layer(kPetBiscuit, &requests));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->getTargetIds().empty());
    EXPECT_EQ(tipsText(popup->getTipsCtrl()), "You need a pet of your own to accept a duel.");
}

// The level after the meal decides. 5500 + 150 = 5650 passes 5544 and gives level 12, equal to the
// hero's, so it is allowed. 5600 + 150 = 5750 stays inside level 12. 6600 + 150 = 6750 passes 6680
// and would give level 13, so the pet keeps its experience and the biscuit stays in the box.
TEST_F(KivItemPopupsTest, APetMayNotBeFedAboveBothItsOwnAndTheHerosLevel) {
    // The hero at level 12; level 11 ends at 5544 experience, level 12 at 6680. The biscuit gives 150.
    heroAt(12);
    const struct Case {
        int petTotal;
        bool refused;
        int levelAfter;
    } cases[] = {
        {5500, false, 12},  // from level 11 up to the hero's level
        {5600, false, 12},  // at the hero's level, staying inside it
        {6600, true, 12},   // would reach level 13
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.petTotal);
        // Pets of earlier cases stay in the list, so the feeding below goes by this pet's own
        // water id.
        Pet* pet = addPet(3001);
        pet->getRoleInfo().setExp(c.petTotal);
        box->addItem(kPetBiscuit, 1, true);
        requests.said.clear();
        KivItemUseLayer* popup = open(KivItemUseLayer::layer(kPetBiscuit, &requests));
        ASSERT_NE(popup, nullptr);
        feed(popup, static_cast<unsigned>(pet->getWaterId()));
        EXPECT_EQ(pet->getRoleInfo().getLevel(), c.levelAfter);
        EXPECT_EQ(pet->getRoleInfo().getTotalExp(), c.refused ? c.petTotal : c.petTotal + 150);
        EXPECT_EQ(box->getItemCount(kPetBiscuit), c.refused ? 1 : 0);
        EXPECT_EQ(requests.said, c.refused ? "" : "fed ");
        EXPECT_EQ(tipsText(popup->getTipsCtrl()),
                  c.refused ? "That much would lift the pet above your own level." : "(none)");
        EXPECT_EQ(popup->getParent(), root);  // stays open for more
        // A refused case leaves its biscuit behind. Taking it out lets the next case begin with
        // exactly one, which the count checks rely on.
        box->deleteItem(kPetBiscuit, box->getItemCount(kPetBiscuit));
        popup->removeFromParent();
    }
}

// One popup stays open through three presses, so level and stock must be looked up at each press
// and not once when it opens. At level 60 the bread is refused and kept, at level 5 it gives its
// 100 experience, and the third press finds none left. Only the second press reaches the listener.
TEST_F(KivItemPopupsTest, FeedingIsRefusedAtLevelSixtyAndWhenTheFoodIsGone) {
    heroAt(60);
    box->addItem(kHeroBread, 1, true);
    KivItemUseLayer* popup = open(KivItemUseLayer::layer(kHeroBread, &requests));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->getTargetIds(), std::vector<unsigned>{BRoleInfo::kHeroRoleId});
    feed(popup, BRoleInfo::kHeroRoleId);
    EXPECT_EQ(tipsText(popup->getTipsCtrl()), "Already at the highest level.");
    EXPECT_EQ(box->getItemCount(kHeroBread), 1);

    heroAt(5);
    const int before = hero()->getRoleInfo().getTotalExp();
    feed(popup, BRoleInfo::kHeroRoleId);
    EXPECT_EQ(hero()->getRoleInfo().getTotalExp(), before + 100);
    EXPECT_EQ(box->getItemCount(kHeroBread), 0);
    feed(popup, BRoleInfo::kHeroRoleId);
    EXPECT_EQ(tipsText(popup->getTipsCtrl()), "There is none of this food left.");
    EXPECT_EQ(hero()->getRoleInfo().getTotalExp(), before + 100);
    EXPECT_EQ(requests.said, "fed ");
}

// Twelve texts give ten lines and the last two are left out. A shorter list afterwards hides the
// lines it does not need instead of removing them: the line with tag 2 can still be found but is
// not visible. Line tags count from 0, so tag 1 carries the second text, in its child with tag 0.
TEST_F(KivItemPopupsTest, TipLinesShowTheFirstTenTextsAndHideTheRest) {
    KivItemTipsCtrl* tips = KivItemTipsCtrl::layer();
    ASSERT_NE(tips, nullptr);
    root->addChild(tips);
    std::vector<std::string> texts;
    for (int i = 0; i < 12; ++i)
        texts.push_back("line " + std::to_string(i));
    tips->showTips(texts);
    EXPECT_EQ(tips->getLineCount(), 10);
    tips->showTips({"one", "two"});
    EXPECT_EQ(tips->getLineCount(), 2);
    EXPECT_TRUE(tips->getChildByTag(1)->isVisible());
    EXPECT_FALSE(tips->getChildByTag(2)->isVisible());
    EXPECT_EQ(text(tips->getChildByTag(1)->getChildByTag(0)), "two");
}

}  // namespace
