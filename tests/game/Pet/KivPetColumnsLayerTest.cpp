/*
 * Tests the pet roster page: a grid of cage cells, the view of the selected pet and the popups
 * opened from it. Each test prepares pets, cages or money, opens the page and calls its handlers
 * directly, as buttons and popups would. It then compares the page with the stores behind it.
 * Cells carry a pet's water id, or 0 when they hold none, and the selection is such an id too.
 * Popups report back through callbacks on the page, which then refreshes its grid and view.
 */
#include "Pet/KivPetColumnsLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pet/KivPetColumnsAttrLayer.h"
#include "Pet/KivPetColumnsItemCtrl.h"
#include "Pet/KivPetReformLayer.h"
#include "Pet/KivPetSkillLayer.h"
#include "Pet/KivStarLevelCtrl.h"
#include "battle/BattleTeam.h"
#include "controls/EditBox.h"
#include "descompose/KivDescomposeMainLayer.h"
#include "game/Pet/PetScreenTestSupport.h"
#include "hero/KivRoleUpgradeLevelLayer.h"
#include "kiv/KivLackCoinLayer.h"
#include "kiv/KivMessageBoxLayer.h"
#include "shop/KivDiamondQuickBuyLayer.h"

namespace {

constexpr unsigned kEmberfox = 3001;    // star 1, two skill slots
constexpr unsigned kTidepup = 3002;     // star 1
constexpr unsigned kMossback = 3003;    // star 2
constexpr unsigned kStarSpirit = 3101;  // a spirit of star level 5

// The page over the packaged tables: cage 5 is free, cage 6 costs 5000 coins, cage 9
// 20 diamonds.
class KivPetColumnsLayerTest : public pettest::PetScreenFixture {
protected:
    // Stores the page for the other helpers and returns it as well, so that a test can stop when
    // it is null.
    KivPetColumnsLayer* openPage() {
        page = open(KivPetColumnsLayer::layer());
        return page;
    }
    // Puts the pet into the team under its water id. It has to happen before the page opens for
    // the grid to place the pet first.
    static void inTeam(const Pet* pet, int slot) {
        BattleTeam::getInstance()->setPosInfo(slot, static_cast<unsigned>(pet->getWaterId()), slot);
    }
    std::vector<int> cellWaterIds() const {
        std::vector<int> ids;
        // Empty cages and the cell for sale report 0, so the list is as long as the grid.
        for (const auto& cell : page->getCells())
            ids.push_back(cell.waterId);
        return ids;
    }
    // Which view each cell shows: 'p' pet, 'e' empty cage, 'x' expand.
    std::string cellViews() const {
        std::string views;
        for (const auto& record : page->getCells()) {
            const KivPetColumnsItemCtrl* cell = record.cell;
            // The first visible view decides, in the order pet, empty, expand. A cell showing none
            // of them gives '-', which no expected string contains.
            views += cell->getPetView()->isVisible()      ? 'p'
                     : cell->getEmptyView()->isVisible()  ? 'e'
                     : cell->getExpandView()->isVisible() ? 'x'
                                                          : '-';
        }
        return views;
    }
    void pressExpand() {
        // Pressing the button only brings up the question; nothing is bought before
        // onMessageBoxOkBtn. The assertion needs a helper that returns void, and a failure leaves
        // only the helper.
        page->onExpand(nullptr, 0);
        ASSERT_NE(page->getMessageBox(), nullptr);
    }

