// The decomposition popup and its two pages: the stones a selection yields, the day's allowance of 168 and
// its refusal, what a confirmed decomposition removes and grants, and the select-all mark of the pieces.
#include "descompose/KivDescomposeMainLayer.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "battle/BattleTeam.h"
#include "descompose/KivDescomposePetLayer.h"
#include "descompose/KivDescomposePieceLayer.h"
#include "game/Pet/PetScreenTestSupport.h"
#include "kiv/KivGetItemsCtrl.h"
#include "kiv/KivMessageBoxLayer.h"

namespace {

using Texts = std::vector<std::string>;
using pettest::childOf;

// The item id under which the stones arrive in the bag.
constexpr unsigned kStone = 19001;
// Card pieces of the packaged pets: Emberfox's (a normal pet, one stone a piece), Mossback's (silver, three)
// and Tidepup's (normal).
constexpr unsigned kEmberPiece = 70001;
constexpr unsigned kMossPiece = 70003;
// Its card, 3002, is not made active by givePieces, so these pieces are owned but not spare.
constexpr unsigned kTidePiece = 70002;

// Counts the popup's closing calls, so a test can tell one call from none or from a repeated one.
struct Listener final : KivDescomposePetLayerEvent {
    void onKivDescomposePetLayerClose() override { ++closed; }
    int closed = 0;
};

// Opens the popup on either tab and finds its rows, on top of the pet screen fixture. Tests put
// pets, pieces and used stones in place before they open a page, then call the button handlers
// directly and compare the page's totals with the bag, the pets and the manager. The time zone is
// pinned for the length of each test, because the allowance and its countdown depend on local
// midnight.
class KivDescomposeScreensTest : public pettest::PetScreenFixture {
protected:
    void SetUp() override {
        // Local midnight is UTC midnight here.
        const char* zone = getenv("TZ");
        m_hadZone = zone != nullptr;
        // Copied into a string, because the setenv below may overwrite the storage that getenv
        // points to.
        m_zone = zone ? zone : "";
        setenv("TZ", "UTC0", 1);
        // setenv changes just the environment; tzset makes the C library take the zone up. Both
        // come before the base SetUp, so everything it builds already sees UTC.
        tzset();
        pettest::PetScreenFixture::SetUp();
        manager = DescomposeManager::getInstance();
    }
    void TearDown() override {
        // The base is torn down while UTC still holds; the zone found at the start comes back
        // after that.
        pettest::PetScreenFixture::TearDown();
        if (m_hadZone)
            setenv("TZ", m_zone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    // The popup gets the address of the fixture's own listener, which outlives a popup closed
    // during the test.
    KivDescomposeMainLayer* openPopup(int tab) { return open(KivDescomposeMainLayer::layer(&listener, tab)); }
    // Null when the popup did not open or has no such page, so tests assert the result before
    // using it.
    KivDescomposePetLayer* openPetPage() {
        KivDescomposeMainLayer* popup = openPopup(KivDescomposeMainLayer::kPetTab);
        return popup ? popup->getPetPage() : nullptr;
    }
    KivDescomposePieceLayer* openPiecePage() {
        KivDescomposeMainLayer* popup = openPopup(KivDescomposeMainLayer::kPieceTab);
        return popup ? popup->getPiecePage() : nullptr;
    }
    // Finds the row by the pet's identity and not by its index, so a test need not rely on the
    // list's order. Null when no row shows the pet.
    static KivDescomposePetItemLayer* rowOf(KivDescomposePetLayer* page, const Pet* pet) {
        for (KivDescomposePetItemLayer* row : page->getItems())
            if (row->getPet() == pet)
                return row;
        return nullptr;
    }
    static KivDescomposePieceItemLayer* rowOf(KivDescomposePieceLayer* page, unsigned pieceId) {
        for (KivDescomposePieceItemLayer* row : page->getItems())
            if (row->getPieceId() == pieceId)
                return row;
        return nullptr;
    }
    // Decomposing has already yielded this many stones today.
    void usedToday(int stones) { manager->addCurDescomposeCount(stones - manager->getTodayCount()); }
    // Spare pieces: the cards they call are active.
    void givePieces() {
        // The listed pieces are worth 4 x 1 + 5 x 3 = 19 stones in all. The six Tidepup pieces add
        // nothing to that, as their card is not active.
        box->addItem(kEmberPiece, 4, false);
        box->addItem(kTidePiece, 6, false);
        box->addItem(kMossPiece, 5, false);
        pets->setPetCardActive(3001);
        pets->setPetCardActive(3003);
    }

    DescomposeManager* manager = nullptr;
    Listener listener;

private:
    // Tells a TZ that was not set from one set to an empty string, which m_zone alone could not
    // do; TearDown unsets the variable in the first case.
    bool m_hadZone = false;
    std::string m_zone;
};

// Passed to the button handlers, which the tests call themselves instead of sending touches.
constexpr unsigned kTouchUpInside = 32;

TEST_F(KivDescomposeScreensTest, SelectedPetsYieldTheirLevelsInStones) {
    Pet* strong = addPet(3001, 30);
    Pet* weak = addPet(3002, 12);
    KivDescomposePetLayer* page = openPetPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->getItems().size(), 2u);
    KivDescomposePetItemLayer* first = page->getItems()[0];
    EXPECT_EQ(first->getPet(), strong);
    EXPECT_EQ(first->getPosition().y, 55);
    EXPECT_EQ(label(first, "level"), "lv30");
    EXPECT_EQ(label(first, "name"), "Emberfox");
    EXPECT_FALSE(shown(named(first, "select")));
    EXPECT_EQ(label(page, "count_day"), "(168/168)");

    rowOf(page, strong)->onSelect(nullptr, kTouchUpInside);
    rowOf(page, weak)->onSelect(nullptr, kTouchUpInside);
    // One stone for each level: 30 + 12 = 42. Selecting a row again takes it back out, which
    // leaves 30 below.
    EXPECT_EQ(page->getSelectedStones(), 42);
    EXPECT_EQ(label(page, "count"), "42");
    EXPECT_TRUE(shown(named(first, "select")));
    rowOf(page, weak)->onSelect(nullptr, kTouchUpInside);
    EXPECT_EQ(page->getSelectedStones(), 30);
    EXPECT_EQ(label(page, "count"), "30");
    // Not spirits: no warning will be due.
    EXPECT_FALSE(manager->hasSpiritDescompose());
}

TEST_F(KivDescomposeScreensTest, TooManyStonesForTheDayAreRefusedAndEnoughAreAsked) {
    // Leaves 8 of the 168, so the selections below can land one over the limit and exactly on it.
    usedToday(160);
    Pet* four = addPet(3001, 4);
    Pet* five = addPet(3002, 5);
    Pet* three = addPet(3003, 3);
    KivDescomposePetLayer* page = openPetPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(label(page, "count_day"), "(8/168)");
    // Nothing selected: nothing asked.
    page->onExchange(nullptr, kTouchUpInside);
    EXPECT_EQ(childOf<KivMessageBoxLayer>(page->getParent()), nullptr);

    rowOf(page, four)->onSelect(nullptr, kTouchUpInside);
    rowOf(page, five)->onSelect(nullptr, kTouchUpInside);
    // 4 + 5 = 9 is one more than the 8 left. The refusal comes before any confirmation box, and
    // all three pets stay.
    page->onExchange(nullptr, kTouchUpInside);
    EXPECT_EQ(tipsText(page->getTipsCtrl()), "That is more spirit stones than today allows.");
    EXPECT_EQ(childOf<KivMessageBoxLayer>(page->getParent()), nullptr);
    EXPECT_EQ(pets->getMypetCount(), 3);

    // The first call deselects the level 4 pet and the second adds the level 3 one: 5 + 3 = 8,
    // exactly what is left, which is allowed.
    rowOf(page, four)->onSelect(nullptr, kTouchUpInside);
    rowOf(page, three)->onSelect(nullptr, kTouchUpInside);
    page->onExchange(nullptr, kTouchUpInside);
    // The box hangs on the page's parent, beside the page, so that is where it is looked for.
    KivMessageBoxLayer* confirm = childOf<KivMessageBoxLayer>(page->getParent());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getContentText(), "Let these pets go for spirit stones? They do not come back.");
    confirm->onOkBtn(nullptr, kTouchUpInside);
    EXPECT_EQ(box->getItemCount(kStone), 8);
    EXPECT_EQ(manager->getTodayCount(), 168);
    // False means used up here: the flag is true while stones can still be gained today.
    EXPECT_FALSE(manager->isDescomposeComplete());
    EXPECT_EQ(manager->getCurDescomposeCount(), 0);
    // The day is used up: only the time to midnight shows.
    EXPECT_FALSE(shown(named(page, "node_ing")));
    EXPECT_TRUE(shown(named(page, "node_complete")));
    // 13:30 to go puts the fixture's clock at 10:30 local time. The text would differ in another
    // zone, hence the UTC set in SetUp.
    EXPECT_EQ(label(page, "time_run"), "13:30:00");
}

TEST_F(KivDescomposeScreensTest, ConfirmedPetsGoEverywhereAndTheirStonesCome) {
    Pet* kept = addPet(3001, 2);
    Pet* teamPet = addPet(3002, 6);
    Pet* hanging = addPet(3003, 7);
    // The ids are copied now because the two pets are gone after the confirmation, and the checks
    // on the team and the hanging pets must not go through their pointers.
    const int teamWater = teamPet->getWaterId();
    const int hangWater = hanging->getWaterId();
    // One pet fights in the team and the other hangs, so removing them must also clear what
    // BattleTeam and HangPetManager hold.
    BattleTeam::getInstance()->setPosInfo(1, static_cast<unsigned>(teamWater), 1);
    HangPetManager::getInstance()->addHangPet(2001, static_cast<unsigned>(hangWater));
    KivDescomposePetLayer* page = openPetPage();
    ASSERT_NE(page, nullptr);
    rowOf(page, teamPet)->onSelect(nullptr, kTouchUpInside);
    rowOf(page, hanging)->onSelect(nullptr, kTouchUpInside);

    // Cancelled: nothing changes.
    page->onExchange(nullptr, kTouchUpInside);
    KivMessageBoxLayer* confirm = childOf<KivMessageBoxLayer>(page->getParent());
    ASSERT_NE(confirm, nullptr);
    confirm->onCancelBtn(nullptr, kTouchUpInside);
    EXPECT_EQ(childOf<KivMessageBoxLayer>(page->getParent()), nullptr);
    EXPECT_EQ(pets->getMypetCount(), 3);
    // The selection outlives a cancelled box, 6 + 7 = 13, so the next onExchange can ask again
    // without any row being touched.
    EXPECT_EQ(page->getSelectedStones(), 13);

    // Drops any earlier request, so that the one seen below can come from the confirmed
    // decomposition alone.
    clearSaveRequest();
    page->onExchange(nullptr, kTouchUpInside);
    confirm = childOf<KivMessageBoxLayer>(page->getParent());
    ASSERT_NE(confirm, nullptr);
    confirm->onOkBtn(nullptr, kTouchUpInside);
    EXPECT_EQ(confirm->getParent(), nullptr);
    EXPECT_EQ(pets->getMypetCount(), 1);
    EXPECT_EQ(pets->getPetByIndex(0), kept);
    EXPECT_FALSE(pets->isPetJoinBattle(static_cast<unsigned>(teamWater)));
    EXPECT_FALSE(HangPetManager::getInstance()->isPetHanging(static_cast<unsigned>(hangWater)));
    EXPECT_EQ(box->getItemCount(kStone), 13);
    EXPECT_TRUE(saveRequested());
    EXPECT_EQ(manager->getTodayCount(), 13);
    // Unlike the confirmation box, the list of received items is a child of the page itself.
    KivGetItemsCtrl* received = childOf<KivGetItemsCtrl>(page);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->getTitle()->getString(), "The pets left spirit stones");
    EXPECT_EQ(received->getSlotCount(0)->getString(), "13");
    EXPECT_EQ(page->getSelectedStones(), 0);
    ASSERT_EQ(page->getItems().size(), 1u);
    EXPECT_EQ(page->getItems()[0]->getPet(), kept);
    // The first number is what is left: 168 - 13 = 155.
    EXPECT_EQ(label(page, "count_day"), "(155/168)");
}

