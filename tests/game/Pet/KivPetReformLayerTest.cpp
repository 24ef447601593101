/*
 * Checks the popup that spends reform tickets and coins to raise a pet's star and quality. The
 * roll itself is tested alone through rollQuality() with scripted draws; the other tests go
 * through the popup, reading its labels and calling its handlers directly. A reform takes its
 * price from the row of the next star, or from the star 4 row once the pet is there, and tells the
 * listener when it is done. Tickets, coins and the pet are shared state: a test sets them up, then
 * checks that they changed together or not at all.
 */
#include "Pet/KivPetReformLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/EventLog.h"
#include "game/Pet/PetScreenTestSupport.h"
#include "game/RandomTestSupport.h"
#include "hero/KivItemGuideLayer.h"
#include "kiv/KivLackCoinLayer.h"

namespace {

constexpr unsigned kEmberfox = 3001;  // star level 1
constexpr unsigned kTicket = KivPetReformLayer::kTicketItem;

// Counts the notices, so a test can show that a reform or a closing was told exactly once, or that
// a refused one was not told.
class Listener final : public KivPetReformLayerEvent {
public:
    void onPetReformLayerReform() override { ++reforms; }
    void onPetReformLayerBack() override { ++backs; }
    int reforms = 0;
    int backs = 0;
};

// The popup over the packaged "pet_reform" rows: star 2 costs 1 ticket and 1000 coins (2.1 to 2.5), star 3
// 2 tickets and 2000 coins (2.6 to 3.0), star 4 2 tickets and 4000 coins (3.1 to 3.5).
class KivPetReformLayerTest : public pettest::PetScreenFixture {
protected:
    // The popup gets the pet's water id, not the pet, and so has to look it up; an id without a
    // pet is therefore possible.
    KivPetReformLayer* openFor(Pet* pet) {
        popup = open(KivPetReformLayer::layer(&listener, static_cast<unsigned>(pet->getWaterId())));
        return popup;
    }
    void setTickets(int count) {
        // Only the difference is added or removed: going from 3 to 1 deletes 2, and an equal count
        // leaves the box alone.
        const int owned = box->getItemCount(kTicket);
        if (owned > count)
            box->deleteItem(kTicket, owned - count);
        else if (owned < count)
            box->addItem(kTicket, count - owned, false);
    }
    Listener listener;
    KivPetReformLayer* popup = nullptr;
};

TEST_F(KivPetReformLayerTest, TheRollTakesATenthOfTheTargetRangeOrClimbsAtStarFour) {
    // Only the star and the two quality limits are filled in, as the roll is tested apart from any
    // price.
    const auto row = [](int star, float min, float max) {
        PetReformDbInfo r;
        r.starLevel = star;
        r.minQulity = min;
        r.maxQulity = max;
        return r;
    };
    // Below star 4 both ends count, so 3.0 to 4.0 has eleven values: draw 10 gives 4.0, and draw
    // 11 wraps to 3.0. In floats 4.0 - 3.7 times ten falls just under 3; cutting it off would lose
    // a value and turn draw 3 into 3.7 instead of 4.0. At star 4 the values lie strictly between
    // today's quality and the maximum: from 4.0 to 5.0 there are nine, 4.1 to 4.9, so draw 9 wraps
    // to 4.1. Cases with no draws go straight to the maximum.
    struct Case {
        const char* what;
        int star;
        float quality;
        PetReformDbInfo target;
        std::vector<long> draws;
        float expected;
    } cases[] = {
        {"lowest tenth", 2, 2.3f, row(3, 3.0f, 4.0f), {0}, 3.0f},
        {"highest tenth", 2, 2.3f, row(3, 3.0f, 4.0f), {10}, 4.0f},
        {"draws wrap round the eleven tenths", 2, 2.3f, row(3, 3.0f, 4.0f), {11}, 3.0f},
        {"a range of tenths that single precision cuts short", 1, 1.5f, row(2, 3.7f, 4.0f), {3}, 4.0f},
        {"one tenth below a whole maximum", 4, 4.9f, row(4, 3.1f, 5.0f), {}, 5.0f},
        {"star 4 climbs at least a tenth", 4, 4.0f, row(4, 3.1f, 5.0f), {0}, 4.1f},
        {"star 4 stays below the maximum", 4, 4.0f, row(4, 3.1f, 5.0f), {8}, 4.9f},
        {"star 4 wraps round its nine tenths", 4, 4.0f, row(4, 3.1f, 5.0f), {9}, 4.1f},
        {"star 4 from a float just above a tenth", 4, 3.7f, row(4, 3.1f, 5.0f), {11}, 4.9f},
        {"the same whole part as a maximum that is not whole", 4, 5.0f, row(4, 3.1f, 5.5f), {}, 5.5f},
        {"no tenth left between: the maximum", 4, 3.9f, row(4, 3.1f, 3.95f), {7}, 3.95f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        randomtest::ScriptedRolls rolls;
        for (long draw : c.draws)
            rolls.draw(draw);
        EXPECT_FLOAT_EQ(KivPetReformLayer::rollQuality(c.star, c.quality, c.target), c.expected);
        // Each scripted draw has to be used up. The last case takes its draw too, although the
        // result is the maximum whatever was drawn.
        EXPECT_EQ(rolls.pending(), 0u);
    }
}

TEST_F(KivPetReformLayerTest, AReformSpendsRollsRaisesTheStarAndTellsEveryone) {
    Pet* pet = addPet(kEmberfox);
    pet->getRoleInfo().setQuality(1.8f);
    setTickets(3);
    setCoins(1500);
    ASSERT_NE(openFor(pet), nullptr);
    EXPECT_EQ(label(popup, "quality_upgrade"), "1.8 -> (2.1-2.5)");
    EXPECT_EQ(label(popup, "skill_column_upgrade"), "2 -> 2");
    EXPECT_EQ(label(popup, "reform_ticket_count"), "X 1");
    EXPECT_EQ(label(popup, "reform_ticket_has_count"), "3");
    EXPECT_EQ(label(popup, "reform_coin_cost"), "1000");
    clearSaveRequest();

    randomtest::ScriptedRolls rolls;
    // The range for star 2 starts at 2.1, so a draw of 2 adds two tenths and gives 2.3.
    rolls.draw(2);
    popup->onPetReform(nullptr, 0);
    EXPECT_FLOAT_EQ(pet->getRoleInfo().getQuality(), 2.3f);
    EXPECT_EQ(pet->getStarLevel(), 2);
    EXPECT_EQ(pet->getReformCount(), 1);
    // One ticket of 3 and 1000 of the 1500 coins are spent, matching the costs shown before the
    // press.
    EXPECT_EQ(box->getItemCount(kTicket), 2);
    EXPECT_EQ(box->getCoin(), 500);
    EXPECT_EQ(listener.reforms, 1);
    EXPECT_TRUE(logged("mission", "addPetReformTimes"));
    EXPECT_TRUE(saveRequested());
    // The view moved on to the next star's row.
    EXPECT_EQ(label(popup, "quality_upgrade"), "2.3 -> (2.6-3.0)");
    EXPECT_EQ(label(popup, "skill_column_upgrade"), "2 -> 3");
    EXPECT_EQ(label(popup, "reform_ticket_count"), "X 2");
    EXPECT_EQ(label(popup, "reform_ticket_has_count"), "2");
    EXPECT_EQ(label(popup, "reform_coin_cost"), "2000");
}

TEST_F(KivPetReformLayerTest, ShortOfTicketsTheGuideShowsShortOfCoinsTheShortagePopup) {
    Pet* pet = addPet(kEmberfox);
    // Coins are plentiful here, so the missing ticket alone stops the reform. The guide comes up
    // and nothing is spent.
    setTickets(0);
    setCoins(5000);
    ASSERT_NE(openFor(pet), nullptr);
    popup->onPetReform(nullptr, 0);
    KivItemGuideLayer* guide = pettest::childOf<KivItemGuideLayer>(root);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getItemId(), kTicket);
    EXPECT_EQ(label(guide, "title"), "Not enough reform tickets.");
    guide->removeFromParent();
    EXPECT_EQ(pet->getStarLevel(), 1);
    EXPECT_EQ(box->getCoin(), 5000);

    // A ticket arriving while the popup is open shows at once.
    setTickets(1);
    EXPECT_EQ(label(popup, "reform_ticket_has_count"), "1");
    setCoins(400);
    popup->onPetReform(nullptr, 0);
    KivLackCoinLayer* shortage = pettest::childOf<KivLackCoinLayer>(root);
    ASSERT_NE(shortage, nullptr);
    // The shortage popup is given the full price of 1000, not the 600 that are missing from 400.
    EXPECT_EQ(shortage->getNeededCoins(), 1000);
    EXPECT_EQ(pet->getStarLevel(), 1);
    EXPECT_EQ(box->getItemCount(kTicket), 1);

    // Converted diamonds pay for it: the reform goes ahead.
    setCoins(1000);
    // The test sets the coins itself in place of a conversion, then calls the handler the shortage
    // popup would call. The reform is carried out from there without a second press.
    popup->onKivLackCoinLayerUse(shortage);
    EXPECT_EQ(pet->getStarLevel(), 2);
    EXPECT_EQ(box->getCoin(), 0);
    EXPECT_EQ(box->getItemCount(kTicket), 0);
    EXPECT_EQ(listener.reforms, 1);
}

TEST_F(KivPetReformLayerTest, NothingIsGivenForAReformThatCannotBePaid) {
    Pet* pet = addPet(kEmberfox);
    setTickets(1);
    setCoins(300);
    ASSERT_NE(openFor(pet), nullptr);
    // The handler checks the price again instead of relying on the conversion: with 300 of 1000
    // coins it takes neither the coins nor the ticket, and the listener hears nothing.
    popup->onKivLackCoinLayerUse(nullptr);
    EXPECT_EQ(pet->getStarLevel(), 1);
    EXPECT_EQ(pet->getReformCount(), 0);
    EXPECT_EQ(box->getCoin(), 300);
    EXPECT_EQ(box->getItemCount(kTicket), 1);
    EXPECT_EQ(listener.reforms, 0);
}

TEST_F(KivPetReformLayerTest, StarFourShowsItsRangeAboveTodayAndTheMaximumOnlyTheHighestView) {
    Pet* pet = addPet(kEmberfox);
    pet->setStarLevel(4);
    pet->getRoleInfo().setQuality(3.2f);
    ASSERT_NE(openFor(pet), nullptr);
    EXPECT_TRUE(shown(named(popup, "layer_normal")));
    EXPECT_FALSE(shown(named(popup, "layer_highest")));
    // The star 4 row runs from 3.1 to 3.5, but a reform there can only climb, so the lower end
    // shown is a tenth above today's 3.2.
    EXPECT_EQ(label(popup, "quality_upgrade"), "3.2 -> (3.3-3.5)");
    EXPECT_EQ(label(popup, "skill_column_upgrade"), "3 -> 3");
    popup->removeFromParent();

    // At 3.5 the pet has reached the row's maximum, so the popup opens with the other view and
    // offers no further reform.
    pet->getRoleInfo().setQuality(3.5f);
    ASSERT_NE(openFor(pet), nullptr);
    EXPECT_FALSE(shown(named(popup, "layer_normal")));
    EXPECT_TRUE(shown(named(popup, "layer_highest")));
    EXPECT_EQ(label(popup, "highest_quality"), "3.5");
    EXPECT_EQ(label(popup, "skill_column_max"), "3");
}

TEST_F(KivPetReformLayerTest, ClosingTellsTheListenerAndAnUnknownPetShowsNothing) {
    Pet* pet = addPet(kEmberfox);
    ASSERT_NE(openFor(pet), nullptr);
    popup->onClose(nullptr, 0);
    frames(1);
    EXPECT_EQ(listener.backs, 1);
    EXPECT_EQ(pettest::childOf<KivPetReformLayer>(root), nullptr);

    // An unknown pet still yields a popup, here without a listener. Tickets and coins are then
    // made ample, so the missing pet is the only thing left to stop the reform.
    popup = open(KivPetReformLayer::layer(nullptr, 999));
    ASSERT_NE(popup, nullptr);
    setTickets(5);
    setCoins(9000);
    popup->onPetReform(nullptr, 0);
    EXPECT_TRUE(logged("pet", "reform of pet 999: no such pet"));
    EXPECT_EQ(box->getCoin(), 9000);
}

}  // namespace
