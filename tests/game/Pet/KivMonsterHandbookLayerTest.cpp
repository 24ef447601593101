/*
 * Tests the pet handbook page: a wheel of pet cards and the details of the selected pet. The first
 * three tests give its static rules plain numbers. The others open a page through the fixture,
 * call its handlers or send touches, run frames until movement has ended, then read cells, labels
 * and popups. Two values matter throughout: the selected pet, whose details show, and the current
 * index, the card in centre cell 20. They can disagree, because a tab may lack the selected pet.
 * Pieces or a remembered selection must be in place before opening to influence the opening card.
 */
#include "Pet/KivMonsterHandbookLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Pet/KivPetArrestGuideLayer.h"
#include "Pet/KivPetCellItemCtrl.h"
#include "Pet/KivSpecialSpiritGuideLayer.h"
#include "base/Director.h"
#include "battle/TeamUi.h"
#include "event/TouchDispatcher.h"
#include "hero/KivItemGuideLayer.h"
#include "game/GameTestSupport.h"
#include "game/Pet/PetScreenTestSupport.h"
#include "kiv/KivRadarChartCtrl.h"

namespace {

constexpr unsigned kEmberfox = 3001;
constexpr unsigned kTidepup = 3002;
constexpr unsigned kTidepupPiece = 70002;  // ten activate its card
constexpr unsigned kMossback = 3003;
constexpr unsigned kStarwisp = 3101;
constexpr unsigned kDawnlight = 3102;
// The packaged pet table: the six demo pets, the packages' five and the lucky bag's three spirits.
constexpr size_t kCards = 14;
// The last of the fourteen cards on the first tab, so it sits in cell 19 whenever card 0 is
// centred.
constexpr unsigned kLastCard = 3105;

// Cell 20 is the centre, so the card is current + cell - 20. In a short list a result outside it
// gives -1, a hidden cell: around card 0 of 6, cell 25 is card 5 and cell 26 has none. In a long
// list the result wraps: cell 0 around card 0 of 11 gives -20, and adding 22 makes it card 2.
TEST(KivMonsterHandbookLayerRulesTest, TheWheelWrapsAboveTenCardsAndHidesItsEndsBelow) {
    struct Case {
        int cell, current, count, card;
    };
    // The counts 10 and 11 lie on either side of the change. Cell 7 around card 3 of 10 gives -10,
    // exactly one list length away, which would wrap to card 0 but must stay hidden. With no cards
    // even the centre cell gives -1.
    const Case cases[] = {
        {20, 0, 6, 0},  {19, 0, 6, -1}, {25, 0, 6, 5},   {26, 0, 6, -1}, {20, 3, 10, 3}, {7, 3, 10, -1},
        {19, 0, 11, 10}, {0, 0, 11, 2}, {40, 0, 11, 9}, {21, 10, 11, 0}, {20, 0, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KivMonsterHandbookLayer::cardIndexOfCell(c.cell, c.current, c.count), c.card)
            << "cell " << c.cell << " around " << c.current << " of " << c.count;
}

// All five axes share one divisor, so the chart keeps the proportions of the growths. For 4, 6, 5,
// 5, 5 it is 6 + 2 = 8, and the longest axis reaches 0.75. For five 5s it is 5 + 12 = 17, about
// 0.29 on each axis. Five zeros divide by 12, so the result is 0 and not a division by zero.
TEST(KivMonsterHandbookLayerRulesTest, TheRadarDividesByTheLargestGrowthPlusTwoOrPlusTwelveWhenAllAreEqual) {
    struct Case {
        unsigned strength, stamina, defence, dexterity, magic;
        float divisor;
    };
    const Case cases[] = {{5, 5, 5, 5, 5, 17}, {4, 6, 5, 5, 5, 8}, {0, 0, 0, 0, 0, 12}, {30, 18, 16, 26, 10, 32}};
    for (const Case& c : cases) {
        RoleBaseAttrDbInfo row;
        row.strengthGrowRatio = c.strength;
        row.staminaGrowRatio = c.stamina;
        row.defenceGrowRatio = c.defence;
        row.dexterityGrowRatio = c.dexterity;
        row.magicGrowRatio = c.magic;
        const std::array<float, 5> axes = KivMonsterHandbookLayer::radarAbilities(row);
        // The axes come back in this fixed order. The last case has five different growths, so it
        // fails if any two axes are swapped.
        const unsigned inOrder[5] = {c.strength, c.stamina, c.defence, c.dexterity, c.magic};
        for (int i = 0; i < 5; ++i)
            EXPECT_FLOAT_EQ(axes[static_cast<size_t>(i)], static_cast<float>(inOrder[i]) / c.divisor) << i;
    }
}

TEST(KivMonsterHandbookLayerRulesTest, CellsShrinkAndFadeWithTheirDistanceFromTheCentreLine) {
    EXPECT_FLOAT_EQ(KivMonsterHandbookLayer::cellScale(0), 1.2f);
    EXPECT_NEAR(KivMonsterHandbookLayer::cellScale(135), 1.0f, 1e-5);
    EXPECT_EQ(KivMonsterHandbookLayer::cellOpacity(0), 255);
    EXPECT_EQ(KivMonsterHandbookLayer::cellOpacity(270), 100);
    EXPECT_EQ(KivMonsterHandbookLayer::cellOpacity(444), 0);
    EXPECT_EQ(KivMonsterHandbookLayer::cellOpacity(2000), 0);
    // The particle's place depends on a fraction: 0 gives (2, 22) and 0.25 gives (22, 2), a shift
    // of 20 along both axes. The checks allow a small tolerance because the results are
    // floating-point.
    const ox::Vec2 start = KivPetCellItemCtrl::particlePosition(0);
    const ox::Vec2 quarter = KivPetCellItemCtrl::particlePosition(0.25f);
    EXPECT_NEAR(start.x, 2, 1e-4);
    EXPECT_NEAR(start.y, 22, 1e-4);
    EXPECT_NEAR(quarter.x, 22, 1e-3);
    EXPECT_NEAR(quarter.y, 2, 1e-3);
}

// The packaged pets (Emberfox 1 and Glimmerwing 4 of type 1, Tidepup of 2, Mossback of 3, the spirits Starwisp
// and Dawnlight of 4) on a page in the running scene; the level managers for the catch guide.
class KivMonsterHandbookLayerTest : public pettest::PetLevelsFixture {
protected:
    // Opens a page for the given pet, or with 0 for the card the page picks itself, and runs one
    // frame before the test reads it.
    KivMonsterHandbookLayer* page(unsigned petId = 0) {
        KivMonsterHandbookLayer* handbook = open(KivMonsterHandbookLayer::layer(petId));
        frames(1);
        return handbook;
    }
    // The pet ids the cells show from `first` to `last`, 0 for a hidden cell.
    static std::vector<unsigned> cellPets(const KivMonsterHandbookLayer* handbook, int first, int last) {
        std::vector<unsigned> ids;
        for (int k = first; k <= last; ++k) {
            // A missing cell counts as 0 just like a hidden one, so the gap keeps its place in the
            // list.
            const KivPetCellItemCtrl* cell = handbook->getCell(k);
            ids.push_back(cell && cell->isVisible() ? cell->getId() : 0);
        }
        return ids;
    }
    // The page's own node of that name, outside the wheel (whose cards name their parts alike).
    static ox::Node* node(const ox::Node* root, const char* name) {
        // Each child's own name is tested before what lies beneath it, so the first match in child
        // order wins. Null comes back when there is none.
        for (ox::Node* child : root->getChildren()) {
            if (child->getName() == "content")
                continue;
            if (child->getName() == name)
                return child;
            if (ox::Node* found = child->getChildByName(name))
                return found;
        }
        return nullptr;
    }
    static std::string pageLabel(const ox::Node* root, const char* name) { return text(node(root, name)); }
    // Taken in world coordinates, so it can be compared with cell 20 although the marker lies
    // outside the wheel.
    static float centreLine(const KivMonsterHandbookLayer* handbook) {
        return teamui::worldY(node(handbook, "layer_center_flag"));
    }
    // Sends one finger's touch through the dispatcher, with both points in world coordinates.
    // Equal points send no move, so the page sees a tap; otherwise a single move comes before the
    // release. One frame runs after the press and one after the release.
    void drag(const ox::Vec2& from, const ox::Vec2& to) {
        ox::TouchDispatcher* touches = ox::Director::getInstance()->getTouchDispatcher();
        touches->touchDown(0, from);
        frames(1);
        if (!(to == from))
            touches->touchMove(0, to);
        touches->touchUp(0, to);
        frames(1);
    }
    static ox::Vec2 worldPoint(const ox::Node* node, float x, float y) { return node->convertToWorldSpace(ox::Vec2(x, y)); }
};

TEST_F(KivMonsterHandbookLayerTest, OpensOnTheFirstActivableCardCentredAndActivatesIt) {
    // Ten pieces are the full price of Tidepup's card. They are added before the page opens, which
    // makes it choose index 1 instead of card 0.
    box->addItem(kTidepupPiece, 10, true);
    KivMonsterHandbookLayer* handbook = page();
    ASSERT_NE(handbook, nullptr);
    EXPECT_EQ(handbook->getTab(), 0);
    ASSERT_EQ(handbook->getCards().size(), kCards);
    EXPECT_EQ(handbook->getSelectedPetId(), kTidepup);
    EXPECT_EQ(handbook->getCurrentIndex(), 1);
    // Fourteen cards: the wheel wraps, the last card above the first.
    EXPECT_EQ(cellPets(handbook, 18, 22), (std::vector<unsigned>{kLastCard, kEmberfox, kTidepup, kMossback, 3004}));
    // The index alone would not prove that the wheel was scrolled, so the place of the centre cell
    // on the screen is compared too.
    EXPECT_NEAR(teamui::worldY(handbook->getCell(20)), centreLine(handbook), 1.0f);
    EXPECT_EQ(label(handbook, "name"), "Tidepup");
    EXPECT_EQ(label(handbook, "type"), TextDb::getText("BattleTypeAp"));
    EXPECT_EQ(pageLabel(handbook, "piece_ratio"), "10/10");
    EXPECT_EQ(label(handbook, "quality_label"), "(1.5-2.0)");
    EXPECT_EQ(label(handbook, "collect_degree_label"), "0/14");
    EXPECT_TRUE(shown(node(handbook, "activable_layer")));
    EXPECT_FALSE(shown(node(handbook, "piece_guide_btn")));
    EXPECT_TRUE(shown(node(handbook, "cloth_bg")));
    EXPECT_FALSE(shown(node(handbook, "arrest_button")));
    EXPECT_TRUE(shown(handbook->getCell(20)->getChildByName("hint")));

    // Without this an earlier save request could satisfy the check below, which must prove that
    // the activation itself asked for one.
    clearSaveRequest();
    // Activation spends the ten pieces, marks the card active and refreshes the wheel and the
    // details within the call, since no frame runs before the checks.
    handbook->onActivate(nullptr, 32);
    EXPECT_TRUE(pets->isPetCardActive(kTidepup));
    EXPECT_EQ(box->getItemCount(kTidepupPiece), 0);
    EXPECT_TRUE(shown(handbook->getCell(20)->getChildByName("new_flag")));
    EXPECT_FALSE(shown(handbook->getCell(20)->getChildByName("hint")));
    EXPECT_EQ(label(handbook, "collect_degree_label"), "1/14");
    EXPECT_FALSE(shown(node(handbook, "lock_layer")));
    EXPECT_FALSE(shown(node(handbook, "cloth_bg")));
    EXPECT_TRUE(shown(node(handbook, "arrest_button")));
    EXPECT_TRUE(saveRequested());
    EXPECT_EQ(countEvents("pets", "card of pet 3002 activated"), 1);

    // Without the pieces a second activation does nothing.
    handbook->onActivate(nullptr, 32);
    EXPECT_EQ(countEvents("pets", "card of pet 3002 activated"), 1);

    // The guide must open for the selected pet, whose catch button came into view with the
    // activation.
    handbook->onArrest(nullptr, 32);
    auto* guide = pettest::childOf<KivPetArrestGuideLayer>(root);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getPetId(), kTidepup);
}

TEST_F(KivMonsterHandbookLayerTest, TheOpeningPetStaysSelectedOnEveryTabWhileTheWheelCentresOnTheTabsCards) {
    KivMonsterHandbookLayer* handbook = page(kStarwisp);
    ASSERT_NE(handbook, nullptr);
    EXPECT_EQ(handbook->getSelectedPetId(), kStarwisp);
    EXPECT_EQ(handbook->getCurrentIndex(), 4);
    // A spirit that is no special one: evolution, no catch difficulty.
    EXPECT_TRUE(shown(node(handbook, "evolve_button")));
    EXPECT_FALSE(shown(node(handbook, "difficult")));
    EXPECT_TRUE(shown(node(handbook, "sprite_lock_layer")));
    // The lock layer holds two variants by tag: child 0 for an ordinary spirit, child 1 for a
    // special one such as Dawnlight below.
    EXPECT_TRUE(shown(node(handbook, "sprite_lock_layer")->getChildByTag(0)));
    EXPECT_FALSE(shown(node(handbook, "sprite_lock_layer")->getChildByTag(1)));

    handbook->onTabSelected(1);  // Emberfox, Glimmerwing and two package pets of their looks
    // Starwisp is not among this tab's cards, so the index falls to 0 while the selection and the
    // name label stay with it.
    EXPECT_EQ(handbook->getSelectedPetId(), kStarwisp);
    EXPECT_EQ(handbook->getCurrentIndex(), 0);
    // Four cards are too few to wrap: they fill cells 20 to 23, and the neighbours 19 and 24 are
    // hidden.
    EXPECT_EQ(cellPets(handbook, 19, 24), (std::vector<unsigned>{0, kEmberfox, 3004, 42001, 46009, 0}));
    EXPECT_EQ(label(handbook, "name"), "Starwisp");

    handbook->onTabSelected(4);
    EXPECT_EQ(cellPets(handbook, 20, 21), (std::vector<unsigned>{kStarwisp, kDawnlight}));
    handbook->onTabSelected(5);  // no pet of that type: every cell hidden
    // Cells 0 to 40 make 41, twenty on each side of the centre.
    EXPECT_EQ(cellPets(handbook, 0, 40), std::vector<unsigned>(41, 0));

    KivMonsterHandbookLayer* special = page(kDawnlight);
    ASSERT_NE(special, nullptr);
    EXPECT_TRUE(shown(node(special, "detail_button")));
    EXPECT_FALSE(shown(node(special, "evolve_button")));
    EXPECT_TRUE(shown(node(special, "sprite_lock_layer")->getChildByTag(1)));
    special->onDetail(nullptr, 32);
    auto* guide = pettest::childOf<KivSpecialSpiritGuideLayer>(root);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getPetId(), kDawnlight);
    // The handler is called directly, so it runs although this page hides its button. The log line
    // carries the id of the selected spirit.
    special->onEvolve(nullptr, 32);
    EXPECT_TRUE(logged("pets", "spirit evolution scene, spirit 3102"));
}