TEST_F(KivDescomposeScreensTest, ASpiritAmongTheSelectedIsWarnedAbout) {
    Pet* spirit = addPet(3101, 5);
    addPet(3001, 5);
    KivDescomposePetLayer* page = openPetPage();
    ASSERT_NE(page, nullptr);
    KivDescomposePetItemLayer* row = rowOf(page, spirit);
    row->onSelect(nullptr, kTouchUpInside);
    // The spirit count is kept in the manager, not in the page: selecting the row raises it, and
    // deselecting it lowers it again. The confirmation box shows its warning by this count.
    EXPECT_TRUE(manager->hasSpiritDescompose());
    page->onExchange(nullptr, kTouchUpInside);
    KivMessageBoxLayer* confirm = childOf<KivMessageBoxLayer>(page->getParent());
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(shown(named(confirm, "warning_node")));
    EXPECT_EQ(label(confirm, "warning"), "A spirit is among them!");
    confirm->onCancelBtn(nullptr, kTouchUpInside);

    // Cancelling left the spirit selected, so this call takes it out.
    row->onSelect(nullptr, kTouchUpInside);
    EXPECT_FALSE(manager->hasSpiritDescompose());
    // The ordinary pet is now the one selected, so the new box has to hide its warning although
    // the previous one showed it.
    page->getItems()[1]->onSelect(nullptr, kTouchUpInside);
    page->onExchange(nullptr, kTouchUpInside);
    confirm = childOf<KivMessageBoxLayer>(page->getParent());
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(shown(named(confirm, "warning_node")));
}