    // The fixture does not own the page. After removeFromParent this pointer must not be used
    // until openPage has set it again.
    KivPetColumnsLayer* page = nullptr;
};

TEST_F(KivPetColumnsLayerTest, TheGridHoldsThePetsTheEmptyCagesAndOneCellForSale) {
    // Each cage takes a cell and the one for sale adds another, three to a row, with 140 points a
    // row plus 10. Five pets in 6 cages make 7 cells, so three rows and 430 points. With 99 cages
    // there are 100 cells in 34 rows. At 100 cages nothing is for sale, so there are again 100
    // cells and the same height.
    struct Case {
        int pets;
        int cages;
        std::string views;
        float height;
    } cases[] = {
        {5, 6, "pppppex", 430},
        {0, 5, "eeeeex", 290},
        {3, 99, "ppp" + std::string(96, 'e') + "x", 34 * 140 + 10},
        {3, 100, "ppp" + std::string(97, 'e'), 34 * 140 + 10},
    };
    const unsigned ids[] = {kEmberfox, kTidepup, kMossback, kEmberfox, kTidepup};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pets) + " pets in " + std::to_string(c.cages) + " cages");
        // The cases share one pet list, so the pets of the case before have to go. Removing index
        // 0 until the count is 0 works while the list shrinks.
        while (pets->getMypetCount() > 0)
            pets->removePet(pets->getPetByIndex(0)->getWaterId());
        for (int i = 0; i < c.pets; ++i)
            addPet(ids[i]);
        pets->setCageCount(c.cages);
        ASSERT_NE(openPage(), nullptr);
        EXPECT_EQ(cellViews(), c.views);
        EXPECT_FLOAT_EQ(page->getGridView()->getContentSize().height, c.height);
        // Three columns of 150 points, rows of 140 from the top.
        const auto& cells = page->getCells();
        ASSERT_GE(cells.size(), 5u);
        // Index 4 is the second cell of the second row. Its x is 150 + 75 = 225. Its y counts from
        // the bottom, so at a height of 430 it is 430 - 215 = 215.
        EXPECT_EQ(cells[4].cell->getPosition(), ox::Vec2(225, c.height - 65 - 140 - 10));
        // Without a pet there is nothing to describe, so the gray layer shows in place of the
        // detail and preview layers.
        EXPECT_EQ(shown(named(page, "gray_layer")), c.pets == 0);
        EXPECT_EQ(shown(named(page, "detail_layer")), c.pets > 0);
        EXPECT_EQ(shown(named(page, "preview_layer")), c.pets > 0);
        page->removeFromParent();
    }
}

TEST_F(KivPetColumnsLayerTest, TeamMembersComeFirstThenTheHighestLevelsAndTheFirstOwnedPetIsShown) {
    // The order of owning differs from the order in the grid, so the two rules can be told apart:
    // low is owned first and therefore shown, yet it lands in cell 3.
    Pet* low = addPet(kEmberfox, 3);
    Pet* high = addPet(kTidepup, 9);
    Pet* team = addPet(kMossback, 2);
    Pet* middle = addPet(kEmberfox, 5);
    inTeam(team, 1);
    ASSERT_NE(openPage(), nullptr);
    // Mossback leads with only level 2 because it is in the team; the others follow with levels 9,
    // 5 and 3. The two zeros are the fifth cage, which is empty, and the cell for sale.
    EXPECT_EQ(cellWaterIds(), (std::vector<int>{team->getWaterId(), high->getWaterId(), middle->getWaterId(),
                                                low->getWaterId(), 0, 0}));
    EXPECT_EQ(page->getSelected(), low->getWaterId());
    EXPECT_TRUE(shown(page->getCells()[3].selectedMark));
    EXPECT_FALSE(shown(page->getCells()[0].selectedMark));
    EXPECT_TRUE(shown(named(page->getCells()[0].cell, "battle_flag")));
    EXPECT_FALSE(shown(named(page->getCells()[1].cell, "battle_flag")));
    EXPECT_EQ(label(page->getCells()[1].cell, "pet_lv"), "lv9");

    // A cell's select button shows that pet.
    page->onCellSelect(page->getCells()[1].selectButton, 0);
    EXPECT_EQ(page->getSelected(), high->getWaterId());
    EXPECT_EQ(label(page, "pet_level"), "9");
    EXPECT_TRUE(shown(page->getCells()[1].selectedMark));
    EXPECT_FALSE(shown(page->getCells()[3].selectedMark));
}