TEST_F(KivMonsterHandbookLayerTest, TheRememberedSelectionCountsOnTheFirstTabOnly) {
    // The packages' pets name no activation item: none of them is ever the card to activate.
    EXPECT_FALSE(pets->isPetActivable(42001));
    // With nothing to activate, Mossback can only come from the remembered id set next. With
    // neither, the page starts on card 0, as the paging test below expects.
    EXPECT_FALSE(pets->hasActivablePet());
    User::getInstance()->setSelectPetIdOfMonsterHandbook(kMossback);
    KivMonsterHandbookLayer* handbook = page();
    ASSERT_NE(handbook, nullptr);
    EXPECT_EQ(handbook->getSelectedPetId(), kMossback);
    EXPECT_EQ(handbook->getCurrentIndex(), 2);
    handbook->onTabSelected(2);
    // The remembered Mossback has no say here: the selection moves to Tidepup, a card of this tab.
    EXPECT_EQ(handbook->getSelectedPetId(), kTidepup);
    // The tab with a card to activate shows its hint, the current one none.
    box->addItem(kTidepupPiece, 10, true);
    // The pieces arrive while the page is open, so the hints are read after another tab change.
    // Tidepup belongs both to the first tab, which holds all the cards, and to tab 2, so both show
    // a hint.
    handbook->onTabSelected(1);
    // A tab's cell carries the tab number as its tag, and the hint is its child with tag 3.
    const auto hint = [&](int tab) {
        ox::Node* cell = node(handbook, "tab_controller")->getChildByTag(tab);
        return shown(cell ? cell->getChildByTag(3) : nullptr);
    };
    EXPECT_TRUE(hint(0));
    EXPECT_TRUE(hint(2));
    EXPECT_FALSE(hint(1));
    EXPECT_FALSE(hint(3));
}