TEST_F(KivDescomposeScreensTest, OnlySparePiecesAreListedEachWithAllOwnedToDecompose) {
    givePieces();
    KivDescomposePieceLayer* page = openPiecePage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->getItems().size(), 2u);
    EXPECT_EQ(page->getItems()[0]->getPieceId(), kEmberPiece);
    EXPECT_EQ(page->getItems()[1]->getPieceId(), kMossPiece);
    EXPECT_EQ(page->getItems()[0]->getPosition().y, 100);
    // The stones for one piece by the pet's grade. Mossback is silver, so its five pieces come to
    // 15 below.
    EXPECT_EQ(label(page, "normal_count"), "=1");
    EXPECT_EQ(label(page, "silver_count"), "=3");
    EXPECT_EQ(label(page, "gold_count"), "=5");

    KivDescomposePieceItemLayer* moss = rowOf(page, kMossPiece);
    EXPECT_FALSE(moss->isSelect());
    // A row starts with all its pieces marked for decomposing even while it is not selected;
    // selecting it adds their stones to the page's total.
    EXPECT_EQ(moss->getDeleteCount(), 5);
    EXPECT_EQ(moss->getStoneCount(), 15);
    EXPECT_EQ(label(moss, "delete_count"), "5");
    // The first number is what would stay in the bag, not what goes: 5 - 5 = 0 here, and 5 - 2 = 3
    // once three have been taken off.
    EXPECT_EQ(label(moss, "count"), "0/5");

    moss->onSelect(nullptr, kTouchUpInside);
    EXPECT_EQ(page->getSelectedStones(), 15);
    for (int i = 0; i < 3; ++i)
        moss->onDes(nullptr, kTouchUpInside);
    // Two pieces at three stones each. The total of a selected row changes with every step of its
    // count.
    EXPECT_EQ(page->getSelectedStones(), 6);
    EXPECT_EQ(label(moss, "delete_count"), "2");
    EXPECT_EQ(label(moss, "count"), "3/5");
    // Up to all owned and no further: the stones follow the count.
    for (int i = 0; i < 5; ++i)
        moss->onAdd(nullptr, kTouchUpInside);
    EXPECT_EQ(moss->getDeleteCount(), 5);
    EXPECT_EQ(page->getSelectedStones(), 15);
    // Down to none and no further.
    for (int i = 0; i < 7; ++i)
        moss->onDes(nullptr, kTouchUpInside);
    EXPECT_EQ(moss->getDeleteCount(), 0);
    EXPECT_EQ(page->getSelectedStones(), 0);
    // A row not selected changes no total.
    moss->onSelect(nullptr, kTouchUpInside);
    moss->onAdd(nullptr, kTouchUpInside);
    EXPECT_EQ(page->getSelectedStones(), 0);
}