TEST_F(KivPetColumnsLayerTest, TheSelectedPetsViewFollowsItsRowsAndLevel) {
    // The second number of the ratio repeats the slot count. Reform and jewel exclude each other
    // in these rows: the two pets offer reform, the spirit offers jewels. At level 60 the upgrade
    // button gives way to the label saying that no upgrade is possible.
    struct Case {
        unsigned petId;
        int level;
        std::string slots;
        std::string ratio;
        bool reform;
        bool jewel;
        bool canUpgrade;
    } cases[] = {
        {kEmberfox, 4, "2", "2 / 2", true, false, true},
        {kMossback, 60, "2", "1 / 2", true, false, false},
        {kStarSpirit, 10, "5", "0 / 5", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.petId);
        while (pets->getMypetCount() > 0)
            pets->removePet(pets->getPetByIndex(0)->getWaterId());
        Pet* pet = addPet(c.petId, c.level);
        // A fixed quality makes the label predictable; it is shown with one decimal.
        pet->getRoleInfo().setQuality(2.4f);
        ASSERT_NE(openPage(), nullptr);
        EXPECT_EQ(label(page, "pet_name"), pet->getNewName());
        EXPECT_EQ(label(page, "quality"), "2.4");
        EXPECT_EQ(label(page, "skill_column_count"), c.slots);
        EXPECT_EQ(label(page, "skill_column_ratio"), c.ratio);
        EXPECT_EQ(label(page, "pet_level"), std::to_string(c.level));
        EXPECT_EQ(label(page, "pet_daohang"), std::to_string(pet->getPower()));
        EXPECT_EQ(label(page, "first_meet_time"), "Met on 2024-03-15");
        EXPECT_EQ(shown(named(page, "reform_btn")), c.reform);
        EXPECT_EQ(shown(named(page, "jewel_btn")), c.jewel);
        EXPECT_EQ(shown(named(page, "quick_upgrade_btn")), c.canUpgrade);
        EXPECT_EQ(shown(named(page, "cannot_upgrade_label")), !c.canUpgrade);
        page->removeFromParent();
    }
}

TEST_F(KivPetColumnsLayerTest, CagesAreBoughtFreeForCoinsAndForDiamonds) {
    addPet(kEmberfox);
    // The price depends on the number of cages already owned, so each step below relies on the
    // count set or left before it.
    ASSERT_EQ(pets->getCageCount(), 5);
    ASSERT_NE(openPage(), nullptr);

    // Cage 5 is free.
    pressExpand();
    EXPECT_EQ(page->getMessageBox()->getContentText(), "Open a new cage for free?");
    page->onMessageBoxOkBtn(page->getMessageBox());
    EXPECT_EQ(pets->getCageCount(), 6);
    EXPECT_EQ(page->getMessageBox(), nullptr);
    // Six cages and the cell for sale.
    EXPECT_EQ(page->getCells().size(), 7u);

    // Cage 6 costs 5000 coins; with 4000 the coin-shortage popup comes instead and nothing is spent.
    setCoins(4000);
    pressExpand();
    EXPECT_EQ(page->getMessageBox()->getContentText(), "Open a new cage for 5000 coins?");
    page->onMessageBoxOkBtn(page->getMessageBox());
    EXPECT_EQ(pettest::childOf<KivMessageBoxLayer>(root), nullptr);
    KivLackCoinLayer* shortage = pettest::childOf<KivLackCoinLayer>(root);
    ASSERT_NE(shortage, nullptr);
    // The popup names the whole price of 5000, not the 1000 coins that are missing.
    EXPECT_EQ(shortage->getNeededCoins(), 5000);
    EXPECT_EQ(pets->getCageCount(), 6);
    EXPECT_EQ(box->getCoin(), 4000);
    // Diamonds converted into enough coins: the cage is bought and the grid grows.
    setCoins(5000);
    // This callback tries the purchase again without a new question. It goes by the coins held at
    // that moment, so 5000 pay for the cage and leave 0.
    page->onKivLackCoinLayerUse(shortage);
    EXPECT_EQ(pets->getCageCount(), 7);
    EXPECT_EQ(box->getCoin(), 0);
    EXPECT_EQ(page->getCells().size(), 8u);
    // A conversion that fell short buys nothing.
    pets->setCageCount(6);
    setCoins(100);
    // With the count back at 6 the price is 5000 again, and 100 coins do not cover it: neither
    // coins nor cages change.
    page->onKivLackCoinLayerUse(shortage);
    EXPECT_EQ(pets->getCageCount(), 6);
    EXPECT_EQ(box->getCoin(), 100);

    // Cage 9 costs 20 diamonds: short of them the box stays beneath the quick purchase.
    pets->setCageCount(9);
    setDiamonds(10);
    pressExpand();
    EXPECT_EQ(page->getMessageBox()->getContentText(), "Open a new cage for 20 diamonds?");
    page->onMessageBoxOkBtn(page->getMessageBox());
    EXPECT_NE(pettest::childOf<KivDiamondQuickBuyLayer>(root), nullptr);
    EXPECT_NE(page->getMessageBox(), nullptr);
    EXPECT_EQ(pets->getCageCount(), 9);
    setDiamonds(25);
    // The question box is still open, unlike after the coin shortage, so a second OK completes the
    // purchase once there are enough diamonds: 25 - 20 = 5.
    page->onMessageBoxOkBtn(page->getMessageBox());
    EXPECT_EQ(pets->getCageCount(), 10);
    EXPECT_EQ(box->getDiamond(), 5);

    // Cancel only closes.
    pressExpand();
    page->onMessageBoxCancelBtn(page->getMessageBox());
    EXPECT_EQ(page->getMessageBox(), nullptr);
    EXPECT_EQ(pets->getCageCount(), 10);
}