TEST_F(KivMonsterHandbookLayerTest, ElevenCardsOrMoreWrapRoundAndThePageArrowsMoveByAPage) {
    KivMonsterHandbookLayer* handbook = page();
    ASSERT_NE(handbook, nullptr);
    ASSERT_EQ(handbook->getCards().size(), kCards);
    EXPECT_EQ(handbook->getCurrentIndex(), 0);
    EXPECT_EQ(cellPets(handbook, 19, 21), (std::vector<unsigned>{kLastCard, kEmberfox, kTidepup}));
    // Cell 6 gives 6 - 20 = -14, one whole turn of fourteen cards, so it shows card 0 again.
    EXPECT_EQ(handbook->getCell(6)->getId(), kEmberfox);  // fourteen cells up
    const std::vector<unsigned> all = cellPets(handbook, 0, 40);
    EXPECT_EQ(std::count(all.begin(), all.end(), 0u), 0);

    const int count = static_cast<int>(kCards);
    const ox::Node* wheelArea = handbook->getChildByName("content");
    ASSERT_NE(wheelArea, nullptr);
    const float height = wheelArea->getContentSize().height;
    // A page is the number of cell steps in the wheel's height, rounded to the nearest. Working it
    // out here avoids a fixed number that depends on the layout. It must exceed 1, or a page move
    // would look the same as a move by one card.
    const int step = static_cast<int>(std::lround(height / KivMonsterHandbookLayer::kCellStep));
    ASSERT_GT(step, 1);
    handbook->onNextPage(nullptr, 32);
    handbook->onNextPage(nullptr, 32);  // ignored while the page moves
    // The move is spread over frames, and twenty are enough to finish it. An index of one step,
    // not two, shows that the second press was dropped.
    frames(20);
    EXPECT_EQ(handbook->getCurrentIndex(), step);
    EXPECT_NEAR(teamui::worldY(handbook->getCell(20)), centreLine(handbook), 1.0f);
    handbook->onLastPage(nullptr, 32);
    frames(20);
    EXPECT_EQ(handbook->getCurrentIndex(), 0);
    handbook->onLastPage(nullptr, 32);
    frames(20);
    // Going back from card 0 wraps to 14 - step; a step of 4, for example, would lead to card 10.
    EXPECT_EQ(handbook->getCurrentIndex(), count - step);
    // Paging also selects: the id of the card it reaches becomes the remembered selection.
    EXPECT_EQ(User::getInstance()->getSelectPetIdOfMonsterHandbook(),
              static_cast<unsigned>(handbook->getCards()[static_cast<size_t>(count - step)].petBaseDbInfo.id));
}