TEST_F(KivDescomposeScreensTest, TheSelectAllMarkFollowsTheRows) {
    givePieces();
    KivDescomposePieceLayer* page = openPiecePage();
    ASSERT_NE(page, nullptr);
    KivDescomposePieceItemLayer* ember = rowOf(page, kEmberPiece);
    KivDescomposePieceItemLayer* moss = rowOf(page, kMossPiece);
    ember->onSelect(nullptr, kTouchUpInside);
    EXPECT_FALSE(page->isAllSelected());
    moss->onSelect(nullptr, kTouchUpInside);
    EXPECT_TRUE(page->isAllSelected());
    EXPECT_TRUE(shown(named(page, "all_select")));
    ember->onSelect(nullptr, kTouchUpInside);
    EXPECT_FALSE(page->isAllSelected());
    EXPECT_FALSE(shown(named(page, "all_select")));
    // Just Mossback's 5 x 3 is left; Emberfox's four stones went with its row.
    EXPECT_EQ(page->getSelectedStones(), 15);

    // With some rows selected, the mark selects the rest instead of clearing them: 4 + 15 = 19. It
    // clears the rows when all of them are selected already, as the second call does.
    page->onSelect(nullptr, kTouchUpInside);
    EXPECT_TRUE(page->isAllSelected());
    EXPECT_TRUE(ember->isSelect() && moss->isSelect());
    EXPECT_EQ(page->getSelectedStones(), 19);
    page->onSelect(nullptr, kTouchUpInside);
    EXPECT_FALSE(page->isAllSelected());
    EXPECT_FALSE(ember->isSelect() || moss->isSelect());
    EXPECT_EQ(page->getSelectedStones(), 0);
}