TEST_F(KivPetColumnsLayerTest, RenamingIgnoresEmptyTextRefusesFilteredWordsAndTakesTheRest) {
    Pet* pet = addPet(kEmberfox);
    ASSERT_NE(openPage(), nullptr);
    // The accepted name has to be the last row, because the checks after the loop expect the pet
    // to carry it.
    struct Case {
        const char* text;
        bool closes;
        bool refused;
    } cases[] = {
        {"", false, false},
        {"Mr admin", false, true},
        {"Sparky", true, false},
    };
    const std::string refusal = "pet " + std::to_string(pet->getWaterId()) + " name refused";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Otherwise the refusal logged for "Mr admin" would still be found in the round for
        // "Sparky".
        ox::EventLog::clear();
        page->onRename(nullptr, 0);
        KivInputBoxCtrl* input = pettest::childOf<KivInputBoxCtrl>(page);
        ASSERT_NE(input, nullptr);
        input->getEditBox()->setText(c.text);
        page->onInputBoxOkBtn(input);
        // One frame passes before the check, so that a box that closes has left the page.
        frames(1);
        EXPECT_EQ(pettest::childOf<KivInputBoxCtrl>(page) == nullptr, c.closes);
        EXPECT_EQ(logged("pets", refusal), c.refused);
        // A box that stayed open is removed by hand, or the next round could find it instead of
        // its own. A box that closed itself is not touched again through this pointer.
        if (!c.closes)
            input->removeFromParent();
        frames(1);
    }
    EXPECT_EQ(pet->getNewName(), "Sparky");
    EXPECT_EQ(label(page, "pet_name"), "Sparky");
}

TEST_F(KivPetColumnsLayerTest, TheButtonsOpenTheirPopupsForTheSelectedPet) {
    Pet* first = addPet(kEmberfox);
    Pet* second = addPet(kTidepup);
    ASSERT_NE(openPage(), nullptr);
    // The page opens on the first owned pet. Choosing the other one makes the checks below prove
    // that the popups get the selection and not the default.
    page->selectPet(second->getWaterId());

    page->onSkillColumn(nullptr, 0);
    KivPetSkillLayer* skills = pettest::childOf<KivPetSkillLayer>(root);
    ASSERT_NE(skills, nullptr);
    EXPECT_EQ(skills->getPet(), second);
    page->onPetReform(nullptr, 0);
    KivPetReformLayer* reform = pettest::childOf<KivPetReformLayer>(root);
    ASSERT_NE(reform, nullptr);
    EXPECT_EQ(reform->getPet(), second);
    page->onQuickUpgrade(nullptr, 0);
    KivRoleUpgradeLevelLayer* upgrade = pettest::childOf<KivRoleUpgradeLevelLayer>(root);
    ASSERT_NE(upgrade, nullptr);
    // The addresses are compared because the popup has to work on the pet's own role info: levels
    // added to a copy would never reach the pet.
    EXPECT_EQ(upgrade->getRoleInfo(), &second->getRoleInfo());
    page->onFreeYourPet(nullptr, 0);
    EXPECT_NE(pettest::childOf<KivDescomposeMainLayer>(root), nullptr);
    page->onJewel(nullptr, 0);
    EXPECT_TRUE(logged("jewel", "jewel scene on tab 0, assister 0, spirit 1"));
    (void)first;
}