TEST_F(KivMonsterHandbookLayerTest, ATapOnACardBringsItToTheCentreAndSwipesSwitchSkillsAndRadar) {
    KivMonsterHandbookLayer* handbook = page();
    ASSERT_NE(handbook, nullptr);
    ASSERT_EQ(handbook->getSelectedPetId(), kEmberfox);
    const KivPetCellItemCtrl* cell = handbook->getCell(22);
    ASSERT_EQ(cell->getId(), kMossback);
    // Two equal points make a tap. The selection is checked straight after it, but the index only
    // after twenty more frames, when the wheel has come to rest.
    drag(worldPoint(cell, 0, 0), worldPoint(cell, 0, 0));
    EXPECT_EQ(handbook->getSelectedPetId(), kMossback);
    frames(20);
    EXPECT_EQ(handbook->getCurrentIndex(), 2);
    // Cell numbers belong to places on the wheel, not to pets: Mossback was in cell 22 before the
    // tap and is in cell 20 now.
    EXPECT_EQ(handbook->getCell(20)->getId(), kMossback);
    EXPECT_EQ(label(handbook, "name"), "Mossback");
    EXPECT_EQ(User::getInstance()->getSelectPetIdOfMonsterHandbook(), kMossback);

    const ox::Node* gesture = node(handbook, "gesture_layer");
    const ox::Node* radar = node(handbook, "radar_chart");
    const ox::Node* skills = node(handbook, "pet_skills_layer");
    ASSERT_TRUE(gesture && radar && skills);
    EXPECT_TRUE(shown(radar));
    // A move of 140 to the right and 10 up counts as a swipe and turns from the radar to the
    // skills. The next one, 140 to the left and 40 up, does not count.
    drag(worldPoint(gesture, 60, 100), worldPoint(gesture, 200, 110));
    EXPECT_TRUE(shown(skills));
    EXPECT_FALSE(shown(radar));
    drag(worldPoint(gesture, 200, 100), worldPoint(gesture, 60, 140));  // too steep: no swipe
    EXPECT_TRUE(shown(skills));
    drag(worldPoint(gesture, 200, 100), worldPoint(gesture, 60, 100));
    EXPECT_TRUE(shown(radar));
    // Swipes over the details must leave the selected card alone.
    EXPECT_EQ(handbook->getSelectedPetId(), kMossback);
}