TEST_F(KivDescomposeScreensTest, ConfirmedPiecesLeaveTheBagForTheirStones) {
    givePieces();
    KivDescomposePieceLayer* page = openPiecePage();
    ASSERT_NE(page, nullptr);
    page->onSelect(nullptr, kTouchUpInside);
    // Two pieces are held back, so three go: 4 x 1 + 3 x 3 = 13 stones.
    rowOf(page, kMossPiece)->onDes(nullptr, kTouchUpInside);
    rowOf(page, kMossPiece)->onDes(nullptr, kTouchUpInside);
    EXPECT_EQ(page->getSelectedStones(), 13);
    clearSaveRequest();
    page->onDescompose(nullptr, kTouchUpInside);
    KivMessageBoxLayer* confirm = childOf<KivMessageBoxLayer>(page->getParent());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getContentText(), "Turn these card pieces into spirit stones?");
    EXPECT_FALSE(shown(named(confirm, "warning_node")));
    confirm->onOkBtn(nullptr, kTouchUpInside);

    EXPECT_EQ(box->getItemCount(kEmberPiece), 0);
    // The two held back stay in the bag, while the Tidepup pieces, which were never listed, keep
    // their full six.
    EXPECT_EQ(box->getItemCount(kMossPiece), 2);
    EXPECT_EQ(box->getItemCount(kTidePiece), 6);
    EXPECT_EQ(box->getItemCount(kStone), 13);
    EXPECT_TRUE(saveRequested());
    EXPECT_EQ(manager->getTodayCount(), 13);
    KivGetItemsCtrl* received = childOf<KivGetItemsCtrl>(page);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->getTitle()->getString(), "The pieces became spirit stones");
    EXPECT_EQ(page->getSelectedStones(), 0);
    EXPECT_FALSE(page->isAllSelected());
    // The list follows the bag: Emberfox's row is gone with its last piece, and Mossback's row
    // starts again with all that is still owned, now 2.
    ASSERT_EQ(page->getItems().size(), 1u);
    EXPECT_EQ(page->getItems()[0]->getPieceId(), kMossPiece);
    EXPECT_EQ(page->getItems()[0]->getDeleteCount(), 2);
}

TEST_F(KivDescomposeScreensTest, ThePopupMakesEachPageOnceAndTellsItsListenerOnClosing) {
    KivDescomposeMainLayer* popup = openPopup(KivDescomposeMainLayer::kPetTab);
    ASSERT_NE(popup, nullptr);
    // A page is made when its tab is first shown, so opening on the pets leaves the piece page
    // null.
    EXPECT_EQ(popup->getPiecePage(), nullptr);
    KivDescomposePetLayer* petPage = popup->getPetPage();
    ASSERT_NE(petPage, nullptr);
    EXPECT_EQ(label(popup, "li_talk"), "Pets you let go leave spirit stones behind: one for each level.");
    EXPECT_EQ(named(popup, "icon_li")->getScale(), 0.7f);

    popup->onTabSelected(KivDescomposeMainLayer::kPieceTab);
    ASSERT_NE(popup->getPiecePage(), nullptr);
    EXPECT_TRUE(shown(popup->getPiecePage()));
    // Changing tabs hides the other page but keeps it. Coming back must show the same object,
    // which the pointer comparison below checks.
    EXPECT_FALSE(shown(petPage));
    EXPECT_EQ(label(popup, "li_talk"), "Card pieces you no longer need turn into spirit stones.");
    popup->onTabSelected(KivDescomposeMainLayer::kPetTab);
    EXPECT_EQ(popup->getPetPage(), petPage);
    EXPECT_TRUE(shown(petPage));

    popup->onClose(nullptr, kTouchUpInside);
    EXPECT_EQ(listener.closed, 1);
    EXPECT_EQ(popup->getParent(), nullptr);

    // Without arguments the popup opens on the pieces and has no listener.
    KivDescomposeMainLayer* fromHub = open(KivDescomposeMainLayer::layer());
    ASSERT_NE(fromHub, nullptr);
    EXPECT_EQ(fromHub->getTab(), KivDescomposeMainLayer::kPieceTab);
    EXPECT_NE(fromHub->getPiecePage(), nullptr);
    fromHub->onClose(nullptr, kTouchUpInside);
    // Closing a popup without a listener must work too, and must leave the count of the first one
    // at 1.
    EXPECT_EQ(listener.closed, 1);
}

}  // namespace