TEST_F(KivPetColumnsLayerTest, ThePopupsReportsRefreshTheGridAndTheView) {
    // The higher level puts second in cell 0, while first, owned earlier, is the pet shown. That
    // is why the checks below look for first in cell 1.
    Pet* first = addPet(kEmberfox, 2);
    Pet* second = addPet(kTidepup, 5);
    ASSERT_NE(openPage(), nullptr);
    EXPECT_EQ(cellWaterIds().front(), second->getWaterId());

    // A reform raised the star: the cell and the view show it.
    first->setStarLevel(3);
    // The pet is changed before the report is sent, because the report carries no data and the
    // page reads the new star from the pet.
    page->onPetReformLayerReform();
    const auto* star = dynamic_cast<const KivStarLevelCtrl*>(named(page->getCells()[1].cell, "star_level"));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getShownStarLevel(), 3);
    EXPECT_EQ(label(page, "skill_column_count"), "3");

    // Levels bought: the cell and the level labels follow, the order stays.
    first->getRoleInfo().setExp(second->getRoleInfo().getExp() + 100000);
    page->onKivRoleUpgradeLevelLayerEventUpgrade();
    EXPECT_EQ(label(page->getCells()[1].cell, "pet_lv"), "lv" + std::to_string(first->getRoleInfo().getLevel()));
    EXPECT_EQ(label(page, "pet_level"), std::to_string(first->getRoleInfo().getLevel()));
    EXPECT_EQ(cellWaterIds().front(), second->getWaterId());

    // The shown pet was released: the next owned pet shows.
    pets->removePet(first->getWaterId());
    // The selected id no longer belongs to an owned pet, so the page has to pick another one. The
    // number of cages is unchanged, and the cell left over becomes an empty one with id 0.
    page->onKivDescomposePetLayerClose();
    EXPECT_EQ(page->getSelected(), second->getWaterId());
    EXPECT_EQ(cellWaterIds().front(), second->getWaterId());
    EXPECT_EQ(page->getCells()[1].waterId, 0);
}

TEST_F(KivPetColumnsLayerTest, TheMarksShowWhereMoreRowsAreAndTheLivePageIsKnown) {
    addPet(kEmberfox);
    pets->setCageCount(20);  // 21 cells, seven rows: 990 points in a 500-point window
    EXPECT_EQ(KivPetColumnsLayer::getInstance(), nullptr);
    ASSERT_NE(openPage(), nullptr);
    EXPECT_EQ(KivPetColumnsLayer::getInstance(), page);
    ox::ScrollView* grid = page->getGridView();
    EXPECT_FALSE(shown(named(page, "top_flag")));
    EXPECT_TRUE(shown(named(page, "bottom_flag")));
    // The vertical offset runs from its minimum, where the first row shows, up to 0, where the
    // last one does. With 990 points in a window of 500 the minimum is -490. Adding 140 scrolls
    // down one row to -350, which leaves rows out of sight at both ends, so both marks show.
    grid->setContentOffset(ox::Vec2(0, grid->minContainerOffset().y + 140));
    EXPECT_TRUE(shown(named(page, "top_flag")));
    EXPECT_TRUE(shown(named(page, "bottom_flag")));
    grid->setContentOffset(ox::Vec2(0, 0));
    EXPECT_TRUE(shown(named(page, "top_flag")));
    EXPECT_FALSE(shown(named(page, "bottom_flag")));

    page->removeFromParent();
    // Cleared so that the fixture keeps no pointer to the removed page. getInstance is checked
    // only after a frame has passed.
    page = nullptr;
    frames(1);
    EXPECT_EQ(KivPetColumnsLayer::getInstance(), nullptr);
}

TEST_F(KivPetColumnsLayerTest, TheAttributeTabShowsThePanelOfTheSelectedPet) {
    addPet(kEmberfox);
    ASSERT_NE(openPage(), nullptr);
    EXPECT_TRUE(shown(named(page, "layer_abstract")));
    EXPECT_FALSE(shown(named(page, "layer_attr")));
    // Tab 1 swaps the summary layer for the attribute layer; just one of the two shows at a time.
    page->onTabSelected(1);
    EXPECT_FALSE(shown(named(page, "layer_abstract")));
    EXPECT_TRUE(shown(named(page, "layer_attr")));
    ASSERT_NE(page->getAttrLayer(), nullptr);
    EXPECT_TRUE(shown(page->getAttrLayer()));
    // A value other than "0" shows that the panel was filled from a pet and not merely made
    // visible.
    EXPECT_NE(label(page->getAttrLayer(), "hp"), "0");
}

}  // namespace