TEST_F(KivMonsterHandbookLayerTest, TheDetailsShowTheLearnableSkillsTwoARowAndTheGrowthRadar) {
    KivMonsterHandbookLayer* handbook = page(kEmberfox);  // special skills 12001 and 12004
    ASSERT_NE(handbook, nullptr);
    ox::ScrollView* view = handbook->getSkillsView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->getContainer()->getChildrenCount(), 2u);
    // Two skills make one row 40 high. They sit in the middle of two columns 150 wide, at x 75 and
    // 225, and halfway up the row at y 20.
    EXPECT_FLOAT_EQ(view->getContentSize().height, 40);
    const ox::Node* first = view->getContainer()->getChildren()[0];
    const ox::Node* second = view->getContainer()->getChildren()[1];
    EXPECT_FLOAT_EQ(first->getPositionX(), 75);
    EXPECT_FLOAT_EQ(second->getPositionX(), 225);
    EXPECT_FLOAT_EQ(first->getPositionY(), 20);
    EXPECT_NE(text(first->getChildByTag(1)), "");
    const PetDbInfo* pet = pets->getPetDbInfo(kEmberfox);
    const std::array<float, 5> expected = KivMonsterHandbookLayer::radarAbilities(pet->roleBaseAttrDbInfo);
    // The chart must hold what the static rule gives for this pet's own row, axis by axis.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(handbook->getRadar()->getAbilities()[i], expected[i]);
    EXPECT_EQ(pageLabel(handbook, "serial_number"), "1");
    EXPECT_EQ(pageLabel(handbook, "piece_ratio"), "0/10");
    EXPECT_TRUE(shown(node(handbook, "piece_guide_btn")));
    handbook->onPieceGuide(nullptr, 32);
    EXPECT_NE(pettest::childOf<KivItemGuideLayer>(root), nullptr);
}

}  // namespace
